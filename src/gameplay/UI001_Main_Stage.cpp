// Stage set-up: the stage's work type, rank and hit points, the labels, the
// mode hint, the pile of work and how it wears down, the character's look,
// the visible buttons and the "new" marker.

#include <cmath>

#include "debug/DebugGUI.h"
#include "engine/Time.h"
#include "engine/Random.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweens.h"
#include "gameplay/AnimationState.h"
#include "gameplay/UI001_Main.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex {

namespace {
// Both helpers do nothing when the handle gives no widget, so callers can set sprites and labels
// without checking first.
void SetSprite(const engine::Handle<engine::Sprite>& sprite, const std::string& name) {
    if (engine::Sprite* s = sprite.Get()) s->SetSpriteName(name);
}
void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}
}  // namespace

// ---- the stage model ----

void UI001_Main::SetStageData() {
    // The roll comes first because the hit points below depend on rankType.
    SetStageRandonParameter();
    const int stage = GData::PlayerData.CurrentStageId;
    // A non-zero saved value means a boss fight is being resumed: both numbers are taken over as
    // they were, with no rank bonus. Otherwise the base hit points are adjusted for the rolled
    // rank and the stage starts full.
    if (continueBossFullHp != 0) {
        fullHp = continueBossFullHp;
        nowHp = continueBossNowHp;
    } else {
        fullHp = GFunction::GetValueAfterRankBouns(GFunction::GetHPOfStage(stage), rankType);
        nowHp = fullHp;
    }
    // The saved fight is used once. Left in place, it would also set the hit points of the next
    // stage.
    continueBossFullHp = 0;
    continueBossNowHp = 0;
    isBoss = GFunction::IsBossStage(stage);
    SetText(mlbl_HP, GFunction::ShowDoubleInShortString(fullHp));
    isShowHint = true;
    if (stage == 3) GFunction::CheckTeaching(2);
    // CheckTeaching is reached only when the stage number matches, as && stops before it. The
    // lessons of stages 11 and 21 clear the skill cooldowns; the result at stage 3 is dropped.
    const bool tutorialStarted = (stage == 11 && GFunction::CheckTeaching(3)) ||
                                 (stage == 21 && GFunction::CheckTeaching(5));
    if (tutorialStarted) ClearSkillsCoolDown();
}

// Rolls the work type for every stage but the rank only for ordinary ones; a boss is fixed at
// Normal.
void UI001_Main::SetStageRandonParameter() {
    workType = static_cast<EWorkType>(engine::Random::Range(1, 4));
    if (GFunction::IsBossStage()) {
        rankType = ERankType::Normal;
        return;
    }
    const int r = engine::Random::Range(0, 100);
    // With r = 24 the stage is Easy, with 25 or 74 Normal, with 75 Hard; over 0 to 99 that is 25,
    // 50 and 25 values.
    rankType = r < 25 ? ERankType::Easy : (r <= 74 ? ERankType::Normal : ERankType::Hard);
}

void UI001_Main::SetStageValue() {
    SetText(mlbl_Stage, std::to_string(GData::PlayerData.CurrentStageId));
    // Zero stands for no further picture stage, and the label then shows dashes in place of a
    // number.
    const int next = GFunction::GetNextStageToGetCG();
    SetText(mlbl_NextStage, next == 0 ? "/ --" : " / " + std::to_string(next));
}

// ---- the mode hint ----

void UI001_Main::SetWorkTypeObj() {
    switch (workType) {
        case EWorkType::Program:
            SetSprite(mSprite_HPBar, "bar01d");
            SetSprite(mSprite_WorkType, "icon_code");
            break;
        case EWorkType::Art:
            SetSprite(mSprite_HPBar, "bar01c");
            SetSprite(mSprite_WorkType, "icon_art");
            break;
        case EWorkType::Planning:
            SetSprite(mSprite_HPBar, "bar01b");
            SetSprite(mSprite_WorkType, "icon_planning");
            break;
    }
    SetText(mlbl_Hint, GFunction::GetWorkTypeStr(workType));
}

void UI001_Main::SetRankTypeObj() {
    switch (rankType) {
        case ERankType::Easy: SetSprite(mSprite_HintBold, "bold14"); break;
        case ERankType::Normal: SetSprite(mSprite_HintBold, "bold15"); break;
        case ERankType::Hard: SetSprite(mSprite_HintBold, "bold16"); break;
    }
}

