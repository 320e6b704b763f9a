// The console's cheats on the running game: the real main screen over the
// built content, reached the way a new player reaches it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../screens/GameWorld.h"
#include "debug/DebugGUI.h"
#include "debug/DebugGUITicker.h"
#include "debug/GoldenFinger.h"
#include "engine/ui/Label.h"
#include "gameplay/UI001_Main.h"
#include "present/SceneObjectUtil.h"
#include "rules/GFunction.h"

namespace brindlex {
namespace {

// Runs the cheats against the real UI001_Main. GameWorld supplies the world and the frame
// stepping, ToMainScreen brings the play screen up, and LabelText and the record in
// GData::PlayerData show what a cheat did.
class Cheats : public test::GameWorld {
protected:
    void SetUp() override {
        test::GameWorld::SetUp();
        // A skip raised inside the base SetUp returns only from that call, so it has to be checked
        // here before anything else is set up.
        if (IsSkipped()) return;
        ScreenDirectory::Register<UI001_Main>("UI001_Main");
        GData::PlayerData.GotCGList[0] = true;  // the opening is not part of these runs
    }
    void TearDown() override {
        // DebugGUI is one shared instance; a tapping rate left on would carry over into the next
        // test.
        DebugGUI::Inst().SetAutoAttack(0.0f, 0.0f);
        test::GameWorld::TearDown();
    }
    // Loads the game, starts it and waits in two stages: first for the screen's own data, then for
    // the stage reset to finish. The waits use EXPECT because ASSERT needs a function that returns
    // void. The tutorials are marked as seen last, once the screen is ready.
    UI001_Main* ToMainScreen() {
        StartAndLoad();
        Main::mInst()->NormalStart();
        UI001_Main* screen = UI001_Main::Inst();
        EXPECT_TRUE(RunUntil([screen] { return screen->IsLoaded() && screen->isInitDataOK; }, 900));
        EXPECT_TRUE(RunUntil([screen] { return !screen->isWaitToResetData; }, 900));
        GData::PlayerData.IsTeachList.fill(true);
        return screen;
    }
    // Walks a slash-separated path down from the screen's own object, one child name per turn. A
    // name that isn't found leaves a null object and ends the walk; the text returned then carries
    // the path, so a failed comparison shows which label was missing.
    std::string LabelText(UI001_Main* screen, const char* path) {
        engine::SceneObject* at = screen->Owner();
        std::string p = path;
        std::size_t start = 0;
        while (at) {
            const std::size_t slash = p.find('/', start);
            // For "Obj_WorkHpBar/Label_money" the first turn takes 13 characters and the second
            // starts at 14. With no slash left the length is huge, and substr cuts it at the end
            // of the string.
            at = SceneObjectUtil::FindChildSceneObjectByName(at, p.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        engine::Label* label = at ? at->GetComponent<engine::Label>() : nullptr;
        return label ? label->Text() : "<no label " + p + ">";
    }
    void RunSeconds(double s) {
        // The small margin keeps rounding in the repeated sum from adding a frame: 2.0 s gives 120
        // frames.
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60.0) Frame();
    }
};

// Any fraction counts as a further coin, so 12.2 is stored as 13 and 0.0001 as 1, while whole
// amounts stay as they are.
TEST_F(Cheats, SetMoneyRoundsUpToWholeCoinsAndTheCoinLabelFollows) {
    UI001_Main* screen = ToMainScreen();
    struct Case {
        double input;
        double stored;
    } cases[] = {{12.2, 13}, {12.0, 12}, {0.0001, 1}, {0, 0}, {1e9, 1e9}};
    for (const auto& c : cases) {
        ASSERT_TRUE(GoldenFinger::SetMoney(c.input).ok);
        EXPECT_EQ(GData::PlayerData.Money, c.stored) << c.input;
        // No frame runs between the cheat and this check, so the label has to change within the
        // call itself.
        EXPECT_EQ(LabelText(screen, "Obj_WorkHpBar/Label_money"), GFunction::ShowDoubleInShortString(c.stored));
    }
    const double before = GData::PlayerData.Money;
    EXPECT_FALSE(GoldenFinger::SetMoney(-5).ok);
    // NaN compares false with everything, so a plain test for negative amounts would let it
    // through.
    EXPECT_FALSE(GoldenFinger::SetMoney(std::nan("")).ok);
    EXPECT_EQ(GData::PlayerData.Money, before) << "a refused cheat changes nothing";
}

TEST_F(Cheats, SetStageGoesThereAndClearStageWinsIt) {
    UI001_Main* screen = ToMainScreen();
    ASSERT_TRUE(GoldenFinger::SetStage(299).ok);
    // The stage doesn't change within the call; frames have to run first, and the reset has to end
    // before the stage can be cleared.
    ASSERT_TRUE(RunUntil([] { return GData::PlayerData.CurrentStageId == 299; }, 120));
    ASSERT_TRUE(RunUntil([screen] { return !screen->isWaitToResetData; }, 300));
    EXPECT_NE(LabelText(screen, "Obj_WorkHpBar/Label_level").find("299"), std::string::npos);
    const double coins = GData::PlayerData.Money;
    ASSERT_TRUE(GoldenFinger::ClearStage().ok);
    ASSERT_TRUE(RunUntil([] { return GData::PlayerData.CurrentStageId == 300; }, 300));
    EXPECT_GT(GData::PlayerData.Money, coins) << "a cleared stage pays";
    EXPECT_FALSE(GoldenFinger::SetStage(0).ok);
}

TEST_F(Cheats, CheatsThatNeedThePlayScreenSayWhyWithoutIt) {
    StartAndLoad();
    // All three cheats run while the list is built, before the first check. The play screen was
    // never started here, only the game loaded.
    for (const auto& r : {GoldenFinger::SetStage(5), GoldenFinger::ClearStage(), GoldenFinger::ClearSkill()}) {
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.empty());
    }
    EXPECT_TRUE(DebugGUI::Inst().Contains("the main screen is not up"));
}

TEST_F(Cheats, DiamondsAchievementsMemoriesAndTutorialsChangeTheRecord) {
    ToMainScreen();
    ASSERT_TRUE(GoldenFinger::SetDiamond(4321).ok);
    EXPECT_EQ(GData::PlayerData.Diamond, 4321);
    EXPECT_FALSE(GoldenFinger::SetDiamond(-1).ok);

    const auto clicks = static_cast<std::size_t>(EAchievementKind::ClickTimes);
    const double before = GData::PlayerData.CountOfAchievements[clicks];
    ASSERT_TRUE(GoldenFinger::SetAchievementValue(static_cast<int>(EAchievementKind::ClickTimes), 250).ok);
    // The number is added to the count already there; it doesn't replace it.
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[clicks], before + 250);
    EXPECT_FALSE(GoldenFinger::SetAchievementValue(9, 1).ok) << "no such kind";
    ASSERT_TRUE(GoldenFinger::ClearAchievements().ok);
    for (std::size_t k = 0; k < GData::PlayerData.CountOfAchievements.size(); ++k)
        EXPECT_EQ(GData::PlayerData.CountOfAchievements[k], k == 7 ? 1.0 : 0.0) << k;

