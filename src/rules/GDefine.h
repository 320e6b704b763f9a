#pragma once
// Build switches, fixed per build.

#include "rules/GEnums.h"

namespace brindlex {

struct GDefine {
    static constexpr bool _DebugGUI = false;
    static constexpr EDataLoadType _LoadType = EDataLoadType::Resource;
    static constexpr bool _DebugADID = false;
    static constexpr bool _IAP = true;
};

}  // namespace brindlex
