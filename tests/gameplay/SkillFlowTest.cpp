// The four skill buttons in play: using, running, cooling down, pausing under
// a covering screen, firing by an ad reward, and cool-downs that outlive a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MainWorld.h"
#include "engine/ui/ProgressBar.h"
#include "gameplay/SkillClock.h"
#include "rules/GConst.h"
#include "screens/UI008_Msg.h"

namespace brindlex::test {
namespace {

// Each draw gives the top of its range, Range(0, 100) returning 99, so repeated clicks draw the
// same numbers and their damage can be compared exactly.
struct NoCriticals final : IRulesRandom {
    int Range(int, int maxExclusive) override { return maxExclusive - 1; }
};

class SkillFlow : public MainWorld {
protected:
    void SetUp() override {
        MainWorld::SetUp();
        if (IsSkipped()) return;
        RulesHost::SetRandom(&noCriticals);
    }
    // Sets a skill's three numbers (and makes its helper skills neutral).
    static void SetSkill(int idx, double p1, double p2, double p3) {
        // Works on a copy and writes it back, so the skill's other fields, such as its level and
        // cool-down end, stay as they were. For the boosts the numbers are running time, cool-down
        // and strength; for skill 3 the first is the size of the hit in percent. Skill numbers
        // start at 1, while mBtn_Skills starts at 0.
        TSkillData s = GFunction::GetSkillDataBySkillIdx(idx);
        s.Para1 = p1;
        s.Para2 = p2;
        s.Para3 = p3;
        GFunction::SetSkillDataBySkillIdx(idx, s);
    }
    // Puts the helper skills at 100 percent, so a cool-down or running time set by SetSkill
    // reaches the button unscaled and the tests can expect the plain numbers.
    static void NeutralHelpers() {
        for (int idx : {15, 16, 17, 18, 19, 21}) {
            TSkillData s = GFunction::GetSkillDataBySkillIdx(idx);
            s.Para2 = 100;
            GFunction::SetSkillDataBySkillIdx(idx, s);
        }
    }
    // The set-up runs after the data is loaded and before the main screen starts. Learning comes
    // first because it needs money; the rest is then zeroed, and tune runs last so that its values
    // win.
    UI001_Main* StartWithSkills(const std::function<void()>& tune = {}) {
        return StartToMainScreen([tune] {
            LearnActiveSkills();
            NeutralHelpers();
            GData::PlayerData.Money = 0;
            if (tune) tune();
        });
    }
    // Narrowed to float to match the deadlines the screen keeps, which the tests compare with it.
    static float FrameNow() { return static_cast<float>(engine::Time::FrameTime()); }

    NoCriticals noCriticals;
};

// Running time and cool-down both count from the key press: with 4 and 10 seconds, the boost ends
// after 4 and the button is ready after 10, not 14.
TEST_F(SkillFlow, APowerBoostRunsCoolsDownAndComesBackReady) {
    UI001_Main* screen = StartWithSkills([] { SetSkill(2, 4, 10, 200); });
    const DateTime before = SkillClock::Now();
    Key(engine::InputKind::Digit2Key);
    Skill_Button& button = screen->mBtn_Skills[1];
    ASSERT_TRUE(button.isCoolDown);
    EXPECT_TRUE(screen->isIncreaseDamage);
    EXPECT_EQ(screen->rate_IncreaseDamage, 200);
    const TSkillData saved = GFunction::GetSkillDataBySkillIdx(2);
    EXPECT_NEAR(SkillClock::SecondsBetween(before, saved.CoolDownOver), 10.0, 0.1) << "cool-down end on the wall clock";

    RunSeconds(4.1);
    EXPECT_FALSE(screen->isIncreaseDamage) << "the running time is over";
    // The stored wall-clock end is cleared when the running time ends, although the button goes on
    // cooling by frame time.
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(2).CoolDownOver, SkillClock::MinDate());
    EXPECT_TRUE(button.isCoolDown);
    EXPECT_TRUE(button.CooldownMask.Get()->ActiveSelf());
    Key(engine::InputKind::Digit2Key);
    EXPECT_FALSE(screen->isIncreaseDamage) << "a cooling button does nothing";

