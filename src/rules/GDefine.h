#pragma once
// Build switches, fixed per build.

#include "rules/GEnums.h"

namespace brindlex {

struct GDefine {
#ifdef BRX_DEBUG_GUI
    static constexpr bool _DebugGUI = true;  // CMake option BRX_DEBUG_GUI (on in Debug builds)
#else
    static constexpr bool _DebugGUI = false;
#endif
    static constexpr EDataLoadType _LoadType = EDataLoadType::Resource;
    static constexpr bool _DebugADID = false;
    static constexpr bool _IAP = true;
};

}  // namespace brindlex
