/*
 * Turns input events into calls on the handlers of the object under the pointer. Update feeds the
 * frame's events through Handle and then looks for presses held long enough. A press remembers its
 * target from Down until Up, so the release reaches that object wherever the pointer has gone.
 * Objects are kept as handles between events, and handlers are called through Notify.
 */
#include "engine/input/UiEventSystem.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/HitTest.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

namespace {
UiEventSystem* gCurrent = nullptr;

// Handlers are gathered first: a handler may add or remove components.
template <class Fn>
void Notify(SceneObject* object, Fn fn) {
    if (object == nullptr || object->IsDestroying()) return;
    std::vector<engine::Handle<Component>> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<PointerHandler*>(c.get())) targets.emplace_back(c.get());
    // Each handle is resolved again just before its call, since an earlier handler may have
    // destroyed that component.
    for (auto& h : targets)
        if (Component* c = h.Get(); c && !c->IsDestroying()) fn(*dynamic_cast<PointerHandler*>(c));
}
}  // namespace

UiEventSystem* UiEventSystem::Current() { return gCurrent; }

void UiEventSystem::OnEnable() { gCurrent = this; }

void UiEventSystem::OnDisable() {
    // With two systems, disabling the older one must not clear the newer one that has taken its
    // place.
    if (gCurrent == this) gCurrent = nullptr;
    // Held objects get their release, but no click, so none stays pressed.
    for (auto& [id, press] : mPresses) Notify(press.target.Get(), [](PointerHandler& h) { h.OnPointerPress(false); });
    mPresses.clear();
    if (SceneObject* hovered = mHover.Get()) Notify(hovered, [](PointerHandler& h) { h.OnPointerHover(false); });
    mHover = nullptr;
}

int UiEventSystem::AddReleaseHook(ReleaseHook hook) {
    const int id = mNextHook++;
    mReleaseHooks[id] = std::move(hook);
    return id;
}

void UiEventSystem::RemoveReleaseHook(int id) { mReleaseHooks.erase(id); }

SceneObject* UiEventSystem::PickObject(Point2 p) const {
    const World* world = GetWorld();
    if (world == nullptr) return nullptr;
    BoxCollider* hit = HitTest::Pick(*world, p);
    return hit ? hit->Owner() : nullptr;
}

void UiEventSystem::Down(const InputEvent& e) {
    SceneObject* target = PickObject(e.position);
    mLastHit = target;
    mLastDownHit = target != nullptr;
    // Stored even without a target: a mouse press on empty space still has to hold back hover in
    // Move.
    mPresses[e.pointerId] = Press{target, Time::FrameTime(), false};
    Notify(target, [](PointerHandler& h) { h.OnPointerPress(true); });
}

void UiEventSystem::Up(const InputEvent& e) {
    SceneObject* target = nullptr;
    if (const auto it = mPresses.find(e.pointerId); it != mPresses.end()) {
        target = it->second.target.Get();
        // Removed before the handlers run, so one that disables this system does not cause a
        // second release from OnDisable.
        mPresses.erase(it);
    }
    if (target) {
        Notify(target, [](PointerHandler& h) { h.OnPointerPress(false); });
        // Picks again after the release handlers, so the click is judged by the scene as they left
        // it.
        if (PickObject(e.position) == target) Notify(target, [](PointerHandler& h) { h.OnPointerClick(); });
    }
    // A copy, so hooks may add or remove hooks; one removed during the loop still runs this time.
    const auto hooks = mReleaseHooks;
    for (const auto& [id, hook] : hooks)
        if (hook) hook(e.position, target);
}

void UiEventSystem::Move(const InputEvent& e) {
    if (e.pointerId != 0 || mPresses.count(0)) return;  // hover is for the free mouse only
    SceneObject* over = PickObject(e.position);
    SceneObject* before = mHover.Get();
    if (over == before) return;
    Notify(before, [](PointerHandler& h) { h.OnPointerHover(false); });
    mHover = over;
    Notify(over, [](PointerHandler& h) { h.OnPointerHover(true); });
}

void UiEventSystem::Handle(const InputEvent& event) {
    switch (event.kind) {
    case InputKind::PointerDown: Down(event); break;
    case InputKind::PointerUp: Up(event); break;
    case InputKind::PointerMove: Move(event); break;
    default: break;
    }
}

void UiEventSystem::Update() {
    if (World* world = GetWorld()) {
        const std::vector<InputEvent> events = world->Input().Events();
        for (const auto& e : events) Handle(e);
    }
    const double now = Time::FrameTime();
    std::vector<engine::Handle<SceneObject>> due;  // handlers may change the presses
    for (auto& [id, press] : mPresses) {
        if (press.longSent || now - press.since < kLongPressSeconds) continue;
        // Marked before any handler runs, which limits it to one call per press: pressed at 10.0,
        // it comes due in the first update at 10.5 or later.
        press.longSent = true;
        due.push_back(press.target);
    }
    for (auto& target : due) Notify(target.Get(), [](PointerHandler& h) { h.OnPointerLongPress(); });
}

}  // namespace engine