// ---- the pile of work ----

engine::Animator* UI001_Main::CurrentPaperAnimator() const {
    return current_PaperAnimatorIdx == 1 ? mAnimator_PaperAnimator2.Get() : mAnimator_PaperAnimator1.Get();
}

// Brings in a fresh pile: picks one of two piles and one of two sheet layouts, dresses the sheets,
// shows that pile alone and starts its entrance. The wait started at the end opens the stage to
// taps.
void UI001_Main::ResetPaperObjs() {
    // The outgoing pile is rebound before the index changes; afterwards CurrentPaperAnimator
    // returns the new one.
    if (engine::Animator* pile = CurrentPaperAnimator()) pile->Rebind();
    const int k = engine::Random::Range(0, 2);
    current_PaperAnimatorIdx = k;
    engine::Animator* pile = CurrentPaperAnimator();
    // SetPaper switches the animator off once its entrance is over, so it has to be switched on
    // again before Play.
    if (pile) pile->SetEnabled(true);
    nowShowPaperType = engine::Random::Range(0, 2) == 1 ? ShowPaperType::Heavy_Nine : ShowPaperType::Normal_Six;
    SetSpriteOfPaperObjs(nowShowPaperType, k);
    engine::Animator* other = k == 1 ? mAnimator_PaperAnimator1.Get() : mAnimator_PaperAnimator2.Get();
    SetActiveOf(pile, true);
    SetActiveOf(other, false);
    if (pile) pile->Play(k == 1 ? "work02" : "work01");
    if (k == 0)
        if (engine::ParticleEffect* smoke = mParticleSystemSmoke.Get()) smoke->Play();
    // Only the newest pile's wait counts: an older one must not open a stage
    // that has ended since (or start a boss countdown during the entrance).
    StopTaskHandle(mTask_AcceptTaps);
    // The handle is kept so that the next reset can stop this wait. The task gets an engine
    // handle, not a bare pointer, because the screen may be gone when it wakes.
    mTask_AcceptTaps = StartTask(WaitThenAcceptTaps(engine::Handle<UI001_Main>(this)));
}

// Gives the sheets of one pile random pictures. SpriteIdxOfShowPaperType holds 0 for a position
// the layout doesn't use, or else the rank, counted from 1, by which SetPaper takes the sheet
// away. An index other than 0 or 1 is refused, as the sheet arrays are indexed by it.
void UI001_Main::SetSpriteOfPaperObjs(ShowPaperType type, int kind_idx) {
    if (kind_idx < 0 || kind_idx > 1) return;
    // Positions whose sheet may be any of the eight pictures; the others take one of the first four.
    const bool anyOfEight[2][9] = {{true, false, false, false, true, true, false, false, false},
                                   {true, false, false, false, false, false, true, false, true}};
    const int row = static_cast<int>(type);
    for (int p = 0; p < 9; ++p) {
        engine::Sprite* sheet = mSprite_Papers[kind_idx][p].Get();
        if (!sheet) continue;
        if (SpriteIdxOfShowPaperType[row][p] == 0) {
            SceneObjectUtil::SetGobjActive(sheet->Owner(), false);
            continue;
        }
        const int pick = engine::Random::Range(0, anyOfEight[row][p] ? 8 : 4);
        sheet->SetSpriteName(STR_PAPER_SPRITE_NAME[pick]);
        SceneObjectUtil::SetGobjActive(sheet->Owner(), true);
        sheet->SetEnabled(true);
        // A burst still running from the last pile is stopped, so it does not play over the new
        // sheet.
        if (engine::ParticleEffect* vanish = mParticleSystem_PapersDispear[kind_idx][p].Get()) vanish->Stop(true);
    }
}

engine::FrameTask UI001_Main::WaitThenAcceptTaps(engine::Handle<UI001_Main> self) {
    co_yield engine::WaitForSeconds{0.5f};
    UI001_Main* screen = self.Get();
    if (!screen) co_return;
    screen->mTask_AcceptTaps = engine::TaskHandle();
    screen->isWaitToResetData = false;
    if (screen->isBoss) {
        // The deadline is an absolute frame time taken after the half second wait, so the entrance
        // costs the player none of the boss time.
        screen->boss_LimitTime = static_cast<float>(engine::Time::FrameTime()) +
                                 static_cast<float>(GFunction::GetDValueAfterProportionCalculate(
                                     GConst::TIME_BOSS_COUNTDOWN, GFunction::GetProportionOfBossTime()));
        screen->ShowBossTime(true);
        screen->UpdateBossCountdown();
    }
}

