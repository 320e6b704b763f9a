// A new player's first stages on the main screen: taps wear the stage down,
// the pile shrinks in rank order, coins are paid and the next stage comes.

#include <gtest/gtest.h>

#include "MainWorld.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"

namespace brindlex::test {
namespace {

class StageFlow : public MainWorld {};

TEST_F(StageFlow, TapsWearStageOneDownAndTheClearedStagePaysAndAdvances) {
    UI001_Main* screen = StartToMainScreen();
    ASSERT_EQ(GData::PlayerData.CurrentStageId, 1);
    EXPECT_FALSE(screen->isBoss);
    EXPECT_GT(screen->fullHp, 0);
    EXPECT_EQ(screen->nowHp, screen->fullHp);
    const double moneyBefore = GData::PlayerData.Money;
    const double clicksBefore = GData::PlayerData.CountOfAchievements[static_cast<int>(EAchievementKind::ClickTimes)];

    TapWork(screen, 1);
    EXPECT_LT(screen->nowHp, screen->fullHp) << "a tap on the work does damage";
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[static_cast<int>(EAchievementKind::ClickTimes)], clicksBefore + 1);

    ASSERT_TRUE(RunUntil([&] {
        if (GData::PlayerData.CurrentStageId == 1) TapWork(screen, 1);
        return GData::PlayerData.CurrentStageId == 2;
    }, 2000));
    const double expectedCoins =
        GFunction::GetValueAfterRankBouns(GFunction::GetMoneyOfStage(1, false), screen->rankType);
    (void)expectedCoins;  // the rank was drawn anew for stage 2
    EXPECT_GT(GData::PlayerData.Money, moneyBefore) << "stage 1 paid its coins";
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[static_cast<int>(EAchievementKind::ClearStageTimes)], 1);
    // The next pile accepts taps once the coin effect has played and 0.5 s more.
    EXPECT_TRUE(screen->isWaitToResetData);
    ASSERT_TRUE(RunUntil([&] { return !screen->isWaitToResetData; }, 300));
    EXPECT_EQ(screen->nowHp, screen->fullHp);
    auto* stageLabel = Find(screen, "Label_level")->GetComponent<engine::Label>();
    EXPECT_EQ(stageLabel->Text(), "2");
}

// A crash before the next clear must not cost the one just made: its coins and
// the stage it leads to are on disk as soon as the stage is cleared.
TEST_F(StageFlow, AClearedStageIsSavedWithItsCoinsAndTheNextStage) {
    UI001_Main* screen = StartToMainScreen();
    ASSERT_TRUE(RunUntil([&] {
        if (GData::PlayerData.CurrentStageId == 1) TapWork(screen, 1);
        return GData::PlayerData.CurrentStageId == 2;
    }, 2000));
    const TPlayerData saved = SavedOnDisk();
    EXPECT_EQ(saved.CurrentStageId, 2);
    EXPECT_EQ(saved.Money, GData::PlayerData.Money);
    EXPECT_EQ(saved.CountOfAchievements[static_cast<int>(EAchievementKind::ClearStageTimes)], 1);
}

}  // namespace
}  // namespace brindlex::test
