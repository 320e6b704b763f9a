// GFunction::CheckTeaching, served by the tutorial overlay through TeachingHook.
// The tutorial work sets the hook (or replaces this file).

#include "engine/Log.h"
#include "gameplay/TeachingHook.h"
#include "rules/GFunction.h"

namespace brindlex {

TeachingHook::CheckFn& TeachingHook::Check() {
    static CheckFn fn;
    return fn;
}

bool GFunction::CheckTeaching(int idx) {
    if (TeachingHook::Check()) return TeachingHook::Check()(idx);
    engine::Log::Info("CheckTeaching(", idx, "): no tutorial overlay, nothing shown");
    return false;
}

}  // namespace brindlex
