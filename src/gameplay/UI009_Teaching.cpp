/*
 * Runs guided lessons over the main screen: each lesson is a series of steps that mark a control
 * with a hand, dim the rest, show a hint and often carry out the marked action themselves. The
 * hook set by InstallCheck starts a lesson through ShowTeaching, and showing the overlay resets it
 * and runs step 0. After that a tap on a hand or a timer calls NextStep, which passes the step
 * number to the lesson's own method. The last step stores the lesson as done and hides the
 * overlay.
 */
#include "gameplay/UI009_Teaching.h"

#include <algorithm>
#include <string>

#include "audio/AudioSys.h"
#include "engine/FrameTask.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"
#include "gameplay/TeachingHook.h"
#include "gameplay/TutorialSkillScreen.h"
#include "gameplay/UI001_Main.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "screens/LabelFit.h"
#include "screens/ScreenFonts.h"
#include "screens/UI008_Msg.h"
#include "ads/GADSys.h"

namespace brindlex {

namespace {
constexpr int kSoundBag = 25;
constexpr int kTextAdTitle = 30008;
constexpr int kTextAdDiamondName = 30006;
constexpr int kTextAdMission = 30023;
constexpr int kTextEndTitle = 35001;
constexpr int kTextEndBody = 35002;
// The bubble sits above or below the marked control, never on it.
constexpr float kHintAbove = 230.0f;
constexpr float kHintBelow = -330.0f;
constexpr float kHintOverAd = 470.0f;
constexpr float kHintRise = 16.0f;

// Null while the main screen is absent or hidden; a step then leaves out its main screen part and
// the lesson still goes on.
UI001_Main* Screen() { return UI001_Main::ExistAndVisible() ? UI001_Main::Inst() : nullptr; }

// A null parent gives null, so a missing branch of the layout leaves the handles under it empty
// and OnLoadComplete needs no checks.
engine::SceneObject* Child(engine::SceneObject* at, const std::string& name) {
    return at ? SceneObjectUtil::FindChildSceneObjectByName(at, name) : nullptr;
}
template <class C>
engine::Handle<C> ComponentOf(engine::SceneObject* obj) {
    return engine::Handle<C>(obj ? obj->GetComponent<C>() : nullptr);
}
// Enabling comes first because ShowBird and the bird lesson switch tweens off.
void Restart(engine::Tweener* tween) {
    if (!tween) return;
    tween->SetEnabled(true);
    tween->ResetToBeginning();
    tween->PlayForward();
}

// The overlay may be closed or gone when the wait ends; the step is then dropped.
engine::FrameTask WaitThenNextStep(engine::Handle<UI009_Teaching> self, float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    if (UI009_Teaching* t = self.Get(); t && t->Visible()) t->NextStep();
}
}  // namespace

UI009_Teaching::UI009_Teaching() {
    RegisterMethod("ClickHand", [this](engine::SceneObject* go) { ClickHand(go); });
}

// Installs the test that starts a lesson. It answers true only if the lesson was started: the
// number is in range, its flag is not yet set and the overlay exists. Lessons count from 1 and
// flags from 0, so lesson 3 uses flag 2.
void UI009_Teaching::InstallCheck() {
    TeachingHook::Check() = [](int idx) {
        if (idx < 1 || idx > GConst::COUNT_TEACHING) return false;
        if (GData::PlayerData.IsTeachList[static_cast<std::size_t>(idx - 1)]) return false;
        UI009_Teaching* overlay = Inst();
        if (!overlay) return false;
        overlay->ShowTeaching(idx);
        return true;
    };
}

void UI009_Teaching::ShowTeaching(int idx) {
    // Both numbers are set before Show, since showing runs OnShow, InitData and then step 0 of the
    // lesson stored here.
    mIdx_CurrentTeachingIdx = idx;
    mIdx_CurrentTeachingStep = 0;
    // Shown again while up (a second trigger): start the new one from its first step.
    if (Visible() && IsLoaded()) {
        InitData();
        return;
    }
    Show(true);
}

void UI009_Teaching::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    // The hands are the children "1", "2" and so on, so hand 0 in the step methods is the child
    // "1".
    for (int k = 0; k < COUNT_HANDS; ++k) {
        engine::SceneObject* hand = Child(root, std::to_string(k + 1));
        mObj_TeachingStepList[static_cast<std::size_t>(k)] = engine::Handle<engine::SceneObject>(hand);
    }
    engine::SceneObject* hint = Child(root, "Obj_Hint");
    mObj_Hint = engine::Handle<engine::SceneObject>(hint);
    mLabel_Hint = ComponentOf<engine::Label>(Child(hint, "Label"));
    mTweenPos_Hint = ComponentOf<engine::TweenPosition>(hint);
    engine::SceneObject* mask = Child(root, "mask");
    mSprite_Mask = ComponentOf<engine::Sprite>(mask);
    // LayOutMask fills the strips by index, so this order must stay top, bottom, left, right.
    const char* frames[4] = {"mask_top", "mask_bottom", "mask_left", "mask_right"};
    for (int k = 0; k < 4; ++k) mSprite_MaskFrame[static_cast<std::size_t>(k)] = ComponentOf<engine::Sprite>(Child(mask, frames[k]));
    mObj_Boss = engine::Handle<engine::SceneObject>(Child(root, "Boss"));
    engine::SceneObject* ad = Child(root, "AD");
    mObj_ADCheck = engine::Handle<engine::SceneObject>(ad);
    mLabel_ADTitle = ComponentOf<engine::Label>(Child(ad, "Label_title"));
    mLabel_ADInfo = ComponentOf<engine::Label>(Child(ad, "Label_mission"));
    engine::SceneObject* bird = Child(root, "Obj_Bird");
    mObj_BirdGroup = engine::Handle<engine::SceneObject>(bird);
    mTweenPos_Bird = ComponentOf<engine::TweenPosition>(bird);
    mObj_Bird = engine::Handle<engine::SceneObject>(Child(bird, "Obj_Bird_Base"));
    engine::SceneObject* bag = Child(bird, "bonus");
    mTweenPos_Bonus = ComponentOf<engine::TweenPosition>(bag);
    mTweenRotation_Bonus = ComponentOf<engine::TweenRotation>(bag);
    mSprite_Bonus = ComponentOf<engine::Sprite>(bag);
    mObj_Light = engine::Handle<engine::SceneObject>(Child(bag, "light"));
    engine::SceneObject* diamond = Child(bag, "obj_diamond");
    mTweenPos_Diamond = ComponentOf<engine::TweenPosition>(diamond);
    mLabel_Diamond = ComponentOf<engine::Label>(Child(diamond, "Label_diamond"));
}

