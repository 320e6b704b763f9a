// An offer from the bird to its end on the real main screen, ad dialog and
// rewarded-video flow, for every way it can end: each must leave play
// running (skills, boss countdown, ad timers) and grant only a watched video.

#include "AdsWorld.h"
#include "engine/Time.h"

namespace brindlex::test {

namespace {
enum class Outcome { Reward, EarlyClose, LoadFails, LoadTimesOut };
const char* Name(Outcome o) {
    // LoadTimesOut takes the default branch, so every path returns a name.
    switch (o) {
        case Outcome::Reward: return "reward";
        case Outcome::EarlyClose: return "early close";
        case Outcome::LoadFails: return "load fails";
        default: return "load times out";
    }
}
}  // namespace

// Ends each offer with the same check, ExpectPlayRuns, so that a pause or popup left behind by any
// path is caught in one place.
class VideoFlow : public AdsWorld {
protected:
    // Nothing stands still any more and no popup is left up.
    void ExpectPlayRuns(UI001_Main* screen, const char* what) {
        Frame();
        EXPECT_FALSE(DialogUp()) << what;
        EXPECT_FALSE(MsgUp()) << what;
        EXPECT_FALSE(ads->IsPaused()) << what;
        EXPECT_FALSE(GFunction::IsADPause()) << what;
        EXPECT_EQ(screen->mTime_Pause, 0.0f) << what << ": the skills are still paused";
        EXPECT_FALSE(screen->IsUIPause()) << what;
        // A pause pushes the bird's due time back by its own length, so a due time that stays
        // equal over two seconds shows that no pause is running. The bird must not fall due within
        // those two seconds, since showing it would move the time too.
        const float due = ads->NextShowBird();
        Run(2);
        EXPECT_EQ(ads->NextShowBird(), due) << what << ": the bird timer is still held";
    }
    // Waits for the unavailable message, which a failed load and a timed-out load share, checks
    // its title and confirms it. The box must have loaded before it is clicked.
    void CloseMessage() {
        ASSERT_TRUE(RunUntil([this] { return MsgUp() && UI008_Msg::Inst()->IsLoaded(); }));
        EXPECT_EQ(UI008_Msg::Inst()->Queue().front().mTitle_Text, GFunction::GetCommStr(30108));
        UI008_Msg::Inst()->ClickOK(nullptr);
        Frame();
    }
};

TEST_F(VideoFlow, EveryOutcomeOfABirdOfferLeavesPlayRunningAndPaysOnlyAWatchedVideo) {
    for (Outcome outcome : {Outcome::Reward, Outcome::EarlyClose, Outcome::LoadFails, Outcome::LoadTimesOut}) {
        SCOPED_TRACE(Name(outcome));
        // Only the first pass starts the world. Later passes go on with the same screen, so
        // anything one outcome leaves stuck also disturbs the next, and the coin and pause
        // baselines are taken afresh each time.
        UI001_Main* screen = UI001_Main::IsExist() ? UI001_Main::Inst() : StartWithAds();
        ASSERT_NE(screen, nullptr);
        // The table holds this one row, so the draw is certain; its Para1 of 200 gives the payout
        // worked out below.
        OnlyReward(Row(104, GConst::IDX_ADREWARD_KIND_TIME, GConst::IDX_ADREWARD_MONEY, 100, 200));
        const double coinsBefore = GData::PlayerData.Money;
        const float pauseBefore = GData::GameTotalPauseTime;
        ASSERT_TRUE(screen->ShowBird());
        screen->ClickBird(nullptr);
        SettleDialog();
        ASSERT_TRUE(DialogUp());
        EXPECT_EQ(UI004_AD::Inst()->UIKind(), UI004_AD::UI_KIND_ASK);
        UI004_AD::Inst()->ClickShowAD(nullptr);
        // No video is loaded at this point in any pass, so accepting the offer starts a load and
        // the skills are held while it is pending.
        EXPECT_EQ(screen->mTime_Pause > 0, true) << "the loading overlay holds the skills";
        switch (outcome) {
            case Outcome::Reward:
            case Outcome::EarlyClose: {
                // The loaded event leads straight to the show, within this call, so the video is
                // up without a frame in between.
                video->AnswerLoad(true);
                EXPECT_TRUE(video->IsShowing());
                // The video never ends by itself. These three seconds give the pause total
                // something to grow by before the test closes it.
                Run(3, 1.0 / 60);
                // For a watched video the rewarded event is raised before the closed event; an
                // early close raises only the closed one.
                video->Close(outcome == Outcome::Reward);
                Frame();
                Frame();
                if (outcome == Outcome::Reward) {
                    SettleDialog();
                    ASSERT_TRUE(DialogUp());
                    EXPECT_EQ(UI004_AD::Inst()->UIKind(), UI004_AD::UI_KIND_RESULT);
                    // Closing the result panel accepts the reward, but for a bird offer the coins
                    // are not paid yet.
                    UI004_AD::Inst()->ClickClose(nullptr);
                    // The bag falls; its landing pays.
                    Run(3, 1.0 / 60);
                    const double coins = GFunction::GetValueAfterProportionCalculate(GFunction::GetMoneyOfStage(), 200);
                    EXPECT_DOUBLE_EQ(GData::PlayerData.Money - coinsBefore, coins);
                } else {
                    EXPECT_FALSE(DialogUp());
                    EXPECT_EQ(GData::PlayerData.Money, coinsBefore);
                }
                EXPECT_GT(GData::GameTotalPauseTime, pauseBefore) << "video time counts as pause time";
                break;
            }
            case Outcome::LoadFails:
                video->AnswerLoad(false);
                CloseMessage();
                EXPECT_EQ(GData::PlayerData.Money, coinsBefore);
                break;
            case Outcome::LoadTimesOut:
                // The load is left unanswered for about 165 frames, 5.5 s at 30 a second, so the
                // wait runs out and the message comes.
                Run(5.5, 1.0 / 30);
                CloseMessage();
                EXPECT_EQ(GData::PlayerData.Money, coinsBefore);
                // A late answer after the time-out shows nothing.
                video->AnswerLoad(true);
                Frame();
                EXPECT_FALSE(video->IsShowing());
                // The late answer left the fake's video loaded; clearing it makes the next offer
                // start with a load again.
                video->isLoaded = false;
                break;
        }
        ExpectPlayRuns(screen, Name(outcome));
        // An empty row means the reward was dropped, so a later offer cannot pay it by mistake.
        EXPECT_EQ(ads->ADReward(), TADRewardData{}) << "nothing stays held after the offer";
    }
}

TEST_F(VideoFlow, WithIsShowADOffAnAcceptedOfferGoesStraightToTheResult) {
    UI001_Main* screen = StartWithAds();
    ads->SetIsShowAD(false);
    OnlyReward(Row(205, GConst::IDX_ADREWARD_KIND_MANUAL, GConst::IDX_ADREWARD_DIAMOND, 100, 15));
    // A video is ready to play, so the zero shows checked below come from the switch and not from
    // a missing video.
    video->isLoaded = true;
    const double diamonds = GData::PlayerData.Diamond;
    ads->ReadyToShowAD(EADKind::ManualCall);
    SettleDialog();
    UI004_AD::Inst()->ClickShowAD(nullptr);
    SettleDialog();
    ASSERT_TRUE(DialogUp());
    EXPECT_EQ(UI004_AD::Inst()->UIKind(), UI004_AD::UI_KIND_RESULT);
    EXPECT_EQ(video->shows, 0);
    UI004_AD::Inst()->ClickClose(nullptr);
    // The 15 is the row's Para1. It is paid within the click, with no falling bag to wait for as
    // in a bird offer.
    EXPECT_DOUBLE_EQ(GData::PlayerData.Diamond - diamonds, 15);
    ExpectPlayRuns(screen, "IsShowAD off");
}

TEST_F(VideoFlow, DecliningTheBonusDiamondOfferClearsTheHeldBonus) {
    StartWithAds();
    OnlyReward(Row(301, GConst::IDX_ADREWARD_KIND_BOSSBONUS, GConst::IDX_ADREWARD_DIAMOND, 100, 10));
    ads->ReadyToShowAD(EADKind::BossClearByCheck);
    SettleDialog();
    ASSERT_TRUE(DialogUp());
    // Shows that the bonus was really held before the decline; without this the empty reward
    // checked afterwards would prove nothing.
    EXPECT_EQ(ads->ADReward().Para1, 10);
    UI004_AD::Inst()->ClickCancelAD(nullptr);
    EXPECT_EQ(ads->ADReward(), TADRewardData{});
    EXPECT_FALSE(DialogUp());
}

// The back key goes to the dialog: asking, it declines; after the video, it takes the reward.
TEST_F(VideoFlow, BackKeyDeclinesTheAskAndTakesTheResult) {
    UI001_Main* screen = StartWithAds();
    OnlyReward(Row(204, GConst::IDX_ADREWARD_KIND_MANUAL, GConst::IDX_ADREWARD_MONEY, 100, 100));
    ads->ReadyToShowAD(EADKind::ManualCall);
    SettleDialog();
    Key(engine::InputKind::BackKey);
    EXPECT_FALSE(DialogUp());
    EXPECT_EQ(ads->ADReward(), TADRewardData{});
    EXPECT_NEAR(ads->NextManualShowAD() - engine::Time::FrameTime(), 8, 0.1) << "a declined phone ad waits 8 s";

    // The second offer is raised directly and not by the scheduler's timer, so the 8 s wait after
    // the decline does not stand in its way.
    ads->ReadyToShowAD(EADKind::ManualCall);
    SettleDialog();
    video->isLoaded = true;
    UI004_AD::Inst()->ClickShowAD(nullptr);
    // The video was already loaded, so the click above started the show at once and it can be
    // closed without waiting for a load.
    video->Close(true);
    Frame();
    Frame();
    SettleDialog();
    ASSERT_TRUE(DialogUp());
    const double before = GData::PlayerData.Money;
    Key(engine::InputKind::BackKey);
    EXPECT_FALSE(DialogUp());
    EXPECT_GT(GData::PlayerData.Money, before);
    ExpectPlayRuns(screen, "back key");
}

// A service may turn a show down though a video is loaded, and then sends no
// closed event: play must not stay paused waiting for one.
TEST_F(VideoFlow, AShowTheServiceTurnsDownEndsAsAnUnwatchedVideo) {
    UI001_Main* screen = StartWithAds();
    OnlyReward(Row(204, GConst::IDX_ADREWARD_KIND_MANUAL, GConst::IDX_ADREWARD_MONEY, 100, 100));
    screen->Btn_Click_Skill03(nullptr);  // a skill cooling down, so the skill timers pause
    Frame();
    // Taken after the skill is used, so that the final comparison covers only the refused show.
    const double coins = GData::PlayerData.Money;
    video->isLoaded = true;
    // Show now returns false before it raises any event, so the flow has only that return value to
    // tell it that the offer is over.
    video->refuseShow = true;
    ads->ReadyToShowAD(EADKind::ManualCall);
    SettleDialog();
    UI004_AD::Inst()->ClickShowAD(nullptr);
    EXPECT_EQ(video->shows, 0);
    ExpectPlayRuns(screen, "show turned down");
    EXPECT_EQ(GData::PlayerData.Money, coins);
}

}  // namespace brindlex::test
