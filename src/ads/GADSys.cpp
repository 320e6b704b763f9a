/*
 * Runs two ad offers on timers, the bird and the phone, and carries an offer from question to
 * reward. Update watches the timers; ReadyToShowAD picks the reward and either opens the ask
 * dialog or calls RequestToLoadAD at once, as CheckToShowAD does once the player accepts. A loaded
 * video goes to ShowAD, its end comes back through CallBackFromADClose or CallBackFromADCancel,
 * and GetADReward pays. These steps share mADKind and mADReward, so there is one offer at a time
 * and its reward must be set before the load is requested.
 */
#include "ads/GADSys.h"

#include <algorithm>
#include <string>

#include "ads/UI004_AD.h"
#include "app/Main.h"
#include "app/PlayPause.h"
#include "app/ScreenDirectory.h"
#include "debug/DebugGUI.h"
#include "debug/GoldenFinger.h"
#include "engine/Time.h"
#include "gameplay/TutorialSkillScreen.h"
#include "gameplay/UI001_Main.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/UI008_Msg.h"

namespace brindlex {

namespace {
constexpr int kTextUnavailableTitle = 30108;
constexpr int kTextUnavailableBody = 30109;
constexpr int kBirdTutorial = GConst::ID_COUNT_TEACHING_ADBIRD - 1;
constexpr int kHintCoins = 2;
constexpr int kHintDiamonds = 3;

// The main screen when it is up; every call into it needs that.
UI001_Main* VisibleMain() { return UI001_Main::ExistAndVisible() ? UI001_Main::Inst() : nullptr; }
}  // namespace

GADSys* GADSys::mInst() { return sInst.Get(); }

float GADSys::Now() { return static_cast<float>(engine::Time::FrameTime()); }

void GADSys::Start() {
    sInst = this;
    mTime_Pause_ByUIAD = 0;
    mTime_LastShowBird = 0;
    mTime_LastManualShowAD = 0;
    mTime_NextManualShowAD = 0;
    mTime_NextLoadAD = 0;
    mCount_ShowBirdIntervalTimePerDay = 0;
    mTime_StartTime = Now();
    mIsShowAD = true;
    mReadyToGetReward = false;
    mADKind = EADKind::Time;
    GADSysLink::Install(this);
    // The callbacks hold a handle instead of a bare pointer, so one called after the scheduler is
    // gone finds null and does nothing, or reports ads as on.
    engine::Handle<GADSys> self(this);
    PlayPause::AdScheduler() = [self](bool isPause) {
        if (GADSys* ads = self.Get()) ads->PauseAD(isPause);
    };
    GoldenFinger::Ads() = {
        [self] {
            if (GADSys* ads = self.Get()) ads->CallADBird();
        },
        [self] { return self.Get() ? self.Get()->IsShowAD() : true; },
        [self](bool show) {
            if (GADSys* ads = self.Get()) ads->SetIsShowAD(show);
        },
    };
    SetBirdTime();
}

void GADSys::OnDestroy() {
    // An instance that is no longer the current one must leave the hooks alone, or it would cut
    // off its successor.
    if (sInst.Get() != this) return;
    GADSysLink::Install(nullptr);
    PlayPause::AdScheduler() = nullptr;
    GoldenFinger::Ads() = {};
    sInst = engine::Handle<GADSys>();
}

// ---- pause ----

void GADSys::MarkPaused() {
    // Update calls this on each paused frame; only the first call stores a time, so Resume can
    // measure the whole pause.
    if (mTime_Pause_ByUIAD == 0) mTime_Pause_ByUIAD = std::max(Now(), 1e-6f);
}

void GADSys::Resume() {
    if (mTime_Pause_ByUIAD <= 0) return;
    // Moves the bird by the length of the pause: due at 160 and paused from 120 to 150, it becomes
    // due at 190. The phone and load times are not moved and run on through a pause.
    mTime_NextShowBird += Now() - mTime_Pause_ByUIAD;
    mTime_Pause_ByUIAD = 0;
}

void GADSys::PauseAD(bool isPause) {
    if (isPause) MarkPaused();
    else Resume();
}

// The pause check comes first, so nothing is offered while a covering screen is up. Resume runs on
// each unpaused frame, so a pause set through PauseAD lasts only until the next Update that finds
// IsADPause false.
void GADSys::Update() {
    if (GFunction::IsADPause()) {
        MarkPaused();
        return;
    }
    Resume();
    if (!GData::PlayerData.IsTeachList[kBirdTutorial]) return;
    const float now = Now();
    if (now >= mTime_NextShowBird) CheckToShowBird();
    if (now >= mTime_NextManualShowAD) {
        // A phone request before mTime_NextLoadAD would be refused, so the phone waits for it.
        // Once due, its time stays put and the main screen is told again on each frame until an
        // offer or a delay moves it.
        if (now < mTime_NextLoadAD) mTime_NextManualShowAD = mTime_NextLoadAD;
        else if (UI001_Main* main = VisibleMain()) main->OpenObjsOfManualShowAD();
    }
}

// ---- the bird ----

void GADSys::SetBirdTime() {
    // The number of birds shown picks the wait and stays on the last entry once the list runs out:
    // with the default 60, 120, 180, one bird gives 120 and five give 180. An empty list falls
    // back to ShowBirdIntervalLimitTime, which is also the shortest wait.
    const std::size_t count = ShowBirdIntervalTimePerDay.size();
    float interval = 0;
    if (count > 0) {
        const std::size_t at = std::min(static_cast<std::size_t>(std::max(mCount_ShowBirdIntervalTimePerDay, 0)),
                                        count - 1);
        interval = ShowBirdIntervalTimePerDay[at];
    }
    mTime_NextShowBird = Now() + std::max(interval, ShowBirdIntervalLimitTime);
}

// The first two checks put the bird off by setting a new due time. A hidden main screen or a
// refused ShowBird changes nothing, so the next frame tries again; count and time are stored only
// once ShowBird has succeeded.
void GADSys::CheckToShowBird() {
    const float now = Now();
    if (now < mTime_NextLoadAD) {
        mTime_NextShowBird = mTime_NextLoadAD;
        return;
    }
    // Keeps the spacing even when CallADBird has made the bird due early: last shown at 200 with
    // the default 60, a try at 230 moves it to 260. The count check lets the first bird pass, as
    // no earlier one exists.
    if (mCount_ShowBirdIntervalTimePerDay > 0 && now - mTime_LastShowBird < ShowBirdIntervalLimitTime) {
        mTime_NextShowBird = mTime_LastShowBird + ShowBirdIntervalLimitTime;
        return;
    }
    UI001_Main* main = VisibleMain();
    if (!main || !main->ShowBird()) return;
    ++mCount_ShowBirdIntervalTimePerDay;
    mTime_LastShowBird = now;
    SetBirdTime();
}

void GADSys::CallADBird() {
    if (GFunction::IsADPause()) return;
    mTime_NextShowBird = Now();
}

// ---- offers ----

void GADSys::ReadyToShowAD(EADKind kind) {
    mADKind = kind;
    auto ask = [this](int tableKind) {
        mReadyToGetReward = false;
        mADReward = GFunction::GetRandomADRewardData(tableKind);
        if (UI004_AD* dialog = UI004_AD::Inst()) dialog->ShowCheckUI();
    };
    TADRewardData cont;
    cont.RewardIdx = GConst::IDX_ADREWARD_CONTINUE;
    switch (kind) {
        case EADKind::Time: ask(GConst::IDX_ADREWARD_KIND_TIME); break;
        case EADKind::ManualCall: ask(GConst::IDX_ADREWARD_KIND_MANUAL); break;
        case EADKind::BossClearByCheck: ask(GConst::IDX_ADREWARD_KIND_BOSSBONUS); break;
        case EADKind::BossClear:
            // The two kinds without a question request their load here. The reward is set first,
            // because RequestToLoadAD can run straight through to the OK dialog when a video is
            // ready and mIsShowAD is off.
            mReadyToGetReward = false;
            mADReward = GFunction::GetRandomADRewardData(GConst::IDX_ADREWARD_KIND_BOSSBONUS);
            RequestToLoadAD(EADKind::BossClear, true);
            break;
        case EADKind::ContinueStageByCheck:
            mADReward = cont;
            mReadyToGetReward = false;
            if (UI004_AD* dialog = UI004_AD::Inst()) dialog->ShowCheckUI();
            break;
        case EADKind::ContinueStage:
            mADReward = cont;
            mReadyToGetReward = false;
            RequestToLoadAD(EADKind::ContinueStage, true);
            break;
        default: break;
    }
}

bool GADSys::CheckToShowManualAD() {
    if (Now() < mTime_NextManualShowAD) return false;
    ReadyToShowAD(EADKind::ManualCall);
    return true;
}

void GADSys::CheckToShowAD() {
    switch (mADKind) {
        case EADKind::Time:
        case EADKind::ContinueStageByCheck:
        case EADKind::ManualCall:
        case EADKind::BossClearByCheck: RequestToLoadAD(mADKind, true); break;
        default: DebugGUI::Inst().Log("CheckToShowAD error"); break;
    }
}

// Only the bird and the phone are held to mTime_NextLoadAD; boss and continue offers may request
// again while a load is awaited.
bool GADSys::IsNeedToLimitLoadAD(EADKind kind) { return kind == EADKind::Time || kind == EADKind::ManualCall; }

bool GADSys::CheckIsAdLoadedOk() const {
    Main* main = Main::mInst();
    return main && main->IsRewardedVideoLoaded();
}

void GADSys::ShowUnavailable() {
    if (UI008_Msg* msg = UI008_Msg::Inst())
        msg->ShowOKBtnMsg(GFunction::GetCommStr(kTextUnavailableTitle), GFunction::GetCommStr(kTextUnavailableBody),
                          EMsgKind::None, nullptr, std::vector<int>{});
}

// While a load is awaited, mTime_NextLoadAD lies ahead: asked at 100 with the default 30, bird and
// phone requests are refused until 130 unless LoadAdCallBack comes earlier. EnterBoss only
// prepares a video: it shows neither one already loaded nor the one that arrives.
void GADSys::RequestToLoadAD(EADKind kind, bool isShowLoading) {
    const float now = Now();
    if (now < mTime_NextLoadAD && IsNeedToLimitLoadAD(kind)) {
        // The offer ends here: the bird goes and the phone waits its short time.
        mADKind = kind;
        CleanUpAfterFailedLoad();
        ShowUnavailable();
        return;
    }
    mADKind = kind;
    if (kind == EADKind::EnterBoss) DelayAD();
    if (!CheckIsAdLoadedOk()) {
        mTime_NextLoadAD = now + WaitingToLoadADCallBackTime;
        if (Main* main = Main::mInst()) main->RequestRewardedVideo();
        if (isShowLoading) {
            if (UI001_Main* screen = VisibleMain()) screen->ShowLoading(true, false);
        }
        mIsShowADLoading = true;
        return;
    }
    if (kind != EADKind::EnterBoss) ShowAD();
}

// Acts on mADKind as it is now, not as it was when the load began, so a video first requested by
// EnterBoss is shown if a later offer has taken over the wait.
void GADSys::LoadAdCallBack(bool isLoaded) {
    if (!mIsShowADLoading) return;
    // The awaited load has answered; a later answer is not ours to act on.
    mIsShowADLoading = false;
    mTime_NextLoadAD = Now();
    if (UI001_Main* main = VisibleMain()) main->ShowLoading(false, false);
    if (mADKind == EADKind::EnterBoss) return;
    if (isLoaded) {
        ShowAD();
        return;
    }
    CleanUpAfterFailedLoad();
    ShowUnavailable();
}

void GADSys::CleanUpAfterFailedLoad() {
    UI001_Main* main = VisibleMain();
    switch (mADKind) {
        case EADKind::Time:
            if (main) main->CloseBird();
            // A phone that is already due is put off by the short cancel time; one set further
            // ahead keeps its time.
            if (Now() >= mTime_NextManualShowAD) {
                mTime_NextManualShowAD = Now() + ManualShowADIntervalLimitTime_Cancel;
                if (main) main->ManualShowAD();
            }
            break;
        case EADKind::ContinueStage:
        case EADKind::ContinueStageByCheck:
            if (main) main->CloseBossFailEffect();
            break;
        case EADKind::ManualCall: DelayAD(); break;
        case EADKind::BossClear:
        case EADKind::BossClearByCheck:
            if (main) main->CloseBossClearEffect();
            break;
        default: break;
    }
    // Nothing was watched: no reward stays held.
    if (mADKind != EADKind::EnterBoss) mADReward = TADRewardData{};
}

// Clearing the flag makes LoadAdCallBack ignore an answer that comes after this. mTime_NextLoadAD
// is left alone, so bird and phone still sit out the rest of the wait.
void GADSys::LoadADTimeOut() {
    mIsShowADLoading = false;
    CleanUpAfterFailedLoad();
    ShowUnavailable();
}

void GADSys::ShowAD() {
    if (!CheckIsAdLoadedOk()) {
        CleanUpAfterFailedLoad();
        ShowUnavailable();
        return;
    }
    const float now = Now();
    if (mADKind == EADKind::ManualCall) {
        if (UI001_Main* main = VisibleMain()) main->ManualShowAD();
        mTime_LastManualShowAD = now;
        // Set before CallBackFromADClose can run, since its DelayAD would replace a due time with
        // the short cancel wait.
        mTime_NextManualShowAD = now + ManualShowADIntervalLimitTime;
        // Keeps the bird away from a phone video: at 100 with the default 60, a bird due at 130
        // moves to 160, one due at 170 stays.
        if (mTime_NextShowBird - now < ShowBirdIntervalLimitTime) mTime_NextShowBird = now + ShowBirdIntervalLimitTime;
    }
    if (mADKind == EADKind::Time || mADKind == EADKind::ManualCall)
        GFunction::ChangeCountOfAchievement(EAchievementKind::ShowBirdTimes, -1);
    else
        ++GData::PlayerData.ShowADTimesByStage;
    // With ads switched off the offer counts as watched: the OK dialog opens without a video.
    if (!mIsShowAD) {
        CallBackFromADClose();
        return;
    }
    if (Main* main = Main::mInst()) main->ShowRewardedVideo();
}

void GADSys::CancelAD() {
    UI001_Main* main = VisibleMain();
    switch (mADKind) {
        case EADKind::Time:
        case EADKind::ContinueStage:
        case EADKind::BossClear: break;
        case EADKind::ContinueStageByCheck:
            if (main) main->CloseBossFailEffect();
            break;
        case EADKind::ManualCall:
            mTime_NextManualShowAD = Now() + ManualShowADIntervalLimitTime_Cancel;
            if (main) main->ManualShowAD();
            break;
        case EADKind::BossClearByCheck:
            if (main) main->CloseBossClearEffect();
            break;
        default: return;
    }
    mADReward = TADRewardData{};
}

void GADSys::DelayAD() {
    UI001_Main* main = VisibleMain();
    if (main && mADKind != EADKind::Time) main->CloseBird();
    if (Now() >= mTime_NextManualShowAD) {
        mTime_NextManualShowAD = Now() + ManualShowADIntervalLimitTime_Cancel;
        if (main) main->ManualShowAD();
    }
}

void GADSys::CallBackFromADClose() {
    DelayAD();
    if (UI004_AD* dialog = UI004_AD::Inst()) dialog->ShowOKUI();
}

void GADSys::CallBackFromADCancel() {
    UI001_Main* main = VisibleMain();
    if (main) main->CloseBird();
    switch (mADReward.RewardIdx) {
        case 1:
        case 2:
        case 4:
        case GConst::IDX_ADREWARD_MONEY: break;
        case GConst::IDX_ADREWARD_CONTINUE:
            if (main) main->CancelContinueBossStage();
            break;
        case GConst::IDX_ADREWARD_DIAMOND:
            if (mADReward.Kind == GConst::IDX_ADREWARD_KIND_BOSSBONUS) {
                // Cleared before the call, so ADReward() is already empty during it; GetADReward
                // makes the same call with the reward still held.
                mADReward = TADRewardData{};
                if (main) main->ClearBossToGetBonusReward();
            }
            break;
        default: DebugGUI::Inst().Log("GetADReward Error from ad cancel!"); break;
    }
    // An early close earns nothing: no reward is left for a later grant.
    mADReward = TADRewardData{};
}

void GADSys::GetADReward() {
    UI001_Main* main = VisibleMain();
    // A copy, because the main screen can change mADReward through SetADReward during the calls
    // below. Coins and ordinary diamonds are credited even with the main screen hidden; the other
    // rewards are carried out by it and need it visible.
    const TADRewardData reward = mADReward;
    switch (reward.RewardIdx) {
        case 1:
            if (main) main->DoAutoClickByAD();
            break;
        case 2:
            if (main) main->DoIncreaseDamageByAD();
            break;
        case 4:
            if (main) main->DoIncreaseMoneyByAD();
            break;
        case GConst::IDX_ADREWARD_CONTINUE:
            if (main) main->ContinueBossStage();
            break;
        case GConst::IDX_ADREWARD_MONEY: {
            const double coins =
                GFunction::GetValueAfterProportionCalculate(GFunction::GetMoneyOfStage(), reward.Para1);
            GFunction::AddPlayerMoney(coins);
            if (main) {
                main->ShowHint(GFunction::ShowDoubleInShortString(coins), kHintCoins, false);
                main->SetCoin();
            }
            break;
        }
        case GConst::IDX_ADREWARD_DIAMOND:
            if (reward.Kind == GConst::IDX_ADREWARD_KIND_BOSSBONUS) {
                if (main) main->ClearBossToGetBonusReward();
                break;
            }
            GFunction::GetDiamond(reward.Para1);
            if (main) main->ShowHint(std::to_string(static_cast<long long>(reward.Para1)), kHintDiamonds, false);
            TutorialSkillScreen::RefreshPageLabel();
            break;
        default: DebugGUI::Inst().Log("GetADReward Error!"); break;
    }
    mADReward = TADRewardData{};
}

}  // namespace brindlex
