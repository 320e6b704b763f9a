/*
 * Turns the argument words into an Options value in one pass from left to right, starting from the
 * defaults in the struct. Each option that takes a value also consumes the word after it, and a
 * repeated option overwrites what the earlier one set. The first bad word ends the parse with a
 * message in `error` and no Options at all, so a caller does not see a half-filled result. The one
 * rule that spans two options is checked after the loop, which lets them come in either order.
 */
#include "main/Options.h"

#include <charconv>

namespace brindlex {

namespace {
// Accepts a whole number from 0 up that fills the entire text. from_chars stops at the first
// character it cannot use, so "12x" parses as 12 but leaves ptr short of the end and is refused.
// Empty text, a leading '+' or blank, and a value too large for 64 bits fail as well.
bool ParseCount(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the word after the current option. Moving `i` here keeps the loop from reading
        // that word as an option: with "--frames 10" at index 0 it returns word 1 and the loop
        // goes on at 2. The word is taken as it stands, even if it begins with dashes. The pointer
        // refers into `args`, so nothing is copied until it is stored.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad word later in the line still fails the whole
            // parse.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            if (!ParseCount(*v, options.frames)) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            options.screenshot = *v;
        } else if (arg == "--layout") {
            const std::string* v = value("--layout");
            if (!v) return std::nullopt;
            options.layout = *v;
        } else if (arg == "--script") {
            const std::string* v = value("--script");
            if (!v) return std::nullopt;
            options.script = *v;
        } else if (arg == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            std::int64_t seed = 0;
            // The seed is read as 64 bits so that the range can be checked before narrowing:
            // 4294967296 would otherwise wrap to 0 in the cast below.
            if (!ParseCount(*v, seed) || seed > 0xFFFFFFFFll) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--autoplay") {
            const std::string* v = value("--autoplay");
            if (!v) return std::nullopt;
            std::int64_t minutes = 0;
            // Zero is refused because a value above 0 is what marks the autoplay as asked for; the
            // default is -1.
            if (!ParseCount(*v, minutes) || minutes == 0 || minutes > 100000) {
                error = "--autoplay needs a whole number of game minutes from 1 to 100000, not '" + *v + "'";
                return std::nullopt;
            }
            options.autoplayMinutes = static_cast<double>(minutes);
        } else if (arg == "--ads") {
            const std::string* v = value("--ads");
            if (!v) return std::nullopt;
            if (*v == "yes") options.autoplayAds = true;
            else if (*v == "no") options.autoplayAds = false;
            else {
                error = "--ads is 'yes' or 'no', not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--soak-report") {
            const std::string* v = value("--soak-report");
            if (!v) return std::nullopt;
            // An empty name would look the same as the option not being given, since the check
            // after the loop tests only for empty text.
            if (v->empty()) {
                error = "--soak-report needs a file name (or - for the standard output)";
                return std::nullopt;
            }
            options.soakReport = *v;
        } else if (arg == "--soak-every") {
            const std::string* v = value("--soak-every");
            if (!v) return std::nullopt;
            std::int64_t minutes = 0;
            if (!ParseCount(*v, minutes) || minutes == 0 || minutes > 100000) {
                error = "--soak-every needs a whole number of game minutes from 1 to 100000, not '" + *v + "'";
                return std::nullopt;
            }
            options.soakEveryMinutes = static_cast<double>(minutes);
        } else if (arg == "--clock") {
            const std::string* v = value("--clock");
            if (!v) return std::nullopt;
            if (*v == "fixed") options.clock = ClockChoice::Fixed;
            else if (*v == "real") options.clock = ClockChoice::Real;
            else {
                error = "--clock is 'fixed' or 'real', not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Runs once all words are read, so "--soak-report - --autoplay 5" passes just as the reverse
    // order does.
    if (!options.soakReport.empty() && options.autoplayMinutes <= 0) {
        error = "--soak-report needs --autoplay";
        return std::nullopt;
    }
    return options;
}

std::string UsageText() {
    return "Usage: brindlex [options]\n"
           "  --help               show this text\n"
           "  --headless           run without a window (no drawing)\n"
           "  --frames N           run N frames, then exit\n"
           "  --screenshot FILE    save the last frame as a PNG (window only)\n"
           "  --layout NAME        show one layout on its own (window only)\n"
           "  --script FILE        play the commands of FILE into the run (see the README)\n"
           "  --seed N             seed the random source for a repeatable run\n"
           "  --autoplay MINUTES   play MINUTES of game time as a patient player would, then save and quit\n"
           "  --ads yes|no         whether the autoplay watches the offered videos (default no)\n"
           "  --soak-report FILE   the autoplay writes memory and object counts to FILE (- : standard output)\n"
           "  --soak-every MINUTES game minutes between those lines (default 60)\n"
           "  --clock fixed|real   fixed: 1/60 s per frame as fast as possible (the headless default);\n"
           "                       real: the wall clock at 60 frames a second (the window default)\n";
}

}  // namespace brindlex
