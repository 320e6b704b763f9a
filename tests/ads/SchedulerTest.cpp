// The ad scheduler on the real main screen: when birds come, how pauses and
// the player-requested ad move them, and which reward a draw picks.

#include <map>

#include "AdsWorld.h"
#include "debug/DebugGUI.h"
#include "engine/Time.h"

namespace brindlex::test {

namespace {
float Now() { return static_cast<float>(engine::Time::FrameTime()); }
}  // namespace

class Scheduler : public AdsWorld {};

// With the defaults and nothing in the way: the first bird 60 s after the
// start, the second 120 s later, then one every 180 s.
TEST_F(Scheduler, BirdsComeAtSixtyThenOneTwentyThenEveryOneEighty) {
    UI001_Main* screen = StartWithAds();
    ASSERT_NE(screen, nullptr);
    const float start = Now();
    std::vector<float> shownAt;
    int seen = 0;
    while (Now() - start < 545 && shownAt.size() < 4) {
        Frame(0.25);
        if (ads->BirdsShown() != seen) {
            seen = ads->BirdsShown();
            shownAt.push_back(Now() - start);
            screen->CloseBird();
        }
    }
    ASSERT_EQ(shownAt.size(), 4u);
    EXPECT_NEAR(shownAt[0], 60, 0.5);
    EXPECT_NEAR(shownAt[1] - shownAt[0], 120, 0.5);
    EXPECT_NEAR(shownAt[2] - shownAt[1], 180, 0.5);
    EXPECT_NEAR(shownAt[3] - shownAt[2], 180, 0.5);
}

// Time under a covering screen does not count toward the bird; the
// player-requested ad's timer runs on.
TEST_F(Scheduler, TimeUnderTheMessageBoxDoesNotCountTowardTheBird) {
    StartWithAds();
    const float due = ads->NextShowBird();
    Run(10);
    UI008_Msg::Inst()->ShowMsg("t", "m", EMsgKind::None);
    ASSERT_TRUE(RunUntil([this] { return MsgUp() && UI008_Msg::Inst()->IsLoaded(); }));
    Run(30);
    EXPECT_TRUE(ads->IsPaused());
    UI008_Msg::Inst()->ClickOK(nullptr);
    Frame();
    EXPECT_FALSE(ads->IsPaused());
    EXPECT_NEAR(ads->NextShowBird() - due, 30, 0.6);
    EXPECT_EQ(ads->BirdsShown(), 0);
}

TEST_F(Scheduler, NoBirdBeforeTheBirdTutorial) {
    StartToMainScreen();
    adsObj = world.CreateObject("GADSys");
    adsObj->AddComponent<GADSys>();
    Run(200);
    ASSERT_NE(GADSys::mInst(), nullptr);
    EXPECT_EQ(GADSys::mInst()->BirdsShown(), 0);
}

// A player-requested ad watched 50 s before the bird pushes it to 60 s after the ad.
TEST_F(Scheduler, AManualAdPushesTheNextBirdToSixtySecondsAfterIt) {
    StartWithAds();
    Run(10);
    ASSERT_NEAR(ads->NextShowBird() - Now(), 50, 0.5);
    OnlyReward(Row(201, GConst::IDX_ADREWARD_KIND_MANUAL, GConst::IDX_ADREWARD_MONEY, 100, 200));
    video->isLoaded = true;
    ASSERT_TRUE(ads->CheckToShowManualAD());
    SettleDialog();
    UI004_AD::Inst()->ClickShowAD(nullptr);
    EXPECT_EQ(video->shows, 1);
    EXPECT_NEAR(ads->NextShowBird() - Now(), 60, 0.01);
    EXPECT_NEAR(ads->NextManualShowAD() - Now(), 40, 0.01);
}

// Draws split 1..99 between a kind's rows in table order; rows that add up
// to less than 100 leave the high draws without a reward.
TEST_F(Scheduler, DrawsFollowTheTableIncludingATableBelowAHundred) {
    struct Case {
        std::vector<TADRewardData> rows;
        std::map<int, double> share;  // by Id, 0 = no reward
    };
    const std::vector<Case> cases = {
        {{Row(1, 1, 1, 50), Row(2, 1, 2, 50), Row(3, 2, 4, 100)}, {{1, 49.0 / 99}, {2, 50.0 / 99}}},
        {{Row(1, 1, 1, 30), Row(2, 1, 25, 20)}, {{1, 29.0 / 99}, {2, 20.0 / 99}, {0, 50.0 / 99}}},
        {{Row(5, 3, 24, 60), Row(6, 3, 24, 30), Row(7, 3, 24, 10)}, {}},
    };
    engine::Random::Seed(99);
    for (const Case& c : cases) {
        GData::mDic_ADRewardData.clear();
        for (const auto& r : c.rows) GData::mDic_ADRewardData[r.Id] = r;
        std::map<int, int> count;
        constexpr int kDraws = 20000;
        for (int i = 0; i < kDraws; ++i) ++count[GFunction::GetRandomADRewardData(1).Id];
        if (c.share.empty()) {
            EXPECT_EQ(count[0], kDraws) << "a kind with no rows draws nothing";
            continue;
        }
        for (const auto& [id, share] : c.share) EXPECT_NEAR(count[id] / double(kDraws), share, 0.015) << "row " << id;
    }
}

TEST_F(Scheduler, ABirdClickedWhileALoadIsPendingGetsTheUnavailableMessage) {
    UI001_Main* screen = StartWithAds();
    OnlyReward(Row(101, GConst::IDX_ADREWARD_KIND_TIME, GConst::IDX_ADREWARD_MONEY, 100, 200));
    const int loadsBefore = video->loads;
    ads->RequestToLoadAD(EADKind::EnterBoss, false);  // a preload, never answered
    EXPECT_EQ(video->loads, loadsBefore + 1);
    Run(5);
    ads->RequestToLoadAD(EADKind::Time, true);
    ASSERT_TRUE(RunUntil([this] { return MsgUp() && UI008_Msg::Inst()->IsLoaded(); }));
    EXPECT_EQ(UI008_Msg::Inst()->Queue().front().mTitle_Text, GFunction::GetCommStr(30108));
    EXPECT_EQ(video->loads, loadsBefore + 1) << "no second load while one is pending";
    EXPECT_FALSE(DialogUp());
    (void)screen;
}

// A bird due on a boss stage waits, asked for again each frame, and comes in
// the first frame after the boss; the wait is noted in the console once.
TEST_F(Scheduler, ABirdDueOnABossStageComesRightAfterItAndTheWaitIsNotedOnce) {
    UI001_Main* screen = StartWithAds();
    ASSERT_NE(screen, nullptr);
    auto waits = [] {
        int n = 0;
        for (const std::string& line : DebugGUI::Inst().Lines()) n += line == "showbird false";
        return n;
    };
    DebugGUI::Inst().Clear();
    const float due = ads->NextShowBird();
    while (Now() < due - 1) Frame(0.25);
    // Within the boss countdown: a failed boss would pause the ads.
    screen->isBoss = true;
    while (Now() < due + 5) Frame(0.25);
    EXPECT_EQ(ads->BirdsShown(), 0) << "no bird on a boss stage";
    EXPECT_EQ(ads->NextShowBird(), due) << "a refusal does not move the bird";
    EXPECT_EQ(waits(), 1);
    screen->isBoss = false;
    Frame(0.25);
    EXPECT_EQ(ads->BirdsShown(), 1) << "the bird comes in the first frame after the boss";
    EXPECT_TRUE(DebugGUI::Inst().Contains("showbird"));
    EXPECT_EQ(waits(), 1);
}

}  // namespace brindlex::test
