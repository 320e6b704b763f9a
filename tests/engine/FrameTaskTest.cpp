/*
 * Tests coroutine tasks at two levels. The first tests step a FrameTask by hand and look at each
 * value it yields; the others start tasks on a component and let the world step them frame by
 * frame under a fake clock. Together they fix when a task resumes for each kind of wait, and what
 * ends it: finishing, an exception, being stopped, or its object going inactive or being
 * destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Clock.h"
#include "engine/FrameTask.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

using Kind = engine::YieldValue::Kind;

// Counts once per step and once more after the last yield, so it takes steps + 1 steps to finish.
// With 0 it ends in its first step with the counter at 1.
engine::FrameTask Counting(int* counter, int steps) {
    for (int i = 0; i < steps; ++i) {
        ++*counter;
        co_yield nullptr;
    }
    ++*counter;
}

// Throws in step stepsBefore + 1; with 0 that is the very first step.
engine::FrameTask Throwing(int stepsBefore) {
    for (int i = 0; i < stepsBefore; ++i) co_yield engine::NextFrame{};
    throw std::runtime_error("sheet jam");
}

TEST(FrameTaskByHand, StepsShowEachYieldedValue) {
    auto op = std::make_shared<engine::AsyncOperation>();
    int inner = 0;
    // The lambda captures nothing and takes what it needs as parameters: a coroutine keeps copies
    // of its parameters, but captures stay in the lambda object.
    auto body = [](std::shared_ptr<engine::AsyncOperation> op, int* inner) -> engine::FrameTask {
        co_yield engine::NextFrame{};
        co_yield nullptr;
        co_yield engine::WaitForSeconds{1.5f};
        co_yield engine::WaitForSecondsRealtime{2.0f};
        co_yield engine::WaitForEndOfFrame{};
        co_yield op;
        co_yield Counting(inner, 0);
    };
    engine::FrameTask task = body(op, &inner);
    EXPECT_FALSE(task.Done());
    const std::vector<Kind> expected = {Kind::NextFrame, Kind::NextFrame,  Kind::Seconds, Kind::SecondsRealtime,
                                        Kind::EndOfFrame, Kind::Async, Kind::Nested};
    for (Kind k : expected) {
        ASSERT_TRUE(task.Step());
        EXPECT_EQ(task.Yielded().kind, k);
        if (k == Kind::Seconds) {
            EXPECT_FLOAT_EQ(task.Yielded().seconds, 1.5f);
        }
        if (k == Kind::Async) {
            EXPECT_EQ(task.Yielded().operation, op);
        }
        if (k == Kind::Nested) {
            // The nested task is handed over unstarted and is moved out to be stepped here. Having
            // no yields, it finishes in one step, which raises inner to 1.
            engine::FrameTask nested = std::move(task.Yielded().nested);
            EXPECT_FALSE(nested.Step());
            EXPECT_EQ(inner, 1);
        }
    }
    // The seven yields are used up; this eighth step runs off the end of the body.
    EXPECT_FALSE(task.Step());
    EXPECT_TRUE(task.Done());
    EXPECT_FALSE(task.Step()) << "stepping a finished task is a no-op";
}

TEST(FrameTaskByHand, ExceptionIsRethrownAtTheStepThatRaisedIt) {
    engine::FrameTask task = Throwing(1);
    EXPECT_TRUE(task.Step());
    EXPECT_THROW(task.Step(), std::runtime_error);
    EXPECT_TRUE(task.Done());
    EXPECT_FALSE(task.Step());
}

TEST(FrameTaskByHand, NothingRunsBeforeTheFirstStepAndAnEmptyHandleIsDone) {
    int counter = 0;
    engine::FrameTask task = Counting(&counter, 2);
    EXPECT_EQ(counter, 0);
    engine::FrameTask moved = std::move(task);
    // Moving hands the coroutine over, and the emptied handle counts as done rather than as an
    // error.
    EXPECT_FALSE(task.Valid());
    EXPECT_TRUE(task.Done());
    moved.Step();
    EXPECT_EQ(counter, 1);
}

struct Host : engine::Component {};

// The clock is declared before the world because members are built in that order and the world is
// given its address.
struct TaskRunnerTest : ::testing::Test {
    engine::FakeClock clock;
    engine::World world{&clock};
    Host* host = world.CreateObject("host")->AddComponent<Host>();

    // Steps first and moves the clock afterwards, so the first frame is at time 0 and the nth at
    // (n - 1) * step.
    void Frames(int n, double step = 0.25) {
        for (int i = 0; i < n; ++i) {
            world.Step();
            clock.Advance(step);
        }
    }
};

TEST_F(TaskRunnerTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    int counter = 0;
    auto handle = host->StartTask(Counting(&counter, 3));
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_EQ(counter, 2);
    Frames(2);
    // One count inside StartTask and one in each of three frames make 4, and the finished task
    // leaves the runner.
    EXPECT_EQ(counter, 4);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.Tasks().Count(), 0u);
}

TEST_F(TaskRunnerTest, TimedWaitUsesFrameTimeAndPauseFreezesIt) {
    std::vector<double> resumedAt;
    auto body = [](std::vector<double>* out) -> engine::FrameTask {
        co_yield engine::WaitForSeconds{1.0f};
        out->push_back(engine::Time::FrameTime());
    };
    host->StartTask(body(&resumedAt));
    Frames(2);  // t = 0, 0.25
    // Frame time stands at 0.25 here. The ten paused frames don't move it, so the wait, begun at
    // 0, ends on the third frame after the pause.
    world.SetPaused(true);
    Frames(10);  // 2.5 s of real time pass while paused
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_DOUBLE_EQ(engine::Time::FrameTime(), 0.25);
    world.SetPaused(false);
    Frames(3);  // t = 0.5, 0.75, 1.0
    EXPECT_EQ(resumedAt, std::vector<double>{1.0});
}

TEST_F(TaskRunnerTest, RealtimeWaitIgnoresPause) {
    bool done = false;
    auto body = [](bool* done) -> engine::FrameTask {
        co_yield engine::WaitForSecondsRealtime{1.0f};
        *done = true;
    };
    host->StartTask(body(&done));
    world.SetPaused(true);
    // The paused frames fall at 0 to 0.75 s of real time, and the clock then stands at 1.0, so the
    // wait is over by the frames that follow.
    Frames(4);
    world.SetPaused(false);
    Frames(2);
    EXPECT_TRUE(done);
}

TEST_F(TaskRunnerTest, NestedTaskRunsInsideItsParentAndAsyncWaitsForCompletion) {
    std::vector<std::string> steps;
    auto op = std::make_shared<engine::AsyncOperation>();
    auto inner = [](std::vector<std::string>* s, std::shared_ptr<engine::AsyncOperation> op) -> engine::FrameTask {
        s->push_back("inner start");
        co_yield op;
        s->push_back("inner after op");
    };
    auto outer = [inner](std::vector<std::string>* s, std::shared_ptr<engine::AsyncOperation> op) -> engine::FrameTask {
        s->push_back("outer start");
        co_yield inner(s, op);
        s->push_back("outer after inner");
    };
    host->StartTask(outer(&steps, op));
    // The nested task takes its first step within StartTask too; nesting costs no extra frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(3);
    EXPECT_EQ(steps.size(), 2u);
    op->Complete();
    Frames(1);
    // The same holds on the way back: one frame finishes the inner task and carries on with the
    // outer one.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner after op", "outer after inner"}));
}

TEST_F(TaskRunnerTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
    struct Late : engine::Component {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late"); }
    };
    std::vector<std::string> log;
    // The log has to be set before the first frame, since LateUpdate writes through it without a
    // check.
    host->Owner()->AddComponent<Late>()->log = &log;
    auto body = [](std::vector<std::string>* log) -> engine::FrameTask {
        co_yield engine::WaitForEndOfFrame{};
        log->push_back("end of frame");
    };
    host->StartTask(body(&log));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(TaskRunnerTest, ExceptionEndsOnlyThatTaskAndIsLogged) {
    engine::LogCapture log;
    int counter = 0;
    auto bad = host->StartTask(Throwing(1));
    auto good = host->StartTask(Counting(&counter, 5));
    // The bad task throws in the first of these frames. The other one counts once at its start and
    // once in each frame, which makes 3.
    Frames(2);
    EXPECT_TRUE(log.Contains("sheet jam"));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_EQ(counter, 3);
}

// The first step runs inside StartTask, so an exception there must be caught and logged by the
// runner; the caller gets a handle that has already ended.
TEST_F(TaskRunnerTest, ExceptionInTheFirstStepDoesNotEscapeStart) {
    engine::LogCapture log;
    engine::TaskHandle handle;
    EXPECT_NO_THROW(handle = host->StartTask(Throwing(0)));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("sheet jam"));
}

TEST_F(TaskRunnerTest, LocalTasksStopOnDeactivationAndOnDestroy) {
    auto* child = host->Owner()->CreateChild("child");
    auto* childHost = child->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    auto onChild = childHost->StartTask(Counting(&a, 100));
    auto onHost = host->StartTask(Counting(&b, 100));
    auto other = world.CreateObject("other")->AddComponent<Host>()->StartTask(Counting(&c, 100));

    host->Owner()->SetActive(false);  // the child goes inactive through its parent
    EXPECT_FALSE(onChild.IsRunning());
    EXPECT_FALSE(onHost.IsRunning());
    // Activating the object again doesn't bring its tasks back: a and b stay at the 1 from their
    // start, while the unrelated task goes on to 3.
    host->Owner()->SetActive(true);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 3);

    auto again = host->StartTask(Counting(&b, 100));
    world.Destroy(host->Owner());
    // b goes from 1 to 2 at the new start and to 3 in this frame, then stops; the other task runs
    // through all three frames, from 3 to 6.
    Frames(1);  // still steps during the frame of the destroy
    Frames(2);
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 6);
}

TEST_F(TaskRunnerTest, TaskThatDeactivatesItsOwnObjectStopsCleanly) {
    int after = 0;
    auto body = [](engine::SceneObject* self, int* after) -> engine::FrameTask {
        co_yield nullptr;
        // This stops the task while its own code is running, so the coroutine can't be torn down
        // until it yields. The count after this line still happens, the one after the next yield
        // doesn't.
        self->SetActive(false);
        ++*after;  // the current step finishes
        co_yield nullptr;
        ++*after;
    };
    auto handle = host->StartTask(body(host->Owner(), &after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.Tasks().Count(), 0u);
}

TEST_F(TaskRunnerTest, StartingOnAnInactiveObjectFailsWithALog) {
    engine::LogCapture log;
    host->Owner()->SetActive(false);
    int counter = 0;
    auto handle = host->StartTask(Counting(&counter, 1));
    // The handle is empty, not just finished, and the body never took its first step.
    EXPECT_FALSE(handle);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(TaskRunnerTest, StopTaskAndStopAllTasks) {
    int a = 0, b = 0;
    auto ta = host->StartTask(Counting(&a, 100));
    auto tb = host->StartTask(Counting(&b, 100));
    host->StopTask(ta);
    Frames(1);
    // Both tasks counted once when started; the frame after the stop adds only to b.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    host->StopAllTasks();
    Frames(1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(world.Tasks().CountOf(host), 0u);
}

TEST_F(TaskRunnerTest, WaitUntilResumesOnTheFirstFrameItHolds) {
    int frame = -1;
    bool flag = false;
    auto body = [](bool* flag, int* frame) -> engine::FrameTask {
        co_yield engine::WaitUntil{[flag] { return *flag; }};
        *frame = static_cast<int>(engine::Time::FrameCount());
    };
    host->StartTask(body(&flag, &frame));
    Frames(3);
    // The flag is set between frames, so the wait ends in the fourth frame; the frame count is 1
    // in the first.
    flag = true;
    Frames(1);
    EXPECT_EQ(frame, 4);
}

}  // namespace
