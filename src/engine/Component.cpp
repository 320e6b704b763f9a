/*
 * Routes what a component asks for to its world: enable changes, delayed calls by name and frame
 * tasks. The world is looked up through the owner on each call, so without an owner or a world
 * Invoke and the cancel calls do nothing. Callable methods sit in a table on the component itself;
 * Invoke checks the name there before scheduling, and CallMethod looks it up at the moment of the
 * call.
 */
#include "engine/Component.h"

#include "engine/InvokeScheduler.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace engine {

namespace {
std::string Describe(const Component& c) {
    return c.TypeName() + " on '" + (c.Owner() ? c.Owner()->Name() : std::string("?")) + "'";
}
}  // namespace

Component::Component() = default;
Component::~Component() = default;

World* Component::GetWorld() const { return mOwner ? mOwner->GetWorld() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    World* world = GetWorld();
    // The flag is already stored at this point, so a component that is not yet awake or sits on an
    // inactive object keeps the new value without any callback. A non-null world implies a
    // non-null mOwner, which makes the last test valid.
    if (!world || mDestroyed || !mAwoken || !mOwner->ActiveInHierarchy()) return;
    if (enabled) {
        world->EnableComponent(this);
    } else {
        world->DisableComponent(this);
    }
}

bool Component::IsActiveAndEnabled() const { return mEnabled && mOwner && mOwner->ActiveInHierarchy(); }

// typeid on a dereferenced polymorphic object gives the run-time class; while the Component
// constructor or destructor runs, that is still Component.
std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

// The table is created on first registration. Both overloads share it, so registering a name again
// replaces the earlier entry, whichever form it had.
void Component::RegisterMethod(const std::string& name, std::function<void()> fn) {
    if (!mMethods) mMethods = std::make_unique<std::unordered_map<std::string, Method>>();
    (*mMethods)[name] = Method{std::move(fn), nullptr};
}

void Component::RegisterMethod(const std::string& name, std::function<void(SceneObject*)> fn) {
    if (!mMethods) mMethods = std::make_unique<std::unordered_map<std::string, Method>>();
    (*mMethods)[name] = Method{nullptr, std::move(fn)};
}

bool Component::HasMethod(const std::string& name) const {
    return mMethods && mMethods->find(name) != mMethods->end();
}

bool Component::MethodTakesObject(const std::string& name) const {
    if (!mMethods) return false;
    auto it = mMethods->find(name);
    return it != mMethods->end() && static_cast<bool>(it->second.withObject);
}

bool Component::CallMethod(const std::string& name, SceneObject* arg) {
    if (!mMethods) {
        Log::Error("No method '", name, "' on ", Describe(*this));
        return false;
    }
    auto it = mMethods->find(name);
    if (it == mMethods->end()) {
        Log::Error("No method '", name, "' on ", Describe(*this));
        return false;
    }
    // Copy: the method may re-register or remove itself.
    Method method = it->second;
    // Exceptions end here: a throwing method is logged and reported as false, and the caller
    // carries on.
    try {
        if (method.withObject) {
            method.withObject(arg);
        } else if (method.plain) {
            method.plain();
        }
    } catch (const std::exception& e) {
        Log::Error("Method '", name, "' on ", Describe(*this), " failed: ", e.what());
        return false;
    } catch (...) {
        Log::Error("Method '", name, "' on ", Describe(*this), " failed with an unknown exception");
        return false;
    }
    return true;
}

void Component::Invoke(const std::string& name, float delay) {
    World* world = GetWorld();
    if (!world || mDestroyed) return;
    if (!HasMethod(name)) {
        Log::Error("Invoke: no method '", name, "' on ", Describe(*this));
        return;
    }
    // The due time is absolute: at frameTime 12.0 a delay of 0.5 gives 12.5. The interval is 0.0
    // here, a value InvokeRepeating refuses.
    world->Invokes().Add(this, name, world->Times().frameTime + delay, 0.0);
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
    World* world = GetWorld();
    if (!world || mDestroyed) return;
    if (!HasMethod(name)) {
        Log::Error("InvokeRepeating: no method '", name, "' on ", Describe(*this));
        return;
    }
    // Written as a negation so that NaN is refused too; `rate <= 0` would let it through.
    if (!(rate > 0.0f)) {
        Log::Error("InvokeRepeating: rate must be above 0 for '", name, "' on ", Describe(*this));
        return;
    }
    world->Invokes().Add(this, name, world->Times().frameTime + delay, rate);
}

void Component::CancelInvoke() {
    if (World* world = GetWorld()) world->Invokes().Cancel(this);
}

void Component::CancelInvoke(const std::string& name) {
    if (World* world = GetWorld()) world->Invokes().Cancel(this, name);
}

bool Component::IsInvoking() const {
    World* world = GetWorld();
    return world && world->Invokes().Has(this);
}

bool Component::IsInvoking(const std::string& name) const {
    World* world = GetWorld();
    return world && world->Invokes().Has(this, name);
}

TaskHandle Component::StartTask(FrameTask task) {
    World* world = GetWorld();
    if (!world) {
        Log::Error("StartTask: ", TypeName(), " is not on a scene object");
        return {};
    }
    // mEnabled is not consulted, so a disabled component on an active object can still start
    // tasks.
    if (mDestroyed || !mOwner->ActiveInHierarchy()) {
        Log::Error("StartTask: '", mOwner->Name(), "' is inactive or destroyed; task not started");
        return {};
    }
    // The component is passed along as the task's owner, the key StopAllTasks later uses.
    return world->Tasks().Start(std::move(task), this);
}

void Component::StopTask(const TaskHandle& handle) {
    if (World* world = GetWorld()) world->Tasks().Stop(handle);
}

void Component::StopAllTasks() {
    if (World* world = GetWorld()) world->Tasks().StopAllOf(this);
}

}  // namespace engine