void UI009_Teaching::OnShow(bool isShow) {
    if (isShow) {
        SwapBoldFonts(Owner());
        InitData();
    }
}

// Clears what an earlier lesson left on screen, then runs step 0, whose ShowTeachingObj call deals
// with the boss object and the mask.
void UI009_Teaching::InitData() {
    for (auto& hand : mObj_TeachingStepList) SceneObjectUtil::SetGobjActive(hand.Get(), false);
    SceneObjectUtil::SetGobjActive(mObj_BirdGroup.Get(), false);
    SceneObjectUtil::SetGobjActive(mObj_ADCheck.Get(), false);
    HideHint();
    NextStep();
}

// The marked hand is not stored but read back from the scene, so hiding the hands also shuts off
// taps in ClickHand. The result is -1 when none is active, which Hand turns into null.
int UI009_Teaching::ActiveHand() const {
    for (int k = 0; k < COUNT_HANDS; ++k) {
        engine::SceneObject* hand = mObj_TeachingStepList[static_cast<std::size_t>(k)].Get();
        if (hand && hand->ActiveSelf()) return k;
    }
    return -1;
}

engine::SceneObject* UI009_Teaching::Hand(int idx) const {
    if (idx < 0 || idx >= COUNT_HANDS) return nullptr;
    return mObj_TeachingStepList[static_cast<std::size_t>(idx)].Get();
}

bool UI009_Teaching::HintShown() const { return mObj_Hint.Get() && mObj_Hint.Get()->ActiveSelf(); }

void UI009_Teaching::ClickHand(engine::SceneObject*) {
    // A timer step has hidden every hand: the tap waits for the timer.
    if (ActiveHand() < 0) return;
    NextStep();
}

void UI009_Teaching::CallNextStep(float waittime) {
    StartTask(WaitThenNextStep(engine::Handle<UI009_Teaching>(this), waittime));
}

// Marks one hand and clears the extras of the step before; -1 hides every hand. Because it also
// hides the ad dialog, and the bird for any index but 10, a step that wants them must show them
// after this call. The mask is laid out last, as it depends on the active hand.
void UI009_Teaching::ShowTeachingObj(int idx) {
    for (int k = 0; k < COUNT_HANDS; ++k)
        SceneObjectUtil::SetGobjActive(mObj_TeachingStepList[static_cast<std::size_t>(k)].Get(), k == idx);
    SceneObjectUtil::SetGobjActive(mObj_ADCheck.Get(), false);
    SceneObjectUtil::SetGobjActive(mObj_Boss.Get(), false);
    if (idx != 10) SceneObjectUtil::SetGobjActive(mObj_BirdGroup.Get(), false);
    LayOutMask();
}

