#pragma once
// The record of one task run by CoroutineManager: the routine with its stack
// of suspended outer routines, deadline, stop flag, tag, error and callback.
// The manager's list holds it while it runs; callers may keep the shared_ptr.

#include <memory>
#include <stack>
#include <string>

#include "app/CoroutineTypes.h"
#include "engine/FrameTask.h"
#include "engine/TaskRunner.h"

namespace brindlex {

class CoroutineManager;

class CoroutineEx : public std::enable_shared_from_this<CoroutineEx> {
public:
    CoroutineEx(engine::FrameTask routine, CoroutineResNotify notify, const void* custom, float timeout,
                bool notStop);

    // Asks the task to stop; it ends (nkBreak) when next resumed. No effect once ended.
    void Stop();
    bool IsRunning() const { return !_ended; }
    // Frame time since the start / since the last step; 0 once ended.
    float ElapsedTime() const;
    float PendingTime() const;
    const engine::TaskHandle& coroutine() const { return _crout; }
    const std::string& error() const { return _error; }
    const void* CustomObj() const { return _custom; }
    bool NotStop() const { return _notstop; }
    bool StopRequested() const { return _stoped; }
    float Deadline() const { return _timeout; }

    void DoNotify(CrNotifyKind kd);

    // One step: runs the current routine to its next yield, entering and
    // leaving nested routines one frame at a time. Never throws.
    CrExecRes Step();

private:
    friend class CoroutineManager;

    void GuardCondition(engine::YieldValue& value);

    std::stack<engine::FrameTask> _stack;
    engine::TaskHandle _crout;
    engine::FrameTask _enmtor;
    CoroutineResNotify _notify;
    const void* _custom = nullptr;
    std::string _error;
    float _starttime = 0.0f;
    float _timeout = 0.0f;
    float _lastruntime = 0.0f;
    bool _stoped = false;
    bool _ended = false;
    bool _notstop = false;
    bool _waitFailed = false;  // a WaitUntil condition threw; the next step fails
};

}  // namespace brindlex