    // Memories count from 1 and the record from 0, so memory 12 is entry 11, and 13 is refused.
    ASSERT_TRUE(GoldenFinger::SetMemory(12, true).ok);
    EXPECT_TRUE(GData::PlayerData.GotCGList[11]);
    ASSERT_TRUE(GoldenFinger::SetMemory(12, false).ok);
    EXPECT_FALSE(GData::PlayerData.GotCGList[11]);
    EXPECT_FALSE(GoldenFinger::SetMemory(13, true).ok);

    ASSERT_TRUE(GoldenFinger::SetTutorialsDone(false).ok);
    for (bool seen : GData::PlayerData.IsTeachList) EXPECT_FALSE(seen);
}

TEST_F(Cheats, AutoClickTapsTheWorkAtItsRate) {
    UI001_Main* screen = ToMainScreen();
    DebugGUITicker::Inst();
    const double clicksBefore =
        GData::PlayerData.CountOfAchievements[static_cast<std::size_t>(EAchievementKind::ClickTimes)];
    ASSERT_TRUE(GoldenFinger::SetAutoClick(5).ok);
    RunSeconds(2.0);
    const double taps =
        GData::PlayerData.CountOfAchievements[static_cast<std::size_t>(EAchievementKind::ClickTimes)] - clicksBefore;
    // One at once, then about every 0.18 s (a stage change may swallow one or two).
    EXPECT_GE(taps, 8);
    // At 60 frames a second 0.18 s is 10.8 frames, so taps fall about 11 frames apart, roughly 11
    // of them in 120 frames.
    EXPECT_LE(taps, 13);
    ASSERT_TRUE(GoldenFinger::SetAutoClick(0).ok);
    const double after = GData::PlayerData.CountOfAchievements[static_cast<std::size_t>(EAchievementKind::ClickTimes)];
    RunSeconds(1.0);
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[static_cast<std::size_t>(EAchievementKind::ClickTimes)], after);
    (void)screen;
}

TEST_F(Cheats, AdCheatsSayWhenThereIsNoAdScheduler) {
    GoldenFinger::Ads() = {};
    EXPECT_FALSE(GoldenFinger::CallAD().ok);
    EXPECT_FALSE(GoldenFinger::ToggleShowAD().ok);
    bool shown = true;
    int birds = 0;
    // The hooks are, in order: call the ad, read the show flag, write the show flag. They hold
    // references to this test's locals, so they must be emptied again before it returns.
    GoldenFinger::Ads() = {[&] { ++birds; }, [&] { return shown; }, [&](bool v) { shown = v; }};
    EXPECT_TRUE(GoldenFinger::CallAD().ok);
    EXPECT_EQ(birds, 1);
    EXPECT_TRUE(GoldenFinger::ToggleShowAD().ok);
    EXPECT_FALSE(shown);
    GoldenFinger::Ads() = {};
}

}  // namespace
}  // namespace brindlex
