#pragma once
// Helpers that put screens under the 2D UI camera and prepare a freshly loaded layout.

#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace brindlex {

class UIUtil {
public:
    static constexpr const char* UICAMERA_NAME = "UI Root (2D)/Camera";

    // The UI camera's scene object, looked up again when the cached one is gone.
    static engine::SceneObject* CameraFor2DUI();
    // Makes `go` a child of the UI camera at local (0, 0, 0), scale 1.
    static void InitUISceneObject(engine::SceneObject* go);
    // Points every active anchor under `g` at the UI camera.
    static void CorrectCamera(engine::SceneObject* g);
    // Translates every "@id@" label under `g`, inactive ones included.
    static void AutoTranslate(engine::SceneObject* g);

private:
    inline static engine::Handle<engine::SceneObject> mCamera;
};

}  // namespace brindlex
