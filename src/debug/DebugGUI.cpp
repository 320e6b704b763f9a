#include "debug/DebugGUI.h"

#include "engine/Log.h"

namespace brindlex {

DebugGUI& DebugGUI::Inst() {
    static DebugGUI inst;
    return inst;
}

void DebugGUI::Log(const std::string& text) {
    if (mLines.size() >= kMaxLines) mLines.pop_front();
    mLines.push_back(text);
    engine::Log::Info(text);
}

bool DebugGUI::Contains(const std::string& fragment) const {
    for (const auto& line : mLines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace brindlex
