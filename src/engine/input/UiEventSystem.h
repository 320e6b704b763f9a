#pragma once
// Routes the frame's pointer events to the colliders under them: press and
// release go to the object pressed, click when the release is over that same
// object, long press once after the pointer is held there long enough,
// hover for the mouse. Every component of the touched object that is a
// PointerHandler gets the calls. Put one on the UI root.

#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/InputEvent.h"

namespace engine {

class UiEventSystem : public Component {
public:
    static constexpr double kLongPressSeconds = 0.5;

    // The object the last pointer-down hit (null when it hit nothing).
    SceneObject* LastHit() const { return mLastHit.Get(); }
    // True if the last pointer-down hit any collider.
    bool LastDownHitSomething() const { return mLastDownHit; }
    // The system of the current world (the last one enabled).
    static UiEventSystem* Current();

    // Called on every pointer release, with the canvas point and what was pressed (may be null).
    using ReleaseHook = std::function<void(Point2, SceneObject*)>;
    int AddReleaseHook(ReleaseHook hook);
    void RemoveReleaseHook(int id);

    // Processes one event now (Update does this for the frame's input).
    void Handle(const InputEvent& event);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Press {
        engine::Handle<SceneObject> target;
        double since = 0.0;
        bool longSent = false;
    };
    void Down(const InputEvent& e);
    void Up(const InputEvent& e);
    void Move(const InputEvent& e);
    SceneObject* PickObject(Point2 p) const;

    std::map<int, Press> mPresses;
    engine::Handle<SceneObject> mHover;
    engine::Handle<SceneObject> mLastHit;
    bool mLastDownHit = false;
    std::map<int, ReleaseHook> mReleaseHooks;
    int mNextHook = 1;
};

}  // namespace engine
