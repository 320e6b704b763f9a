/*
 * These tests run whole frames through MainLoop on a headless backend that moves its clock by a
 * fixed 0.25 s per frame. Events queued on the backend reach the world through the loop, which
 * also handles quit and pause, and the results are read from the world's times and input or from
 * components. The FrameClock test leaves the loop out and steps a world on a fake clock directly.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/MainLoop.h"
#include "engine/World.h"
#include "platform/headless/HeadlessBackend.h"

using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;

namespace {

struct MainLoopTest : ::testing::Test {
    Journal journal;
    engine::HeadlessBackend backend{0.25};
    // The world reads the backend's own clock, so the members must stay in this order: backend,
    // world, loop.
    engine::World world{&backend.GetClock()};
    engine::MainLoop loop{world, backend};
};

TEST_F(MainLoopTest, RunsTheAskedNumberOfFramesOnAFixedStep) {
    EXPECT_EQ(loop.Run(8), 8);
    EXPECT_EQ(world.Times().frameCount, 8);
    // The first frame runs at time 0, so the eighth runs at 7 * 0.25 = 1.75.
    EXPECT_DOUBLE_EQ(world.Times().frameTime, 7 * 0.25);
    EXPECT_DOUBLE_EQ(world.Times().deltaTime, 0.25);
    EXPECT_EQ(backend.FramesRendered(), 8);
}

TEST_F(MainLoopTest, QuitEventEndsTheRunAfterThatFrame) {
    loop.Run(2);
    backend.Queue(engine::InputEvent::Key(engine::InputKind::Quit));
    // The frame that receives the quit event is still completed and counted; the other 99 are not
    // run.
    EXPECT_EQ(loop.Run(100), 1);
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_FALSE(loop.RunFrame());
}

TEST_F(MainLoopTest, PauseEventsReachComponentsAndStopUpdates) {
    world.CreateObject("a")->AddComponent<Recorder>(&journal, "a");
    loop.Run(1);
    journal.clear();
    backend.Queue(engine::InputEvent::Key(engine::InputKind::Pause));
    loop.Run(3);
    EXPECT_EQ(Only(journal, "a"), (std::vector<std::string>{"Pause"}));
    const double frozen = world.Times().frameTime;
    backend.Queue(engine::InputEvent::Key(engine::InputKind::Resume));
    // The resuming frame updates again but keeps the frozen time; time moves on from the frame
    // after it.
    loop.Run(1);
    EXPECT_EQ(Only(journal, "a"), (std::vector<std::string>{"Pause", "Resume", "Update", "LateUpdate"}));
    EXPECT_DOUBLE_EQ(world.Times().frameTime, frozen);
    loop.Run(1);
    EXPECT_DOUBLE_EQ(world.Times().frameTime, frozen + 0.25) << "paused time does not count";
    EXPECT_GT(world.RealNow(), world.Times().frameTime);
}

TEST_F(MainLoopTest, InputIsVisibleForOneFrameAndPointerStateIsKept) {
    struct Reader : engine::Component {
        int backs = 0;
        int downs = 0;
        void Update() override {
            auto& in = GetWorld()->Input();
            backs += in.KeyDown(engine::InputKind::BackKey) ? 1 : 0;
            downs += in.PointerWentDown() ? 1 : 0;
        }
    };
    auto* reader = world.CreateObject("r")->AddComponent<Reader>();
    backend.Queue(engine::InputEvent::Key(engine::InputKind::BackKey));
    backend.Queue(engine::InputEvent::PointerDown({-18, -82}));
    // The events arrive in the first of three frames, so a count above 1 would mean they were
    // still visible in a later one.
    loop.Run(3);
    EXPECT_EQ(reader->backs, 1);
    EXPECT_EQ(reader->downs, 1);
    // No pointer-up was queued, so the held state and position outlast the events that set them.
    EXPECT_TRUE(world.Input().PointerHeld());
    EXPECT_EQ(world.Input().PointerPosition(), (engine::Point2{-18, -82}));
    EXPECT_TRUE(world.Input().Events().empty());
}

TEST(FrameClock, FrameTimeFollowsTheClockUnlessCapped) {
    engine::FakeClock clock;
    engine::World world(&clock);
    const double steps[] = {0.0, 2.0, 0.5, 10.0};
    double expected = 0.0;
    for (double s : steps) {
        // Here the clock moves before the step, so each delta equals the advance just made: frame
        // times 0, 2, 2.5 and 12.5.
        clock.Advance(s);
        world.Step();
        expected += s;
        EXPECT_DOUBLE_EQ(world.Times().frameTime, expected);
        EXPECT_DOUBLE_EQ(world.Times().deltaTime, s);
    }
    world.SetMaxDeltaTime(0.25);
    clock.Advance(5.0);
    world.Step();
    EXPECT_DOUBLE_EQ(world.Times().deltaTime, 0.25);
    // The capped part is lost for good: frame time goes from 12.5 to 12.75, while real time
    // reaches 17.5.
    EXPECT_DOUBLE_EQ(world.Times().frameTime, expected + 0.25);
    EXPECT_DOUBLE_EQ(world.RealNow(), expected + 5.0) << "real time is never capped";
}

TEST_F(MainLoopTest, WallClockMovesWithTheFixedStep) {
    const auto before = world.WallNow();
    loop.Run(4);
    // Four frames of 0.25 s make 1000 ms.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(world.WallNow() - before).count(), 1000);
}

}  // namespace
