/*
 * Fills and drives the ad dialog in its ask and result forms. ShowCheckUI and ShowOKUI set mUIKind
 * and show the dialog; OnShow then has SetUIData take the current reward and kind from GADSys,
 * turn them into texts with TextsFor and fill one of the two panels. The button handlers hide the
 * dialog and pass the player's choice on to GADSys or the main screen. SetPaused ties the pause of
 * the ad timers and skills to the dialog being visible.
 */
#include "ads/UI004_AD.h"

#include <cmath>

#include "ads/GADSys.h"
#include "app/PlayPause.h"
#include "audio/AudioSys.h"
#include "debug/DebugGUI.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/UI001_Main.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "rules/GFunction.h"
#include "screens/LabelFit.h"
#include "screens/ScreenFonts.h"

namespace brindlex {

namespace {
constexpr int kSoundConfirm = 22;
constexpr int kSoundDecline = 24;
constexpr int kTextDiamondName = 30006;
constexpr int kTextCoinName = 30007;
constexpr int kTextTitleReward = 30008;
constexpr int kTextTitleSkill = 30009;
constexpr int kTextAskReward = 30010;
constexpr int kTextAskSkill = 30011;
constexpr int kTextAskSkillDuration = 30012;
constexpr int kTextAskSkillEffect = 30013;
constexpr int kTextContinueTitle = 30014;
constexpr int kTextContinueBody = 30019;
constexpr int kTextResultDiamonds = 30018;
constexpr int kTextResultSkill = 30021;
constexpr int kTextResultCoins = 30022;
constexpr int kTextBonusTitle = 30110;
constexpr int kTextBonusBody = 30111;
constexpr int kTextContinueCheckTitle = 30112;
constexpr int kTextContinueCheckBody = 30113;

void PlaySound(int id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}
// Null unless the main screen both exists and is visible, so callers need a single test before
// they use it.
UI001_Main* VisibleMain() { return UI001_Main::ExistAndVisible() ? UI001_Main::Inst() : nullptr; }
std::string Str(int id) { return GFunction::GetCommStr(id); }
std::string Fmt(int id, std::vector<std::string> args) { return GFunction::FormatText(Str(id), args); }

// The icon numbers do not follow the skill index: 1 uses icon_skill02 and 2 uses icon_skill01. An
// index without a case gives an empty name.
const char* SkillIcon(int idx) {
    switch (idx) {
        case 1: return "icon_skill02";
        case 2: return "icon_skill01";
        case 4: return "icon_skill03";
        default: return "";
    }
}

// A null parent gives null, so OnLoadComplete can look inside a panel that the layout lacks
// without testing for it first.
engine::SceneObject* Child(engine::SceneObject* at, const char* name) {
    return at ? SceneObjectUtil::FindChildSceneObjectByName(at, name) : nullptr;
}
// A missing object or component gives an empty handle, which the users of the handle test through
// Get().
template <class C>
engine::Handle<C> ComponentOf(engine::SceneObject* obj) {
    return engine::Handle<C>(obj ? obj->GetComponent<C>() : nullptr);
}
// Titles keep to one line over the rule; messages to the room above the buttons.
constexpr int kTitleSize = 40;
constexpr int kMessageSize = 30;
void SetTitle(const engine::Handle<engine::Label>& label, const std::string& text) {
    engine::Label* l = label.Get();
    if (!l) return;
    l->SetText(text);
    FitLabel(*l, kTitleSize, LabelRoom{520, 0, 24, true});
}
void SetMessage(const engine::Handle<engine::Label>& label, const std::string& text) {
    engine::Label* l = label.Get();
    if (!l) return;
    l->SetText(text);
    FitLabel(*l, kMessageSize, LabelRoom{0, 200, 20, false});
}
}  // namespace

// The strings are the keys the handlers are registered under. They are independent of the C++
// method names, so renaming a method does not change its key.
UI004_AD::UI004_AD() {
    RegisterMethod("ClickShowAD", [this](engine::SceneObject* go) { ClickShowAD(go); });
    RegisterMethod("ClickCancelAD", [this](engine::SceneObject* go) { ClickCancelAD(go); });
    RegisterMethod("ClickCancelAD_Boss", [this](engine::SceneObject* go) { ClickCancelAD_Boss(go); });
    RegisterMethod("ClickClose", [this](engine::SceneObject* go) { ClickClose(go); });
}

// The kind is set before Show because SetUIData and OnLoadError both read it to tell an ask from a
// result.
void UI004_AD::ShowCheckUI() {
    mUIKind = UI_KIND_ASK;
    Show(true);
}

void UI004_AD::ShowOKUI() {
    mUIKind = UI_KIND_RESULT;
    Show(true);
}

// Both panels use the same child names, such as Label_title and Button_O. Each lookup therefore
// starts at its own panel; a search from the root could not tell the two apart.
void UI004_AD::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    engine::SceneObject* normal = Child(root, "Normal");
    engine::SceneObject* boss = Child(root, "Boss");
    mObj_Normal = engine::Handle<engine::SceneObject>(normal);
    mSprite_Icon = ComponentOf<engine::Sprite>(Child(normal, "icon"));
    mLabel_Title = ComponentOf<engine::Label>(Child(normal, "Label_title"));
    mLabel_Message = ComponentOf<engine::Label>(Child(normal, "Label_mission"));
    mObj_BtnShowAD = engine::Handle<engine::SceneObject>(Child(normal, "Button_O"));
    mObj_BtnCancel = engine::Handle<engine::SceneObject>(Child(normal, "Button_X"));
    mObj_OK = engine::Handle<engine::SceneObject>(Child(normal, "icon_hook"));
    mObj_Boss = engine::Handle<engine::SceneObject>(boss);
    mLabel_Title_Boss = ComponentOf<engine::Label>(Child(boss, "Label_title"));
    mLabel_Message_Boss = ComponentOf<engine::Label>(Child(boss, "Label_mission"));
    mObj_BtnShowAD_Boss = engine::Handle<engine::SceneObject>(Child(boss, "Button_O"));
    mObj_BtnCancel_Boss = engine::Handle<engine::SceneObject>(Child(boss, "Button_X"));
    mObj_OK_Boss = engine::Handle<engine::SceneObject>(Child(boss, "icon_hook"));
}

