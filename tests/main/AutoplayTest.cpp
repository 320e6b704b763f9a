#include "main/Autoplay.h"
#include "main/Options.h"

#include <gtest/gtest.h>

namespace {

using brindlex::ParseOptions;

TEST(AutoplayOptions, MinutesAndAds) {
    struct Case {
        std::vector<std::string> args;
        double minutes;
        bool ads;
    };
    const std::vector<Case> cases = {
        {{}, -1, false},
        {{"--autoplay", "60"}, 60, false},
        {{"--headless", "--autoplay", "1", "--ads", "yes"}, 1, true},
        {{"--ads", "no", "--autoplay", "100000"}, 100000, false},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = ParseOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->autoplayMinutes, c.minutes);
        EXPECT_EQ(o->autoplayAds, c.ads);
    }
}

TEST(AutoplayOptions, BadValuesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--autoplay"}, "--autoplay needs a value"},
        {{"--autoplay", "0"}, "from 1 to 100000"},
        {{"--autoplay", "-5"}, "from 1 to 100000"},
        {{"--autoplay", "2.5"}, "from 1 to 100000"},
        {{"--autoplay", "100001"}, "from 1 to 100000"},
        {{"--ads", "maybe"}, "'yes' or 'no'"},
        {{"--ads"}, "--ads needs a value"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(AutoplayClock, GameTimeAsHoursMinutesSeconds) {
    EXPECT_EQ(brindlex::ClockText(0), "0:00:00");
    EXPECT_EQ(brindlex::ClockText(59.9), "0:00:59");
    EXPECT_EQ(brindlex::ClockText(3600 + 62), "1:01:02");
    EXPECT_EQ(brindlex::ClockText(36000 * 3 + 59 * 60), "30:59:00");
}

}  // namespace
