/*
 * These tests check calls that are scheduled or made by method name. Counter registers its methods
 * by name in its constructor, and the tests reach them through Invoke, InvokeRepeating or
 * CallMethod instead of calling them directly. The fixture drives a world on a fake clock in steps
 * of 0.25 s, so the frame in which a call is due can be worked out by hand and its effect read
 * back from the counter.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/InvokeScheduler.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

struct Counter : engine::Component {
    int ticks = 0;
    std::vector<double> times;
    engine::SceneObject* lastArg = nullptr;
    Counter() {
        RegisterMethod("Tick", [this] {
            // 0.25 and its multiples are exact in binary, so the recorded times can be compared
            // with == and need no tolerance.
            ++ticks;
            times.push_back(engine::Time::FrameTime());
        });
        RegisterMethod("Take", [this](engine::SceneObject* o) { lastArg = o; });
        // Without a name, CancelInvoke drops all pending calls of this component, Tick included,
        // and not just the call now running.
        RegisterMethod("StopMe", [this] { CancelInvoke(); });
        RegisterMethod("Vanish", [this] { GetWorld()->Destroy(Owner()); });
    }
};

struct InvokeTest : ::testing::Test {
    engine::FakeClock clock;
    engine::World world{&clock};
    Counter* counter = world.CreateObject("c")->AddComponent<Counter>();

    // Frames of 0.25 s: frame k runs at frame time 0.25 k.
    void Frames(int n) {
        // The step comes before the advance, so the first frame runs at time 0 and a later call of
        // Frames carries on where the last one stopped.
        for (int i = 0; i < n; ++i) {
            world.Step();
            clock.Advance(0.25);
        }
    }
};

TEST_F(InvokeTest, DelayedCallFiresOnceAtItsFrameTime) {
    counter->Invoke("Tick", 0.5f);
    EXPECT_TRUE(counter->IsInvoking("Tick"));
    Frames(2);  // t = 0, 0.25
    EXPECT_EQ(counter->ticks, 0);
    // These frames run at 0.5, 0.75, 1.0 and 1.25; the first makes the call and the other three
    // would show a wrong second one.
    Frames(4);
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_EQ(counter->times, std::vector<double>{0.5});
    EXPECT_FALSE(counter->IsInvoking());
}

TEST_F(InvokeTest, RepeatingCallKeepsItsRateUntilCancelled) {
    // The first number is the delay, the second the period: 0.25, then 0.25 + 0.5 = 0.75, then
    // 1.25.
    counter->InvokeRepeating("Tick", 0.25f, 0.5f);
    Frames(6);  // t = 0 .. 1.25
    EXPECT_EQ(counter->times, (std::vector<double>{0.25, 0.75, 1.25}));
    counter->CancelInvoke("Tick");
    EXPECT_FALSE(counter->IsInvoking("Tick"));
    Frames(8);
    EXPECT_EQ(counter->ticks, 3);
}

TEST_F(InvokeTest, CancelFromInsideTheCallStopsTheRepeat) {
    counter->InvokeRepeating("StopMe", 0.0f, 0.25f);
    counter->InvokeRepeating("Tick", 0.0f, 0.25f);
    Frames(3);
    EXPECT_EQ(counter->ticks, 0) << "the cancel in the same pass wins over the later entry";
    EXPECT_FALSE(counter->IsInvoking());
}

TEST_F(InvokeTest, NothingFiresAfterDestroy) {
    counter->InvokeRepeating("Tick", 0.0f, 0.25f);
    Frames(2);
    EXPECT_EQ(counter->ticks, 2);
    // The handle is taken while the component is alive, because the raw counter pointer must not
    // be followed once the object is gone.
    engine::Handle<Counter> handle(counter);
    world.Destroy(counter->Owner());
    Frames(4);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(world.Invokes().Count(), 0u);
}

TEST_F(InvokeTest, DestroyFromInsideAnInvokedCallIsSafe) {
    // Vanish destroys its own owner while the scheduler is still working through the calls due at
    // time 0.
    counter->InvokeRepeating("Vanish", 0.0f, 0.25f);
    counter->InvokeRepeating("Tick", 0.0f, 0.25f);
    Frames(3);
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_EQ(world.Invokes().Count(), 0u);
}

TEST_F(InvokeTest, UnknownNamesAndBadRatesAreLoggedNotCalled) {
    engine::LogCapture log;
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"invoke", [&] { counter->Invoke("Nope", 0.0f); }, "no method 'Nope'"},
        {"repeat", [&] { counter->InvokeRepeating("Nope", 0.0f, 1.0f); }, "no method 'Nope'"},
        {"zero rate", [&] { counter->InvokeRepeating("Tick", 0.0f, 0.0f); }, "rate must be above 0"},
        {"call", [&] { EXPECT_FALSE(counter->CallMethod("Nope")); }, "No method 'Nope'"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one error belongs to this case alone.
        log.Clear();
        c.act();
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.what;
    }
    EXPECT_FALSE(counter->IsInvoking());
    // A call wrongly scheduled with delay 0 would show up as a tick in these frames.
    Frames(2);
    EXPECT_EQ(counter->ticks, 0);
}

TEST_F(InvokeTest, CallByNamePassesTheObjectToTheOneArgumentForm) {
    auto* other = world.CreateObject("other");
    EXPECT_TRUE(counter->MethodTakesObject("Take"));
    EXPECT_FALSE(counter->MethodTakesObject("Tick"));
    EXPECT_TRUE(counter->CallMethod("Take", other));
    EXPECT_EQ(counter->lastArg, other);
    // Tick takes no argument, so the object is dropped and the call still succeeds.
    EXPECT_TRUE(counter->CallMethod("Tick", other));
    EXPECT_EQ(counter->ticks, 1);
}

TEST_F(InvokeTest, DelayedCallsKeepRunningWhileTheObjectIsInactive) {
    counter->Invoke("Tick", 0.25f);
    counter->Owner()->SetActive(false);
    Frames(3);
    EXPECT_EQ(counter->ticks, 1);
}

}  // namespace