void UI004_AD::OnLoadError() {
    // Without the dialog nothing can be asked: an ask is declined, a result is
    // granted at once, so the offer still ends and play resumes.
    engine::Log::Error("Ad dialog layout did not load");
    const bool result = mUIKind == UI_KIND_RESULT;
    Show(false);
    // Does nothing when no pause is held, so it is harmless if hiding the dialog has already
    // released it.
    SetPaused(false);
    GADSys* ads = GADSys::mInst();
    if (!ads) return;
    if (!result) {
        if (UI001_Main* main = VisibleMain()) main->CloseBird();
        ads->CancelAD();
        return;
    }
    // SetPaused only undoes a pause this dialog took, and a dialog that failed to load may never
    // have taken one. The timers and skills are therefore released directly here.
    ads->PauseAD(false);
    if (UI001_Main* main = VisibleMain()) main->PauseSkills(false);
    // The same split as in ClickClose: a Time offer is paid as a bonus bag dropped by the main
    // screen, other kinds through GADSys.
    if (ads->ADKind() == EADKind::Time) {
        if (UI001_Main* main = VisibleMain()) main->DropBonusBag();
    } else {
        ads->GetADReward();
    }
}

void UI004_AD::OnShow(bool isShow) {
    if (isShow) {
        SwapBoldFonts(Owner());
        SetUIData();
    }
    // SetUIData may have hidden the dialog again because there was nothing to show, while isShow
    // is still true here. Testing Visible() as well keeps a hidden dialog from holding the pause.
    SetPaused(isShow && Visible());
}

// Passes on changes only. Two hides in a row release the pause once, and a refill of a dialog
// already shown does not pause a second time.
void UI004_AD::SetPaused(bool pause) {
    if (pause == mPaused) return;
    mPaused = pause;
    PlayPause::PauseAD(pause);
    PlayPause::PauseMainSkills(pause);
}

// Rounds to a whole number, with halves going away from zero: 12.5 becomes "13" and 30 stays "30".
// It neither multiplies by 100 nor adds a percent sign, and TextsFor also uses it for the skill
// duration.
std::string UI004_AD::GetPercentByProportion(double proportion) {
    return std::to_string(static_cast<long long>(std::llround(proportion)));
}