// The strength is remembered, so a step that doesn't call this keeps the last one when
// ShowTeachingObj lays out the mask again.
void UI009_Teaching::SetMask(float alpha) {
    mMaskAlpha = alpha;
    LayOutMask();
}

// The mask is a frame of four dark strips around the marked control's touch
// area, so the control itself stays bright; the whole-screen sprite under it
// only catches taps. Without a marked control the whole screen darkens.
void UI009_Teaching::LayOutMask() {
    engine::Sprite* full = mSprite_Mask.Get();
    const int active = ActiveHand();
    engine::SceneObject* hand = Hand(active);
    engine::BoxCollider* hole = hand ? hand->GetComponent<engine::BoxCollider>() : nullptr;
    // The frame needs both a touch area and the strips, and the first strip stands for all four in
    // this test.
    const bool framed = hole != nullptr && mSprite_MaskFrame[0].Get() != nullptr;
    if (full) full->SetAlpha(framed ? std::min(mMaskAlpha, MASK_CLEAR) : mMaskAlpha);
    for (auto& strip : mSprite_MaskFrame) {
        if (!strip.Get()) continue;
        SceneObjectUtil::SetGobjActive(strip.Get()->Owner(), framed);
        strip.Get()->SetAlpha(mMaskAlpha);
    }
    if (!framed) return;
    // Coordinates run from the middle of a 720 by 1280 area, so y goes from -640 to 640. A control
    // at (100, -200) of size 120 by 80 has its left edge at 40, right at 160, bottom at -240 and
    // top at -160. The top strip is then 720 by 800 centred on y 240, the bottom one 720 by 400 on
    // y -440, and the side strips are 80 high, 400 and 200 wide.
    constexpr float W = 720, H = 1280;
    const engine::Vec3 at = hand->LocalPosition();
    const engine::Point2 size = hole->Size();
    const float left = at.x - size.x / 2, right = at.x + size.x / 2;
    const float bottom = at.y - size.y / 2, top = at.y + size.y / 2;
    auto place = [](engine::Sprite* s, float x0, float y0, float x1, float y1) {
        if (!s) return;
        // A control reaching past the edge would give a negative length, which becomes zero here.
        s->SetSize(std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        s->Owner()->SetLocalPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
    };
    place(mSprite_MaskFrame[0].Get(), -W / 2, top, W / 2, H / 2);
    place(mSprite_MaskFrame[1].Get(), -W / 2, -H / 2, W / 2, bottom);
    place(mSprite_MaskFrame[2].Get(), -W / 2, bottom, left, top);
    place(mSprite_MaskFrame[3].Get(), right, bottom, W / 2, top);
}

// Call this after the hand and the dialog are set, as both decide the height: 470 with the ad
// dialog open, -330 for a hand in the upper half, otherwise 230. For a hand at y 100 with no
// dialog, the bubble rises from -346 to -330.
void UI009_Teaching::ShowHint(int strid) {
    engine::SceneObject* hint = mObj_Hint.Get();
    if (!hint) return;
    mHintTextId = strid;
    if (engine::Label* label = mLabel_Hint.Get()) {
        label->SetText(GFunction::GetCommStr(strid));
        FitLabel(*label, 30, LabelRoom{0, 170, 20, false});
    }
    float y = kHintAbove;
    if (mObj_ADCheck.Get() && mObj_ADCheck.Get()->ActiveSelf()) y = kHintOverAd;
    else if (engine::SceneObject* hand = Hand(ActiveHand()); hand && hand->LocalPosition().y > 0) y = kHintBelow;
    SceneObjectUtil::SetGobjActive(hint, true);
    hint->SetLocalPosition({0, y, 0});
    if (engine::TweenPosition* rise = mTweenPos_Hint.Get()) {
        rise->from = {0, y - kHintRise, 0};
        rise->to = {0, y, 0};
        Restart(rise);
    }
}

void UI009_Teaching::HideHint() {
    mHintTextId = 0;
    SceneObjectUtil::SetGobjActive(mObj_Hint.Get(), false);
}

// Puts the bird group back to its start, since an earlier run leaves the bag's picture off and the
// light on. The fall is reset but left disabled, so the bag does not drop until step 2 of
// StepADBird restarts it.
void UI009_Teaching::ShowBird() {
    SceneObjectUtil::SetGobjActive(mObj_BirdGroup.Get(), true);
    SceneObjectUtil::SetGobjActive(mObj_Bird.Get(), true);
    SceneObjectUtil::SetGobjActive(mObj_Light.Get(), false);
    if (mTweenPos_Diamond.Get()) SceneObjectUtil::SetGobjActive(mTweenPos_Diamond.Get()->Owner(), false);
    if (engine::TweenPosition* fall = mTweenPos_Bonus.Get()) {
        fall->SetEnabled(false);
        fall->ResetToBeginning();
    }
    Restart(mTweenPos_Bird.Get());
    Restart(mTweenRotation_Bonus.Get());
    if (engine::Sprite* bag = mSprite_Bonus.Get()) bag->SetEnabled(true);
}

void UI009_Teaching::ShowAD() {
    if (engine::Label* title = mLabel_ADTitle.Get()) {
        title->SetText(GFunction::FormatText(GFunction::GetCommStr(kTextAdTitle), {GFunction::GetCommStr(kTextAdDiamondName)}));
        FitLabel(*title, 40, LabelRoom{520, 0, 24, true});
    }
    if (engine::Label* info = mLabel_ADInfo.Get()) {
        info->SetText(GFunction::GetCommStr(kTextAdMission));
        FitLabel(*info, 30, LabelRoom{0, 200, 20, false});
    }
    SceneObjectUtil::SetGobjActive(mObj_ADCheck.Get(), true);
}

// The flag is set only at the end, so a lesson left halfway can be started again by the check in
// InstallCheck.
void UI009_Teaching::Finish() {
    const int idx = mIdx_CurrentTeachingIdx;
    if (idx >= 1 && idx <= GConst::COUNT_TEACHING) GData::PlayerData.IsTeachList[static_cast<std::size_t>(idx - 1)] = true;
    Show(false);
}

void UI009_Teaching::NextStep() {
    // The stored number is already the next step while s runs, so a step can start a timer for its
    // successor. A number past the last step matches no case and does nothing.
    const int s = mIdx_CurrentTeachingStep++;
    switch (mIdx_CurrentTeachingIdx) {
        case GConst::ID_COUNT_TEACHING_FIRSTCLICK: StepFirstClick(s); break;
        case GConst::ID_COUNT_TEACHING_UPDATESKILL: StepUpdateSkill(s); break;
        case GConst::ID_COUNT_TEACHING_BUYCLOTH: StepBuyCloth(s); break;
        case GConst::ID_COUNT_TEACHING_BOSSFAILED: StepBossFailed(s); break;
        case GConst::ID_COUNT_TEACHING_ADBIRD: StepADBird(s); break;
        default: break;
    }
}

void UI009_Teaching::StepFirstClick(int s) {
    if (s == 0) {
        ShowTeachingObj(0);
        SetMask(MASK_DARK);
        ShowHint(12001);
        if (UI001_Main* main = Screen()) main->ShowButtonList(1);
    } else if (s == 1) {
        // The tap on the hand is the player's first real attack.
        if (UI001_Main* main = Screen()) main->ClickScreen(nullptr, false);
        Finish();
    }
}

// Each step carries out what the hand before it pointed at: step 1 opens the skill screen, step 2
// calls LevelUp, step 3 closes the screen and uncovers the skill buttons, and step 4 runs the
// automatic click before the lesson ends.
void UI009_Teaching::StepUpdateSkill(int s) {
    switch (s) {
        case 0:
            ShowTeachingObj(1);
            SetMask(MASK_CLEAR);
            ShowHint(12002);
            if (UI001_Main* main = Screen()) main->ShowButtonList(2);
            break;
        case 1:
            ShowTeachingObj(2);
            SetMask(MASK_CLEAR);
            HideHint();
            TutorialSkillScreen::Show(true);
            break;
        case 2:
            ShowTeachingObj(3);
            TutorialSkillScreen::LevelUp(1);
            break;
        case 3:
            ShowTeachingObj(4);
            ShowHint(12003);
            TutorialSkillScreen::Show(false);
            if (UI001_Main* main = Screen()) main->ShowButtonList(3);
            break;
        case 4:
            if (UI001_Main* main = Screen()) main->DoAutoClickByTeaching();
            Finish();
            break;
        default: break;
    }
}

// Step 1 has no hand, so taps are ignored and a 1.5 second timer leads to step 2. Steps 4 and 5
// use the same index 7, first to level it up and then to equip it.
void UI009_Teaching::StepBuyCloth(int s) {
    switch (s) {
        case 0:
            ShowTeachingObj(1);
            SetMask(MASK_CLEAR);
            ShowHint(12004);
            break;
        case 1:
            ShowTeachingObj(-1);
            ShowHint(12005);
            TutorialSkillScreen::Show(true);
            CallNextStep(1.5f);
            break;
        case 2:
            ShowTeachingObj(5);
            HideHint();
            SetMask(MASK_CLEAR);
            break;
        case 3:
            ShowTeachingObj(6);
            ShowHint(12006);
            TutorialSkillScreen::ChangePageToEquipment();
            break;
        case 4:
            ShowTeachingObj(7);
            ShowHint(12007);
            TutorialSkillScreen::LevelUp(7);
            break;
        case 5:
            ShowTeachingObj(3);
            HideHint();
            TutorialSkillScreen::UseEquipment(7, 2);
            break;
        case 6:
            TutorialSkillScreen::Show(false);
            Finish();
            break;
        default: break;
    }
}

// One hand and one hint; the tap only ends the lesson.
void UI009_Teaching::StepBossFailed(int s) {
    if (s == 0) {
        ShowTeachingObj(8);
        SetMask(MASK_CLEAR);
        ShowHint(12009);
    } else if (s == 1) {
        Finish();
    }
}

// Two taps lead from the bird to the ad dialog and on to the falling bag. From there timers take
// over: 0.3 seconds to the reward, 1.5 more to the end. No hand is active in that time, so a tap
// can't skip a step.
void UI009_Teaching::StepADBird(int s) {
    switch (s) {
        case 0:
            ShowTeachingObj(9);
            SetMask(MASK_DARK);
            ShowHint(12010);
            ShowBird();
            break;
        case 1:
            // The order matters: ShowTeachingObj hides the dialog, so ShowAD follows it, and
            // ShowHint comes last because an open dialog moves the bubble up.
            ShowTeachingObj(10);
            ShowAD();
            ShowHint(12010);
            break;
        case 2:
            SceneObjectUtil::SetGobjActive(mObj_ADCheck.Get(), false);
            SceneObjectUtil::SetGobjActive(mObj_Bird.Get(), false);
            HideHint();
            Restart(mTweenPos_Bonus.Get());
            // The hand goes with the dialog it pointed at; the fall runs on its own.
            ShowTeachingObj(-1);
            // ShowTeachingObj(-1) has just hidden the bird group, which holds the falling bag, so
            // it is shown again.
            SceneObjectUtil::SetGobjActive(mObj_BirdGroup.Get(), true);
            CallNextStep(0.3f);
            break;
        case 3: {
            if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(kSoundBag);
            if (engine::TweenRotation* swing = mTweenRotation_Bonus.Get()) swing->SetEnabled(false);
            SceneObjectUtil::SetGobjActive(Hand(10), false);
            SceneObjectUtil::SetGobjActive(mObj_Light.Get(), true);
            // Only the bag's own picture goes off; its object stays active, since the light and
            // the diamond label sit under it.
            if (engine::Sprite* bag = mSprite_Bonus.Get()) bag->SetEnabled(false);
            const int diamonds = GConst::STAGE_BOSS_DIAMOND * 4;
            GFunction::GetDiamond(diamonds);
            if (engine::Label* label = mLabel_Diamond.Get()) label->SetText("+ " + std::to_string(diamonds));
            if (engine::TweenPosition* rise = mTweenPos_Diamond.Get()) {
                SceneObjectUtil::SetGobjActive(rise->Owner(), true);
                Restart(rise);
            }
            CallNextStep(1.5f);
            break;
        }
        case 4: {
            if (GADSys* ads = GADSys::mInst()) ads->SetBirdTime();
            // Does the work of Finish itself: the flag is stored and the overlay hidden before the
            // buttons and the message appear.
            GData::PlayerData.IsTeachList[static_cast<std::size_t>(GConst::ID_COUNT_TEACHING_ADBIRD - 1)] = true;
            Show(false);
            if (UI001_Main* main = Screen()) main->ShowButtonList(4);
            if (UI008_Msg* msg = UI008_Msg::Inst()) {
                // The handler is static and captures nothing, so it doesn't depend on this
                // overlay, which is already hidden by then.
                static const UI008_Msg::MsgBoxEvt reward = [](const std::vector<int>& praAy) {
                    GFunction::GetRewardFromFirstBird(praAy);
                };
                msg->ShowOKBtnMsg(GFunction::GetCommStr(kTextEndTitle), GFunction::GetCommStr(kTextEndBody),
                                  EMsgKind::Pic, reward, std::vector<int>{});
            }
            break;
        }
        default: break;
    }
}

}  // namespace brindlex
