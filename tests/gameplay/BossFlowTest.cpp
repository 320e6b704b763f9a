// Boss stages as the player meets them: the entrance and its countdown, a won
// fight paying diamonds, a lost one with its popup, continuing by video with
// the boss's hit points kept, and giving up to farm before the challenge.

#include <gtest/gtest.h>

#include "MainWorld.h"
#include "audio/MusicBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "gameplay/UI006_RankClear.h"
#include "rules/GConst.h"

namespace brindlex::test {
namespace {

// Critical rolls never hit, so every tap does the same damage.
struct NoCriticals final : IRulesRandom {
    int Range(int, int maxExclusive) override { return maxExclusive - 1; }
};

class BossFlow : public MainWorld {
protected:
    void SetUp() override {
        MainWorld::SetUp();
        if (IsSkipped()) return;
        RulesHost::SetRandom(&noCriticals);
    }

    // The main screen on stage 9, then that stage cleared: the boss of stage 10 comes in.
    UI001_Main* EnterFirstBoss(double bossTimePercent = 100) {
        UI001_Main* screen = StartToMainScreen([bossTimePercent] {
            GFunction::SetPlayerStage(9);
            TSkillData bossTime = GFunction::GetSkillDataBySkillIdx(GConst::SKILL_IDX_INCREASE_BOSSTIME);
            bossTime.Para1 = bossTimePercent;
            GFunction::SetSkillDataBySkillIdx(GConst::SKILL_IDX_INCREASE_BOSSTIME, bossTime);
        });
        screen->ClearStage();
        EXPECT_TRUE(RunUntil([&] { return GData::PlayerData.CurrentStageId == 10; }));
        EXPECT_TRUE(screen->isBoss);
        EXPECT_TRUE(RunUntil([&] { return !screen->isWaitToResetData; }, 600)) << "the entrance ends";
        return screen;
    }
    std::string BossTimeText(UI001_Main* screen) {
        return Find(screen, "Label_time")->GetComponent<engine::Label>()->Text();
    }
    static void StrongTaps() {
        TSkillData attack = GFunction::GetSkillDataBySkillIdx(GConst::SKILL_IDX_NORMALATTACK);
        attack.Para1 = 1e15;
        GFunction::SetSkillDataBySkillIdx(GConst::SKILL_IDX_NORMALATTACK, attack);
    }
    bool Shown(UI001_Main* screen, const char* name) {
        engine::SceneObject* obj = Find(screen, name);
        return obj && obj->ActiveInHierarchy();
    }
    // Lets the popup's own animation finish, then touches it (or a child of it).
    void TouchPopup(UI001_Main* screen, const char* name) {
        RunSeconds(1.5);
        Touch(screen, name);
    }