// Builds the texts without touching the dialog. A reward index without a case leaves every field
// empty, which SetUIData takes as nothing to show.
UI004_AD::Texts UI004_AD::TextsFor(const TADRewardData& reward, EADKind kind, int uiKind) {
    const bool result = uiKind == UI_KIND_RESULT;
    Texts t;
    switch (reward.RewardIdx) {
        // The continue offer has the same texts in ask and result form. It sets no icon, since
        // SetUIData does not fill one on the boss panel.
        case GConst::IDX_ADREWARD_CONTINUE:
            t.boss = true;
            if (kind == EADKind::ContinueStageByCheck) {
                t.title = Str(kTextContinueCheckTitle);
                t.message = Str(kTextContinueCheckBody);
            } else {
                t.title = Str(kTextContinueTitle);
                t.message = Str(kTextContinueBody);
            }
            break;
        case GConst::IDX_ADREWARD_MONEY: {
            t.icon = "icon_coin";
            t.title = Fmt(kTextTitleReward, {Str(kTextCoinName)});
            // Para1 is a proportion applied to the stage's money, so the amount shown follows the
            // stage at the time of the call.
            const std::string amount = GFunction::ShowDoubleInShortString(
                GFunction::GetValueAfterProportionCalculate(GFunction::GetMoneyOfStage(), reward.Para1));
            t.message = result ? Fmt(kTextResultCoins, {amount}) : Fmt(kTextAskReward, {Str(kTextCoinName), amount});
            break;
        }
        case GConst::IDX_ADREWARD_DIAMOND:
            t.icon = "icon_dimond";
            t.title = Fmt(kTextTitleReward, {Str(kTextDiamondName)});
            // The result form is tested first, so the bonus title and body of BossClearByCheck
            // appear only while asking. The result text takes no amount.
            if (result) {
                t.message = Str(kTextResultDiamonds);
            } else if (kind == EADKind::BossClearByCheck) {
                t.title = Str(kTextBonusTitle);
                t.message = Str(kTextBonusBody);
            } else {
                // The cast drops any fraction, so a Para1 of 5.9 would be shown as 5.
                t.message = Fmt(kTextAskReward,
                                {Str(kTextDiamondName), std::to_string(static_cast<long long>(reward.Para1))});
            }
            break;
        case 1:
        case 2:
        case 4: {
            t.icon = SkillIcon(reward.RewardIdx);
            // Skill names sit in the text table at 20000 plus the index, so skill 2 reads text
            // 20002. The ask form adds a second line with the duration from Para1 and the effect
            // from Para3; the result form names only the skill.
            const std::string skill = Str(20000 + reward.RewardIdx);
            t.title = Fmt(kTextTitleSkill, {skill});
            t.message = result ? Fmt(kTextResultSkill, {skill})
                               : Fmt(kTextAskSkill, {skill}) + "\n" +
                                     Fmt(kTextAskSkillDuration, {GetPercentByProportion(reward.Para1)}) + ", " +
                                     Fmt(kTextAskSkillEffect, {GetPercentByProportion(reward.Para3)});
            break;
        }
        default: break;
    }
    return t;
}

void UI004_AD::SetUIData() {
    GADSys* ads = GADSys::mInst();
    const TADRewardData reward = ads ? ads->ADReward() : TADRewardData{};
    // Without GADSys the dialog works on a default reward and the Time kind, so the code below
    // needs no separate path.
    const EADKind kind = ads ? ads->ADKind() : EADKind::Time;
    const Texts t = TextsFor(reward, kind, mUIKind);
    // The empty title is the mark of a reward TextsFor does not know. The boss flag is set only
    // for a known reward, so it counts as showable even if its title text is empty.
    if (t.title.empty() && !t.boss) {
        DebugGUI::Inst().Log("ADReward.SkillIdx error! idx: " + std::to_string(reward.RewardIdx));
        // Nothing to offer: the offer ends as a decline would, so the bird and
        // the boss popups do not stay frozen on screen.
        Show(false);
        if (ads && mUIKind == UI_KIND_ASK) {
            if (UI001_Main* main = VisibleMain()) main->CloseBird();
            ads->CancelAD();
        }
        return;
    }
    // Exactly one panel is switched on. BossPanelShown reads this state back to choose which
    // labels TitleText and MessageText report.
    SceneObjectUtil::SetGobjActive(mObj_Normal.Get(), !t.boss);
    SceneObjectUtil::SetGobjActive(mObj_Boss.Get(), t.boss);
    // The ask form shows the two choice buttons and the result form the OK object, never both. A
    // refill must set all three, because the same objects serve both forms.
    const bool ask = mUIKind == UI_KIND_ASK;
    if (t.boss) {
        SetTitle(mLabel_Title_Boss, t.title);
        SetMessage(mLabel_Message_Boss, t.message);
        SceneObjectUtil::SetGobjActive(mObj_BtnShowAD_Boss.Get(), ask);
        SceneObjectUtil::SetGobjActive(mObj_BtnCancel_Boss.Get(), ask);
        SceneObjectUtil::SetGobjActive(mObj_OK_Boss.Get(), !ask);
        return;
    }
    if (engine::Sprite* icon = mSprite_Icon.Get()) icon->SetSpriteName(t.icon);
    SetTitle(mLabel_Title, t.title);
    SetMessage(mLabel_Message, t.message);
    SceneObjectUtil::SetGobjActive(mObj_BtnShowAD.Get(), ask);
    SceneObjectUtil::SetGobjActive(mObj_BtnCancel.Get(), ask);
    SceneObjectUtil::SetGobjActive(mObj_OK.Get(), !ask);
}

