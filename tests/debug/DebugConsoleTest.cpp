// The console's own state: the log page's window of lines, the frame rate,
// the page sizes and the automatic tapping clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/DebugGUI.h"
#include "debug/GoldenFinger.h"
#include "engine/Log.h"

namespace brindlex {
namespace {

std::string LinesFrom(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += "\nline " + std::to_string(i);
    return text;
}

// The console is one shared instance, so its lines are cleared on both sides of a test, and the
// tapping rate and page are put back afterwards.
class DebugConsole : public ::testing::Test {
protected:
    void SetUp() override { DebugGUI::Inst().Clear(); }
    void TearDown() override {
        DebugGUI::Inst().Clear();
        DebugGUI::Inst().SetAutoAttack(0.0f, 0.0f);
        DebugGUI::Inst().SetUIMode(DebugGUIMode::DebugGUI);
    }
    void LogLines(int first, int last) {
        for (int i = first; i <= last; ++i) DebugGUI::Inst().Log("line " + std::to_string(i));
    }
    engine::LogCapture quiet;  // keeps the test's lines off the console
};

// The 101st counted line sets off a trim that leaves 51 lines but a count of 50. So after 101
// calls the page shows 51 to 101; 50 more bring the count to 100 with nothing dropped, and call
// 152 trims again, to 102 to 152.
TEST_F(DebugConsole, TheLogPageKeepsItsNewest51LinesAtEachTrim) {
    struct Case {
        int calls;  // in all, from the start
        int first;
        int last;
        int count;  // lines counted since the last trim
    } cases[] = {
        {1, 1, 1, 1}, {50, 1, 50, 50}, {100, 1, 100, 100}, {101, 51, 101, 50}, {151, 51, 151, 100}, {152, 102, 152, 50},
    };
    int logged = 0;
    for (const auto& c : cases) {
        LogLines(logged + 1, c.calls);
        logged = c.calls;
        EXPECT_EQ(DebugGUI::Inst().LogText(), LinesFrom(c.first, c.last)) << c.calls << " calls";
        EXPECT_EQ(DebugGUI::Inst().LogCount(), c.count) << c.calls << " calls";
    }
    EXPECT_TRUE(DebugGUI::Inst().Contains("line 1")) << "the inspection history is longer than the page";
}

TEST_F(DebugConsole, ClearEmptiesTheLogPageAndRestartsItsCount) {
    // 120 lines trim once and leave a count of 69. If clearing kept that count, the next trim
    // would come after 32 lines instead of 101.
    LogLines(1, 120);
    DebugGUI::Inst().ClearLog();
    EXPECT_EQ(DebugGUI::Inst().LogText(), "");
    EXPECT_EQ(DebugGUI::Inst().LogCount(), 0);
    // A fresh count: the first trim again drops exactly the oldest 50.
    LogLines(1, 101);
    EXPECT_EQ(DebugGUI::Inst().LogText(), LinesFrom(51, 101));
}

TEST_F(DebugConsole, FrameRateIsFramesOverTheMeasuredSpan) {
    DebugGUI& gui = DebugGUI::Inst();
    float t = 1.0f;  // earlier than any clock before it: the measure starts afresh
    for (int i = 0; i < 120; ++i, t += 1.0f / 30.0f) gui.MeasureFrame(t);
    EXPECT_NEAR(gui.FPS(), 30.0f, 1.0f);
    // The clock runs on from the first loop. The slower frames must drop out of the measure: all
    // 240 frames over their 6 s would give 40, not 60.
    for (int i = 0; i < 120; ++i, t += 1.0f / 60.0f) gui.MeasureFrame(t);
    EXPECT_NEAR(gui.FPS(), 60.0f, 2.0f);
}

TEST_F(DebugConsole, EachPageHasItsSizeAndTheWindowKeepsItsPlace) {
    DebugGUI& gui = DebugGUI::Inst();
    // The place is set once, before any page change; every switch below may alter only the width
    // and height.
    gui.WindowRect().x = 33;
    gui.WindowRect().y = 44;
    struct Case {
        DebugGUIMode mode;
        float w, h;
    } cases[] = {{DebugGUIMode::FPS, 230, 120},
                 {DebugGUIMode::GoldenFinger, 550, 740},
                 {DebugGUIMode::ShowLog, 520, 640},
                 {DebugGUIMode::DebugGUI, 320, 450}};
    for (const auto& c : cases) {
        gui.SetUIMode(c.mode);
        EXPECT_EQ(gui.UIMode(), c.mode);
        EXPECT_EQ(gui.WindowRect().width, c.w);
        EXPECT_EQ(gui.WindowRect().height, c.h);
        EXPECT_EQ(gui.WindowRect().x, 33);
        EXPECT_EQ(gui.WindowRect().y, 44);
    }
}

TEST_F(DebugConsole, FiveAutomaticTapsASecondComeAbout018SecondsApart) {
    DebugGUI& gui = DebugGUI::Inst();
    // The first argument is the time between taps, not the rate: five a second is 0.2 s.
    gui.SetAutoAttack(1.0f / 5.0f, 0.0f);
    std::vector<float> taps;
    for (int frame = 0; frame < 600; ++frame) {
        // The time is worked out from the frame number rather than summed up, so rounding doesn't
        // build up over the 600 frames.
        const float now = 10.0f + static_cast<float>(frame) / 60.0f;
        if (gui.AutoAttackDue(now)) taps.push_back(now);
    }
    // Makes sure that the loop below has gaps to compare; with no taps it would pass without
    // checking anything.
    ASSERT_GT(taps.size(), 10u);
    for (std::size_t i = 1; i < taps.size(); ++i) {
        EXPECT_GE(taps[i] - taps[i - 1], 0.18f - 1e-4f);
        // A tap can only fall on a frame, so it may come up to one frame late; the last term
        // allows for float rounding.
        EXPECT_LE(taps[i] - taps[i - 1], 0.18f + 1.0f / 60.0f + 1e-4f);
    }
    gui.SetAutoAttack(0.0f, 0.0f);
    EXPECT_FALSE(gui.AutoAttackDue(100.0f)) << "0 switches it off";
}

// The whole text must be a number. A leading blank, trailing letters, "nan" and "inf" are refused,
// though the C library's strtod would accept them or part of them. "1e9" is a decimal but not an
// integer.
TEST(CheatInputs, NumbersParseWholeOrNotAtAll) {
    struct Case {
        const char* text;
        bool isInt;
        bool isDecimal;
    } cases[] = {{"12", true, true},   {"-3", true, true},    {"12.2", false, true}, {"1e9", false, true},
                 {"", false, false},   {"12a", false, false}, {" 5", false, false},  {"nan", false, false},
                 {"inf", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(GoldenFinger::ParseInt(c.text).has_value(), c.isInt) << c.text;
        EXPECT_EQ(GoldenFinger::ParseDecimal(c.text).has_value(), c.isDecimal) << c.text;
    }
}

}  // namespace
}  // namespace brindlex
