#pragma once
// The one modal message box: a title, a message, an optional icon and either an
// OK button or a yes/no pair, each with an optional callback. Messages asked
// for while one is up wait in arrival order. While the box is up the ad timers
// and the main screen's skill timers stand still.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/UISingleton.h"
#include "engine/Handle.h"
#include "rules/GEnums.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace brindlex {

class UI008_Msg : public UISingleton<UI008_Msg> {
public:
    using MsgBoxEvt = std::function<void(const std::vector<int>& praAy)>;

    struct TMsgData {
        int mBtnNum = 1;  // 1: OK only; 2: yes and no
        EMsgKind mMsgKind = EMsgKind::None;
        std::string mTitle_Text;
        std::string mMsg_Text;
        MsgBoxEvt mCallBackLeft;   // "no"
        MsgBoxEvt mCallBackRight;  // "yes" and "OK"
        std::optional<std::vector<int>> mCallBackPraAy;
    };

    UI008_Msg();

    void ShowMsg(int title_id, int msg_id, EMsgKind kind);
    void ShowMsg(const std::string& title, const std::string& msg, EMsgKind kind);
    void ShowOKBtnMsg(const std::string& titleStr, const std::string& msgStr, EMsgKind kind, MsgBoxEvt yesEvt,
                      std::optional<std::vector<int>> yesEvtPraAy);
    void ShowTwoBtnMsg(const std::string& titleStr, const std::string& msgStr, EMsgKind kind, MsgBoxEvt yesEvt,
                       MsgBoxEvt noEvt, std::optional<std::vector<int>> yesEvtPraAy);

    void ClickYes(engine::SceneObject* go);
    void ClickOK(engine::SceneObject* go);
    void ClickNo(engine::SceneObject* go);
    // Back key: "no" for a yes/no message, OK for a one-button one.
    void DoEscape();

    // The waiting messages; the one on screen is the first.
    const std::deque<TMsgData>& Queue() const { return mDataList; }
    // "" for kinds without an icon.
    static std::string IconSpriteOf(EMsgKind kind);

protected:
    void OnLoadComplete() override;
    void OnLoadError() override;
    void OnShow(bool isShow) override;

private:
    void Enqueue(TMsgData data);
    void SetUIData();
    void CallNextData();
    void Answer(bool yes);

    engine::Handle<engine::Sprite> mSprite_Icon;
    engine::Handle<engine::Label> mLabel_Title;
    engine::Handle<engine::Label> mLabel_Message;
    engine::Handle<engine::SceneObject> mObj_BtnYes;
    engine::Handle<engine::SceneObject> mObj_BtnNo;
    engine::Handle<engine::SceneObject> mObj_BtnOK;
    std::deque<TMsgData> mDataList;
    bool mPaused = false;  // the pause we asked for, so show and hide stay paired
};

}  // namespace brindlex
