#pragma once
// Holds the root scene objects and runs frames (MainLoop drives the phases).
// The most recently constructed live world is "the" world (World::Current),
// which singletons and Time use.
//
// Destroy is the one way to remove objects and components: it takes effect in
// EndOfFrame (or FlushDestroyed). Then, for the whole subtree: OnDisable for
// components that were enabled and active, OnDestroy for every component,
// local tasks and delayed calls dropped, memory freed. Each call happens once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/InputQueue.h"
#include "engine/InvokeScheduler.h"
#include "engine/SceneObject.h"
#include "engine/TaskRunner.h"
#include "engine/Time.h"

namespace engine {

class World {
public:
    // Reads `clock` (not owned; must outlive the world); null: the system clock.
    explicit World(Clock* clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // --- objects ---
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Runs the pending destroys now (EndOfFrame does it too).
    void FlushDestroyed();
    // Destroys every root not marked persistent (a scene change).
    void ClearScene();

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return mRoots; }
    // Every object of the scene, roots and all their descendants, active or not.
    std::size_t ObjectCount() const;
    // Every live component.
    std::size_t ComponentCount() const { return mRegistry.size() - mHoles; }
    // "a/b/c": a root named a, then direct children; a plain name: the first
    // object of that name, depth-first from the roots. Active objects only.
    SceneObject* Find(std::string_view nameOrPath) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : mRoots)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : mRoots) root->CollectInChildren<T>(out, includeInactive);
        return out;
    }

    // --- frame phases (see Backend.h) ---
    void BeginFrame();
    void Update();
    void RunTasks();
    void LateUpdate();
    void EndOfFrame();
    // All phases in order, without a backend (tests).
    void Step();

    // --- app state ---
    // Delivers OnApplicationPause(paused) when the state changes.
    void SetPaused(bool paused);
    bool Paused() const { return mPaused; }
    // Caps what one frame adds to frame time (a stall then counts as this
    // much game time); 0, the default, means no cap.
    void SetMaxDeltaTime(double seconds) { mMaxDelta = seconds > 0.0 ? seconds : 0.0; }
    void RequestQuit() { mQuitRequested = true; }
    bool QuitRequested() const { return mQuitRequested; }

    InputQueue& Input() { return mInput; }
    const FrameTimes& Times() const { return mTimes; }
    WallTime WallNow() const { return mClock->WallNow(); }
    double RealNow() const { return mClock->RealSeconds() - mRealStart; }

    TaskRunner& Tasks() { return mTasks; }
    InvokeScheduler& Invokes() { return *mInvokes; }

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component* component);
    void Unregister(Component* component);
    void CompactRegistry();
    void DestroyNow(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Detach(SceneObject* object);
    void Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
    // Activation changes of a subtree (called by SceneObject).
    void Activated(SceneObject* object);
    void Deactivated(SceneObject* object);
    // Awake if not yet, then OnEnable if enabled.
    void Activate(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyComponentNow(Component* c);

    Clock* mClock;
    std::unique_ptr<Clock> mOwnClock;
    double mRealStart = 0.0;
    double mLastReal = 0.0;
    double mMaxDelta = 0.0;
    FrameTimes mTimes;
    bool mPaused = false;
    bool mQuitRequested = false;

    std::vector<std::unique_ptr<SceneObject>> mRoots;
    std::vector<Component*> mRegistry;  // every live component; null holes compacted after passes
    std::size_t mHoles = 0;
    int mPassDepth = 0;
    bool mStartsPending = false;
    std::vector<Handle<SceneObject>> mDestroyObjects;
    std::vector<Handle<Component>> mDestroyComponents;

    InputQueue mInput;
    TaskRunner mTasks;
    std::unique_ptr<InvokeScheduler> mInvokes;
};

}  // namespace engine
