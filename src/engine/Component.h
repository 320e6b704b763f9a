#pragma once
// Behaviour attached to a scene object. The world calls, in this order:
//   Awake       once, when the object is first active in the hierarchy
//               (at AddComponent if it already is);
//   OnEnable    each time the component becomes enabled on an active object;
//   Start       once, before the first Update;
//   Update, LateUpdate   each frame while enabled on an active object;
//   OnDisable   each time it stops being enabled-and-active (also on destroy);
//   OnDestroy   once, when the component or its object is destroyed;
//   OnApplicationPause(bool)  on app pause and resume (active objects).
//
// Calls by name: a component registers its callable methods once
// (RegisterMethod, usually in its constructor); CallMethod, Invoke and event
// wiring look them up. An unknown name is a logged error and nothing happens.
//
// Invoke/InvokeRepeating run on frame time and keep running while the object
// is inactive (as delayed calls do); they end with CancelInvoke or destroy.
// Local tasks (StartTask) end when the object is deactivated or destroyed.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/FrameTask.h"
#include "engine/Handle.h"
#include "engine/TaskRunner.h"

namespace engine {

class SceneObject;
class World;

class Component : public Tracked {
public:
    Component();
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject* Owner() const { return mOwner; }
    World* GetWorld() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroy was asked for (takes effect at the end of the frame).
    bool IsDestroying() const { return mDestroying; }

    // The run-time class name without namespace.
    std::string TypeName() const;

    // --- calls by name ---
    void RegisterMethod(const std::string& name, std::function<void()> fn);
    void RegisterMethod(const std::string& name, std::function<void(SceneObject*)> fn);
    bool HasMethod(const std::string& name) const;
    // True if the method takes the scene object argument.
    bool MethodTakesObject(const std::string& name) const;
    // Calls the method; `arg` is passed to the one-argument form and ignored
    // by the other. Unknown name: logged error, returns false.
    bool CallMethod(const std::string& name, SceneObject* arg = nullptr);

    void Invoke(const std::string& name, float delay);
    // First call after `delay`, then every `rate` seconds (rate must be > 0).
    void InvokeRepeating(const std::string& name, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // --- local frame tasks ---
    // Runs the first step at once. Fails (logged, empty handle) when the
    // object is inactive or being destroyed.
    TaskHandle StartTask(FrameTask task);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();

    // --- engine calls ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class SceneObject;
    friend class World;

    struct Method {
        std::function<void()> plain;
        std::function<void(SceneObject*)> withObject;
    };

    SceneObject* mOwner = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnableCalled = false;  // OnEnable delivered and not yet matched by OnDisable
    bool mDestroying = false;
    bool mDestroyed = false;     // OnDestroy delivered
    std::size_t mRegistryIndex = static_cast<std::size_t>(-1);
    std::unique_ptr<std::unordered_map<std::string, Method>> mMethods;
};

}  // namespace engine
