#include "app/CoroutineEx.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace brindlex {

namespace {
float FrameNow() { return static_cast<float>(engine::Time::FrameTime()); }
}  // namespace

CoroutineEx::CoroutineEx(engine::FrameTask routine, CoroutineResNotify notify, const void* custom, float timeout,
                         bool notStop)
    : _enmtor(std::move(routine)), _notify(std::move(notify)), _custom(custom), _notstop(notStop) {
    _starttime = FrameNow();
    _lastruntime = _starttime;
    if (timeout > 0.0f) _timeout = _starttime + timeout;
}

void CoroutineEx::Stop() {
    if (!_ended) _stoped = true;
}

float CoroutineEx::ElapsedTime() const { return _ended ? 0.0f : FrameNow() - _starttime; }

float CoroutineEx::PendingTime() const { return _ended ? 0.0f : FrameNow() - _lastruntime; }

void CoroutineEx::DoNotify(CrNotifyKind kd) {
    if (_notify) _notify(shared_from_this(), kd);
}

CrExecRes CoroutineEx::Step() {
    _lastruntime = FrameNow();
    if (_waitFailed) {
        // The condition the routine waited on threw: the routine failed.
        _enmtor = engine::FrameTask{};
        return {engine::YieldValue{}, CrExecKind::resError};
    }
    if (!_enmtor.Valid()) {
        if (_stack.empty()) return {engine::YieldValue{}, CrExecKind::resBreak};
        _enmtor = std::move(_stack.top());
        _stack.pop();
    }
    bool yielded = false;
    try {
        yielded = _enmtor.Step();
    } catch (const std::exception& e) {
        _error = e.what();
        _enmtor = engine::FrameTask{};
        return {engine::YieldValue{}, CrExecKind::resError};
    } catch (...) {
        _error = "unknown exception";
        _enmtor = engine::FrameTask{};
        return {engine::YieldValue{}, CrExecKind::resError};
    }
    if (!yielded) {
        // The caller resumes on the next frame.
        _enmtor = engine::FrameTask{};
        return {engine::YieldValue{}, _stack.empty() ? CrExecKind::resBreak : CrExecKind::resContinue};
    }
    engine::YieldValue value = std::move(_enmtor.Yielded());
    if (value.kind == engine::YieldValue::Kind::Nested) {
        // The nested routine's first step runs on the next frame.
        _stack.push(std::move(_enmtor));
        _enmtor = std::move(value.nested);
        return {engine::YieldValue{}, CrExecKind::resContinue};
    }
    if (value.kind == engine::YieldValue::Kind::Until && value.condition) GuardCondition(value);
    return {std::move(value), CrExecKind::resContinue};
}

void CoroutineEx::GuardCondition(engine::YieldValue& value) {
    // The engine would drop the whole task on a throwing condition; catch it here
    // so that the task ends as an error with its message instead.
    value.condition = [condition = std::move(value.condition),
                       self = std::weak_ptr<CoroutineEx>(weak_from_this())]() -> bool {
        std::string failure;
        try {
            return condition();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        if (auto record = self.lock()) {
            record->_error = failure;
            record->_waitFailed = true;
        }
        return true;  // resume now, to end as an error
    };
}

}  // namespace brindlex
