// Taps and their damage, the reaction to a hit, floating texts, sparks, the
// end of a stage and the way to the next one, the figures in the background
// with their talk bubbles, the waiting indicator and the menu buttons.

#include <algorithm>

#include "app/ScreenDirectory.h"
#include "debug/DebugGUI.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"
#include "gameplay/AnimationState.h"
#include "gameplay/GADSysLink.h"
#include "gameplay/MainScreenSound.h"
#include "gameplay/UI001_Main.h"
#include "persist/GSaveDataManager.h"
#include "present/SceneObjectUtil.h"
#include "resources/GChangeBGSys.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "services/EventAnalysis.h"
#include "services/PlayUtil.h"

namespace brindlex {

namespace {
// Narrowed to float to match the float time fields it is compared with, such as
// time_Manual_lastClick.
float Now() { return static_cast<float>(engine::Time::FrameTime()); }

// How long a talk bubble stays.
constexpr float kTalkSeconds = 3.5f;
// Lifetime of the character's attack effect copy.
constexpr float kAttackParticleSeconds = 4.0f;

// Gives null both when no child has that name and when the child carries no label, so callers test
// the result before using it.
engine::Label* LabelIn(engine::SceneObject* copy, const char* name) {
    engine::SceneObject* obj = SceneObjectUtil::FindChildSceneObjectByName(copy, name);
    return obj ? obj->GetComponent<engine::Label>() : nullptr;
}

// Accepts null, so the result of a component lookup can be passed straight in. The reset comes
// first, so a tween stopped halfway starts again from its beginning.
void Restart(engine::Tweener* tween) {
    if (!tween) return;
    tween->ResetToBeginning();
    tween->PlayForward();
}

// Text id of a figure's talk: [lower, upper) per stage band.
struct TalkRange {
    int lo, hi;
};
struct TalkRow {
    TalkRange upTo300, upTo700, above;
};
// Rows are indexed by mIdx_Back_animal - 1, so their order must follow the numbers of the NPC
// sprites. The peeking figure uses row 0 whatever that index is.
constexpr TalkRow kFigureTalk[4] = {
    {{34001, 34009}, {34003, 34010}, {34004, 34012}},
    {{34061, 34067}, {34062, 34068}, {34062, 34070}},
    {{34021, 34028}, {34023, 34028}, {34024, 34030}},
    {{34041, 34048}, {34042, 34049}, {34043, 34051}},
};

int TalkId(const TalkRow& row) {
    const int stage = GData::PlayerData.CurrentStageId;
    // Both limits belong to the lower band: stage 300 still uses upTo300, 301 to 700 use upTo700.
    // Row 0 at stage 300 therefore draws an id from 34001 to 34008.
    const TalkRange& r = stage <= 300 ? row.upTo300 : (stage <= 700 ? row.upTo700 : row.above);
    return engine::Random::Range(r.lo, r.hi);
}
}  // namespace

// ---- taps ----

void UI001_Main::ClickScreen(engine::SceneObject* go) {
    (void)go;
    const float now = Now();
    // Taps less than 0.9 * 0.05 = 0.045 s after the last accepted one are dropped. A dropped tap
    // leaves the time alone, so very fast tapping still lands a hit about every 45 ms. The
    // two-argument overload has no such limit.
    if (now - time_Manual_lastClick < 0.9f * TIME_ACTION_INTERVAL_MANUAL) return;
    time_Manual_lastClick = now;
    ClickScreen(nullptr, false);
}

void UI001_Main::ClickScreen(engine::SceneObject* go, bool isAuto) {
    (void)go;
    // No hit counts between the end of a stage and the point where taps are accepted again, nor
    // before the screen's data is ready. This keeps a finished stage from being attacked a second
    // time.
    if (isWaitToResetData || !isInitDataOK) return;
    // Only the player's own taps count towards the achievement, not automatic ones.
    if (!isAuto) GFunction::ChangeCountOfAchievement(EAchievementKind::ClickTimes, -1);
    DoAttack(isAuto);
    SetPaper();
}

void UI001_Main::ClickWall(engine::SceneObject* go) { ClickScreen(go); }

// ---- damage ----

void UI001_Main::DoAttack(bool isAuto) {
    // The money skill pays per manual tap, on top of the coins of a stage clear, and before the
    // damage is worked out. Automatic clicks earn nothing here.
    if (!isAuto && isIncreaseMoney) {
        const double money =
            GFunction::GetValueAfterProportionCalculate(GFunction::GetBaseMoneyOfStage(), rate_IncreaseMoney);
        GFunction::AddPlayerMoney(money);
        ShowHint(GFunction::ShowDoubleInShortString(money), 2, false);
        SetCoin();
    }
    bool isCriticle = false;
    const double damage = GetAttackValue(isAuto, isCriticle, false);
    const double loss = isAuto ? damage * attackBonus_AutoClick : damage;
    // Stops at zero rather than going negative: with nowHp at 30, a loss of 50 leaves 0. An exact
    // hit also gives exactly 0.
    nowHp = loss >= nowHp ? 0.0 : nowHp - loss;
    SetHpBar();
    DoAllThingAfterDoAttack(damage, isCriticle, isAuto, false);
}

double UI001_Main::GetAttackValue(bool isAuto, bool& isCriticle, bool isHeavyAttack) {
    // The value is built in steps: the base attack, the damage skill, the proportion for the work
    // type, then the ad bonus for automatic clicks. Each step scales the result of the one before,
    // so the bonuses multiply rather than add.
    double base = 0;
    double effect = 0;
    GFunction::SetNormalAttackSkillData(base, effect);
    // The damage skill strengthens manual hits only; automatic ones keep the plain base.
    if (isIncreaseDamage && !isAuto) base = GFunction::GetValueAfterProportionCalculate(base, rate_IncreaseDamage);
    const double p = GFunction::GetProportionOfWorkType(workType, isCriticle);
    double value = GFunction::GetValueAfterProportionCalculate(base, p);
    // Must come after GetProportionOfWorkType, because the choice of sound depends on isCriticle,
    // which is passed to that call. While the damage skill runs, the strong sound plays for
    // ordinary hits too.
    main_sound::Play(isIncreaseDamage || isCriticle ? main_sound::kStrongHit : main_sound::kNormalHit);
    if (isAuto && isAutoClickByAD && !isHeavyAttack)
        value = GFunction::GetValueAfterProportionCalculate(value, proportionOfAutoClickByAD);
    return value;
}

// ---- the reaction to a hit ----

void UI001_Main::DoAllThingAfterDoAttack(double damage, bool isCriticle, bool isAuto, bool isHeavyAttack) {
    const float now = Now();
    // Automatic hits less than 0.85 * 0.075 = 0.064 s after the last shown reaction get no
    // animation or text. Their damage has already been taken by then, so only the display is
    // thinned out. Manual hits are shown every time, and they also restart this interval.
    if (isAuto && now - time_lastShowClickHint < 0.85f * TIME_ACTION_INTERVAL) return;
    time_lastShowClickHint = now;
    DoAllAction();
    ShowAttackHint(damage, isCriticle, isHeavyAttack);
}

void UI001_Main::DoAllAction() {
    ModelDoAction();
    if (isIncreaseDamage) {
        ShakeTable();
        ShowIncreaseDamageHitEffect();
    }
}

// The hands swing in turn: one forward while the other comes back. A hand
// between its two poses is left alone.
void UI001_Main::ModelDoAction() {
    engine::TweenRotation* right = mTweenRotation_RightHand.Get();
    engine::TweenRotation* left = mTweenRotation_LeftHand.Get();
    if (!right) return;
    // The right hand's factor alone decides for both hands. At 0 it goes forward and the left one
    // back, at 1 the reverse, so successive hits alternate. Without a right hand neither moves;
    // without a left one the right still swings.
    if (right->Factor() <= 0.0f) {
        right->PlayForward();
        if (left) left->PlayReverse();
    } else if (right->Factor() >= 1.0f) {
        right->PlayReverse();
        if (left) left->PlayForward();
    }
}

void UI001_Main::ShakeTable() {
    engine::TweenRotation* table = mTweenRotation_Table.Get();
    if (!table) return;
    // A shake in progress is left to finish, so rapid hits do not keep throwing the table back to
    // its start. A table resting at the far end is played back instead.
    if (table->Factor() <= 0.0f) Restart(table);
    else if (table->Factor() >= 1.0f) table->PlayReverse();
}

void UI001_Main::ShowIncreaseDamageHitEffect() {
    engine::ParticleEffect* fx = mParticleSystemBreakKeyboard.Get();
    if (!fx) return;
    engine::SceneObject* tmpl = fx->Owner();
    // The effect runs on a copy, so hits in quick succession can overlap while the layout's own
    // effect stays as the template.
    if (engine::SceneObject* copy = CopyUnder(tmpl, tmpl->Parent(), TIME_DESTORY_CLEAR_PARTICLE)) {
        copy->SetLocalPosition(engine::Vec3::Zero());
        copy->SetLocalScale(tmpl->LocalScale());
    }
}

void UI001_Main::ShowAttackHint(double damage, bool isCriticle, bool isHeavyAttack) {
    // Kind 5 is the heavy attack's own text and kind 1 the ordinary damage number; ShowHint picks
    // the template and the movement from it.
    ShowHint(GFunction::ShowDoubleInShortString(damage), isHeavyAttack ? 5 : 1, isCriticle);
    ShowAttackParticle();
}

void UI001_Main::ShowAttackParticle() {
    engine::ParticleEffect* fx = mParticleSystemAttack.Get();
    if (!fx) return;
    engine::SceneObject* tmpl = fx->Owner();
    if (engine::SceneObject* copy = CopyUnder(tmpl, tmpl->Parent(), kAttackParticleSeconds)) {
        copy->SetPosition(tmpl->Position());
        copy->SetLocalScale(tmpl->LocalScale());
    }
}

// ---- floating texts ----

void UI001_Main::ShowHint(const std::string& str, int kind, bool iscriticle) {
    // Each kind selects a template, the name of the label inside it and a sound, where 0 means
    // silent. Kinds 1 and 5 are damage numbers, 2 is coins, 3 is diamonds and 4 is plain text. An
    // unknown kind is logged and shows nothing.
    engine::SceneObject* tmpl = nullptr;
    const char* labelName = "Label";
    int sound = 0;
    switch (kind) {
        case 1: tmpl = mObj_Hint_Damage.Get(); labelName = "Label_Damage"; break;
        case 2: tmpl = mObj_Hint_Money.Get(); labelName = "Label_money"; sound = main_sound::kCoin; break;
        case 3: tmpl = mObj_Hint_Diamond.Get(); sound = main_sound::kDiamond; break;
        case 4: tmpl = mObj_Hint_Text.Get(); break;
        case 5: tmpl = mObj_Hint_HeavyAttackDamage.Get(); labelName = "Label_Damage"; break;
        default: engine::Log::Error("ShowHint: no floating text of kind ", kind); return;
    }
    // Played before the templates are checked, so the sound is heard even when the layout lacks
    // the text.
    if (sound != 0) main_sound::Play(sound);
    // Texts of every kind go under the parent of the damage template, so without that template
    // none of them appears.
    engine::SceneObject* parentTmpl = mObj_Hint_Damage.Get();
    if (!tmpl || !parentTmpl) return;
    engine::SceneObject* copy = CopyUnder(tmpl, parentTmpl->Parent(), TIME_DESTORY_CLEAR_PARTICLE);
    if (!copy) return;
    copy->SetPosition(engine::Vec3::Zero());
    copy->SetLocalScale(engine::Vec3::One());
    engine::Label* label = LabelIn(copy, labelName);
    if (label) label->SetText(str);
    // Coins, diamonds and plain text keep the movement set in the layout; only damage numbers get
    // random paths.
    if (kind != 1 && kind != 5) return;

    // Numbers rise from a random spot and drift sideways.
    auto* rise = copy->GetComponent<engine::TweenPosition>();
    // Two objects share the movement: the copy itself moves in y and its label in x, so each can
    // be varied without disturbing the other.
    engine::TweenPosition* drift = label ? label->Owner()->GetComponent<engine::TweenPosition>() : nullptr;
    if (kind == 1) {
        if (rise) {
            // The ranges do not overlap, so an ordinary number always climbs: even from the
            // highest start, -270, to the lowest end, -105, it gains 165.
            rise->from.y = engine::Random::Range(-330.0f, -270.0f);
            rise->to.y = engine::Random::Range(-105.0f, 45.0f);
        }
        if (drift) {
            // Starting at 50 and ending between -130 and -30, the number always drifts left, by 80
            // to 180.
            drift->from.x = 50.0f;
            drift->to.x = engine::Random::Range(-130.0f, -30.0f);
        }
        // Critical numbers stay longer. Their durations of 1.1 s and 1.0 s must remain below the
        // copy's lifetime of 1.5 s, or the text would be put away in mid-movement.
        if (iscriticle) {
            if (rise) rise->duration = 1.1f;
            if (drift) drift->duration = 1.1f;
            if (label)
                if (auto* fade = label->Owner()->GetComponent<engine::TweenAlpha>()) fade->duration = 1.0f;
            if (label)
                if (auto* grow = label->Owner()->GetComponent<engine::TweenScale>()) {
                    grow->SetEnabled(true);
                    Restart(grow);
                }
        }
    } else {
        if (rise) {
            rise->from.y = engine::Random::Range(-40.0f, 40.0f);
            rise->to.y = engine::Random::Range(0.0f, 150.0f);
        }
        // Heavy numbers start at -100 and end between -200 and 0, so they may drift up to 100 to
        // either side.
        if (drift) {
            drift->from.x = -100.0f;
            drift->to.x = engine::Random::Range(-200.0f, 0.0f);
        }
    }
    // Restarted only after the end points and durations are written, so the movement begins from
    // the new values.
    Restart(rise);
    Restart(drift);
}

// ---- sparks and the clear effect ----

void UI001_Main::ShowHitParticle(engine::Vec3 pos) {
    engine::ParticleEffect* fx = mParticleSystemHit.Get();
    if (!fx) return;
    engine::SceneObject* tmpl = fx->Owner();
    if (engine::SceneObject* copy = CopyUnder(tmpl, tmpl->Parent(), TIME_DESTORY_HIT_PARTICLE)) {
        // Takes only x and y from the given position; z is set to 0.
        copy->SetPosition({pos.x, pos.y, 0});
        copy->SetLocalScale(engine::Vec3::One());
    }
}

void UI001_Main::ShowClearParticle() {
    if (engine::ParticleEffect* fx = mParticleSystemClear.Get()) {
        engine::SceneObject* tmpl = fx->Owner();
        if (engine::SceneObject* copy = CopyUnder(tmpl, tmpl->Parent(), TIME_DESTORY_CLEAR_PARTICLE)) {
            copy->SetLocalPosition(engine::Vec3::Zero());
            copy->SetLocalScale(tmpl->LocalScale());
        }
    }
    // Outside the check above, so a clear is heard even if the layout has no clear effect.
    main_sound::Play(main_sound::kClear);
}

// The copy stays in the care of mCopies, which takes it back when the lifetime is over. Callers
// may place and fill it but must not keep the pointer beyond that, and must expect null.
engine::SceneObject* UI001_Main::CopyUnder(engine::SceneObject* tmpl, engine::SceneObject* parent, float lifetime) {
    engine::SceneObject* copy = mCopies.Acquire(tmpl, parent);
    if (copy && Owner() && Owner()->ActiveInHierarchy())
        StartTask(ReleaseAfter(engine::Handle<UI001_Main>(this), engine::Handle<engine::SceneObject>(copy), lifetime));
    return copy;
}

engine::FrameTask UI001_Main::ReleaseAfter(engine::Handle<UI001_Main> self, engine::Handle<engine::SceneObject> obj,
                                           float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    // Both handles are resolved after the wait, not before it, because the screen or the copy may
    // have been destroyed in the meantime.
    UI001_Main* screen = self.Get();
    engine::SceneObject* copy = obj.Get();
    if (screen && copy) screen->mCopies.Release(copy);
}

// ---- the end of a stage ----

void UI001_Main::StageKO() {
    SetActiveOf(mParticleSystemBossEff.Get(), false);
    SetActiveOf(mSprite_BossMask.Get(), false);
    // Shuts out further hits in ClickScreen while the clear is being handled. The wait stopped
    // next belongs to the current pile and could otherwise let taps in again too early.
    isWaitToResetData = true;
    StopTaskHandle(mTask_AcceptTaps);
    ShowBossTime(false);
    SceneObjectUtil::SetGobjActive(mObj_Boss.Get(), false);
    // A boss does not advance the stage here; its knock-out effect comes first.
    if (isBoss) ShowBossKOEffect();
    else DoGoToNextStage();
}

void UI001_Main::DoGoToNextStage() {
    // Asked before the stage changes, so it refers to the stage just cleared: leaving a boss
    // brings the normal music back.
    if (GFunction::IsBossStage()) main_sound::Music(main_sound::kMusicNormal);
    // Kept in a local so that the check after saving uses the state at the moment of the clear,
    // whatever the calls in between do to the field. While farming, the clear is paid and the same
    // stage is set up again without advancing.
    const bool farming = isBossFailed;
    if (farming) {
        ClearStageToAddCoin();
        SetStageData();
    } else {
        GotoNextStage();
    }
    // Saved once the clear is paid and the next stage set: saved before, a
    // crash until the next clear cost this clear's coins, and after a boss
    // the boss win with its diamonds and the stage before it.
    GSaveDataManager::Inst()->SaveGameData();
    // This second question is about the new stage. When it is a boss, GotoNextStage has already
    // started the entrance, so the ordinary coin effect and pile reset are skipped.
    if (!farming && GFunction::IsBossStage()) return;
    PrepareToDoResetData();
}

void UI001_Main::GotoNextStage() {
    if (engine::Animator* hint = mAnimator_Hint.Get()) hint->Rebind();
    // Coins and diamonds are paid before AddPlayerStage, because the coin amount is worked out
    // from the current stage. Moved below it, the clear would pay the next stage's rate.
    ClearStageToAddCoin();
    ClearBossToAddDiamond();
    GFunction::AddPlayerStage();
    SetStageData();
    if (!GFunction::IsBossStage()) return;
    // The boss ad is requested as the entrance begins, and only once this teaching flag is set;
    // the desk phone waits for the same flag.
    if (GData::PlayerData.IsTeachList[4]) GADSysLink::Get().RequestToLoadAD(EADKind::EnterBoss, false);
    ShowBossEffect();
    EventAnalysis::FirebaseEnterBossStageEvent();
    PlayUtil::SendEnterBossStageAnalyticst();
}

void UI001_Main::PrepareToDoResetData() {
    PlayCoinEff();
    // The new pile waits for the full length of the coin effect. Without an effect the wait is 0
    // s, so the reset still happens.
    StartTask(WaitCoinThenResetPile(engine::Handle<UI001_Main>(this), CoinEffectSeconds()));
}

void UI001_Main::PlayCoinEff() {
    if (engine::ParticleEffect* coin = mParticleSystemCoin.Get()) {
        SceneObjectUtil::SetGobjActive(coin->Owner(), true);
        coin->Play();
    }
    main_sound::Play(main_sound::kCoin);
}

float UI001_Main::CoinEffectSeconds() const {
    const engine::ParticleEffect* coin = mParticleSystemCoin.Get();
    return coin ? coin->Duration() : 0.0f;
}

engine::FrameTask UI001_Main::WaitCoinThenResetPile(engine::Handle<UI001_Main> self, float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    UI001_Main* screen = self.Get();
    if (!screen) co_return;
    // The money was added at the clear, but the label is refreshed only now, after the coin
    // effect.
    screen->SetCoin();
    screen->ResetPaperObjs();
    screen->SetHpBar();
    screen->SetStageValue();
}

void UI001_Main::ClearStageToAddCoin() {
    // With the challenge button shown, only isBossFailed decides. Otherwise a clear pays unless
    // the scheduler's current kind is one of the two continue kinds, and isBossFailed overrides
    // even that.
    bool pay = false;
    if (mChallengeShown) {
        pay = isBossFailed;
    } else {
        const EADKind kind = GADSysLink::Get().ADKind();
        pay = isBossFailed || (kind != EADKind::ContinueStage && kind != EADKind::ContinueStageByCheck);
    }
    if (!pay) return;
    const double coins = GFunction::GetValueAfterRankBouns(GFunction::GetMoneyOfStage(), rankType);
    GFunction::AddPlayerMoney(coins);
    ShowHint(GFunction::ShowDoubleInShortString(coins), 2, false);
}

void UI001_Main::CheckCG() {
    bool picture = false;
    // The stage must advance exactly once. If there is a picture and its screen really opens, that
    // screen does it; if there is none, or Show returns false, it is done here.
    if (!GFunction::GetNameOfCG().empty()) {
        // The rank-clear screen advances the stage when it closes; without it
        // the stage must still go on.
        picture = ScreenDirectory::Show("UI006_RankClear", true);
    }
    if (!picture) DoGoToNextStage();
    if (GFunction::SetBGIdx())
        if (GChangeBGSys* bg = GChangeBGSys::Inst()) bg->ChangeBG();
}

// ---- the waiting indicator ----

void UI001_Main::ShowLoading(bool isShow, bool isInvoke) {
    mLoadingShown = isShow;
    SceneObjectUtil::SetGobjActive(mLoading.Get(), isShow);
    // Ads and skills are paused and resumed together with the indicator, so each call showing it
    // needs a later one hiding it. The 5 s time-out does that if nobody else has.
    GADSysLink::Get().PauseAD(isShow);
    PauseSkills(isShow);
    // Shown again while up: the first time-out stands, so the indicator still
    // goes within 5 s and the scheduler hears of one time-out, not two.
    if (isShow) {
        if (!IsInvoking("CloseLoading")) Invoke("CloseLoading", 5.0f);
    } else if (!isInvoke) {
        // Hiding by hand cancels the time-out, or LoadADTimeOut would be reported for a wait that
        // has ended. CloseLoading passes isInvoke as true because it is that time-out running.
        CancelInvoke("CloseLoading");
    }
}

void UI001_Main::CloseLoading() {
    // The indicator goes and the scheduler is resumed before it hears of the time-out.
    ShowLoading(false, true);
    GADSysLink::Get().LoadADTimeOut();
}

// ---- debug console ----

void UI001_Main::ClearStage() { nowHp = 0; }

void UI001_Main::SetAndGoToStage(int stage) {
    // Sets the stage before the wanted one and empties its hp, so the normal clear makes the last
    // step: for 120 it sets 119. isBossFailed must be off, because a farming clear repeats its
    // stage.
    GFunction::SetPlayerStage(stage - 1);
    isBossFailed = false;
    nowHp = 0;
}

// ---- background figures ----

engine::Animator* UI001_Main::CurrentBackAnimator() const {
    return current_BackAnimatorIdx == 1 ? mAnimator_BackAnimal2.Get() : mAnimator_BackAnimal.Get();
}

void UI001_Main::UpdateToShowBackAnimal() {
    engine::Animator* figure = CurrentBackAnimator();
    // Acts only when the current figure's animation has ended and no earlier task is still
    // waiting, so figures follow one another without overlapping.
    if (!figure || !figure->IsActiveAndEnabled() || !AnimationOver(*figure) || isWaitToDoBackAnimalCoroutine)
        return;
    StartTask(ShowBackAnimalTask(engine::Handle<UI001_Main>(this)));
}

engine::FrameTask UI001_Main::ShowBackAnimalTask(engine::Handle<UI001_Main> self) {
    if (UI001_Main* screen = self.Get()) screen->isWaitToDoBackAnimalCoroutine = true;
    co_yield engine::WaitForSeconds{TIME_WAIT_TO_SHOW_BACKANIMAL};
    UI001_Main* s = self.Get();
    if (!s) co_return;
    // Each new appearance allows one talk bubble; the talk methods use it up.
    s->mIsShowAnimalhint = true;
    // Cleared before the boss check, so that figures can come back after a boss stage.
    s->isWaitToDoBackAnimalCoroutine = false;
    if (s->isBoss) co_return;
    // One chance in three each for the peeking figure and the two walks. The upper bounds are
    // exclusive, so the figure number drawn next runs from 1 to 4.
    const int c = engine::Random::Range(0, 3);
    s->mIdx_Back_animal = engine::Random::Range(1, 5);
    engine::Animator* walking = s->mAnimator_BackAnimal.Get();
    engine::Animator* peeking = s->mAnimator_BackAnimal2.Get();
    if (c == 0) {
        SetActiveOf(walking, false);
        SetActiveOf(peeking, true);
        s->current_BackAnimatorIdx = 1;
        if (peeking) {
            peeking->Rebind();
            peeking->Play(s->STR_ANIMATOR_BACKANIMAL[3]);
        }
        co_return;
    }
    s->current_BackAnimatorIdx = 0;
    SetActiveOf(peeking, false);
    SetActiveOf(walking, true);
    if (walking) {
        walking->Rebind();
        walking->Play(s->STR_ANIMATOR_BACKANIMAL[c == 1 ? 1 : 2]);
        // The second walk is turned half round about y. The angle is written for both, because the
        // last walk may have left the object turned.
        walking->Owner()->SetLocalEulerAngles({0, c == 1 ? 0.0f : 180.0f, 0});
    }
    // The number that picks the picture also picks the talk row: 3 gives NPC03 and kFigureTalk[2].
    if (engine::Sprite* npc = s->mSprite_Animal_1.Get()) npc->SetSpriteName("NPC0" + std::to_string(s->mIdx_Back_animal));
}

void UI001_Main::ResetAndShowBackAnimal() {
    engine::Animator* figure = CurrentBackAnimator();
    if (!figure) return;
    figure->Rebind();
    SetActiveOf(figure, true);
}

// ---- talk bubbles ----

void UI001_Main::ShowTalkBubble(engine::SceneObject* tmpl, engine::SceneObject* parent, int textId,
                                engine::Vec3 from, engine::Vec3 to, float labelX) {
    engine::SceneObject* bubble = CopyUnder(tmpl, parent, kTalkSeconds);
    if (!bubble) return;
    bubble->SetPosition(engine::Vec3::Zero());
    bubble->SetLocalScale(engine::Vec3::One());
    if (auto* rise = bubble->GetComponent<engine::TweenPosition>()) {
        rise->from = from;
        rise->to = to;
        Restart(rise);
    }
    engine::Label* label = LabelIn(bubble, "Label");
    // Falls back to the first label found in the bubble, inactive ones included, when none has the
    // expected name.
    if (!label) label = bubble->GetComponentInChildren<engine::Label>(true);
    if (!label) return;
    label->SetText(GFunction::GetCommStr(textId));
    engine::SceneObject* labelObj = label->Owner();
    // A position tween would overwrite a place set directly, so x goes into both of its ends: the
    // label stays in its column and only its other axes can move.
    if (auto* place = labelObj->GetComponent<engine::TweenPosition>()) {
        place->from.x = labelX;
        place->to.x = labelX;
        Restart(place);
    } else {
        const engine::Vec3 p = labelObj->LocalPosition();
        labelObj->SetLocalPosition({labelX, p.y, p.z});
    }
}

void UI001_Main::ShowBackAnimalTalk(engine::SceneObject* go) {
    // A tap on a figure is also an ordinary tap on the work, even when no bubble follows.
    ClickScreen(go);
    if (!mIsShowAnimalhint) return;
    mIsShowAnimalhint = false;
    // Keeps the row index below within the four rows of the table.
    if (mIdx_Back_animal < 1 || mIdx_Back_animal > 4) return;
    const engine::Animator* walking = mAnimator_BackAnimal.Get();
    // The label follows the walking figure but stops at 190 on either side: a figure at x = 260
    // gets its text at 190.
    const float x = walking ? std::clamp(walking->Owner()->LocalPosition().x, -190.0f, 190.0f) : 0.0f;
    ShowTalkBubble(mObj_BackAnimal_Text.Get(), mObj_BackAnimal_Base.Get(), TalkId(kFigureTalk[mIdx_Back_animal - 1]),
                   {0, 150, 0}, {0, 350, 0}, x);
}

void UI001_Main::ShowBackBossTalk(engine::SceneObject* go) {
    ClickScreen(go);
    if (!mIsShowAnimalhint) return;
    mIsShowAnimalhint = false;
    const engine::Animator* peeking = mAnimator_BackAnimal2.Get();
    const engine::Vec3 at = peeking ? peeking->Owner()->LocalPosition() : engine::Vec3::Zero();
    // This bubble starts at the height of the peeking figure and rises by 200, unlike the walking
    // one, which goes from 150 to 350.
    ShowTalkBubble(mObj_BackAnimal2_Text.Get(), mObj_BackAnimal_Base.Get(), TalkId(kFigureTalk[0]), {0, at.y, 0},
                   {0, at.y + 200, 0}, at.x);
}

// ---- the bird and its bag ----

namespace {
constexpr int kSoundBird = 23;
// The bag hangs here under the bird until it falls.
const engine::Vec3 kBagHangs{-18, -82, 0};
// The light of a landed bag stays this long before the bird group goes.
constexpr float kBagLightSeconds = 3.0f;

void Enable(engine::Component* c, bool on) {
    if (c) c->SetEnabled(on);
}
void Fly(engine::Tweener* tween) {
    if (!tween) return;
    // Enabled first because ClickBird switches the flight tweens off, and the next bird uses the
    // same ones.
    tween->SetEnabled(true);
    Restart(tween);
}
}  // namespace

bool UI001_Main::ShowBird() {
    if (isBoss || !mObj_Bird.Get()) {
        // The scheduler asks again every frame while refused: note it once.
        if (!mBirdRefused) DebugGUI::Inst().Log("showbird false");
        mBirdRefused = true;
        return false;
    }
    mBirdRefused = false;
    main_sound::Play(kSoundBird);
    // The last bag's delayed hide may still be pending for up to 3 s and would take the new bird
    // away in mid-flight.
    CancelInvoke("CloseBird");
    SceneObjectUtil::SetGobjActive(mObj_Bird.Get(), true);
    // From here on, everything an earlier bird left behind is undone: picture and touch area on,
    // light off, fall tween off, and the bag back on its place under the bird.
    Enable(mSprite_AD_Bonus.Get(), true);
    SceneObjectUtil::SetGobjActive(mObj_Bird_Base.Get(), true);
    ShowBirdItself(true);
    Enable(mTweenRotation_AD_Bonus.Get(), true);
    Enable(mTweenPos_AD_Bonus.Get(), false);
    SetActiveOf(mParticleSys_AD_Bonus_Light.Get(), false);
    SceneObjectUtil::SetGobjActive(mObj_AD_Bonus_Got.Get(), false);
    if (engine::SceneObject* bag = mObj_AD_Bonus.Get()) bag->SetLocalPosition(kBagHangs);
    Fly(mTweenPosition_Bird_X.Get());
    Fly(mTweenPosition_Bird_Y.Get());
    DebugGUI::Inst().Log("showbird");
    return true;
}

void UI001_Main::ClickBird(engine::SceneObject*) {
    // Stops the bird where it was tapped; the ad scheduler takes over from there.
    Enable(mTweenPosition_Bird_X.Get(), false);
    Enable(mTweenPosition_Bird_Y.Get(), false);
    GADSysLink::Get().ReadyToShowAD(EADKind::Time);
}

void UI001_Main::DropBonusBag() {
    engine::TweenPosition* fall = mTweenPos_AD_Bonus.Get();
    if (!fall) {
        DropBonusBagOK();  // no fall to wait for: the reward still comes
        return;
    }
    fall->SetEnabled(true);
    Restart(fall);
}

// The bird itself goes at once; the bag's light stays in sight for its three
// seconds before the whole group is hidden.
void UI001_Main::DropBonusBagOK() {
    ShowBirdItself(false);
    Enable(mTweenPos_AD_Bonus.Get(), false);
    Enable(mTweenRotation_AD_Bonus.Get(), false);
    Enable(mSprite_AD_Bonus.Get(), false);
    ShowEffect(mParticleSys_AD_Bonus_Light, true);
    // Claimed as soon as the bag has landed, so the reward does not depend on the delayed hide
    // below.
    GADSysLink::Get().GetADReward();
    Invoke("CloseBird", kBagLightSeconds);
}

// The bird's picture and its touch area, not the bag it carries.
void UI001_Main::ShowBirdItself(bool show) {
    engine::SceneObject* base = mObj_Bird_Base.Get();
    if (!base) return;
    // Only the components are switched. Deactivating the object would hide everything below it as
    // well.
    Enable(base->GetComponent<engine::Sprite>(), show);
    Enable(base->GetComponent<engine::BoxCollider>(), show);
}

void UI001_Main::CloseBird() { SceneObjectUtil::SetGobjActive(mObj_Bird.Get(), false); }

// ---- the desk phone ----

namespace {
constexpr const char* kPhoneOn = "icon_mobil_on";
constexpr const char* kPhoneOff = "icon_mobil_off";
constexpr int kTextNoPhoneAd = 30020;
constexpr int kSoundPhoneAd = 43;
}  // namespace

void UI001_Main::OpenObjsOfManualShowAD() {
    engine::ParticleEffect* fx = mParticleSystem_ManualShowAD.Get();
    // An active effect means the phone is already lit, so repeated requests change nothing.
    if (!isInitDataOK || (fx && fx->Owner()->ActiveInHierarchy())) return;
    if (engine::BoxCollider* touch = mCollider_ManualShowAD.Get()) touch->SetEnabled(true);
    ShowEffect(mParticleSystem_ManualShowAD, true);
    if (engine::Sprite* phone = mSprite_ManualShowAD.Get()) phone->SetSpriteName(kPhoneOn);
}

void UI001_Main::ClickManualShowAD(engine::SceneObject* go) {
    // The phone passes the tap on as a hit first. During a boss, or before the teaching flag is
    // set, that is all it does.
    ClickScreen(go);
    if (isBoss || !GData::PlayerData.IsTeachList[4]) return;
    const engine::Sprite* phone = mSprite_ManualShowAD.Get();
    // The sprite name serves as the phone's state, so it must stay in step with
    // OpenObjsOfManualShowAD and ManualShowAD. The scheduler is asked only when the phone is lit;
    // a dark phone and a refusal both lead to the same text.
    if (phone && phone->SpriteName() == kPhoneOn && GADSysLink::Get().CheckToShowManualAD())
        main_sound::Play(kSoundPhoneAd);
    else
        ShowHint(GFunction::GetCommStr(kTextNoPhoneAd), 4, false);
}

void UI001_Main::ManualShowAD() {
    // Darkens the phone but leaves its touch area as it is, so a later tap can still bring up the
    // text that no ad is ready.
    ShowEffect(mParticleSystem_ManualShowAD, false);
    if (engine::Sprite* phone = mSprite_ManualShowAD.Get()) phone->SetSpriteName(kPhoneOff);
}

// ---- menu buttons ----

void UI001_Main::Btn_Click_Shop(engine::SceneObject*) {
    main_sound::Play(main_sound::kMenuButton);
    ScreenDirectory::Show("UI011_Shop", true);
}
void UI001_Main::Btn_Click_Achievement(engine::SceneObject*) {
    main_sound::Play(main_sound::kMenuButton);
    // The names differ here: this button opens the skill and equipment screen, while the
    // achievement screen belongs to Btn_Click_Record.
    ScreenDirectory::Show("UI002_SkillAndEqip", true);
}
void UI001_Main::Btn_Click_Record(engine::SceneObject*) {
    main_sound::Play(main_sound::kMenuButton);
    ScreenDirectory::Show("UI005_Achievement", true);
}
void UI001_Main::Btn_Click_Option(engine::SceneObject*) {
    main_sound::Play(main_sound::kMenuButton);
    ScreenDirectory::Show("UI010_Option", true);
}

}  // namespace brindlex