    NoCriticals noCriticals;
};

TEST_F(BossFlow, StageTenBringsTheBossWithItsMusicAndCountdown) {
    UI001_Main* screen = EnterFirstBoss();
    EXPECT_EQ(screen->rankType, ERankType::Normal);
    EXPECT_TRUE(RunUntil([] { return MusicBox::Inst()->IsMusicPlaying(GFunction::GetBGMFileName(6)); }, 120));
    EXPECT_TRUE(Shown(screen, "Obj_Boss"));
    EXPECT_EQ(BossTimeText(screen), "10");
    RunSeconds(4.0);
    EXPECT_EQ(BossTimeText(screen), "06");
    EXPECT_TRUE(ads.loads.empty()) << "no ad preload before the bird tutorial is done";
}

TEST_F(BossFlow, TheBossTimeSkillStretchesTheCountdownAndTheEndIsALoss) {
    UI001_Main* screen = EnterFirstBoss(300);
    EXPECT_EQ(BossTimeText(screen), "30");
    RunSeconds(29.5);
    EXPECT_FALSE(Shown(screen, "fail"));
    RunSeconds(1.0);
    EXPECT_EQ(BossTimeText(screen), "00");
    EXPECT_TRUE(Shown(screen, "fail"));
    EXPECT_TRUE(screen->IsUIPause());
    EXPECT_GT(screen->mTime_Pause, 0.0f) << "the fail popup pauses the skills";
}

TEST_F(BossFlow, WinningTheFirstBossPaysFiveDiamondsWithoutABonusOffer) {
    UI001_Main* screen = EnterFirstBoss();
    StrongTaps();
    const double diamonds = GData::PlayerData.Diamond;
    TapWork(screen, 1);
    RunSeconds(0.1);
    ASSERT_TRUE(Shown(screen, "Clear"));
    EXPECT_FALSE(Shown(screen, "Clear/BTN_AD")) << "stages 10 and 20 offer no bonus";
    EXPECT_EQ(Find(screen, "Label_dimond")->GetComponent<engine::Label>()->Text(), "+ 5");
    EXPECT_GT(screen->mTime_Pause, 0.0f);

    TouchPopup(screen, "Clear");
    EXPECT_TRUE(ads.offers.empty());
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 11);
    EXPECT_EQ(GData::PlayerData.Diamond, diamonds + GConst::STAGE_BOSS_DIAMOND);
    EXPECT_EQ(screen->mTime_Pause, 0.0f) << "leaving the popup resumes the skills";
}

// The boss win is on disk once its popup is closed: a crash before the next
// stage's clear must not send the player back before the boss (a boss stage
// itself is saved as the stage before it).
TEST_F(BossFlow, AWonBossIsSavedWithItsDiamondsAndTheStageAfterIt) {
    UI001_Main* screen = EnterFirstBoss();
    StrongTaps();
    TapWork(screen, 1);
    RunSeconds(0.1);
    ASSERT_TRUE(Shown(screen, "Clear"));
    TouchPopup(screen, "Clear");
    ASSERT_EQ(GData::PlayerData.CurrentStageId, 11);
    const TPlayerData saved = SavedOnDisk();
    EXPECT_EQ(saved.CurrentStageId, 11);
    EXPECT_EQ(saved.Diamond, GData::PlayerData.Diamond);
    EXPECT_EQ(saved.Money, GData::PlayerData.Money);
}

TEST_F(BossFlow, ALaterBossOffersTheBonusAndAHeldBonusRewardAddsToTheDiamonds) {
    UI001_Main* screen = StartToMainScreen([] { GFunction::SetPlayerStage(29); });
    screen->ClearStage();
    ASSERT_TRUE(RunUntil([&] { return GData::PlayerData.CurrentStageId == 30 && !screen->isWaitToResetData; }));
    StrongTaps();
    TapWork(screen, 1);
    RunSeconds(0.1);
    ASSERT_TRUE(Shown(screen, "Clear/BTN_AD"));
    TouchPopup(screen, "Clear");
    ASSERT_EQ(ads.offers.size(), 1u);
    EXPECT_EQ(ads.offers[0], EADKind::BossClearByCheck);
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 30) << "the stage waits for the scheduler's answer";

    // The scheduler pays a boss bonus of 7 diamonds.
    const double diamonds = GData::PlayerData.Diamond;
    ads.reward.Kind = GConst::IDX_ADREWARD_KIND_BOSSBONUS;
    ads.reward.RewardIdx = GConst::IDX_ADREWARD_DIAMOND;
    ads.reward.Para1 = 7.6;
    screen->ClearBossToGetBonusReward();
    // Stage 30 gives a memory picture: its screen holds the stage until it is closed.
    ASSERT_TRUE(RunUntil([] { return UI006_RankClear::ExistAndVisible() && UI006_RankClear::Inst()->EntranceDone(); }));
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 30);
    UI006_RankClear::Inst()->ClickToClose(nullptr);
    EXPECT_TRUE(GData::PlayerData.GotCGList[1]);
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 31);
    EXPECT_EQ(GData::PlayerData.Diamond, diamonds + GConst::STAGE_BOSS_DIAMOND + 7);
}

