/*
 * Covers the autoplay switches of ParseOptions, the soak report's header and line, the resident
 * memory reading and the clock text. The option tests walk tables of argument lists: a good list
 * must give filled options, a bad one an empty result with its reason in the caller's error
 * string. The soak and clock tests call free functions directly, so no world or screen has to be
 * built.
 */
#include "main/Autoplay.h"
#include "main/Options.h"
#include "main/SoakReport.h"

#include <gtest/gtest.h>

namespace {

using brindlex::ParseOptions;

TEST(AutoplayOptions, MinutesAndAds) {
    struct Case {
        std::vector<std::string> args;
        double minutes;
        bool ads;
    };
    // An absent --autoplay leaves -1, which can't be mistaken for an accepted value because those
    // start at 1. The last row sits exactly on the upper limit and must still pass.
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
    // 0 and 100001 lie one step outside the accepted range on either side. 2.5 lies inside it and
    // is still refused, so minutes have to be whole even though the field is compared as a double.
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

TEST(AutoplayOptions, SoakReportNeedsAnAutoplayAndAFile) {
    std::string error;
    auto o = ParseOptions({"--autoplay", "180", "--soak-report", "out.txt", "--soak-every", "30"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->soakReport, "out.txt");
    EXPECT_EQ(o->soakEveryMinutes, 30);
    // Without --soak-every the interval is 60 minutes, even for a 5 minute autoplay. A lone dash
    // is taken as the report's value, not as another option.
    o = ParseOptions({"--autoplay", "5", "--soak-report", "-"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->soakEveryMinutes, 60);

    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The first row breaks a rule between options: the report is well formed but has no autoplay
    // to report on. An empty file name gets a different reason from a missing one.
    const std::vector<Case> cases = {
        {{"--soak-report", "out.txt"}, "needs --autoplay"},
        {{"--autoplay", "5", "--soak-report"}, "--soak-report needs a value"},
        {{"--autoplay", "5", "--soak-report", ""}, "needs a file name"},
        {{"--autoplay", "5", "--soak-every", "0"}, "from 1 to 100000"},
        {{"--autoplay", "5", "--soak-every", "1.5"}, "from 1 to 100000"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseOptions(c.args, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(AutoplaySoak, LineHasOneValuePerHeaderColumn) {
    // Apart from the last two, the counts all differ, so swapping other columns would change the
    // text. Both strings carry twelve words after "soak"; a new column has to be added to the
    // header and the line together.
    brindlex::SoakSample s;
    s.gameSeconds = 3 * 3600 + 5;
    s.stage = 289;
    s.residentKb = 49124;
    s.objects = 792;
    s.components = 1123;
    s.frameTasks = 43;
    s.managedTasks = 12;
    s.delayedCalls = 4;
    s.textures = 17;
    s.cachedResources = 2;
    s.soundClips = 1;
    s.voices = 1;
    EXPECT_EQ(brindlex::SoakLine(s), "soak 3:00:05 289 49124 792 1123 43 12 4 17 2 1 1");
    EXPECT_EQ(brindlex::SoakHeader(), "soak time stage rss_kb objects components tasks managed delayed textures cached clips voices");
}

TEST(AutoplaySoak, ResidentMemoryIsReadFromTheSystem) {
    const long kb = brindlex::ResidentKb();
    EXPECT_GT(kb, 100);  // a running test binary holds far more than 100 KB
    EXPECT_LT(kb, 64L * 1024 * 1024);
}

TEST(AutoplayClock, GameTimeAsHoursMinutesSeconds) {
    EXPECT_EQ(brindlex::ClockText(0), "0:00:00");
    // Fractions are cut, not rounded, so 59.9 stays at 59 seconds. Hours don't wrap at a day:
    // 108000 + 3540 seconds is 30 hours and 59 minutes.
    EXPECT_EQ(brindlex::ClockText(59.9), "0:00:59");
    EXPECT_EQ(brindlex::ClockText(3600 + 62), "1:01:02");
    EXPECT_EQ(brindlex::ClockText(36000 * 3 + 59 * 60), "30:59:00");
}

}  // namespace
