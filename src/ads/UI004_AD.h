#pragma once
// The ad dialog: asks whether to watch a video for the reward the scheduler
// drew (ask dialog) and, after the video, says what was earned (result
// dialog, whose OK grants it). A "Normal" panel serves skill boosts, coins and
// diamonds; a "Boss" panel the continue of a lost boss fight. While it is up
// the ad timers and the main screen's skills stand still.

#include <string>

#include "app/UISingleton.h"
#include "engine/Handle.h"
#include "rules/GEnums.h"
#include "rules/Records.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace brindlex {

class UI004_AD : public UISingleton<UI004_AD> {
public:
    static constexpr int UI_KIND_RESULT = 1;
    static constexpr int UI_KIND_ASK = 2;

    UI004_AD();

    void ShowCheckUI();
    void ShowOKUI();
    void SetUIData();
    void ClickShowAD(engine::SceneObject* go);
    void ClickCancelAD(engine::SceneObject* go);
    void ClickCancelAD_Boss(engine::SceneObject* go);
    void ClickClose(engine::SceneObject* go);
    // Back key: the result dialog takes the reward, the ask dialog declines.
    void DoEscape();

    int UIKind() const { return mUIKind; }
    // What the dialog shows now, for tests and screenshots.
    std::string TitleText() const;
    std::string MessageText() const;
    std::string IconName() const;
    bool BossPanelShown() const;

    // The texts of one reward (the ask or result form); empty title for a
    // reward the dialog cannot show.
    struct Texts {
        std::string icon;
        std::string title;
        std::string message;
        bool boss = false;
    };
    static Texts TextsFor(const TADRewardData& reward, EADKind kind, int uiKind);
    static std::string GetPercentByProportion(double proportion);

protected:
    void OnLoadComplete() override;
    void OnLoadError() override;
    void OnShow(bool isShow) override;

private:
    void SetPaused(bool pause);

    engine::Handle<engine::SceneObject> mObj_Normal;
    engine::Handle<engine::Sprite> mSprite_Icon;
    engine::Handle<engine::Label> mLabel_Title;
    engine::Handle<engine::Label> mLabel_Message;
    engine::Handle<engine::SceneObject> mObj_BtnShowAD;
    engine::Handle<engine::SceneObject> mObj_BtnCancel;
    engine::Handle<engine::SceneObject> mObj_OK;
    engine::Handle<engine::SceneObject> mObj_Boss;
    engine::Handle<engine::Label> mLabel_Title_Boss;
    engine::Handle<engine::Label> mLabel_Message_Boss;
    engine::Handle<engine::SceneObject> mObj_BtnShowAD_Boss;
    engine::Handle<engine::SceneObject> mObj_BtnCancel_Boss;
    engine::Handle<engine::SceneObject> mObj_OK_Boss;
    int mcount_ClickCancel = 0;
    int mUIKind = UI_KIND_ASK;
    bool mPaused = false;  // the pause we asked for, so show and hide stay paired
};

}  // namespace brindlex
