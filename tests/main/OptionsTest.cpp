// The executable's options are compiled into it, not into a library, so the
// parser is built into this test directly.
#include "main/Options.cpp"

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
        EXPECT_TRUE(error.empty());
    }
}

TEST(Options, BadCommandLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-5"}, "whole number"},
        {{"--frames", "12x"}, "whole number"},
        {{"--frames", "99999999999999999999"}, "whole number"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--layout"}, "--layout needs a value"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(Options, UsageListsEveryOption) {
    const std::string usage = brindlex::UsageText();
    for (const char* option : {"--help", "--headless", "--frames", "--screenshot", "--layout"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
