// The debug log keeps its lines for the console and passes them to the
// engine log; the oldest go first once it is full.

#include <gtest/gtest.h>

#include <string>

#include "debug/DebugGUI.h"
#include "engine/Log.h"

namespace brindlex {
namespace {

TEST(DebugGUI, KeepsLinesAndWritesThemToTheEngineLogAtInfo) {
    DebugGUI::Inst().Clear();
    engine::LogCapture log;
    DebugGUI::Inst().Log("[PlayUtil] Authenticate success");
    ASSERT_EQ(DebugGUI::Inst().Lines().size(), 1u);
    EXPECT_EQ(DebugGUI::Inst().Lines().back(), "[PlayUtil] Authenticate success");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "[PlayUtil] Authenticate success");
}

TEST(DebugGUI, DropsTheOldestLinesWhenFull) {
    DebugGUI::Inst().Clear();
    engine::LogCapture log;  // keeps the test's lines off the console
    for (std::size_t i = 0; i < DebugGUI::kMaxLines + 5; ++i) DebugGUI::Inst().Log("line " + std::to_string(i));
    EXPECT_EQ(DebugGUI::Inst().Lines().size(), DebugGUI::kMaxLines);
    EXPECT_EQ(DebugGUI::Inst().Lines().front(), "line 5");
    EXPECT_TRUE(DebugGUI::Inst().Contains("line 1004"));
    DebugGUI::Inst().Clear();
}

}  // namespace
}  // namespace brindlex
