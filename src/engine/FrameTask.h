#pragma once
// Frame tasks: C++20 coroutines that run a step per frame on the main thread.
//
//   engine::FrameTask Blink(Sprite* s) {
//       for (int i = 0; i < 3; ++i) {
//           s->SetVisible(!s->Visible());
//           co_yield engine::WaitForSeconds{0.2f};
//       }
//   }
//
// A body co_yields what it waits for:
//   engine::NextFrame{} or nullptr          one frame
//   engine::WaitForSeconds{s}               s seconds of frame time
//   engine::WaitForSecondsRealtime{s}       s seconds of real time
//   engine::WaitForEndOfFrame{}             the end of the current frame
//   engine::WaitUntil{pred}                 the first frame where pred() is true
//   another FrameTask (a prvalue)           the nested task, run to its end
//   std::shared_ptr<AsyncOperation-derived> the frame after it is done
//
// A task is lazy: nothing runs until the first Step(). Step() runs the body to
// its next co_yield (or its end) and rethrows an exception the body threw.
// Who steps it decides how to wait: the component task runner (Component::
// StartTask) handles every wait itself; other code may inspect Yielded().
//
// Arguments are copied into the coroutine; pass pointers only to objects that
// outlive the task (or check them through engine::Handle). A lambda's captures
// stay in the lambda object, not in the task: a coroutine lambda must outlive
// its task, so prefer parameters (or a member function) to captures.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/AsyncOperation.h"

namespace engine {

struct NextFrame {};
struct WaitForSeconds { float seconds = 0.0f; };
struct WaitForSecondsRealtime { float seconds = 0.0f; };
struct WaitForEndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };

struct FrameTaskPromise;
struct YieldValue;

class FrameTask {
public:
    using promise_type = FrameTaskPromise;
    using Handle = std::coroutine_handle<FrameTaskPromise>;

    FrameTask() = default;
    explicit FrameTask(Handle h) : mHandle(h) {}
    FrameTask(FrameTask&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    FrameTask& operator=(FrameTask&& o) noexcept;
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask();

    // True when this handle holds a routine (finished or not).
    bool Valid() const { return static_cast<bool>(mHandle); }
    explicit operator bool() const { return Valid(); }
    // True for an empty handle or a routine that ran to its end (or threw).
    bool Done() const;

    // Runs to the next co_yield: true if the body yielded (see Yielded()),
    // false if it finished. Rethrows what the body threw; the task is then done.
    // Stepping an empty or finished task returns false.
    bool Step();

    // What the last Step() yielded.
    YieldValue& Yielded();

private:
    Handle mHandle;
};

// One yielded value.
struct YieldValue {
    enum class Kind { NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, Nested, Async };

    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> condition;
    FrameTask nested;
    std::shared_ptr<AsyncOperation> operation;

    YieldValue() = default;
    YieldValue(NextFrame) {}
    YieldValue(std::nullptr_t) {}
    YieldValue(WaitForSeconds w) : kind(Kind::Seconds), seconds(w.seconds) {}
    YieldValue(WaitForSecondsRealtime w) : kind(Kind::SecondsRealtime), seconds(w.seconds) {}
    YieldValue(WaitForEndOfFrame) : kind(Kind::EndOfFrame) {}
    YieldValue(WaitUntil w) : kind(Kind::Until), condition(std::move(w.condition)) {}
    YieldValue(FrameTask&& t) : kind(Kind::Nested), nested(std::move(t)) {}
    template <class Op>
        requires std::is_base_of_v<AsyncOperation, Op>
    YieldValue(std::shared_ptr<Op> op) : kind(Kind::Async), operation(std::move(op)) {}

    YieldValue(YieldValue&&) noexcept = default;
    YieldValue& operator=(YieldValue&&) noexcept = default;
};

struct FrameTaskPromise {
    YieldValue current;
    std::exception_ptr error;

    FrameTask get_return_object() { return FrameTask(FrameTask::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(NextFrame) { return Set(YieldValue{}); }
    std::suspend_always yield_value(std::nullptr_t) { return Set(YieldValue{}); }
    std::suspend_always yield_value(WaitForSeconds w) { return Set(YieldValue{w}); }
    std::suspend_always yield_value(WaitForSecondsRealtime w) { return Set(YieldValue{w}); }
    std::suspend_always yield_value(WaitForEndOfFrame w) { return Set(YieldValue{w}); }
    std::suspend_always yield_value(WaitUntil w) { return Set(YieldValue{std::move(w)}); }
    std::suspend_always yield_value(FrameTask&& t) { return Set(YieldValue{std::move(t)}); }
    std::suspend_always yield_value(YieldValue&& v) { return Set(std::move(v)); }
    template <class Op>
        requires std::is_base_of_v<AsyncOperation, Op>
    std::suspend_always yield_value(std::shared_ptr<Op> op) {
        return Set(YieldValue{std::move(op)});
    }

private:
    std::suspend_always Set(YieldValue&& v) {
        current = std::move(v);
        return {};
    }
};

}  // namespace engine
