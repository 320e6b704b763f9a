#pragma once
// Keeps its object at a side or corner of the canvas the UI camera shows,
// plus an offset in canvas units. Updates every frame unless told to run once.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Geometry.h"

namespace engine {

class Anchor : public Component {
public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    Side side = Side::Center;
    Point2 relativeOffset;  // fractions of the canvas size
    Point2 pixelOffset;     // canvas units
    bool runOnlyOnce = false;

    // The camera object whose view the anchor follows (set by the UI set-up).
    void SetUiCamera(SceneObject* camera) { mCamera = camera; }
    SceneObject* UiCamera() const { return mCamera.Get(); }

    // The anchored point in canvas units.
    Point2 Target() const;
    void Start() override;
    void Update() override;

    static bool ParseSide(const std::string& name, Side& out);

private:
    void Apply();
    Handle<SceneObject> mCamera;
    bool mDone = false;
};

}  // namespace engine
