// From a new save to the credits by cheats: the opening, a jump to the last
// memory stage, its boss cleared, the rank clear, the ending to its end, and
// play going on at the next stage.

#include <gtest/gtest.h>

#include "../screens/GameWorld.h"
#include "debug/GoldenFinger.h"
#include "gameplay/GADSysLink.h"
#include "gameplay/UI001_Main.h"
#include "gameplay/UI006_RankClear.h"
#include "rules/GConst.h"
#include "screens/UI000_OP.h"
#include "screens/UI003_Title.h"
#include "screens/UI007_ED.h"

namespace brindlex {
namespace {

// The ad scheduler's part after a boss: no video, the popup simply closes.
struct ClosingAds final : IGADSys {
    void PauseAD(bool) override {}
    void ReadyToShowAD(EADKind kind) override {
        if (kind == EADKind::BossClearByCheck && UI001_Main::IsExist()) UI001_Main::Inst()->CloseBossClearEffect();
    }
    void RequestToLoadAD(EADKind, bool) override {}
    void LoadADTimeOut() override {}
    EADKind ADKind() const override { return EADKind::Time; }
    TADRewardData ADReward() const override { return {}; }
    void SetADReward(const TADRewardData&) override {}
    bool CheckToShowManualAD() override { return false; }
    void GetADReward() override {}
};

class CheatToEnding : public test::GameWorld {
protected:
    void SetUp() override {
        test::GameWorld::SetUp();
        if (IsSkipped()) return;
        RegisterGameScreens();  // the real opening and main screen this time
        GADSysLink::Install(&ads);
    }
    void TearDown() override {
        GADSysLink::Install(nullptr);
        test::GameWorld::TearDown();
    }
    ClosingAds ads;
};

TEST_F(CheatToEnding, ANewPlayerGoesFromTheOpeningThroughTheLastBossToTheCreditsAndPlaysOn) {
    StartAndLoad();
    ASSERT_FALSE(GData::PlayerData.GotCGList[0]);
    UI003_Title* title = UI003_Title::Inst();
    ASSERT_TRUE(RunUntil([title] { return title->IsLoadOK(); }, 120));
    title->ClickToClose(nullptr);  // start
    ASSERT_TRUE(RunUntil([] { return UI000_OP::ExistAndVisible(); }, 120));
    ASSERT_TRUE(RunUntil([] { return !UI000_OP::ExistAndVisible(); }, 60 * 40)) << "the opening plays to its end";
    EXPECT_TRUE(GData::PlayerData.GotCGList[0]);
    UI001_Main* main = UI001_Main::Inst();
    ASSERT_TRUE(RunUntil([main] { return main->IsLoaded() && main->Visible() && !main->isWaitToResetData; }, 900));
    GData::PlayerData.IsTeachList.fill(true);

    const int last = GConst::STAGE_GETCG.back();
    ASSERT_TRUE(GoldenFinger::SetStage(last).ok);
    ASSERT_TRUE(RunUntil([&] { return GData::PlayerData.CurrentStageId == last && !main->isWaitToResetData; }, 600));
    ASSERT_TRUE(GoldenFinger::ClearStage().ok);
    // The boss-clear popup takes the close only once its entrance has played.
    ASSERT_TRUE(RunUntil(
        [main] {
            main->ClickToCloseBossClearEffect(nullptr);
            return UI006_RankClear::ExistAndVisible();
        },
        900))
        << "the boss-clear popup, then the rank clear";
    UI006_RankClear* rank = UI006_RankClear::Inst();
    ASSERT_TRUE(RunUntil([rank] { return rank->EntranceDone(); }, 600));
    rank->ClickToClose(nullptr);
    ASSERT_TRUE(RunUntil([] { return UI007_ED::ExistAndVisible(); }, 300)) << "then the ending";
    UI007_ED* ed = UI007_ED::Inst();
    EXPECT_FALSE(ed->SkipShown());
    ASSERT_TRUE(RunUntil([ed] { return ed->NextStep() == 14; }, 60 * 120)) << "up to the credits";
    ASSERT_TRUE(RunUntil([] { return !UI007_ED::ExistAndVisible(); }, 60 * 30));
    EXPECT_TRUE(GData::PlayerData.GotCGList[11]);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(GData::PlayerData.CurrentStageId, last + 1) << "play goes on after the last memory stage";
}

}  // namespace
}  // namespace brindlex
