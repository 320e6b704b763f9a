/*
 * Runs the game frame by frame and owns the tree of scene objects. Step moves the clocks, then
 * unless paused calls Start and Update, timed invokes and tasks, and LateUpdate; the end of the
 * frame resumes the tasks waiting for it, carries out queued destroys and clears input. Components
 * are called through mRegistry, a flat list apart from the tree. While mPassDepth is above zero,
 * removed components leave null slots there, so callbacks can add and remove components during a
 * loop; CompactRegistry closes the gaps afterwards. Destroy only marks and queues, and
 * FlushDestroyed does the work.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/InvokeScheduler.h"
#include "engine/Log.h"

namespace engine {

namespace {
// In order of construction; the last entry is the current world, so destroying the newest world
// makes the one before it current again.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

// A throwing engine call is logged and the frame goes on.
template <class F>
void Guarded(Component* c, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(what, " of ", c->TypeName(), " on '", c->Owner()->Name(), "' failed: ", e.what());
    } catch (...) {
        Log::Error(what, " of ", c->TypeName(), " on '", c->Owner()->Name(), "' failed with an unknown exception");
    }
}

void CollectSubtree(SceneObject* root, std::vector<SceneObject*>& out) {
    out.push_back(root);
    for (const auto& child : root->Children()) CollectSubtree(child.get(), out);
}
}  // namespace

World::World(Clock* clock) : mClock(clock), mTasks(this), mInvokes(std::make_unique<InvokeScheduler>()) {
    if (!mClock) {
        mOwnClock = std::make_unique<SystemClock>();
        mClock = mOwnClock.get();
    }
    mRealStart = mLastReal = mClock->RealSeconds();
    LiveWorlds().push_back(this);
}

World::~World() {
    // OnDestroy may create new roots, so the list is taken and destroyed until it stays empty, at
    // most 1000 times.
    for (int guard = 0; guard < 1000 && !mRoots.empty(); ++guard) {
        auto roots = std::move(mRoots);
        mRoots.clear();
        // All are marked before the first callback, so a Destroy call on a sibling root returns
        // early.
        for (auto& root : roots) root->mDestroying = true;
        for (auto& root : roots) DestroyNow(std::move(root));
    }
    mDestroyObjects.clear();
    mDestroyComponents.clear();
    mTasks.StopAll();
    // Last, so that the callbacks above can still find this world through Current.
    std::erase(LiveWorlds(), this);
}

World* World::Current() {
    auto& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    if (parent && parent->mWorld != this) {
        Log::Error("CreateObject: parent '", parent->Name(), "' belongs to another world");
        parent = nullptr;
    }
    if (parent && parent->mDestroying) {
        Log::Warning("CreateObject: parent '", parent->Name(), "' is being destroyed; '", name, "' goes with it");
    }
    std::unique_ptr<SceneObject> object(new SceneObject(this, std::move(name)));
    SceneObject* raw = object.get();
    raw->mActiveInHierarchy = parent ? parent->mActiveInHierarchy : true;
    Adopt(std::move(object), parent);
    return raw;
}

void World::Destroy(SceneObject* object) {
    if (!object || object->mWorld != this || object->mDestroying) return;
    object->mDestroying = true;
    mDestroyObjects.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->GetWorld() != this || component->mDestroying) return;
    component->mDestroying = true;
    mDestroyComponents.emplace_back(component);
}

void World::FlushDestroyed() {
    // Callbacks may ask for more destroys; those run in the next round.
    for (int round = 0; round < 16 && (!mDestroyObjects.empty() || !mDestroyComponents.empty()); ++round) {
        // Taking the lists leaves the members free for destroys requested by callbacks, which the
        // next round handles.
        auto components = std::move(mDestroyComponents);
        mDestroyComponents.clear();
        for (auto& handle : components)
            if (Component* c = handle.Get(); c && !c->mDestroyed) DestroyComponentNow(c);
        auto objects = std::move(mDestroyObjects);
        mDestroyObjects.clear();
        for (auto& handle : objects)
            if (SceneObject* o = handle.Get()) DestroyNow(Detach(o));
    }
    if (!mDestroyObjects.empty() || !mDestroyComponents.empty())
        Log::Warning("Destroy callbacks keep destroying; the rest waits for the next frame");
}

void World::ClearScene() {
    std::vector<SceneObject*> roots;
    for (const auto& r : mRoots) roots.push_back(r.get());
    // Only the root's flag counts: a persistent child goes with a non-persistent root.
    for (SceneObject* r : roots)
        if (!r->Persistent()) Destroy(r);
}

namespace {
std::size_t CountSubtree(const SceneObject& object) {
    std::size_t n = 1;
    for (const auto& child : object.Children()) n += CountSubtree(*child);
    return n;
}
}  // namespace

std::size_t World::ObjectCount() const {
    std::size_t n = 0;
    for (const auto& root : mRoots) n += CountSubtree(*root);
    return n;
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const std::size_t slash = nameOrPath.find('/');
    // For "ui/menu/ok" the root is "ui" and FindChild gets "menu/ok". Roots may share a name, so
    // the search goes on when a match is missing or inactive.
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& root : mRoots) {
            if (root->Name() != rootName) continue;
            SceneObject* found = root->FindChild(nameOrPath.substr(slash + 1));
            if (found && found->ActiveInHierarchy()) return found;
        }
        return nullptr;
    }
    struct Search {
        static SceneObject* In(SceneObject* o, std::string_view name) {
            if (!o->ActiveInHierarchy()) return nullptr;
            if (o->Name() == name) return o;
            for (const auto& child : o->Children())
                if (SceneObject* f = In(child.get(), name)) return f;
            return nullptr;
        }
    };
    for (const auto& root : mRoots)
        if (SceneObject* f = Search::In(root.get(), nameOrPath)) return f;
    return nullptr;
}

// --- frame phases ---

void World::BeginFrame() {
    const double real = mClock->RealSeconds();
    // With the last reading at 10.0, a new one at 10.5 and a cap of 0.1, frame time grows by 0.1
    // and real time by 0.5. A clock that steps back gives a delta of zero.
    double delta = std::max(real - mLastReal, 0.0);
    if (mMaxDelta > 0.0) delta = std::min(delta, mMaxDelta);
    if (mPaused) delta = 0.0;
    // Updated while paused too, so the paused time is not added in one jump afterwards.
    mLastReal = real;
    mTimes.deltaTime = delta;
    mTimes.frameTime += delta;
    mTimes.realTime = real - mRealStart;
    ++mTimes.frameCount;
}

void World::Update() {
    ++mPassDepth;
    if (mStartsPending) {
        // Cleared before the loop, so a component enabled by a Start callback sets it again for
        // the next frame.
        mStartsPending = false;
        // The size is fixed up front; components registered by a callback wait for a later pass.
        const std::size_t n = mRegistry.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = mRegistry[i];
            if (c && !c->mStarted && c->mEnableCalled) {
                // Set before the call, so a Start that throws is not repeated.
                c->mStarted = true;
                Guarded(c, "Start", [c] { c->Start(); });
            }
        }
    }
    const std::size_t n = mRegistry.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = mRegistry[i];
        if (c && c->mStarted && c->mEnableCalled) Guarded(c, "Update", [c] { c->Update(); });
    }
    --mPassDepth;
    CompactRegistry();
}

void World::RunTasks() {
    mInvokes->Fire(mTimes.frameTime);
    mTasks.Resume();
}

void World::LateUpdate() {
    ++mPassDepth;
    const std::size_t n = mRegistry.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = mRegistry[i];
        if (c && c->mStarted && c->mEnableCalled) Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    --mPassDepth;
    CompactRegistry();
}

void World::EndOfFrame() {
    // Tasks go first, so they still find objects whose destruction is queued; input is cleared
    // last, so OnDestroy can still read it.
    mTasks.ResumeEndOfFrame();
    FlushDestroyed();
    mInput.Clear();
}

void World::Step() {
    BeginFrame();
    // A paused frame still counts and still ends, so end-of-frame tasks and queued destroys go on.
    if (!mPaused) {
        Update();
        RunTasks();
        LateUpdate();
    }
    EndOfFrame();
}

void World::SetPaused(bool paused) {
    if (mPaused == paused) return;
    mPaused = paused;
    ++mPassDepth;
    const std::size_t n = mRegistry.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = mRegistry[i];
        // mEnabled is not checked: disabled components on active objects are told too.
        if (c && c->mAwoken && !c->mDestroyed && c->mOwner->ActiveInHierarchy())
            Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
    --mPassDepth;
    CompactRegistry();
}

// --- bookkeeping ---

void World::Register(Component* component) {
    component->mRegistryIndex = mRegistry.size();
    mRegistry.push_back(component);
}

void World::Unregister(Component* component) {
    const std::size_t i = component->mRegistryIndex;
    // The index finds the slot without a search. After removal it is the largest size_t, so a
    // second call fails this test and adds no hole.
    if (i < mRegistry.size() && mRegistry[i] == component) {
        mRegistry[i] = nullptr;
        ++mHoles;
    }
    component->mRegistryIndex = static_cast<std::size_t>(-1);
    CompactRegistry();
}

void World::CompactRegistry() {
    if (mPassDepth > 0 || mHoles == 0) return;
    std::erase(mRegistry, nullptr);
    // Indexes follow the move: [A, null, B] becomes [A, B] and B's index goes from 2 to 1.
    for (std::size_t i = 0; i < mRegistry.size(); ++i) mRegistry[i]->mRegistryIndex = i;
    mHoles = 0;
}

// Hands ownership to the caller; dropping the result destroys the object and its subtree. Null
// when the object is not in its parent's list.
std::unique_ptr<SceneObject> World::Detach(SceneObject* object) {
    auto& list = object->mParent ? object->mParent->mChildren : mRoots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    object->mParent = nullptr;
    return owned;
}

void World::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    if (!object) return;
    object->mParent = parent;
    // The world matrix depends on the new parent. This must come before the push, which empties
    // the pointer.
    object->MarkDirty();
    (parent ? parent->mChildren : mRoots).push_back(std::move(object));
}

void World::Activate(Component* c) {
    if (c->mDestroyed) return;
    if (!c->mAwoken) {
        c->mAwoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have disabled, deactivated or already enabled the component, so its state is
    // checked again.
    if (c->mEnabled && !c->mDestroyed && !c->mEnableCalled && c->mOwner->ActiveInHierarchy()) EnableComponent(c);
}

void World::Activated(SceneObject* object) {
    ++mPassDepth;
    // Goes by index because Awake or OnEnable may add components and reallocate the list; stops
    // once a callback deactivates the object.
    for (std::size_t i = 0; i < object->mComponents.size() && object->mActiveInHierarchy; ++i)
        Activate(object->mComponents[i].get());
    --mPassDepth;
    CompactRegistry();
}

void World::Deactivated(SceneObject* object) {
    ++mPassDepth;
    for (std::size_t i = 0; i < object->mComponents.size(); ++i) {
        Component* c = object->mComponents[i].get();
        DisableComponent(c);
        mTasks.StopAllOf(c);
    }
    --mPassDepth;
    CompactRegistry();
}

void World::EnableComponent(Component* c) {
    // Set before OnEnable, so a disable made inside the callback is still answered by OnDisable.
    c->mEnableCalled = true;
    if (!c->mStarted) mStartsPending = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
    if (!c->mEnableCalled) return;
    c->mEnableCalled = false;
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::DestroyComponentNow(Component* c) {
    SceneObject* owner = c->mOwner;
    DisableComponent(c);
    if (!c->mDestroyed) {
        c->mDestroyed = true;
        Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    mInvokes->Cancel(c);
    mTasks.StopAllOf(c);
    Unregister(c);
    auto& list = owner->mComponents;
    // Looked up only now, since the callbacks may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

// Expects an object already taken out of its parent's list. In each round the whole subtree gets
// its OnDisable calls before the first OnDestroy; the rounds end when one finds no component left
// to destroy, or after 16.
void World::DestroyNow(std::unique_ptr<SceneObject> object) {
    if (!object) return;
    ++mPassDepth;
    // Rounds: a callback may add components or children to the dying subtree.
    std::vector<SceneObject*> all;
    for (int round = 0; round < 16; ++round) {
        all.clear();
        CollectSubtree(object.get(), all);
        bool any = false;
        for (SceneObject* o : all) {
            o->mDestroying = true;
            for (std::size_t i = 0; i < o->mComponents.size(); ++i) DisableComponent(o->mComponents[i].get());
        }
        for (SceneObject* o : all)
            for (std::size_t i = 0; i < o->mComponents.size(); ++i) {
                Component* c = o->mComponents[i].get();
                if (c->mDestroyed) continue;
                any = true;
                c->mDestroying = c->mDestroyed = true;
                Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        if (!any) break;
    }
    all.clear();
    CollectSubtree(object.get(), all);
    for (SceneObject* o : all) {
        o->mActiveInHierarchy = false;
        for (const auto& c : o->mComponents) {
            mInvokes->Cancel(c.get());
            mTasks.StopAllOf(c.get());
            Unregister(c.get());
        }
    }
    --mPassDepth;
    // Memory goes last, when the registry no longer points into the subtree.
    object.reset();
    CompactRegistry();
}

}  // namespace engine