// Wears the pile down to match nowHp / fullHp. The ratio picks a step b, and a sheet of rank r
// stays while b >= r - 1. With six steps and half the hit points left, b is 3 (3/6 <= 0.5 < 4/6):
// ranks 1 to 4 stay, rank 4 wobbles, and higher ranks vanish if they were still showing.
void UI001_Main::SetPaper() {
    engine::Animator* pile = CurrentPaperAnimator();
    if (pile && pile->Enabled() && AnimationOver(*pile)) pile->SetEnabled(false);
    int count = 0;
    if (nowShowPaperType == ShowPaperType::Normal_Six) count = 6;
    else if (nowShowPaperType == ShowPaperType::Heavy_Nine) count = 9;
    else {
        DebugGUI::Inst().Log("error : Setpaper 1");
        return;
    }
    const double bar = fullHp > 0 ? nowHp / fullHp : 0.0;
    if (bar <= 0) {
        // At zero the whole pile is hidden at once. Above zero b is at least 0, so a sheet of rank
        // 1 stays until the hit points are gone.
        SetActiveOf(pile, false);
        return;
    }
    int b = 0;
    // Searches from the top down, so the first match is the highest step reached; a full bar gives
    // count - 1.
    for (int i = count - 1; i >= 0; --i) {
        if (bar >= static_cast<double>(i) / count) {
            b = i;
            break;
        }
    }
    const int row = static_cast<int>(nowShowPaperType);
    const int k = current_PaperAnimatorIdx;
    for (int p = 0; p < 9; ++p) {
        engine::Sprite* sheet = mSprite_Papers[k][p].Get();
        if (!sheet) continue;
        const int r = SpriteIdxOfShowPaperType[row][p];
        engine::SceneObject* obj = sheet->Owner();
        if (r == 0) {
            SceneObjectUtil::SetGobjActive(obj, false);
            continue;
        }
        // Effects play only for a sheet still showing. A worn-off sheet is hidden below, so its
        // burst plays once and not on each later call, while the topmost remaining one restarts
        // its wobble each time.
        if (obj->ActiveSelf()) {
            if (b < r - 1) {
                if (engine::ParticleEffect* vanish = mParticleSystem_PapersDispear[k][p].Get()) vanish->Play();
            } else if (b == r - 1) {
                if (engine::TweenRotation* wobble = mTweenRotation_Papers[k][p].Get()) {
                    wobble->ResetToBeginning();
                    wobble->PlayForward();
                }
            }
        }
        SceneObjectUtil::SetGobjActive(obj, b >= r - 1);
    }
}

// ---- labels and the bar ----

void UI001_Main::SetCoin() { SetText(mlbl_Money, GFunction::ShowDoubleInShortString(GData::PlayerData.Money)); }

void UI001_Main::SetHpBar() {
    if (engine::ProgressBar* bar = mSlider_HpBar.Get())
        bar->SetValue(fullHp > 0 ? static_cast<float>(nowHp / fullHp) : 0.0f);
}

// ---- the character's look ----

