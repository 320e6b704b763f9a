/*
 * Covers the general command line: ParseOptions turns an argument list into Options, or gives
 * nothing and puts the reason in the error string. Tables of good and bad lists check the stored
 * values, the defaults and the wording of the reasons. The clock choice is read through
 * FixedClock(), which combines --headless with --clock, and the usage text is searched for the
 * option names.
 */
#include "main/Options.h"

#include <gtest/gtest.h>

namespace {

using brindlex::Options;
using brindlex::ParseOptions;

TEST(Options, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool help, headless;
        std::int64_t frames;
        std::string screenshot, layout;
    };
    // -1 frames means --frames was not given. It has to differ from 0, which is an accepted count
    // of its own, as the fifth row shows.
    const std::vector<Case> cases = {
        {{}, false, false, -1, "", ""},
        {{"--help"}, true, false, -1, "", ""},
        {{"-h"}, true, false, -1, "", ""},
        {{"--headless", "--frames", "120"}, false, true, 120, "", ""},
        {{"--frames", "0"}, false, false, 0, "", ""},
        {{"--frames", "3", "--screenshot", "out/title.png", "--layout", "UI003_Title"}, false, false, 3,
         "out/title.png", "UI003_Title"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = ParseOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->help, c.help);
        EXPECT_EQ(o->headless, c.headless);
        EXPECT_EQ(o->frames, c.frames);
        EXPECT_EQ(o->screenshot, c.screenshot);
        EXPECT_EQ(o->layout, c.layout);
        // A good command line must leave the error string empty, so a caller never sees a reason
        // beside a valid result.
        EXPECT_TRUE(error.empty());
    }
}

TEST(Options, BadCommandLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // "12x" starts with a good number, so the whole word has to be consumed. The twenty-digit
    // count is above the 64-bit maximum of 9223372036854775807 and must be refused, not clamped.
    // 4294967296 is 2^32, one more than a 32-bit seed can hold.
    const std::vector<Case> cases = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-5"}, "whole number"},
        {{"--frames", "12x"}, "whole number"},
        {{"--frames", "99999999999999999999"}, "whole number"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--layout"}, "--layout needs a value"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--script"}, "--script needs a value"},
        {{"--seed", "-1"}, "whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "whole number from 0 to 4294967295"},
        {{"--clock", "slow"}, "'fixed' or 'real', not 'slow'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(Options, ScriptSeedAndClock) {
    struct Case {
        std::vector<std::string> args;
        std::string script;
        // Optional, so that a given seed of 0 stays distinct from no seed at all; the last row of
        // the table depends on it.
        std::optional<std::uint32_t> seed;
        bool fixedClock;
    };
    const std::vector<Case> cases = {
        {{}, "", std::nullopt, false},
        {{"--headless"}, "", std::nullopt, true},  // headless steps a fixed clock unless told otherwise
        {{"--headless", "--clock", "real"}, "", std::nullopt, false},
        {{"--clock", "fixed"}, "", std::nullopt, true},
        {{"--script", "play.txt", "--seed", "4294967295"}, "play.txt", 4294967295u, false},
        {{"--seed", "0", "--headless"}, "", 0u, true},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = ParseOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->script, c.script);
        EXPECT_EQ(o->seed, c.seed);
        // An explicit --clock wins over what --headless implies: headless alone gives the fixed
        // clock, headless with "real" does not. The argument count is printed to help find the
        // failing row.
        EXPECT_EQ(o->FixedClock(), c.fixedClock) << c.args.size();
    }
}

TEST(Options, UsageListsEveryOption) {
    const std::string usage = brindlex::UsageText();
    // This list is kept by hand, so a new option is only checked here once its name is added.
    for (const char* option : {"--help", "--headless", "--frames", "--screenshot", "--layout", "--script", "--seed",
                               "--clock", "--autoplay", "--ads", "--soak-report", "--soak-every"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