void UI004_AD::ClickShowAD(engine::SceneObject*) {
    PlaySound(kSoundConfirm);
    // Agreeing to a video starts the count of declined boss continues afresh.
    mcount_ClickCancel = 0;
    // Hidden before GADSys takes over, so the dialog's pause is released first. In the other
    // order, a dialog opened from within CheckToShowAD would be closed again at once.
    Show(false);
    if (GADSys* ads = GADSys::mInst()) ads->CheckToShowAD();
}

void UI004_AD::ClickCancelAD(engine::SceneObject*) {
    if (UI001_Main* main = VisibleMain()) main->CloseBird();
    if (GADSys* ads = GADSys::mInst()) ads->CancelAD();
    PlaySound(kSoundDecline);
    Show(false);
}

// Counts declines across dialogs; only ClickShowAD sets the count back to zero. When it reaches
// the limit, the decline is handled as a click on the show button. With a limit of 3, two declines
// would lose the boss fight and the third would go to the video.
void UI004_AD::ClickCancelAD_Boss(engine::SceneObject* go) {
    ++mcount_ClickCancel;
    if (mcount_ClickCancel >= GConst::COUNT_CANCELAD_FORCESHOWAD) {
        ClickShowAD(go);
        return;
    }
    if (UI001_Main* main = VisibleMain()) main->BossFightFail();
    Show(false);
}

void UI004_AD::ClickClose(engine::SceneObject*) {
    GADSys* ads = GADSys::mInst();
    // Read before the dialog is hidden, so the grant below follows the offer that was on screen.
    const EADKind kind = ads ? ads->ADKind() : EADKind::Time;
    PlaySound(kSoundConfirm);
    // Hidden first: the grant may open another screen (the boss-clear pictures).
    Show(false);
    if (kind == EADKind::Time) {
        // The kinds are compared as integers, so the order of EADKind matters. A kind placed
        // outside the span from ContinueStage to BossClearByCheck closes the dialog without a
        // grant.
        if (UI001_Main* main = VisibleMain()) main->DropBonusBag();
    } else if (ads && static_cast<int>(kind) >= static_cast<int>(EADKind::ContinueStage) &&
               static_cast<int>(kind) <= static_cast<int>(EADKind::BossClearByCheck)) {
        ads->GetADReward();
    }
}

void UI004_AD::DoEscape() {
    if (mUIKind == UI_KIND_RESULT) ClickClose(nullptr);
    else ClickCancelAD(nullptr);
}

// Reads the label of the panel that is switched on, and gives an empty string when the layout had
// no such label.
std::string UI004_AD::TitleText() const {
    const auto& label = BossPanelShown() ? mLabel_Title_Boss : mLabel_Title;
    return label.Get() ? label.Get()->Text() : "";
}

std::string UI004_AD::MessageText() const {
    const auto& label = BossPanelShown() ? mLabel_Message_Boss : mLabel_Message;
    return label.Get() ? label.Get()->Text() : "";
}

std::string UI004_AD::IconName() const { return mSprite_Icon.Get() ? mSprite_Icon.Get()->SpriteName() : ""; }

bool UI004_AD::BossPanelShown() const { return mObj_Boss.Get() && mObj_Boss.Get()->ActiveSelf(); }

}  // namespace brindlex
