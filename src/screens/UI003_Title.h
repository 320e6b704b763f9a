#pragma once
// The first screen the player touches: a loading bar while the start-up chain
// runs, then the title logo of the display language (chosen from the device on
// the first run), the first-run notice with the user-agreement link, the
// language panel and start.

#include <map>
#include <string>

#include "app/UISingleton.h"
#include "engine/FrameTask.h"
#include "engine/Handle.h"
#include "rules/GEnums.h"

namespace engine {
class Animator;
class BoxCollider;
class Label;
class ProgressBar;
class Sprite;
class TweenRotation;
}  // namespace engine

namespace brindlex {

class UI003_Title : public UISingleton<UI003_Title> {
public:
    static constexpr int COUNT_LOADING = 5;

    enum class EState_RuleUI : int { None = 0, User_Hint = 1, User_Rule = 2 };

    UI003_Title();

    void Update() override;

    void UpdateLoading();
    void SetDefaultLanguage();
    void SetLogoByLanguage();
    void ShowStartLogo();
    void ShowUserRuleLabel();
    static bool IsAnimatorPlaying(const engine::Animator* animator);

    void ClickToClose(engine::SceneObject* go);
    void Click_ChangeLanguage(engine::SceneObject* go);
    void ClickToSelectLanguage(engine::SceneObject* go);
    void Click_RuleOK(engine::SceneObject* go);
    void Click_OpenUrl_User_Agreement(engine::SceneObject* go);
    void DoEscape();

    // The display language a device locale tag stands for ("zh-TW" -> Taiwan).
    static ELanguage LanguageOfLocale(const std::string& locale);
    static std::string LogoSpriteOf(ELanguage language);

    EState_RuleUI RuleState() const { return mState_RuleUI; }
    bool IsLoadOK() const { return mIsLoadOK; }
    bool IsInitOk() const { return mIsInitOk; }
    bool StartEnabled() const;

protected:
    void OnLoadComplete() override;
    void OnLoadError() override;
    void OnShow(bool isShow) override;

private:
    void InitData();
    void RefreshTexts();
    void PlaySoundLater(int id_sound, float waittime);
    static engine::FrameTask ReadyToPlaySound(int id_sound, float waittime);
    static engine::FrameTask WaitToShowUserRuleLabel(engine::Handle<UI003_Title> self);
    void SetStartEnabled(bool enabled);
    void SetLineSpinning(bool spinning);
    void Start_Game();

    engine::Handle<engine::SceneObject> mObj_Loading;
    engine::Handle<engine::ProgressBar> mSlider_Loading;
    engine::Handle<engine::Label> mLabel_Percent;
    engine::Handle<engine::SceneObject> mObj_Logo;
    engine::Handle<engine::Animator> mAnimator_Logo;
    engine::Handle<engine::SceneObject> mObj_LoopOfLogo;
    engine::Handle<engine::TweenRotation> mTween_LoopOfLogo;
    engine::Handle<engine::Sprite> mSprite_logo;
    engine::Handle<engine::SceneObject> mObj_Language;
    engine::Handle<engine::BoxCollider> mCollider_BtnStart;
    engine::Handle<engine::SceneObject> mObj_Rules;
    engine::Handle<engine::Label> mLabel_Rules;
    EState_RuleUI mState_RuleUI = EState_RuleUI::None;
    bool mIsLoadOK = false;
    bool mIsInitOk = false;
    bool mIsReadyToShowUerRuleLabel = false;
    bool mLayoutBroken = false;
    std::map<std::string, int> mLabelSizes;  // the layout's font size of each language-following label
};

}  // namespace brindlex
