#pragma once
// A handler wired by method name (from a layout or AddBtnEvent) or as a
// plain function. By name: the method is looked up on the target object's
// components, or, without a target, on the touched object and then its
// parents (the screen's component sits at the top of its layout).

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class SceneObject;

class EventDelegate {
public:
    EventDelegate() = default;
    explicit EventDelegate(std::string method, SceneObject* target = nullptr);
    explicit EventDelegate(std::function<void(SceneObject*)> fn) : mFunction(std::move(fn)) {}

    const std::string& Method() const { return mMethod; }
    // Calls the handler; `touched` goes to methods that take an object.
    // Unknown method: logged, false.
    bool Execute(SceneObject* touched) const;

private:
    std::string mMethod;
    Handle<SceneObject> mTarget;
    bool mHasTarget = false;
    std::function<void(SceneObject*)> mFunction;
};

using EventDelegateList = std::vector<EventDelegate>;

// Runs every delegate of a copy of the list (handlers may change the list).
void ExecuteAll(const EventDelegateList& list, SceneObject* touched);

}  // namespace engine
