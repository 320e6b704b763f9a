#pragma once
// Command-line options of the brindlex executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindlex {

struct Options {
    bool help = false;
    bool headless = false;
    std::int64_t frames = -1;  // < 0: until quit
    std::string screenshot;    // PNG written after the last frame (window backend)
    std::string layout;        // a single layout shown on its own (window backend)
};

// Parses argv[1..]; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

std::string UsageText();

}  // namespace brindlex
