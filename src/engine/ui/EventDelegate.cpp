/*
 * Resolves a named handler when it is called, not when it is wired, so methods may be registered
 * later and the lookup sees the present object tree. A plain function wins over a method name, and
 * a delegate with neither returns false.
 */
#include "engine/ui/EventDelegate.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace engine {

EventDelegate::EventDelegate(std::string method, SceneObject* target)
    : mMethod(std::move(method)), mTarget(target), mHasTarget(target != nullptr) {}

namespace {
Component* FindMethodOn(const SceneObject& object, const std::string& method) {
    // Components being destroyed are passed over; the first other match wins.
    for (const auto& c : object.Components())
        if (!c->IsDestroying() && c->HasMethod(method)) return c.get();
    return nullptr;
}
}  // namespace

bool EventDelegate::Execute(SceneObject* touched) const {
    if (mFunction) {
        mFunction(touched);
        return true;
    }
    if (mMethod.empty()) return false;
    Component* component = nullptr;
    // The handle alone cannot tell a target never given from one that is gone, as both read null;
    // only the first may search upwards from the touched object.
    if (mHasTarget) {
        SceneObject* target = mTarget.Get();
        if (target == nullptr) {
            Log::Warning("Handler ", mMethod, " not called: its object is gone");
            return false;
        }
        component = FindMethodOn(*target, mMethod);
    } else {
        for (SceneObject* o = touched; o && !component; o = o->Parent()) component = FindMethodOn(*o, mMethod);
    }
    if (component == nullptr) {
        Log::Error("No handler named ", mMethod, " for ", touched ? touched->Name() : std::string("(nothing)"));
        return false;
    }
    return component->CallMethod(mMethod, touched);
}

void ExecuteAll(const EventDelegateList& list, SceneObject* touched) {
    const EventDelegateList copy = list;
    for (const auto& d : copy) d.Execute(touched);
}

}  // namespace engine