    // 4.1 and 6.0 seconds make 10.1, just past the 10-second cool-down.
    RunSeconds(6.0);
    EXPECT_FALSE(button.isCoolDown);
    EXPECT_FALSE(button.CooldownMask.Get()->ActiveSelf());
}

TEST_F(SkillFlow, TheMessageBoxPausesABoostAndItEndsLaterByThePause) {
    UI001_Main* screen = StartWithSkills([] { SetSkill(2, 10, 30, 200); });
    screen->Btn_Click_Skill02(nullptr);
    // Taken before the pause, as the end the boost would have had without it.
    const float end = screen->mBtn_Skills[1].Time_DurationOver;
    RunSeconds(2.0);
    UI008_Msg::Inst()->ShowMsg("Note", "Paused", EMsgKind::None);
    ASSERT_TRUE(RunUntil([] { return UI008_Msg::ExistAndVisible() && UI008_Msg::Inst()->IsLoaded(); }));
    EXPECT_GT(screen->mTime_Pause, 0.0f);
    const float barAtPause = screen->mBtn_Skills[1].DurationBar.Get()->Value();
    RunSeconds(5.0);
    EXPECT_FLOAT_EQ(screen->mBtn_Skills[1].DurationBar.Get()->Value(), barAtPause) << "bars freeze while paused";
    UI008_Msg::Inst()->ClickOK(nullptr);
    ASSERT_FALSE(UI008_Msg::ExistAndVisible());
    EXPECT_EQ(screen->mTime_Pause, 0.0f);
    const float shifted = screen->mBtn_Skills[1].Time_DurationOver;
    // The box stays open for at least the 5 seconds run above; 4.9 leaves room for whole frames
    // and float rounding.
    EXPECT_GT(shifted, end + 4.9f) << "the running time moved by the paused span";
    // Stops about 0.2 s before the shifted end, and the 0.4 s run below crosses it, so the boost
    // is checked on both sides of that moment.
    RunUntil([&] { return FrameNow() >= shifted - 0.2f; });
    EXPECT_TRUE(screen->isIncreaseDamage) << "still running past its first end";
    RunSeconds(0.4);
    EXPECT_FALSE(screen->isIncreaseDamage) << "and over once the paused span has passed";
}

// The pause start must survive a second request. The two runs of 2 and 3 seconds then move the
// boss limit by 5; had the second call restarted the pause, the limit would move by only 3.
TEST_F(SkillFlow, ASecondPauseIsIgnoredAndTheCountdownMovesByTheFirst) {
    UI001_Main* screen = StartToMainScreen();
    screen->boss_LimitTime = FrameNow() + 10.0f;
    screen->PauseSkills(true);
    const float first = screen->mTime_Pause;
    RunSeconds(2.0);
    screen->PauseSkills(true);
    EXPECT_EQ(screen->mTime_Pause, first);
    RunSeconds(3.0);
    // Read while still paused, since the limit is moved on resume and not frame by frame.
    const float limit = screen->boss_LimitTime;
    screen->PauseSkills(false);
    EXPECT_NEAR(screen->boss_LimitTime, limit + 5.0f, 0.05f);
    screen->PauseSkills(false);  // not paused: nothing
    EXPECT_NEAR(screen->boss_LimitTime, limit + 5.0f, 0.05f);
}

TEST_F(SkillFlow, ABoostWhoseTimerIsGoneEndsOnResumeInsteadOfRunningForGood) {
    UI001_Main* screen = StartWithSkills([] { SetSkill(4, 3, 20, 100); });
    screen->Btn_Click_Skill04(nullptr);
    ASSERT_TRUE(screen->isIncreaseMoney);
    // Pausing marks the button with its own pause time. Clearing that mark below leaves resume
    // with nothing to shift for this button, so its old end stands.
    screen->PauseSkills(true);
    // The button was made ready and fired again by an ad elsewhere, then its running time passed.
    screen->mBtn_Skills[3].pauseTime = 0;
    // Four seconds pass the 3-second running time but not the 20-second cool-down, so resume has
    // to end the boost and keep the button cooling.
    RunSeconds(4.0);
    screen->PauseSkills(false);
    EXPECT_FALSE(screen->isIncreaseMoney);
    EXPECT_TRUE(screen->mBtn_Skills[3].isCoolDown) << "the button shows its cool-down";
}

// The click interval has a floor of 0.075 s, and the bonus makes up for clicks that no longer fit.
// At 20 per second the wanted 0.05 s becomes 0.075 s and the bonus is 20 * 0.075 = 1.5; at 10 per
// second 0.1 s fits and the bonus is 1.
TEST_F(SkillFlow, AutomaticClickingTurnsFastRatesIntoBiggerHits) {
    struct Case {
        double perSecond;
        float interval;
        double bonus;
    } cases[] = {{20, 0.075f, 1.5}, {10, 0.1f, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perSecond);
        GData::PlayerData.SkillList[0].Para3 = c.perSecond;
        // The first round starts the game and the second reuses its screen. The 30-second
        // cool-down is still running by then, so it is cleared or the next click would do nothing.
        UI001_Main* screen = UI001_Main::Inst();
        if (!screen || !screen->isInitDataOK) screen = StartWithSkills([&] { SetSkill(1, 2, 30, c.perSecond); });
        else SetSkill(1, 2, 30, c.perSecond), screen->ClearSkillsCoolDown();
        screen->Btn_Click_Skill01(nullptr);
        EXPECT_FLOAT_EQ(screen->autoClick_TimesPerSec, c.interval);
        EXPECT_DOUBLE_EQ(screen->attackBonus_AutoClick, c.bonus);
        // Half a second past the 2-second running time, when the repeating click must have been
        // cancelled.
        RunSeconds(2.5);
        EXPECT_FALSE(screen->IsInvoking("DoAutoClcik")) << "clicking ends with its running time";
    }
}

TEST_F(SkillFlow, AnAutomaticClickRemovesItsBonusTimesTheDamageItShows) {
    UI001_Main* screen = StartToMainScreen();
    screen->nowHp = screen->fullHp = 1e9;
    screen->ClickScreen(nullptr, false);
    // The health lost to one plain tap is the yardstick; a bonus of 2 must then remove exactly
    // twice as much.
    const double manual = 1e9 - screen->nowHp;
    ASSERT_GT(manual, 0);
    screen->attackBonus_AutoClick = 2;
    const double before = screen->nowHp;
    screen->ClickScreen(nullptr, true);
    EXPECT_DOUBLE_EQ(before - screen->nowHp, 2 * manual);
}

TEST_F(SkillFlow, ManualTapsAreThrottledButAutomaticClicksAreNot) {
    UI001_Main* screen = StartToMainScreen();
    screen->nowHp = screen->fullHp = 1e9;
    // Reads the click achievement, which here counts accepted manual taps: neither the automatic
    // click nor the dropped tap adds to it.
    const auto clicks = [] {
        return GData::PlayerData.CountOfAchievements[static_cast<int>(EAchievementKind::ClickTimes)];
    };
    const double c0 = clicks();
    screen->ClickScreen(nullptr);
    const double afterFirst = screen->nowHp;
    RunSeconds(0.03);  // two frames, 0.033 s
    screen->ClickScreen(nullptr, true);
    const double afterAuto = screen->nowHp;
    screen->ClickScreen(nullptr);
    EXPECT_LT(afterAuto, afterFirst) << "the automatic click landed";
    EXPECT_EQ(screen->nowHp, afterAuto) << "the second manual tap was dropped";
    EXPECT_EQ(clicks(), c0 + 1);
    // Three more frames put this tap about 0.083 s after the first one, beyond the throttle.
    RunSeconds(0.05);
    screen->ClickScreen(nullptr);
    EXPECT_LT(screen->nowHp, afterAuto);
    EXPECT_EQ(clicks(), c0 + 2);
}

TEST_F(SkillFlow, TheMoneyBoostPaysEveryManualTapAndAnAdRestartsItScaled) {
    UI001_Main* screen = StartWithSkills([] { SetSkill(4, 10, 60, 300); });
    screen->nowHp = screen->fullHp = 1e12;
    Key(engine::InputKind::Digit4Key);
    ASSERT_TRUE(screen->isIncreaseMoney);
    // What one tap should pay: the stage's base money at the skill's 300 percent.
    const double perTap = GFunction::GetValueAfterProportionCalculate(GFunction::GetBaseMoneyOfStage(), 300);
    double money = GData::PlayerData.Money;
    // TapWork leaves 0.05 s after each tap, so the throttle drops neither and both are paid.
    TapWork(screen, 2);
    EXPECT_EQ(GData::PlayerData.Money, money + 2 * perTap);
    money = GData::PlayerData.Money;
    screen->ClickScreen(nullptr, true);
    EXPECT_EQ(GData::PlayerData.Money, money) << "automatic clicks pay nothing";

    // An ad reward replaces the running boost with its own numbers, without the ring.
    ads.reward.Para1 = 50;
    ads.reward.Para2 = 100;
    ads.reward.Para3 = 200;
    // The reward values are percentages of the skill's own numbers: 10 s at 50 percent runs for 5
    // s, and a rate of 300 at 200 percent becomes 600. The call works although the button is still
    // in use from the key press.
    screen->DoIncreaseMoneyByAD();
    EXPECT_TRUE(screen->isIncreaseMoneyByAD);
    EXPECT_EQ(screen->rate_IncreaseMoney, 600);
    EXPECT_FLOAT_EQ(screen->mBtn_Skills[3].Duration, 5.0f);
    EXPECT_FALSE(screen->mBtn_Skills[3].ClickCircle.Get()->ActiveSelf());
    RunSeconds(5.1);
    EXPECT_FALSE(screen->isIncreaseMoney);
    EXPECT_FALSE(screen->isIncreaseMoneyByAD);
}

// Ten seconds of play and twenty with the game closed make 30, so 120 seconds of cool-down leave
// 90 and 90 leave 60. The half second of tolerance covers the frames spent starting again.
TEST_F(SkillFlow, CoolDownsOutliveARestartOnTheWallClock) {
    UI001_Main* screen = StartWithSkills([] {
        SetSkill(3, 500, 120, 0);  // heavy attack: 120 s cool-down
        SetSkill(1, 30, 90, 5);    // automatic clicking: 30 s running, 90 s cool-down
    });
    screen->Btn_Click_Skill03(nullptr);
    screen->Btn_Click_Skill01(nullptr);
    // Shorter than skill 1's 30-second running time, so the game closes while that effect is still
    // on.
    RunSeconds(10.0);
    // The game ends here; the next start reads the cool-down file.
    UI001_Main::CloseAndDestroy();
    Frame();
    // Wipes the ends held in memory, so whatever the new screen shows must come from the cool-down
    // file.
    for (TSkillData& s : GData::PlayerData.SkillList) s.CoolDownOver = DateTime{};
    clock.Advance(20.0);  // twenty seconds pass before the game starts again
    ASSERT_NE(GSaveDataManager::Inst()->LoadSkillCDData(), ELoadDataPath::NoData);
    ScreenDirectory::Show("UI001_Main", true);
    screen = UI001_Main::Inst();
    ASSERT_TRUE(RunUntil([&] { return screen->IsLoaded() && screen->isInitDataOK; }));
    const float now = FrameNow();
    EXPECT_TRUE(screen->mBtn_Skills[2].isCoolDown);
    EXPECT_NEAR(screen->mBtn_Skills[2].Time_CooldownOver - now, 120 - 30, 0.5);
    EXPECT_TRUE(screen->mBtn_Skills[0].isCoolDown) << "used within its running time: cooling down";
    EXPECT_NEAR(screen->mBtn_Skills[0].Time_CooldownOver - now, 90 - 30, 0.5);
    EXPECT_FALSE(screen->IsInvoking("DoAutoClcik")) << "the running effect itself is not restored";
    // Skill 2 was not used, so an empty end date must restore as ready.
    EXPECT_FALSE(screen->mBtn_Skills[1].isCoolDown);
}

// A clock set back between two runs (or a fixed clock that starts each run at
// the same moment) must not stretch a cool-down past its whole length.
TEST_F(SkillFlow, ACoolDownRestoredAfterTheClockWentBackWaitsNoLongerThanItsLength) {
    UI001_Main* screen = StartWithSkills([] { SetSkill(3, 500, 120, 0); });  // heavy attack: 120 s
    screen->Btn_Click_Skill03(nullptr);
    RunSeconds(10.0);
    UI001_Main::CloseAndDestroy();
    Frame();
    for (TSkillData& s : GData::PlayerData.SkillList) s.CoolDownOver = DateTime{};
    // The stored end now lies a day and almost two minutes ahead of the wall clock. Taken as it
    // stands it would lock the button for that long, so the restored wait has to be capped at the
    // full 120 seconds.
    clock.SetWall(clock.WallNow() - std::chrono::hours(24));
    ASSERT_NE(GSaveDataManager::Inst()->LoadSkillCDData(), ELoadDataPath::NoData);
    ScreenDirectory::Show("UI001_Main", true);
    screen = UI001_Main::Inst();
    ASSERT_TRUE(RunUntil([&] { return screen->IsLoaded() && screen->isInitDataOK; }));
    const float now = FrameNow();
    ASSERT_TRUE(screen->mBtn_Skills[2].isCoolDown);
    EXPECT_LE(screen->mBtn_Skills[2].Time_CooldownOver - now, 120.0f);
    // One second past the longest wait allowed, so the capped cool-down must really run out.
    RunSeconds(121.0);
    EXPECT_FALSE(screen->mBtn_Skills[2].isCoolDown);
}

// The same key is pressed three times: with the skill not learned, learned but hidden, and learned
// and shown. Only the last press may start a cool-down.
TEST_F(SkillFlow, KeysPressOnlyButtonsThatAreShownAndLearned) {
    UI001_Main* screen = StartToMainScreen();  // nothing learned yet
    Key(engine::InputKind::Digit1Key);
    EXPECT_FALSE(screen->mBtn_Skills[0].isCoolDown);
    GData::PlayerData.Money = 1e12;
    GFunction::SetSkillToUpdate(1);
    // Buying the level changes the player data; the button is then set up again from it, so the
    // next press fails just because the list is hidden.
    screen->SetSkillButton(1);
    screen->ShowButtonList(1);  // the skill buttons hidden
    Key(engine::InputKind::Digit1Key);
    EXPECT_FALSE(screen->mBtn_Skills[0].isCoolDown);
    screen->ShowButtonList(4);
    Key(engine::InputKind::Digit1Key);
    EXPECT_TRUE(screen->mBtn_Skills[0].isCoolDown);
}

TEST_F(SkillFlow, AHeavyAttackIsACriticalHitAfterItsClearEffect) {
    UI001_Main* screen = StartWithSkills([] { SetSkill(3, 300, 60, 0); });
    screen->nowHp = screen->fullHp = 1e12;
    Key(engine::InputKind::Digit3Key);
    EXPECT_EQ(screen->nowHp, 1e12) << "the hit lands after the effect";
    RunSeconds(0.6);
    bool critical = true;
    // The expected hit is the screen's own critical attack value taken at the skill's 300 percent.
    const double expected =
        GFunction::GetValueAfterProportionCalculate(screen->GetAttackValue(true, critical, true), 300);
    EXPECT_DOUBLE_EQ(1e12 - screen->nowHp, expected);
    EXPECT_FALSE(screen->mBtn_Skills[2].ClickCircle.Get()->ActiveSelf()) << "the ring went after 0.1 s";
}

TEST_F(SkillFlow, AnAdGrantedAutomaticClickingIsScaledByTheReward) {
    UI001_Main* screen = StartWithSkills([] { SetSkill(1, 10, 60, 5); });
    screen->nowHp = screen->fullHp = 1e12;
    // Measures an automatic click before the reward, as the base for the 300 percent check below.
    screen->ClickScreen(nullptr, true);
    const double plain = 1e12 - screen->nowHp;
    ads.reward.Para1 = 200;  // running time
    ads.reward.Para2 = 50;   // cool-down
    ads.reward.Para3 = 300;  // damage of each click
    screen->DoAutoClickByAD();
    // 10 seconds at 200 percent run for 20, and a 60-second cool-down at 50 percent lasts 30.
    EXPECT_FLOAT_EQ(screen->mBtn_Skills[0].Duration, 20.0f);
    EXPECT_FLOAT_EQ(screen->mBtn_Skills[0].Cooldown, 30.0f);
    EXPECT_FALSE(screen->mBtn_Skills[0].ClickCircle.Get()->ActiveSelf()) << "no ring for an ad";
    const double before = screen->nowHp;
    RunSeconds(0.1);
    // Automatic clicks may have landed during the run above, so the health is put back and only
    // the next click is measured.
    screen->nowHp = before;
    screen->ClickScreen(nullptr, true);
    EXPECT_DOUBLE_EQ(before - screen->nowHp, GFunction::GetValueAfterProportionCalculate(plain, 300));
    // With the 0.1 s above this makes 20.2 seconds, past the scaled running time; the reward's
    // flag and percentage must be gone, or later clicks would keep the extra damage.
    RunSeconds(20.1);
    EXPECT_FALSE(screen->isAutoClickByAD);
    EXPECT_EQ(screen->proportionOfAutoClickByAD, 0);
}

TEST_F(SkillFlow, ATutorialStartingOnStageElevenReadiesEveryLearnedSkill) {
    std::vector<int> asked;
    // Installed before the start because the first tutorial is asked for as the screen shows. It
    // answers yes to tutorial 3 alone, the one that stage 11 asks for. The list is a local held by
    // reference; the base TearDown removes the hook before taking the world down.
    TeachingHook::Check() = [&](int idx) {
        asked.push_back(idx);
        return idx == 3;
    };
    UI001_Main* screen = StartWithSkills();
    EXPECT_EQ(asked.front(), 1) << "the first tutorial is asked for on showing";
    // Puts one skill on cool-down first, so that finding it ready on stage 11 shows the tutorial
    // cleared it.
    screen->Btn_Click_Skill03(nullptr);
    ASSERT_TRUE(screen->mBtn_Skills[2].isCoolDown);
    screen->SetAndGoToStage(11);  // the debug console's jump: the stage ends and 11 is set up
    ASSERT_TRUE(RunUntil([&] { return GData::PlayerData.CurrentStageId == 11; }, 900));
    EXPECT_NE(std::find(asked.begin(), asked.end(), 3), asked.end());
    EXPECT_FALSE(screen->mBtn_Skills[2].isCoolDown);
}

}  // namespace
}  // namespace brindlex::test