TEST_F(BossFlow, ContinuingByVideoKeepsTheBossHitPointsAndReadiesTheSkills) {
    LearnActiveSkills();
    UI001_Main* screen = EnterFirstBoss();
    TapWork(screen, 3);
    const double full = screen->fullHp;
    const double left = screen->nowHp;
    ASSERT_LT(left, full);
    screen->Btn_Click_Skill03(nullptr);  // the heavy attack cools down
    RunSeconds(11.0);
    ASSERT_TRUE(Shown(screen, "fail"));
    const double money = GData::PlayerData.Money;

    RunSeconds(1.5);
    // The button's own click: without pictures loaded its touch area has no size here.
    Find(screen, "fail/BTN_AD")->GetComponent<engine::Button>()->OnPointerClick();
    ASSERT_FALSE(ads.offers.empty());
    EXPECT_EQ(ads.offers.back(), EADKind::ContinueStage);
    EXPECT_FALSE(Shown(screen, "fail"));
    // The video was watched: the scheduler pays the continuation.
    screen->ContinueBossStage();
    EXPECT_FALSE(screen->mBtn_Skills[2].isCoolDown) << "every learned skill is ready";
    ASSERT_TRUE(RunUntil([&] { return GData::PlayerData.CurrentStageId == 10 && !screen->isWaitToResetData; }));
    EXPECT_TRUE(screen->isBoss);
    EXPECT_EQ(screen->fullHp, full);
    EXPECT_EQ(screen->nowHp, left);
    EXPECT_EQ(GData::PlayerData.Money, money) << "the stage left by the paid continuation pays nothing";
    EXPECT_EQ(BossTimeText(screen), "10") << "the countdown starts again at its full length";
}

TEST_F(BossFlow, GivingUpLeavesThePlayerFarmingWithTheChallengeButton) {
    UI001_Main* screen = EnterFirstBoss();
    RunSeconds(11.0);
    ASSERT_TRUE(Shown(screen, "fail"));
    TouchPopup(screen, "fail");
    ASSERT_FALSE(ads.offers.empty());
    EXPECT_EQ(ads.offers.back(), EADKind::ContinueStageByCheck);
    // Declined in the dialog: the scheduler gives up.
    screen->CloseBossFailEffect();
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 9);
    EXPECT_TRUE(screen->isBossFailed);
    EXPECT_TRUE(Shown(screen, "Button_boss"));
    EXPECT_EQ(screen->mTime_Pause, 0.0f);

    // Farming: the stage pays and comes back with the same number.
    ASSERT_TRUE(RunUntil([&] { return !screen->isWaitToResetData; }));
    double money = GData::PlayerData.Money;
    screen->ClearStage();
    ASSERT_TRUE(RunUntil([&] { return GData::PlayerData.Money > money; }, 5));
    ASSERT_TRUE(RunUntil([&] { return !screen->isWaitToResetData; }));
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 9);
    EXPECT_EQ(screen->nowHp, screen->fullHp);

    // The challenge leads to the boss without paying for the stage skipped.
    money = GData::PlayerData.Money;
    TapWork(screen, 2);  // damage only, unless a money boost ran
    money = GData::PlayerData.Money;
    Touch(screen, "Button_boss");
    EXPECT_FALSE(Shown(screen, "Button_boss"));
    ASSERT_TRUE(RunUntil([&] { return GData::PlayerData.CurrentStageId == 10; }));
    EXPECT_EQ(GData::PlayerData.Money, money);
    EXPECT_TRUE(screen->isBoss);
    EXPECT_FALSE(screen->isBossFailed);
}

TEST_F(BossFlow, EscapeOnAPopupActsAsATapOnIt) {
    UI001_Main* screen = EnterFirstBoss();
    RunSeconds(11.0);
    ASSERT_TRUE(Shown(screen, "fail"));
    RunSeconds(1.5);
    world.Input().Push(engine::InputEvent::Key(engine::InputKind::BackKey));
    Frame();
    world.Input().Push(engine::InputEvent::Key(engine::InputKind::BackKeyUp));
    Frame();
    EXPECT_FALSE(Shown(screen, "fail"));
    ASSERT_FALSE(ads.offers.empty());
    EXPECT_EQ(ads.offers.back(), EADKind::ContinueStageByCheck);
}

}  // namespace
}  // namespace brindlex::test
