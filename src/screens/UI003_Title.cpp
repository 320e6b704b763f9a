/*
 * Takes the player from the loading bar to the first playable screen. Update first polls
 * GData::LoadingProgress; when the count is full it settles the language, shows the rules hint on
 * a first play and starts the logo intro, and mIsLoadOK then moves it to its second phase, which
 * enables the start button once the intro has ended. Start_Game opens the next screen and hides
 * this one. The logo and language panels take turns, and choosing a language returns to the logo
 * as if the intro were over. If the layout fails to load, Update takes a short path that starts
 * the game without any taps.
 */
#include "screens/UI003_Title.h"

#include <algorithm>
#include <cctype>

#include "app/ScreenDirectory.h"
#include "app/ScreenHooks.h"
#include "audio/AudioSys.h"
#include "debug/DebugGUI.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PresentedLog.h"
#include "engine/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"
#include "persist/GPrefs.h"
#include "present/SceneObjectUtil.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GDefine.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"
#include "screens/LabelFit.h"
#include "screens/ScreenFonts.h"

namespace brindlex {

namespace {
constexpr int kSoundLogo = 41;
constexpr int kSoundStart = 21;
constexpr int kSoundConfirm = 22;
constexpr int kTextHint = 60005;
constexpr int kTextRules = 60004;

// Labels whose text follows the display language, by child name.
// `fit`: the widest the text may be drawn (0 = any); a longer text gets a smaller font.
struct TextOfLabel {
    const char* child;
    int textId;
    float fit;
};
constexpr TextOfLabel kLabelTexts[] = {
    {"Label_start", 60006, 240.0f},
    {"Label_OK", 60007, 240.0f},
    {"Label_language", 60008, 380.0f},
};

void PlaySoundNow(int id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}

std::string Lower(std::string s) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for bytes outside ASCII.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

UI003_Title::UI003_Title() {
    RegisterMethod("ClickToClose", [this](engine::SceneObject* go) { ClickToClose(go); });
    RegisterMethod("Click_ChangeLanguage", [this](engine::SceneObject* go) { Click_ChangeLanguage(go); });
    RegisterMethod("ClickToSelectLanguage", [this](engine::SceneObject* go) { ClickToSelectLanguage(go); });
    RegisterMethod("Click_RuleOK", [this](engine::SceneObject* go) { Click_RuleOK(go); });
    RegisterMethod("Click_OpenUrl_User_Agreement",
                   [this](engine::SceneObject* go) { Click_OpenUrl_User_Agreement(go); });
}

ELanguage UI003_Title::LanguageOfLocale(const std::string& locale) {
    const std::string tag = Lower(locale);
    // rfind with position 0 matches only at the start, so it serves as a prefix test. "ja-JP"
    // gives Japan, while "en-US" and an empty locale both end up as English.
    if (tag.rfind("ja", 0) == 0) return ELanguage::Japan;
    if (tag.rfind("zh", 0) != 0) return ELanguage::English;
    // Traditional script by name, or by the places that write it.
    for (const char* traditional : {"hant", "-tw", "_tw", "-hk", "_hk", "-mo", "_mo"})
        if (tag.find(traditional) != std::string::npos) return ELanguage::Taiwan;
    // Chinese without a traditional marker, such as "zh-CN" or plain "zh", lands here; "zh-Hant"
    // and "zh_HK" have already returned.
    return ELanguage::China;
}

std::string UI003_Title::LogoSpriteOf(ELanguage language) {
    switch (language) {
        case ELanguage::Taiwan: return "logo_tw";
        case ELanguage::China: return "logo_ch";
        case ELanguage::Japan: return "logo_jp";
        case ELanguage::English: return "logo_en";
        // With no language set the name is empty, and SetLogoByLanguage then keeps the sprite it
        // has.
        default: return "";
    }
}

void UI003_Title::OnShow(bool isShow) {
    if (isShow) InitData();
}

void UI003_Title::InitData() {
    SceneObjectUtil::SetGobjActive(mObj_Loading.Get(), true);
    SceneObjectUtil::SetGobjActive(mObj_Logo.Get(), false);
    SceneObjectUtil::SetGobjActive(mObj_Language.Get(), false);
    SceneObjectUtil::SetGobjActive(mObj_Rules.Get(), false);
}

void UI003_Title::OnLoadComplete() {
    // Stays false until every handle is bound; UpdateLoading does nothing before that.
    mIsInitOk = false;
    engine::SceneObject* root = LayoutRoot();
    auto find = [](const engine::SceneObject* from, const char* name) {
        return SceneObjectUtil::FindChildSceneObjectByName(from, name);
    };
    // The unused pointer parameter is there so that T can be deduced from the typed null at the
    // call. A missing object or component logs a warning and gives null, which the users of the
    // handle check for.
    auto component = [&find]<class T>(const engine::SceneObject* from, const char* name, T*) -> T* {
        engine::SceneObject* o = find(from, name);
        T* c = o ? o->GetComponent<T>() : nullptr;
        if (!c) engine::Log::Warning("UI003_Title: no ", name);
        return c;
    };
    mObj_Loading = find(root, "loading");
    mSlider_Loading = component(mObj_Loading.Get(), "Progress Bar", static_cast<engine::ProgressBar*>(nullptr));
    if (engine::SceneObject* pct = find(mObj_Loading.Get(), "Label_percent"))
        mLabel_Percent = pct->GetComponent<engine::Label>();
    mObj_Logo = find(root, "start_logo");
    if (engine::SceneObject* logo = mObj_Logo.Get()) mAnimator_Logo = logo->GetComponent<engine::Animator>();
    mObj_LoopOfLogo = find(mObj_Logo.Get(), "line");
    if (engine::SceneObject* line = mObj_LoopOfLogo.Get()) mTween_LoopOfLogo = line->GetComponent<engine::TweenRotation>();
    mSprite_logo = component(mObj_Logo.Get(), "logo", static_cast<engine::Sprite*>(nullptr));
    mObj_Language = find(root, "Language");
    mCollider_BtnStart = component(mObj_Logo.Get(), "BTN_start", static_cast<engine::BoxCollider*>(nullptr));
    mObj_Rules = find(root, "Rules");
    mLabel_Rules = component(mObj_Rules.Get(), "Label", static_cast<engine::Label*>(nullptr));
    mIsInitOk = true;
}

void UI003_Title::OnLoadError() {
    // The game goes on without its title: start is taken at once when the data is in.
    engine::Log::Error("UI003_Title: layout did not load; the game starts without the title once loaded");
    mLayoutBroken = true;
}

void UI003_Title::Update() {
    if (mLayoutBroken) {
        // mIsLoadOK is set before the start, so this path calls Start_Game once and not on each
        // frame.
        if (!mIsLoadOK && GData::LoadingProgress == COUNT_LOADING) {
            mIsLoadOK = true;
            // The normal path picks the default language in UpdateLoading, which is never reached
            // here, so it has to be done before play starts.
            if (GPrefs::Language() == ELanguage::None) SetDefaultLanguage();
            Start_Game();
        }
        return;
    }
    if (!mIsLoadOK) {
        UpdateLoading();
        return;
    }
    engine::SceneObject* logo = mObj_Logo.Get();
    engine::TweenRotation* tween = mTween_LoopOfLogo.Get();
    // A missing tween counts as switched off, so its absence alone cannot hold back the start
    // button.
    const bool tweenOff = !tween || !tween->Enabled();
    // The intro is over when the logo is up and its animator has finished, while the line is not
    // yet spinning and start is not yet enabled. Switching on either of the last two makes the
    // test false, so this does not repeat on the next frame. While the language panel hides the
    // logo, nothing happens here.
    if (logo && logo->ActiveSelf() && !IsAnimatorPlaying(mAnimator_Logo.Get()) && tweenOff && !StartEnabled()) {
        if (engine::Animator* animator = mAnimator_Logo.Get()) animator->SetEnabled(false);
        SetLineSpinning(true);
        SetStartEnabled(true);
        StartTask(engine::LogOncePresented("Title start button enabled"));
    }
}

void UI003_Title::UpdateLoading() {
    if (!mIsInitOk) return;
    const int progress = std::clamp(GData::LoadingProgress, 0, COUNT_LOADING);
    if (engine::ProgressBar* bar = mSlider_Loading.Get())
        bar->SetValue(static_cast<float>(GData::LoadingProgress) / static_cast<float>(COUNT_LOADING));
    // Integer division rounds down, so the text reaches 100% only at the full count: if the total
    // were 7, three steps would read 300 / 7 = 42%.
    if (engine::Label* pct = mLabel_Percent.Get()) pct->SetText(std::to_string(progress * 100 / COUNT_LOADING) + "%");
    // The rest runs in the one frame where the count is found full, as mIsLoadOK then keeps Update
    // from coming back here.
    if (GData::LoadingProgress != COUNT_LOADING) return;
    SceneObjectUtil::SetGobjActive(mObj_Loading.Get(), false);
    // The language has to be settled first: the texts, the rules panel and the logo sprite below
    // all depend on it.
    if (GPrefs::Language() == ELanguage::None) SetDefaultLanguage();
    RefreshTexts();
    if (GData::PlayerData.IsFirstTimePlay) {
        // ShowUserRuleLabel moves on from the current state, so None makes it begin with the hint.
        mState_RuleUI = EState_RuleUI::None;
        ShowUserRuleLabel();
    }
    ShowStartLogo();
    mIsLoadOK = true;
    StartTask(engine::LogOncePresented("Title loaded and taking taps"));
}

void UI003_Title::SetDefaultLanguage() {
    const std::vector<std::string> locales = engine::Device::Current().PreferredLocales();
    // Only the most preferred locale counts. An empty list gives an empty string, which becomes
    // English.
    const std::string first = locales.empty() ? std::string() : locales.front();
    const ELanguage language = LanguageOfLocale(first);
    GPrefs::Language(language);
    if (GDefine::_DebugGUI)
        DebugGUI::Inst().Log("CultureInfo : " + first + ", systemLanguage : " + std::to_string(static_cast<int>(language)));
    SetLogoByLanguage();
}

void UI003_Title::SetLogoByLanguage() {
    const std::string sprite = LogoSpriteOf(GPrefs::Language());
    if (engine::Sprite* logo = mSprite_logo.Get(); logo && !sprite.empty()) logo->SetSpriteName(sprite);
}

void UI003_Title::RefreshTexts() {
    // Fonts first: the fitting below measures in the language's own face.
    if (ScreenHooks::Fonts() && Owner()) ScreenHooks::Fonts()(Owner());
    SwapBoldFonts(Owner());
    engine::SceneObject* root = LayoutRoot();
    for (const auto& entry : kLabelTexts) {
        engine::SceneObject* o = SceneObjectUtil::FindChildSceneObjectByName(root, entry.child);
        engine::Label* label = o ? o->GetComponent<engine::Label>() : nullptr;
        if (!label) continue;
        label->SetText(GFunction::GetCommStr(entry.textId));
        auto base = mLabelSizes.find(entry.child);
        // The layout's font size is recorded at the first refresh, before any fitting, and reused
        // from then on. Otherwise a label made smaller for one language would pass its reduced
        // size on to the next.
        if (base == mLabelSizes.end()) base = mLabelSizes.emplace(entry.child, label->FontSize()).first;
        FitLabelWidth(*label, base->second, entry.fit);
    }
}

void UI003_Title::ShowStartLogo() {
    PlaySoundLater(kSoundLogo, 0.5f);
    SetLogoByLanguage();
    SceneObjectUtil::SetGobjActive(mObj_Logo.Get(), true);
    // Start stays off while the intro plays; Update enables it at the end.
    SetStartEnabled(false);
    if (engine::Animator* animator = mAnimator_Logo.Get()) {
        animator->SetEnabled(true);
        // Rebind and Play make the intro run from its beginning.
        animator->Rebind();
        animator->Play("logo");
    }
    SceneObjectUtil::SetGobjActive(mObj_LoopOfLogo.Get(), true);
    // Has to be off here: Update takes a spinning line as a sign that the intro is already done
    // and would never enable the start button.
    SetLineSpinning(false);
    SceneObjectUtil::SetGobjActive(mObj_Language.Get(), false);
}

bool UI003_Title::IsAnimatorPlaying(const engine::Animator* animator) {
    // No animator counts as finished, so a layout without one does not block the start.
    if (animator == nullptr) return false;
    return animator->NormalizedTime() < 1.0f;
}

bool UI003_Title::StartEnabled() const {
    const engine::BoxCollider* c = mCollider_BtnStart.Get();
    return c && c->Enabled();
}

void UI003_Title::SetStartEnabled(bool enabled) {
    if (engine::BoxCollider* c = mCollider_BtnStart.Get()) c->SetEnabled(enabled);
}

void UI003_Title::SetLineSpinning(bool spinning) {
    if (engine::TweenRotation* tween = mTween_LoopOfLogo.Get()) tween->SetEnabled(spinning);
}

// Each call moves the rules panel one step. With the Taiwan setting the player sees the hint, then
// the rules, and the next OK closes the panel; in other languages the first OK closes it, because
// no text is chosen after the hint.
void UI003_Title::ShowUserRuleLabel() {
    const ELanguage language = GPrefs::Language();
    int text = 0;
    switch (mState_RuleUI) {
        case EState_RuleUI::None:
            text = kTextHint;
            mState_RuleUI = EState_RuleUI::User_Hint;
            break;
        case EState_RuleUI::User_Hint:
            if (language == ELanguage::Taiwan) {
                text = kTextRules;
                mState_RuleUI = EState_RuleUI::User_Rule;
            }
            break;
        case EState_RuleUI::User_Rule: break;
    }
    // A text id of 0 stands for nothing more to show, and the panel is hidden instead.
    if (text != 0)
        if (engine::Label* label = mLabel_Rules.Get()) label->SetText(GFunction::GetCommStr(text));
    SceneObjectUtil::SetGobjActive(mObj_Rules.Get(), text != 0);
}

void UI003_Title::Click_RuleOK(engine::SceneObject*) {
    // A second tap before the waiting step has run is dropped; otherwise it would move the panel
    // two steps and skip the rules.
    if (mIsReadyToShowUerRuleLabel) return;
    mIsReadyToShowUerRuleLabel = true;
    // If the task does not start, nothing would clear the flag later, and the OK button would stop
    // responding.
    if (!StartTask(WaitToShowUserRuleLabel(engine::Handle<UI003_Title>(this)))) mIsReadyToShowUerRuleLabel = false;
}

engine::FrameTask UI003_Title::WaitToShowUserRuleLabel(engine::Handle<UI003_Title> self) {
    co_yield engine::WaitForEndOfFrame{};
    // The screen may be gone after the wait, so it is looked up again through the handle and
    // members are touched only if it still exists.
    UI003_Title* title = self.Get();
    if (!title) co_return;
    title->ShowUserRuleLabel();
    title->mIsReadyToShowUerRuleLabel = false;
}

void UI003_Title::Click_OpenUrl_User_Agreement(engine::SceneObject*) {
    engine::Label* label = mLabel_Rules.Get();
    engine::World* world = GetWorld();
    if (!label || !world) return;
    // The whole label takes taps, but only one that falls on a link in the text opens the page.
    if (label->LinkAt(world->Input().PointerPosition()).empty()) return;
    RulesHost::UrlOpener().OpenURL(GConst::URL_USER_AGREEMENT());
}

void UI003_Title::PlaySoundLater(int id_sound, float waittime) {
    // Nothing is scheduled while the screen's object is inactive, so the sound is then dropped and
    // not merely postponed.
    if (Owner() && Owner()->ActiveInHierarchy()) StartTask(ReadyToPlaySound(id_sound, waittime));
}

engine::FrameTask UI003_Title::ReadyToPlaySound(int id_sound, float waittime) {
    co_yield engine::WaitForSeconds{waittime};
    PlaySoundNow(id_sound);
}

void UI003_Title::ClickToClose(engine::SceneObject*) {
    PlaySoundNow(kSoundStart);
    Start_Game();
}

void UI003_Title::Start_Game() {
    // The opening runs until it has given the first memory picture; then play starts on the main screen.
    const char* next = GData::PlayerData.GotCGList[0] ? "UI001_Main" : "UI000_OP";
    if (!ScreenDirectory::IsRegistered(next) && ScreenDirectory::IsRegistered("UI001_Main")) {
        // A build without its opening still lets a new player play.
        engine::Log::Warning("UI003_Title: ", next, " is not part of this build; going to UI001_Main");
        next = "UI001_Main";
    }
    // The next screen is shown before this one is hidden, so a failure leaves the player on the
    // title and not on an empty display.
    if (!ScreenDirectory::Show(next, true)) {
        engine::Log::Warning("UI003_Title: start has nowhere to go yet (", next, "); the title stays");
        return;
    }
    Show(false);
}

void UI003_Title::Click_ChangeLanguage(engine::SceneObject*) {
    SceneObjectUtil::SetGobjActive(mObj_Language.Get(), true);
    PlaySoundNow(kSoundConfirm);
    SceneObjectUtil::SetGobjActive(mObj_Logo.Get(), false);
}

void UI003_Title::ClickToSelectLanguage(engine::SceneObject* go) {
    // The button's name carries the choice. An unknown name or a null object keeps the saved
    // language, but the steps below still run and lead back to the logo.
    const std::string name = go ? go->Name() : std::string();
    ELanguage language = ELanguage::None;
    if (name == "BTN_tw") language = ELanguage::Taiwan;
    else if (name == "BTN_ch") language = ELanguage::China;
    else if (name == "BTN_jp") language = ELanguage::Japan;
    else if (name == "BTN_en") language = ELanguage::English;
    if (language != ELanguage::None) GPrefs::Language(language);
    PlaySoundLater(kSoundLogo, 0.5f);
    SetLogoByLanguage();
    // Runs after the new language is stored, because fonts, texts and fitting all follow the saved
    // setting.
    RefreshTexts();
    // Off before the panel shows again, or showing it would restart the intro.
    if (engine::Animator* animator = mAnimator_Logo.Get()) animator->SetEnabled(false);
    SceneObjectUtil::SetGobjActive(mObj_Logo.Get(), true);
    SceneObjectUtil::SetGobjActive(mObj_LoopOfLogo.Get(), true);
    SceneObjectUtil::SetGobjActive(mObj_Language.Get(), false);
    // These two put the logo in the state Update leaves it in after the intro, so choosing a
    // language also ends an intro that was cut short.
    SetLineSpinning(true);
    SetStartEnabled(true);
}

void UI003_Title::DoEscape() {
    engine::SceneObject* language = mObj_Language.Get();
    // With the language panel open, escape only goes back to the logo and leaves the language
    // unchanged; otherwise it leads to the quit check.
    if (language && language->ActiveSelf()) {
        SceneObjectUtil::SetGobjActive(language, false);
        PlaySoundNow(kSoundConfirm);
        SceneObjectUtil::SetGobjActive(mObj_Logo.Get(), true);
        return;
    }
    GFunction::CheckToQuitGame();
}

}  // namespace brindlex
