// Boss stages: the entrance, the countdown, the clear and fail popups and
// every way out of them (bonus ad, continue by video, giving up, farming and
// the challenge), the boss diamonds and the boss's talk.

#include <cmath>
#include <cstdio>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Sprite.h"
#include "gameplay/AnimationState.h"
#include "gameplay/GADSysLink.h"
#include "gameplay/MainScreenSound.h"
#include "gameplay/UI001_Main.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex {

namespace {
float Now() { return static_cast<float>(engine::Time::FrameTime()); }

// Text ids, turned into label text through GFunction::GetCommStr when the matching popup opens.
constexpr int kTextBonusButton = 30016;
constexpr int kTextContinueButton = 30017;

// Stages whose clear popup offers no bonus ad.
bool IsEarlyBoss(int stage) { return stage == 10 || stage == 20; }

// A missing popup, a missing animator and a disabled one all count as finished, so the close
// handlers that wait on this are not held up by an animation that cannot run.
bool AnimatorStillPlaying(const engine::SceneObject* popup) {
    const engine::Animator* anim = popup ? popup->GetComponent<engine::Animator>() : nullptr;
    return anim && anim->IsActiveAndEnabled() && !AnimationOver(*anim);
}

// Whole seconds, at least two digits, halves away from zero.
std::string TwoDigitSeconds(float seconds) {
    // 9.5 becomes "10" and 4.2 becomes "04". Two digits are a minimum width, so 120 keeps all
    // three.
    const double whole = std::round(static_cast<double>(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02.0f", whole < 0 ? 0.0 : whole);
    return buf;
}
}  // namespace

// ---- the entrance ----

void UI001_Main::ShowBossEffect() {
    // The normal figure is rebound while it is still active and only then hidden; the boss object
    // takes over in CloseBossEffect.
    if (engine::Animator* figure = CurrentBackAnimator()) {
        figure->Rebind();
        SetActiveOf(figure, false);
    }
    main_sound::Music(main_sound::kMusicBoss);
    SetActiveOf(mAnimator_BossEffect.Get(), true);
    if (engine::ParticleEffect* coming = mParticleSystemBossComing.Get()) {
        SetActiveOf(coming, true);
        coming->Play();
    }
    main_sound::Play(main_sound::kBossComing);
    PlayCoinEff();
    SetActiveOf(mSprite_BossMask.Get(), true);
    // The second half of the entrance waits as long as the coin effect started above. The task
    // gets a handle instead of a plain pointer because the screen may be gone before the wait
    // ends.
    StartTask(CloseBossEffectTask(engine::Handle<UI001_Main>(this), CoinEffectSeconds()));
}

engine::FrameTask UI001_Main::CloseBossEffectTask(engine::Handle<UI001_Main> self, float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    // The handle is resolved after the wait, not before it; if the screen no longer exists,
    // nothing happens.
    if (UI001_Main* screen = self.Get()) screen->CloseBossEffect();
}

void UI001_Main::CloseBossEffect() {
    SetCoin();
    SetActiveOf(mAnimator_BossEffect.Get(), false);
    SetActiveOf(mParticleSystemBossEff.Get(), true);
    SceneObjectUtil::SetGobjActive(mObj_Boss.Get(), true);
    // Arms the boss's talk: ShowBossTalk shows one bubble and lowers this flag again.
    mIsShowAnimalhint = true;
    ResetPaperObjs();  // the countdown starts when the pile accepts taps
    SetHpBar();
    SetStageValue();
}

// ---- the countdown ----

void UI001_Main::UpdateBossCountdown() {
    // boss_LimitTime is a moment on the frame clock, not a number of seconds left. With a limit of
    // 130 and a frame time of 100 the label reads "30".
    const float now = Now();
    engine::Label* label = mlbl_BossTime.Get();
    // The comparison is strict: at exactly the limit the label is still written by the normal
    // path, as "00", and the fight is lost in a later frame.
    if (now > boss_LimitTime) {
        SetActiveOf(mParticleSystemBossEff.Get(), false);
        if (label) label->SetText("00");
        isWaitToResetData = true;
        BossFightFail();
        return;
    }
    if (label) label->SetText(TwoDigitSeconds(boss_LimitTime - now));
}

// ---- boss cleared ----

void UI001_Main::ShowBossKOEffect() {
    main_sound::StopMusic();
    main_sound::Play(main_sound::kBossCleared);
    // Stays in force while the popup is open. CloseBossClearEffect and the bonus button both
    // contain the matching PauseSkills(false).
    PauseSkills(true);
    ShowBossClearPopup(true);
    if (engine::Label* bonus = mLabel_BossClearGetBonusDiamond.Get()) bonus->SetText(GFunction::GetCommStr(kTextBonusButton));
    SceneObjectUtil::SetGobjActive(mObj_BossClearGetBonusDiamond.Get(),
                                   !IsEarlyBoss(GData::PlayerData.CurrentStageId));
    if (engine::Label* count = mLabel_CountOfDiamond_WhenClear.Get())
        count->SetText("+ " + std::to_string(GConst::STAGE_BOSS_DIAMOND));
}

void UI001_Main::ClickToCloseBossClearEffect(engine::SceneObject*) {
    // Taps are ignored until the popup's animation has ended. A second tap after closing is
    // dropped too, because ShowBossClearPopup(false) has lowered the flag.
    if (!mBossClearShown || AnimatorStillPlaying(mObj_AnimatorBossSuccess.Get())) return;
    ShowBossClearPopup(false);
    // Early bosses settle at once. The others request an ad with the skills still paused, unlike
    // the bonus button, which resumes them before its request.
    if (IsEarlyBoss(GData::PlayerData.CurrentStageId)) CloseBossClearEffect();
    else GADSysLink::Get().ReadyToShowAD(EADKind::BossClearByCheck);
}

void UI001_Main::ClickToShowBossClearDoubleDiamondAD(engine::SceneObject*) {
    if (!mBossClearShown || AnimatorStillPlaying(mObj_AnimatorBossSuccess.Get())) return;
    main_sound::Play(main_sound::kButton);
    ShowBossClearPopup(false);
    PauseSkills(false);
    ResetAndShowBackAnimal();
    GADSysLink::Get().ReadyToShowAD(EADKind::BossClear);
}

void UI001_Main::CloseBossClearEffect() {
    // Replaces whatever reward an earlier ad left before CheckCG goes on, since
    // ClearBossToAddDiamond adds a bonus whenever the stored reward matches.
    GADSysLink::Get().SetADReward(TADRewardData{});
    PauseSkills(false);
    ResetAndShowBackAnimal();
    CheckCG();
}

// Keeps the stored reward, unlike CloseBossClearEffect, so that the bonus in it can still be
// counted.
void UI001_Main::ClearBossToGetBonusReward() { CheckCG(); }

void UI001_Main::ClearBossToAddDiamond() {
    // Pays nothing unless the stage counts as a boss stage at the moment of the call.
    if (!GFunction::IsBossStage()) return;
    double diamonds = GConst::STAGE_BOSS_DIAMOND;
    const TADRewardData reward = GADSysLink::Get().ADReward();
    // Both the kind and the index must match before the bonus is added, and its fraction is
    // dropped: with a base of 5 and a Para1 of 5.9 the player gets 10. The hint below shows that
    // total.
    if (reward.Kind == GConst::IDX_ADREWARD_KIND_BOSSBONUS && reward.RewardIdx == GConst::IDX_ADREWARD_DIAMOND)
        diamonds += std::trunc(reward.Para1);
    GFunction::GetDiamond(diamonds);
    ShowHint(GFunction::ShowDoubleInShortString(diamonds), 3, false);
}

// ---- boss lost ----

void UI001_Main::BossFightFail() {
    if (engine::Label* label = mLabel_BossFailedContinue.Get()) label->SetText(GFunction::GetCommStr(kTextContinueButton));
    SetActiveOf(mParticleSystemBossEff.Get(), false);
    SetActiveOf(mSprite_BossMask.Get(), false);
    // Raised before either way out is chosen; ContinueBossStage lowers it when the fight goes on.
    isWaitToResetData = true;
    ShowBossTime(false);
    if (GFunction::IsBossStage()) ShowBossFailEffect();
    else DoGoToLastStage();
}

void UI001_Main::ShowBossFailEffect() {
    main_sound::StopMusic();
    main_sound::Play(main_sound::kBossLost);
    ShowBossFailPopup(true);
    // Released by CloseBossFailEffect when the player gives up, or by ClickToShowADByContinue when
    // the video is chosen.
    PauseSkills(true);
}

void UI001_Main::ClickToCloseBossFailEffect(engine::SceneObject*) {
    if (!mBossFailShown || AnimatorStillPlaying(mObj_AnimatorBossFail.Get())) return;
    ShowBossFailPopup(false);
    // Skills are still paused and the boss is still in place here; CloseBossFailEffect undoes
    // both.
    GADSysLink::Get().ReadyToShowAD(EADKind::ContinueStageByCheck);
}

void UI001_Main::ClickToShowADByContinue(engine::SceneObject*) {
    if (!mBossFailShown || AnimatorStillPlaying(mObj_AnimatorBossFail.Get())) return;
    main_sound::Play(main_sound::kButton);
    ShowBossFailPopup(false);
    // Also moves boss_LimitTime by the length of the pause. The resume inside ContinueBossStage
    // then finds no pause and does nothing.
    PauseSkills(false);
    SceneObjectUtil::SetGobjActive(mObj_Boss.Get(), false);
    ResetAndShowBackAnimal();
    GADSysLink::Get().ReadyToShowAD(EADKind::ContinueStage);
}

// ---- giving up ----

void UI001_Main::CloseBossFailEffect() {
    PauseSkills(false);
    SceneObjectUtil::SetGobjActive(mObj_Boss.Get(), false);
    CancelContinueBossStage();
}

void UI001_Main::CancelContinueBossStage() {
    ShowChallengeButton(true);
    // Remains set while the player farms the stage before the boss; the challenge button and
    // ContinueBossStage clear it.
    isBossFailed = true;
    DoGoToLastStage();
    ResetAndShowBackAnimal();
    GFunction::CheckTeaching(4);
}

void UI001_Main::DoGoToLastStage() {
    // Asked before DeductPlayerStage, while the stage being left is still the current one.
    if (GFunction::IsBossStage()) main_sound::Music(main_sound::kMusicNormal);
    // The stage number changes first, since the data, the pile, the HP bar and the stage value set
    // up below belong to the new stage.
    GFunction::DeductPlayerStage();
    SetStageData();
    ResetPaperObjs();
    SetHpBar();
    SetStageValue();
}

// ---- continuing the fight ----

void UI001_Main::ContinueBossStage() {
    isWaitToResetData = false;
    isBoss = false;
    // Both values must be copied before nowHp is zeroed below. For a boss on stage 30 with 400 of
    // 1000 HP left, 1000 and 400 are kept, the stage becomes 29 and the HP 0.
    continueBossFullHp = fullHp;
    continueBossNowHp = nowHp;
    // Ends running boosts and cool-downs, so the continued fight starts with the skills reset.
    ClearSkillsCoolDown();
    GFunction::SetPlayerStage(GData::PlayerData.CurrentStageId - 1);
    isBossFailed = false;
    nowHp = 0;
}

// ---- farming and the challenge ----

void UI001_Main::Btn_Click_ChallengeBoss(engine::SceneObject*) {
    // Lowered before StageKO, so the farming state is already over when the stage is ended.
    isBossFailed = false;
    StageKO();
    ShowChallengeButton(false);
}

// ---- the boss's talk ----

void UI001_Main::ShowBossTalk(engine::SceneObject* go) {
    // The tap first counts as an ordinary click; the bubble is an extra that appears only while
    // the flag is armed.
    ClickScreen(go);
    if (!mIsShowAnimalhint) return;
    mIsShowAnimalhint = false;
    const int stage = GData::PlayerData.CurrentStageId;
    // Three overlapping id ranges by progress: stage 300 still draws from the first, 301 from the
    // second and 701 from the third.
    const int id = stage <= 300   ? engine::Random::Range(34081, 34087)
                   : stage <= 700 ? engine::Random::Range(34082, 34088)
                                  : engine::Random::Range(34083, 34091);
    engine::SceneObject* boss = mObj_Boss.Get();
    engine::SceneObject* tmpl = mObj_Boss_Text.Get();
    engine::SceneObject* bubble = CopyUnder(tmpl, boss, 3.5f);
    if (!bubble) return;
    bubble->SetPosition(engine::Vec3::Zero());
    bubble->SetLocalScale(engine::Vec3::One());
    if (engine::Label* label = bubble->GetComponentInChildren<engine::Label>(true))
        label->SetText(GFunction::GetCommStr(id));
}

// ---- popups and the challenge button, remembered for a layout reload ----

void UI001_Main::ShowChallengeButton(bool show) {
    // The flag is stored even if the button object is missing, so the wanted state does not depend
    // on the widget.
    mChallengeShown = show;
    SceneObjectUtil::SetGobjActive(mBtn_ChallengeBoss.Get(), show);
}

void UI001_Main::ShowBossClearPopup(bool show) {
    // The click handlers test this flag and not the object, so the popup should be shown and
    // hidden only through this method.
    mBossClearShown = show;
    SceneObjectUtil::SetGobjActive(mObj_AnimatorBossSuccess.Get(), show);
}

void UI001_Main::ShowBossFailPopup(bool show) {
    // Same rule as for the clear popup: flag and object change together, and the fail handlers
    // rely on the flag.
    mBossFailShown = show;
    SceneObjectUtil::SetGobjActive(mObj_AnimatorBossFail.Get(), show);
}

}  // namespace brindlex
