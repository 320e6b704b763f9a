/*
 * Drives CoroutineManager with a fake clock and a real World, so each frame boundary and deadline
 * falls at a known time. A test hands a small coroutine to StartCoroutineEx, which runs its first
 * step before returning, then steps the world and looks at how the task ended. Endings arrive
 * through a callback that an Ending records: kind, message and number of calls. The shared thread
 * is that a task ends once, whether it finishes, throws, times out, is stopped or loses its
 * manager. The last test uses no fixture, because it needs there to be no world.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/CoroutineManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

using brindlex::CoroutineEx;
using brindlex::CoroutineManager;
using brindlex::CrNotifyKind;
using Task = CoroutineManager::Task;

// Records how a task ended. Counting the calls, and not just keeping the last kind, is what lets a
// test catch a second report of the same ending.
struct Ending {
    int calls = 0;
    // Stays nkNone until the callback runs, so an ending that was never reported cannot pass for
    // nkOk.
    CrNotifyKind kind = CrNotifyKind::nkNone;
    std::string error;
    // The callback keeps a pointer to this object, so the Ending must stay at its address and be
    // alive whenever the callback runs.
    brindlex::CoroutineResNotify Notify() {
        return [this](const std::shared_ptr<CoroutineEx>& cex, CrNotifyKind k) {
            ++calls;
            kind = k;
            error = cex->error();
        };
    }
};

// Yields n times and so needs n + 1 steps to finish: Frames(1) stops at its yield inside
// StartCoroutineEx and ends in the next frame, while Frames(0) ends within the start itself.
engine::FrameTask Frames(int n, int* steps = nullptr) {
    for (int i = 0; i < n; ++i) {
        // Counted before the yield, so the number goes up as soon as a step runs, even if the task
        // is never resumed after it.
        if (steps) ++*steps;
        co_yield nullptr;
    }
}

struct CoroutineManagerTest : ::testing::Test {
    engine::FakeClock clock;
    engine::World world{&clock};

    // One frame of 0.25 s: frame k (from 1) runs at frame time 0.25 (k - 1).
    void Frame() {
        // Step first, advance second: the first frame then runs at time 0, the same time at which
        // a task started before it began.
        world.Step();
        clock.Advance(0.25);
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(CoroutineManagerTest, LivesOnItsOwnPersistentObject) {
    CoroutineManager* mgr = CoroutineManager::Singleton();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(CoroutineManager::Singleton(), mgr);
    EXPECT_EQ(mgr->Owner()->Name(), "CoroutineManager");
    EXPECT_TRUE(mgr->Owner()->Persistent());
    // The manager must outlive a scene change: a frame after the clear it is still found by name,
    // as the same object.
    world.ClearScene();
    Frame();
    EXPECT_EQ(world.Find("CoroutineManager"), mgr->Owner());
}

TEST_F(CoroutineManagerTest, NestedRoutinesCostAFrameOnEntryAndOnReturn) {
    std::vector<std::pair<std::string, std::int64_t>> trace;
    // Holds trace by reference. The routines below reach their captures through the lambda
    // objects, not through the coroutine frame, so those lambdas are kept in named locals that
    // live until the run is over.
    auto at = [&trace](const char* what) { trace.emplace_back(what, engine::Time::FrameCount()); };
    auto level3 = [at]() -> engine::FrameTask {
        at("3 in");
        co_yield nullptr;
        at("3 out");
    };
    auto level2 = [at, level3]() -> engine::FrameTask {
        at("2 in");
        co_yield level3();
        at("2 back");
    };
    auto level1 = [at, level2]() -> engine::FrameTask {
        at("1 in");
        co_yield level2();
        at("1 back");
    };
    Ending end;
    Task t = CoroutineManager::StartCoroutineEx(level1(), end.Notify());
    // The last entry falls in frame 5, so eight frames leave room for an unwanted late step to
    // show up in the trace.
    Run(8);
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"1 in", 0},  // inside StartCoroutineEx
        {"2 in", 1},  // entering costs a frame
        {"3 in", 2},
        {"3 out", 3},  // its own yield: one frame
        {"2 back", 4},  // returning costs a frame
        {"1 back", 5},
    };
    // Compares order and frame numbers together; an engine that entered or left a nested routine
    // within the same frame would shift each later number.
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(end.kind, CrNotifyKind::nkOk);
    EXPECT_FALSE(CoroutineManager::IsExists(t));
}

TEST_F(CoroutineManagerTest, DeadlineEndsTheTaskInsideANestedRoutine) {
    int innerSteps = 0;
    // The counter comes in as a parameter because parameters are copied into the coroutine frame,
    // whereas captures would stay behind in the lambda object.
    auto outer = [](int* steps) -> engine::FrameTask {
        co_yield Frames(100, steps);
    };
    Ending end;
    // The timeout covers the whole task. The outer routine is suspended the entire time here, so
    // the deadline has to be noticed while the inner one is being stepped.
    Task t = CoroutineManager::StartCoroutineEx(outer(&innerSteps), end.Notify(), 2.0f);
    EXPECT_FLOAT_EQ(t->Deadline(), 2.0f);
    Run(9);  // frame times 0 .. 2.0: 2.0 is not past the deadline
    EXPECT_EQ(end.calls, 0);
    EXPECT_TRUE(t->IsRunning());
    // Taken after the frame at exactly 2.0 s, which still steps the routine since only a time
    // greater than the deadline counts.
    const int stepsAtDeadline = innerSteps;
    Frame();  // 2.25 > 2
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(end.kind, CrNotifyKind::nkTimeOut);
    EXPECT_EQ(innerSteps, stepsAtDeadline) << "no further step after the deadline";
    // Guards the comparison above: had the inner routine never been entered, 0 would equal 0 and
    // prove nothing.
    EXPECT_GT(innerSteps, 0);
    EXPECT_FALSE(CoroutineManager::IsExists(t));
}

TEST_F(CoroutineManagerTest, DeadlinePassedDuringAWaitEndsTheTaskWhenTheWaitIsOver) {
    // The wait of 10 s is far longer than the 1 s timeout, and the manager gets no step of its own
    // while the engine is waiting.
    auto waiting = []() -> engine::FrameTask { co_yield engine::WaitForSeconds{10.0f}; };
    Ending end;
    CoroutineManager::StartCoroutineEx(waiting(), end.Notify(), 1.0f);
    Run(30);  // up to 7.25 s: long past the deadline, but the engine still waits
    EXPECT_EQ(end.calls, 0);
    // Frames 31 to 45 run from 7.5 s to 11.0 s and so pass the end of the wait at 10 s. The ending
    // is a timeout and not nkOk, so the deadline is looked at before the routine may go on.
    Run(15);
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(end.kind, CrNotifyKind::nkTimeOut);
}

TEST_F(CoroutineManagerTest, ZeroTimeoutNeverTimesOut) {
    Ending end;
    Task t = CoroutineManager::StartCoroutineEx(Frames(40), end.Notify(), 0.0f);
    // A deadline of 0 stands for none. Taken as a time it would have passed by the second frame,
    // at 0.25 s, long before the 40 yields are used up.
    EXPECT_EQ(t->Deadline(), 0.0f);
    Run(45);
    EXPECT_EQ(end.kind, CrNotifyKind::nkOk);
}

TEST_F(CoroutineManagerTest, StopAllSparesNotStopTasksButTheOtherStopsDoNot) {
    int tag = 0;
    bool resetCalled = false;
    // The hook belongs to the class and not to the fixture, and it refers to a local of this test,
    // so it has to be cleared at the end.
    CoroutineManager::PackageLoadingReset = [&] { resetCalled = true; };
    Ending plain, immune, tagged, single;
    Task tPlain = CoroutineManager::StartCoroutineEx(Frames(100), plain.Notify());
    // The last argument is what shields a task from StopAllCoroutineEx. The tagged and single
    // tasks get it too, which shows that stopping by tag or by task ignores the shield.
    Task tImmune = CoroutineManager::StartCoroutineEx(Frames(100), immune.Notify(), nullptr, 0.0f, true);
    Task tTagged = CoroutineManager::StartCoroutineEx(Frames(100), tagged.Notify(), &tag, 0.0f, true);
    Task tSingle = CoroutineManager::StartCoroutineEx(Frames(100), single.Notify(), nullptr, 0.0f, true);
    EXPECT_EQ(CoroutineManager::CoroutineCount(), 4);

    CoroutineManager::StopAllCoroutineEx();
    EXPECT_TRUE(resetCalled);
    EXPECT_EQ(plain.calls, 0) << "stopping only sets the flag";
    // The stop flag is acted on at the task's next step, so the nkBreak report needs one more
    // frame.
    Frame();
    EXPECT_EQ(plain.kind, CrNotifyKind::nkBreak);
    EXPECT_EQ(immune.calls, 0);
    EXPECT_EQ(CoroutineManager::CoroutineCount(), 3);

    // The plain, immune and single tasks were started without a tag. If nullptr matched them, the
    // immune one would end here and the count below would drop to 0.
    CoroutineManager::StopAllCustomCoroutineEx(nullptr);  // a none tag does nothing
    CoroutineManager::StopCustomCoroutineEx(nullptr);
    CoroutineManager::StopAllCustomCoroutineEx(&tag);
    CoroutineManager::StopCustomCoroutineEx(tSingle);
    Frame();
    EXPECT_EQ(tagged.kind, CrNotifyKind::nkBreak);
    EXPECT_EQ(single.kind, CrNotifyKind::nkBreak);
    EXPECT_EQ(immune.calls, 0);
    EXPECT_TRUE(CoroutineManager::IsExists(tImmune));
    EXPECT_EQ(CoroutineManager::CoroutineCount(), 1);
    CoroutineManager::PackageLoadingReset = nullptr;
}

TEST_F(CoroutineManagerTest, StoppingAnEndedTaskChangesNothing) {
    Ending end;
    Task t = CoroutineManager::StartCoroutineEx(Frames(1), end.Notify());
    // Frames(1) ends in the first of these two frames; the second shows that nothing is reported
    // afterwards.
    Run(2);
    ASSERT_EQ(end.calls, 1);
    CoroutineManager::StopCustomCoroutineEx(t);
    t->Stop();
    // Stop on an ended task leaves the flag unset, so an owner can hold on to a task and stop it
    // late without altering how it ended.
    EXPECT_FALSE(t->StopRequested());
    Run(2);
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(end.kind, CrNotifyKind::nkOk);
}

TEST_F(CoroutineManagerTest, TaskFinishingInItsFirstStepIsGoneOnReturn) {
    Ending end;
    bool ran = false;
    auto quick = [](bool* ran) -> engine::FrameTask {
        *ran = true;
        // Makes the lambda a coroutine although it never waits.
        co_return;
    };
    Task t = CoroutineManager::StartCoroutineEx(quick(&ran), end.Notify());
    EXPECT_TRUE(ran);
    // The record is already dropped when StartCoroutineEx returns, so a caller can't take a
    // returned task as proof that it is still running.
    EXPECT_FALSE(CoroutineManager::IsExists(t));
    EXPECT_FALSE(t->IsRunning());
    EXPECT_EQ(end.kind, CrNotifyKind::nkOk);

    // The counterpart: one yield is enough to keep the task alive past the start.
    Task waiting = CoroutineManager::StartCoroutineEx(Frames(1), false);
    EXPECT_TRUE(CoroutineManager::IsExists(waiting));
}

TEST_F(CoroutineManagerTest, ElapsedAndPendingTimeReadZeroAfterTheEnd) {
    Task t = CoroutineManager::StartCoroutineEx(
        []() -> engine::FrameTask { co_yield engine::WaitForSeconds{1.0f}; }(), false);
    Run(2);  // frame time 0.25; the last step ran at 0
    // The task started at 0 and the second frame runs at 0.25 s. Both values agree because the
    // routine has not been stepped since its start.
    EXPECT_FLOAT_EQ(t->ElapsedTime(), 0.25f);
    EXPECT_FLOAT_EQ(t->PendingTime(), 0.25f);
    // These frames run at 0.5, 0.75 and 1.0 s, and the wait of 1 s is over in the last.
    Run(3);
    EXPECT_FALSE(t->IsRunning());
    EXPECT_EQ(t->ElapsedTime(), 0.0f);
    EXPECT_EQ(t->PendingTime(), 0.0f);
}

TEST_F(CoroutineManagerTest, ExceptionInANestedRoutineEndsWithErrorAndMessage) {
    int outerAfter = 0;
    auto inner = []() -> engine::FrameTask {
        co_yield nullptr;
        throw std::runtime_error("table row 7 is broken");
    };
    auto outer = [inner](int* after) -> engine::FrameTask {
        co_yield inner();
        ++*after;
    };
    Ending end;
    Task t;
    // Only the start is wrapped, as the throw comes frames later: the start runs the outer
    // routine, frame 1 enters the inner one and frame 2 resumes it into the exception.
    EXPECT_NO_THROW(t = CoroutineManager::StartCoroutineEx(outer(&outerAfter), end.Notify()));
    Run(5);
    EXPECT_EQ(end.kind, CrNotifyKind::nkError);
    EXPECT_EQ(end.error, "table row 7 is broken");
    EXPECT_EQ(t->error(), "table row 7 is broken");
    EXPECT_EQ(outerAfter, 0) << "suspended outer routines are not resumed";
    EXPECT_FALSE(CoroutineManager::IsExists(t));
}

TEST_F(CoroutineManagerTest, ExceptionInTheFirstStepNeverReachesTheCaller) {
    auto bad = []() -> engine::FrameTask {
        throw std::runtime_error("at once");
        // Cannot be reached, but without it the lambda would be a plain function and would throw
        // while the argument is being built, outside the manager's reach.
        co_return;
    };
    engine::LogCapture log;
    Task t;
    EXPECT_NO_THROW(t = CoroutineManager::StartCoroutineEx(bad(), false));
    EXPECT_FALSE(t->IsRunning());
    EXPECT_EQ(t->error(), "at once");
    EXPECT_TRUE(log.Contains("at once")) << "nobody listens for the end, so it is logged";
}

TEST_F(CoroutineManagerTest, DefaultNotifyServesTasksWithoutTheirOwn) {
    Ending fallback, own;
    // Both routines below end in their first step, so the counts can be read without running a
    // frame. Each count is 1, so a task with its own callback is not reported to the manager-wide
    // one as well.
    CoroutineManager::Singleton()->default_notify = fallback.Notify();
    CoroutineManager::StartCoroutineEx(Frames(0), false);
    CoroutineManager::StartCoroutineEx(Frames(0), own.Notify());
    EXPECT_EQ(fallback.calls, 1);
    EXPECT_EQ(own.calls, 1);
}

TEST_F(CoroutineManagerTest, TasksSurviveTheSceneBeingCleared) {
    Ending end;
    CoroutineManager::StartCoroutineEx(Frames(3), end.Notify());
    world.CreateObject("Screen");
    world.ClearScene();
    Run(5);
    EXPECT_EQ(end.kind, CrNotifyKind::nkOk);
}

TEST_F(CoroutineManagerTest, YieldedWaitsAreHandedToTheEngine) {
    // Held by the test and, through the parameter, by the routine's frame, so either side may let
    // go first.
    auto op = std::make_shared<engine::AsyncOperation>();
    bool after = false;
    auto body = [](std::shared_ptr<engine::AsyncOperation> op, bool* after) -> engine::FrameTask {
        co_yield op;
        *after = true;
    };
    CoroutineManager::StartCoroutineEx(body(op, &after), false);
    Run(4);
    EXPECT_FALSE(after);
    op->Complete();
    // One frame after completion is enough, and the four before it did not resume the routine.
    Run(1);
    EXPECT_TRUE(after);
}

// Ways the engine can end the manager's stepping routine behind its back; each
// must still end the record once, with its callback.
TEST_F(CoroutineManagerTest, SwitchingTheManagerOffEndsItsTasksOnce) {
    Ending end;
    Task t = CoroutineManager::StartCoroutineEx(Frames(100), end.Notify());
    engine::SceneObject* object = CoroutineManager::Singleton()->Owner();
    object->SetActive(false);
    // The object is already inactive, so the ending can't depend on the routine being stepped once
    // more.
    Frame();
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(end.kind, CrNotifyKind::nkBreak);
    EXPECT_FALSE(t->IsRunning());
    EXPECT_FALSE(CoroutineManager::IsExists(t));
    EXPECT_EQ(CoroutineManager::CoroutineCount(), 0);
    // Switching back on, stopping the old task and running further frames are each a chance for a
    // second report.
    object->SetActive(true);
    t->Stop();
    Run(3);
    EXPECT_EQ(end.calls, 1) << "ended exactly once";
}

TEST_F(CoroutineManagerTest, ThrowingWaitConditionEndsTheTaskWithItsMessage) {
    int checks = 0;
    auto waiting = [](int* checks) -> engine::FrameTask {
        co_yield engine::WaitUntil{[checks]() -> bool {
            // The first check returns false, so the wait is really under way when the second one
            // throws. The exception starts in the condition, which the engine calls, and not in
            // the body of either routine.
            if (++*checks == 2) throw std::runtime_error("sensor gone");
            return false;
        }};
    };
    auto outer = [waiting](int* checks) -> engine::FrameTask { co_yield waiting(checks); };
    Ending end;
    Task t = CoroutineManager::StartCoroutineEx(outer(&checks), end.Notify());
    Run(5);
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(end.kind, CrNotifyKind::nkError);
    EXPECT_EQ(end.error, "sensor gone");
    EXPECT_FALSE(t->IsRunning());
    EXPECT_FALSE(CoroutineManager::IsExists(t));
}

TEST_F(CoroutineManagerTest, StartOnAnInactiveManagerReportsOnceThroughTheUsualCallbacks) {
    Ending own, fallback;
    CoroutineManager* mgr = CoroutineManager::Singleton();
    mgr->default_notify = fallback.Notify();
    mgr->Owner()->SetActive(false);

    Task t = CoroutineManager::StartCoroutineEx(Frames(3), own.Notify());
    // Read without running a frame: a start that can't run reports before it returns, and it still
    // returns a record to query.
    EXPECT_EQ(own.calls, 1);
    EXPECT_EQ(own.kind, CrNotifyKind::nkError);
    EXPECT_EQ(fallback.calls, 0) << "the manager-wide callback serves only tasks without their own";
    EXPECT_FALSE(t->IsRunning());
    EXPECT_FALSE(CoroutineManager::IsExists(t));

    CoroutineManager::StartCoroutineEx(Frames(3), false);
    EXPECT_EQ(fallback.calls, 1);
    EXPECT_EQ(fallback.kind, CrNotifyKind::nkError);

    auto throwing = [](const std::shared_ptr<CoroutineEx>&, CrNotifyKind) { throw std::runtime_error("bad"); };
    // An exception from the callback must not reach whoever starts the task.
    EXPECT_NO_THROW(CoroutineManager::StartCoroutineEx(Frames(3), throwing));
    Run(4);
    // Running on shows that the refused tasks were not queued to begin or report later.
    EXPECT_EQ(own.calls, 1);
    EXPECT_EQ(fallback.calls, 1);
}

}  // namespace

// Outside any fixture: no world exists at all.
TEST(CoroutineManagerWithoutWorld, StartReportsOnceThroughItsCallback) {
    // A precondition: a world left behind by another test would let the start succeed and make the
    // checks below meaningless.
    ASSERT_EQ(engine::World::Current(), nullptr);
    Ending end;
    Task t;
    EXPECT_NO_THROW(t = CoroutineManager::StartCoroutineEx(Frames(3), end.Notify()));
    // Callers get a record even here, so they can ask for its state without a null check.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(end.kind, CrNotifyKind::nkError);
    EXPECT_FALSE(t->IsRunning());
    auto throwing = [](const std::shared_ptr<CoroutineEx>&, CrNotifyKind) { throw std::runtime_error("bad"); };
    EXPECT_NO_THROW(CoroutineManager::StartCoroutineEx(Frames(3), throwing));
}

