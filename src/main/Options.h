#pragma once
// Command-line options of the brindlex executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindlex {

enum class ClockChoice { Default, Fixed, Real };

struct Options {
    bool help = false;
    bool headless = false;
    std::int64_t frames = -1;  // < 0: until quit
    std::string screenshot;    // PNG written after the last frame (window backend)
    std::string layout;        // a single layout shown on its own (window backend)
    std::string script;        // commands played into the run (see ScriptPlayer)
    std::optional<std::uint32_t> seed;  // the engine's random source
    ClockChoice clock = ClockChoice::Default;  // Default: fixed headless, real in a window
    double autoplayMinutes = -1;  // < 0: no autoplay; else game minutes played by the autoplay
    bool autoplayAds = false;     // the autoplay accepts video offers
    std::string soakReport;       // where the autoplay writes its memory and count lines ("-": stdout)
    double soakEveryMinutes = 60; // game minutes between those lines

    bool FixedClock() const { return clock == ClockChoice::Fixed || (clock == ClockChoice::Default && headless); }
};

// Parses argv[1..]; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

std::string UsageText();

}  // namespace brindlex
