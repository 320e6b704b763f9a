// Random sequences of creating, moving, switching and destroying objects,
// checked against the lifecycle contract of every component.

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// The record of what one component has been through. It lives outside the component, so it can
// still be read after the component is deleted.
struct Contract {
    int awake = 0, start = 0, destroy = 0;
    bool enabled = false;  // between OnEnable and OnDisable
    std::vector<std::string> violations;
};

struct Watched : engine::Component {
    Contract* c;
    explicit Watched(Contract* contract) : c(contract) {
        // A repeating Ping may fire while the component is disabled or its object inactive; only a
        // call after OnDestroy breaks the contract.
        RegisterMethod("Ping", [this] { Check(c->destroy == 0, "delayed call after OnDestroy"); });
    }
    // An endless task that checks its component once per step. The contract is passed beside self,
    // so the destroy count is read without going through the component.
    static engine::FrameTask Pulse(Watched* self, Contract* c) {
        for (;;) {
            if (c->destroy != 0) c->violations.push_back("task step after OnDestroy");
            if (!self->Owner()->ActiveInHierarchy()) c->violations.push_back("task step on an inactive object");
            co_yield nullptr;
        }
    }
    // Breaches are collected rather than reported on the spot, and the test prints the first one
    // of each component at the end.
    void Check(bool ok, const char* what) {
        if (!ok) c->violations.push_back(what);
    }
    void Awake() override {
        Check(c->awake == 0 && c->destroy == 0, "Awake twice or after OnDestroy");
        ++c->awake;
    }
    void OnEnable() override {
        // Requiring enabled to be false catches two OnEnable calls with no OnDisable between them.
        Check(!c->enabled && c->awake == 1 && c->destroy == 0, "OnEnable out of order");
        Check(Owner()->ActiveInHierarchy(), "OnEnable on an inactive object");
        c->enabled = true;
    }
    void Start() override {
        Check(c->start == 0 && c->enabled, "Start twice or while disabled");
        ++c->start;
    }
    void Update() override {
        // Start must have run exactly once by now, so an Update that overtakes Start is caught
        // here.
        Check(c->enabled && c->start == 1 && Owner()->ActiveInHierarchy(), "Update while off or before Start");
    }
    void OnDisable() override {
        Check(c->enabled, "OnDisable without OnEnable");
        c->enabled = false;
    }
    void OnDestroy() override {
        // An enabled component must get OnDisable first. Awake is not required, since a component
        // whose object was never active can be destroyed without having woken.
        Check(c->destroy == 0 && !c->enabled, "OnDestroy twice or while enabled");
        ++c->destroy;
    }
};

TEST(LifecycleStress, RandomOperationsKeepTheContract) {
    engine::LogCapture log;  // refused moves onto dying objects are logged
    // Components keep pointers to these entries while new ones are added, which a std::map allows
    // and a growing vector would not. Declared outside the inner block, the map also outlives the
    // world, whose teardown still writes to it.
    std::map<int, Contract> contracts;  // stable addresses
    {
        engine::FakeClock clock;
        engine::World world(&clock);
        // The fixed seed and the plain use of % give the same sequence on each run, so a failure
        // can be repeated.
        std::mt19937 rng(1234);
        // The lists are never pruned; a handle to a deleted object or component simply gives null.
        std::vector<engine::Handle<engine::SceneObject>> objects;
        std::vector<engine::Handle<Watched>> comps;
        int next = 0;
        // Draws up to eight times to find a live entry and returns null if the list is empty or
        // all draws hit dead ones, so callers must test the result. The empty check also keeps the
        // % from dividing by zero.
        auto pick = [&](auto& list) -> decltype(list[0].Get()) {
            for (int tries = 0; tries < 8 && !list.empty(); ++tries)
                if (auto* p = list[rng() % list.size()].Get()) return p;
            return nullptr;
        };
        for (int step = 0; step < 4000; ++step) {
            // Of the values 0 to 10, two create an object and two (9 and 10) run a frame, so
            // several changes usually pile up between frames.
            const int op = static_cast<int>(rng() % 11);
            engine::SceneObject* o = pick(objects);
            switch (op) {
                case 0:
                case 1: {
                    auto* created = o && !o->IsDestroying() && rng() % 2 ? o->CreateChild("n") : world.CreateObject("n");
                    objects.emplace_back(created);
                    comps.emplace_back(created->AddComponent<Watched>(&contracts[next++]));
                    break;
                }
                case 2:
                    // Unlike the creation above, this does not leave out an object that is being
                    // destroyed; a component added that late must still get its one OnDestroy.
                    if (o) comps.emplace_back(o->AddComponent<Watched>(&contracts[next++]));
                    break;
                case 3:
                    if (o) o->SetActive(!o->ActiveSelf());
                    break;
                case 4:
                    if (auto* c = pick(comps)) c->SetEnabled(!c->Enabled());
                    break;
                case 5:
                    if (o) {
                        engine::SceneObject* p = pick(objects);
                        // A null parent makes the object a root. That is the fallback when the
                        // pick is the object itself, one of its descendants or a dying object.
                        o->SetParent(p && !p->IsChildOf(o) && p != o && !p->IsDestroying() ? p : nullptr,
                                     rng() % 2 == 0);
                    }
                    break;
                case 6:
                    // The extra one-in-three draw keeps destruction rarer than creation, about 1
                    // step in 33 against 2 in 11, so the scene keeps growing.
                    if (o && rng() % 3 == 0) world.Destroy(o);
                    break;
                case 7:
                    if (auto* c = pick(comps); c && rng() % 3 == 0) world.Destroy(c);
                    break;
                case 8:
                    if (auto* c = pick(comps)) {
                        if (rng() % 2) {
                            c->InvokeRepeating("Ping", 0.0f, 1.0f / 60.0f);
                        } else if (c->Owner()->ActiveInHierarchy()) {
                            // Started only on an active object, because Pulse counts a step on an
                            // inactive one as a breach.
                            c->StartTask(Watched::Pulse(c, c->c));
                        }
                    }
                    break;
                default:
                    clock.Advance(1.0 / 60.0);
                    world.Step();
                    break;
            }
        }
    }
    // The world is gone: every component got its OnDestroy exactly once.
    for (const auto& [id, c] : contracts) {
        // front() on an empty vector would be undefined, but the message is only evaluated when
        // the check fails, and then there is at least one entry.
        EXPECT_TRUE(c.violations.empty()) << "component " << id << ": " << c.violations.front();
        EXPECT_EQ(c.destroy, 1) << "component " << id;
        EXPECT_FALSE(c.enabled) << "component " << id;
    }
    // Guards against a run that tests little: 4000 steps with 2 creating operations in 11 give
    // about 727 components, before those added by case 2.
    EXPECT_GT(contracts.size(), 500u);
}

}  // namespace
