#pragma once
// Result kinds and callback type of the game's managed frame tasks.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/FrameTask.h"

namespace brindlex {

class CoroutineEx;

// Result of one step of a managed task.
enum class CrExecKind : std::int32_t {
    resBreak = 0,     // the routine is finished
    resContinue = 1,  // the routine waits; resume later
    resError = 2,     // the step threw
};

// How a managed task ended.
enum class CrNotifyKind : std::int32_t {
    nkNone = 0,
    nkOk = 1,       // ran to its end
    nkTimeOut = 2,  // the deadline passed first
    nkBreak = 3,    // stopped
    nkError = 4,    // a step threw; see CoroutineEx::error()
};

struct CrExecRes {
    engine::YieldValue curr;  // what the step yielded (one frame when nothing)
    CrExecKind kind = CrExecKind::resBreak;
};

using CoroutineResNotify = std::function<void(const std::shared_ptr<CoroutineEx>& crex, CrNotifyKind ntkind)>;

}  // namespace brindlex
