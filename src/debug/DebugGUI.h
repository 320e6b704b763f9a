#pragma once
// The debug log most of the game writes to. Lines are kept in memory for the
// debug console and also go to the engine log at info level.

#include <cstddef>
#include <deque>
#include <string>

namespace brindlex {

class DebugGUI {
public:
    // Lines kept; older ones are dropped first.
    static constexpr std::size_t kMaxLines = 1000;

    static DebugGUI& Inst();

    void Log(const std::string& text);
    const std::deque<std::string>& Lines() const { return mLines; }
    bool Contains(const std::string& fragment) const;
    void Clear() { mLines.clear(); }

private:
    std::deque<std::string> mLines;
};

}  // namespace brindlex