namespace {
// One row per suit. The blink flag switches the second eye sprite and the eye animator together,
// so the looks with their own eye picture keep still.
struct Look {
    int suit;
    const char* hat;     // "" : no hat sprite
    const char* makeup;  // "" : no makeup
    const char* eye;
    bool blink;
    const char* mouth;
    const char* body;
    const char* hands;
};
constexpr Look kLooks[] = {
    {7, "hat_05", "makeup_05", "eye_00", true, "mouth_00", "body_05", "hand_05"},
    {8, "", "", "eye_00", true, "mouth_00", "body_06", "hand_06"},
    {9, "", "", "eye_00", true, "mouth_00", "body_01", "hand_01"},
    {10, "hat_02", "", "eye_00", true, "mouth_00", "body_02", "hand_02"},
    {11, "hat_03", "", "eye_00", true, "mouth_00", "body_03", "hand_03"},
    {12, "", "", "eye_00", true, "mouth_00", "body_06", "hand_06"},
    {13, "hat_08", "", "eye_00", true, "mouth_00", "body_08", "hand_08"},
    {14, "hat_09", "makeup_09", "eye_09", false, "mouth_00", "body_09", "hand_09"},
    {15, "", "", "eye_10", false, "mouth_10", "body_10", "hand_10"},
    {16, "hat_11", "", "eye_00", true, "mouth_00", "body_11", "hand_06"},
    {17, "hat_12", "", "eye_00", true, "mouth_00", "body_12", "hand_06"},
    {18, "hat_13", "makeup_13", "eye_00", true, "mouth_00", "body_13", "hand_13"},
    {19, "hat_14", "", "eye_00", true, "mouth_00", "body_14", "hand_14"},
    {20, "hat_15", "", "eye_00", true, "mouth_00", "body_15", "hand_15"},
    {21, "hat_16", "", "eye_00", true, "mouth_00", "body_16", "hand_16"},
    {22, "hat_17", "", "eye_00", true, "mouth_00", "body_17", "hand_06"},
    {23, "hat_18", "", "eye_00", true, "mouth_00", "body_18", "hand_18"},
};
// Used when the equipped suit has no row above, as with suit 6.
constexpr Look kDefaultLook{0, "", "", "eye_00", true, "mouth_00", "body_04", "hand_06"};
// The suit whose hat is a picture of its own rather than a sprite.
constexpr int kSuitWithHatTexture = 12;
}  // namespace

// Each part is set on every call, shown or hidden, so nothing of the previous suit stays behind.
void UI001_Main::SetCurrentPhiz() {
    const int suit = GData::PlayerData.EquipSuitSkillIdx;
    Look look = kDefaultLook;
    for (const Look& l : kLooks)
        if (l.suit == suit) look = l;
    const std::string hat = look.hat;
    const std::string makeup = look.makeup;
    SetSprite(mSprite_Eyebrow, "eyebow_00");
    SetSprite(mSprite_Hat, hat);
    SetActiveOf(mSprite_Hat.Get(), !hat.empty());
    SetActiveOf(mTexture_Hat.Get(), suit == kSuitWithHatTexture);
    SetSprite(mSprte_Mark, makeup);
    SetActiveOf(mSprte_Mark.Get(), !makeup.empty());
    SetSprite(mSprite_Eye, look.eye);
    SetActiveOf(mSprite_Eye01.Get(), look.blink);
    if (engine::Animator* eye = mAnimator_Eye.Get()) eye->SetEnabled(look.blink);
    SetSprite(mSprite_Mouth, look.mouth);
    SetSprite(mSprte_Body, look.body);
    SetSprite(mSprte_Hand_R, look.hands);
    SetSprite(mSprte_Hand_L, look.hands);
}

// ---- visible buttons and the "new" marker ----

void UI001_Main::ShowButtonList() {
    const auto& teach = GData::PlayerData.IsTeachList;
    int step = 4;
    // The furthest lesson finished decides, so the flags are tested from the highest down; lesson
    // n is at index n - 1. With none set the step stays 4, and the first lesson narrows the
    // buttons to step 1 itself.
    if (teach[4]) step = 4;
    else if (teach[1]) step = 3;
    else if (teach[0]) step = 1;
    ShowButtonList(step);
}

// Each step adds to the one before: 1 shows the options only, 2 adds the notes, 3 the four skill
// buttons, 4 the achievements and the shop. Other values change nothing.
void UI001_Main::ShowButtonList(int step) {
    if (step < 1 || step > 4) return;
    const bool skills = step >= 3;
    for (int k = 0; k < 4; ++k) SceneObjectUtil::SetGobjActive(mBtn_SkillObjs[k].Get(), skills);
    SceneObjectUtil::SetGobjActive(mObj_Achievement.Get(), step == 4);
    SceneObjectUtil::SetGobjActive(mObj_Note.Get(), step >= 2);
    SceneObjectUtil::SetGobjActive(mObj_Option.Get(), true);
    SceneObjectUtil::SetGobjActive(mObj_Shop.Get(), step == 4);
}

void UI001_Main::CheckAchievementGotNew() {
    const auto& list = GData::PlayerData.IsNewList;
    // Entry 32 acts as a switch, not as a marker of its own: when it is set, entries 0 to 31 are
    // searched, otherwise only 0 to 20.
    const int n = list[32] ? 32 : 21;
    bool any = false;
    for (int i = 0; i < n; ++i) any = any || list[static_cast<std::size_t>(i)];
    SceneObjectUtil::SetGobjActive(mObj_AchievementGotNew.Get(), any);
}

}  // namespace brindlex
