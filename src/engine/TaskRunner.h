#pragma once
// The engine's runner of frame tasks owned by components. It handles every
// wait a task yields; a nested task runs inside its parent's step (its first
// step at once, and the parent resumes in the same step when it ends).
//
// Phases (driven by World): Resume() once per frame after Update resumes tasks
// waiting for a frame, a time, a condition or an operation; ResumeEndOfFrame()
// at the end of the frame resumes the WaitForEndOfFrame ones. A task never
// resumes in the frame pass that suspended it.
//
// An exception thrown by a task is logged as an error and ends that task.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameTask.h"

namespace engine {

class Component;
class World;

namespace detail {
struct TaskState {
    bool finished = false;
    bool stopRequested = false;
};
}  // namespace detail

// Refers to a started task; empty if the start failed.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<detail::TaskState> state) : mState(std::move(state)) {}

    // Started, not finished, not stopped.
    bool IsRunning() const { return mState && !mState->finished && !mState->stopRequested; }
    explicit operator bool() const { return static_cast<bool>(mState); }
    bool operator==(const TaskHandle& o) const { return mState == o.mState; }

private:
    friend class TaskRunner;
    std::shared_ptr<detail::TaskState> mState;
};

class TaskRunner {
public:
    // Reads frame count and clocks from `world` (null: World::Current()).
    explicit TaskRunner(const World* world = nullptr);
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Runs the first step now; the task is kept if it did not finish in it.
    // `owner` may be null (a task of the world itself).
    TaskHandle Start(FrameTask task, Component* owner);
    void Stop(const TaskHandle& handle);
    void StopAllOf(const Component* owner);
    void StopAll();

    void Resume();
    void ResumeEndOfFrame();

    // Tasks kept (not finished, not stopped).
    std::size_t Count() const;
    std::size_t CountOf(const Component* owner) const;

private:
    struct Running;
    enum class Pass { Frame, EndOfFrame };
    void Advance(Running& task);
    bool Ready(Running& task, Pass pass);
    void Sweep();
    std::int64_t FrameCount() const;
    double FrameTime() const;
    double RealTime() const;

    const World* mWorld;
    std::vector<std::unique_ptr<Running>> mTasks;
    std::uint64_t mPassId = 1;
    int mDepth = 0;  // > 0 while a pass or a start is stepping tasks
};

}  // namespace engine
