/*
 * Keeps started coroutine tasks and steps each one until it waits or ends. Start steps a new task
 * at once; afterwards the two resume passes ask Ready which waits are over and hand those tasks to
 * Advance, which stores the next wait in the Running record. Stopping only sets a flag in the
 * state shared with the handle, and Sweep frees finished and stopped tasks once mDepth is back to
 * zero, so no task is freed while it or a pass is on the call stack.
 */
#include "engine/TaskRunner.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

struct TaskRunner::Running {
    std::vector<FrameTask> stack;  // back() is the innermost running task
    Component* owner = nullptr;
    std::shared_ptr<detail::TaskState> state = std::make_shared<detail::TaskState>();
    YieldValue::Kind wait = YieldValue::Kind::NextFrame;
    double resumeAt = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    std::int64_t suspendedFrame = 0;
    std::uint64_t suspendedPass = 0;
    bool executing = false;

    bool Gone() const { return state->finished || state->stopRequested; }
};

TaskRunner::TaskRunner(const World* world) : mWorld(world) {}

// Defined here because destroying the unique_ptr elements needs the complete Running type.
TaskRunner::~TaskRunner() = default;

std::int64_t TaskRunner::FrameCount() const {
    return mWorld ? mWorld->Times().frameCount : Time::FrameCount();
}
double TaskRunner::FrameTime() const { return mWorld ? mWorld->Times().frameTime : Time::FrameTime(); }
double TaskRunner::RealTime() const { return mWorld ? mWorld->RealNow() : Time::RealtimeSinceStartup(); }

TaskHandle TaskRunner::Start(FrameTask task, Component* owner) {
    auto running = std::make_unique<Running>();
    running->owner = owner;
    TaskHandle handle(running->state);
    if (task.Done()) {
        running->state->finished = true;
        return handle;
    }
    running->stack.push_back(std::move(task));
    // The record lives on the heap, so this reference stays good when the first step starts other
    // tasks and mTasks reallocates.
    Running& ref = *running;
    mTasks.push_back(std::move(running));
    Advance(ref);
    if (mDepth == 0) Sweep();
    return handle;
}

void TaskRunner::Stop(const TaskHandle& handle) {
    if (!handle.mState || handle.mState->finished) return;
    handle.mState->stopRequested = true;
    // A task may stop itself or be stopped during a pass; then only the flag is set and the
    // outermost call sweeps later.
    if (mDepth == 0) Sweep();
}

void TaskRunner::StopAllOf(const Component* owner) {
    for (auto& t : mTasks)
        if (t->owner == owner) t->state->stopRequested = true;
    if (mDepth == 0) Sweep();
}

void TaskRunner::StopAll() {
    for (auto& t : mTasks) t->state->stopRequested = true;
    if (mDepth == 0) Sweep();
}

std::size_t TaskRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(mTasks.begin(), mTasks.end(), [](const auto& t) { return !t->Gone(); }));
}

std::size_t TaskRunner::CountOf(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(
        mTasks.begin(), mTasks.end(), [&](const auto& t) { return t->owner == owner && !t->Gone(); }));
}

void TaskRunner::Advance(Running& task) {
    task.executing = true;
    ++mDepth;
    while (!task.Gone()) {
        bool yielded = false;
        try {
            yielded = task.stack.back().Step();
        } catch (const std::exception& e) {
            Log::Error("Frame task failed: ", e.what());
            task.state->finished = true;
            break;
        } catch (...) {
            Log::Error("Frame task failed with an unknown exception");
            task.state->finished = true;
            break;
        }
        if (!yielded) {
            task.stack.pop_back();
            if (task.stack.empty()) {
                task.state->finished = true;
                break;
            }
            continue;  // the parent resumes in this same step
        }
        // Moved into a local first, because pushing the nested task can reallocate the stack that
        // holds the yielding one.
        YieldValue value = std::move(task.stack.back().Yielded());
        if (value.kind == YieldValue::Kind::Nested) {
            if (value.nested.Valid()) task.stack.push_back(std::move(value.nested));
            continue;  // the nested task's first step runs now
        }
        task.wait = value.kind;
        task.condition = std::move(value.condition);
        task.operation = std::move(value.operation);
        // With a frame time of 10.0, a wait of 0.5 s ends in the first frame whose time is at
        // least 10.5.
        if (value.kind == YieldValue::Kind::Seconds) task.resumeAt = FrameTime() + value.seconds;
        if (value.kind == YieldValue::Kind::SecondsRealtime) task.resumeAt = RealTime() + value.seconds;
        task.suspendedFrame = FrameCount();
        task.suspendedPass = mPassId;
        break;
    }
    --mDepth;
    task.executing = false;
}

bool TaskRunner::Ready(Running& task, Pass pass) {
    if (task.Gone() || task.executing) return false;
    // The pass id, not the frame number, is compared here, so a task started in Update of frame 5
    // can still resume at the end of frame 5.
    if (pass == Pass::EndOfFrame)
        return task.wait == YieldValue::Kind::EndOfFrame && task.suspendedPass != mPassId;
    // A task that suspended in frame 5, even in its end-of-frame pass, resumes in frame 6 at the
    // earliest, also for a wait of zero seconds.
    if (task.suspendedFrame >= FrameCount()) return false;
    switch (task.wait) {
        case YieldValue::Kind::NextFrame: return true;
        case YieldValue::Kind::Seconds: return FrameTime() >= task.resumeAt;
        case YieldValue::Kind::SecondsRealtime: return RealTime() >= task.resumeAt;
        case YieldValue::Kind::EndOfFrame: return false;
        case YieldValue::Kind::Async: return !task.operation || task.operation->IsDone();
        case YieldValue::Kind::Until:
            if (!task.condition) return true;
            try {
                return task.condition();
            } catch (const std::exception& e) {
                Log::Error("Frame task wait condition failed: ", e.what());
            } catch (...) {
                Log::Error("Frame task wait condition failed with an unknown exception");
            }
            // Reached only after the condition threw: the task ends instead of failing again in
            // later frames.
            task.state->finished = true;
            return false;
        case YieldValue::Kind::Nested: return true;
    }
    return true;
}

void TaskRunner::Resume() {
    ++mPassId;
    ++mDepth;
    // Tasks started during the pass are appended past count; they have had their first step
    // already.
    const std::size_t count = mTasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& t = *mTasks[i];
        if (Ready(t, Pass::Frame)) Advance(t);
    }
    --mDepth;
    if (mDepth == 0) Sweep();
}

void TaskRunner::ResumeEndOfFrame() {
    ++mPassId;
    ++mDepth;
    const std::size_t count = mTasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& t = *mTasks[i];
        if (Ready(t, Pass::EndOfFrame)) Advance(t);
    }
    --mDepth;
    if (mDepth == 0) Sweep();
}

void TaskRunner::Sweep() {
    // Move the dead out first: destroying a coroutine frame may run
    // destructors that start or stop other tasks.
    std::vector<std::unique_ptr<Running>> dead;
    for (auto& t : mTasks)
        if (t->Gone() && !t->executing) dead.push_back(std::move(t));
    if (dead.empty()) return;
    // The moved-out entries are null now; they go before any task is destroyed, since Count and
    // the passes dereference entries without a null check.
    std::erase_if(mTasks, [](const auto& t) { return !t; });
    // Keeps a Stop or Start made by those destructors from sweeping again inside this clear.
    ++mDepth;
    dead.clear();
    --mDepth;
}

}  // namespace engine
