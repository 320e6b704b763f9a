/*
 * Shows queued messages one at a time in a single box. The Show…Msg methods build an entry and
 * Enqueue opens the box if it is not up; OnShow then has SetUIData paint the front entry. A click
 * goes through Answer, which runs the matching callback and only then removes the entry, so the
 * front of the queue is the message on screen until it has been answered. CallNextData repaints
 * for the next entry or hides the box when none is left.
 */
#include "screens/UI008_Msg.h"

#include "app/PlayPause.h"
#include "audio/AudioSys.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "present/SceneObjectUtil.h"
#include "rules/GFunction.h"
#include "screens/ScreenFonts.h"

namespace brindlex {

namespace {
constexpr int kSoundConfirm = 22;

void PlaySound(int id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}
}  // namespace

UI008_Msg::UI008_Msg() {
    RegisterMethod("ClickYes", [this](engine::SceneObject* go) { ClickYes(go); });
    RegisterMethod("ClickOK", [this](engine::SceneObject* go) { ClickOK(go); });
    RegisterMethod("ClickNo", [this](engine::SceneObject* go) { ClickNo(go); });
}

std::string UI008_Msg::IconSpriteOf(EMsgKind kind) {
    switch (kind) {
        case EMsgKind::Diamond: return "icon_dimond";
        case EMsgKind::Achievement: return "icon_cup";
        case EMsgKind::Pic: return "icon_pic";
        default: return "";
    }
}

// The texts are looked up when the message is queued, not when it comes up.
void UI008_Msg::ShowMsg(int title_id, int msg_id, EMsgKind kind) {
    ShowMsg(GFunction::GetCommStr(title_id), GFunction::GetCommStr(msg_id), kind);
}

void UI008_Msg::ShowMsg(const std::string& title, const std::string& msg, EMsgKind kind) {
    ShowOKBtnMsg(title, msg, kind, nullptr, std::vector<int>{});
}

void UI008_Msg::ShowOKBtnMsg(const std::string& titleStr, const std::string& msgStr, EMsgKind kind, MsgBoxEvt yesEvt,
                             std::optional<std::vector<int>> yesEvtPraAy) {
    Enqueue({1, kind, titleStr, msgStr, nullptr, std::move(yesEvt), std::move(yesEvtPraAy)});
}

void UI008_Msg::ShowTwoBtnMsg(const std::string& titleStr, const std::string& msgStr, EMsgKind kind,
                              MsgBoxEvt yesEvt, MsgBoxEvt noEvt, std::optional<std::vector<int>> yesEvtPraAy) {
    // TMsgData holds the "no" callback before the "yes" one, the reverse of this parameter list,
    // so the order here matters: both have the same type and a swap would still compile.
    Enqueue({2, kind, titleStr, msgStr, std::move(noEvt), std::move(yesEvt), std::move(yesEvtPraAy)});
}

void UI008_Msg::Enqueue(TMsgData data) {
    mDataList.push_back(std::move(data));
    // A box already up is left alone; the new entry is painted when CallNextData reaches it.
    if (!Visible()) Show(true);
}

void UI008_Msg::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    auto find = [root](const char* name) { return SceneObjectUtil::FindChildSceneObjectByName(root, name); };
    if (engine::SceneObject* icon = find("icon")) mSprite_Icon = icon->GetComponent<engine::Sprite>();
    if (engine::SceneObject* title = find("Label_title")) mLabel_Title = title->GetComponent<engine::Label>();
    if (engine::SceneObject* msg = find("Label_mission")) mLabel_Message = msg->GetComponent<engine::Label>();
    mObj_BtnYes = find("Button_O");
    mObj_BtnNo = find("Button_X");
    mObj_BtnOK = find("icon_hook");
}

void UI008_Msg::OnLoadError() {
    // Without its layout the box cannot ask anything; the next message tries the load again.
    engine::Log::Error("Message box layout did not load; ", mDataList.size(), " message(s) wait");
    Show(false);
}

void UI008_Msg::OnShow(bool isShow) {
    if (isShow) {
        SwapBoldFonts(Owner());
        SetUIData();
    }
    // SetUIData may have hidden the box again (empty queue): pause only what is still up.
    const bool pause = isShow && Visible();
    // Pauses and resumes only on a change. With an empty queue, SetUIData hides the box during the
    // show, both values are false and nothing is paused. Moving from one message to the next does
    // not pass through here, so one pause spans the whole queue.
    if (pause == mPaused) return;
    mPaused = pause;
    PlayPause::PauseAD(pause);
    PlayPause::PauseMainSkills(pause);
}

void UI008_Msg::SetUIData() {
    if (mDataList.empty()) {
        Show(false);
        return;
    }
    const TMsgData& data = mDataList.front();
    if (engine::Sprite* icon = mSprite_Icon.Get()) {
        const std::string sprite = IconSpriteOf(data.mMsgKind);
        if (!sprite.empty()) icon->SetSpriteName(sprite);
        // A kind without an icon hides the sprite's object, since the sprite would otherwise keep
        // the picture of an earlier message.
        SceneObjectUtil::SetGobjActive(icon->Owner(), !sprite.empty());
    }
    if (engine::Label* title = mLabel_Title.Get()) title->SetText(data.mTitle_Text);
    if (engine::Label* msg = mLabel_Message.Get()) msg->SetText(data.mMsg_Text);
    // Exactly one set of buttons is active: yes and no for 2, OK for 1. Both branches must be set
    // each time because the same objects serve every message.
    if (data.mBtnNum == 2 || data.mBtnNum == 1) {
        const bool two = data.mBtnNum == 2;
        SceneObjectUtil::SetGobjActive(mObj_BtnYes.Get(), two);
        SceneObjectUtil::SetGobjActive(mObj_BtnNo.Get(), two);
        SceneObjectUtil::SetGobjActive(mObj_BtnOK.Get(), !two);
    }
}

void UI008_Msg::Answer(bool yes) {
    PlaySound(kSoundConfirm);
    if (mDataList.empty()) return;
    // Copies: a callback may queue more messages, which moves the queue's storage.
    const TMsgData& front = mDataList.front();
    const MsgBoxEvt callback = yes ? front.mCallBackRight : front.mCallBackLeft;
    // Missing arguments reach the callback as an empty list, so it cannot tell the two apart.
    const std::vector<int> args = front.mCallBackPraAy.value_or(std::vector<int>{});
    if (callback) callback(args);
    // Comes after the callback: while it runs, the answered entry is still in front, so messages
    // it queues line up behind and the pop here removes the right one.
    CallNextData();
}

void UI008_Msg::ClickYes(engine::SceneObject*) { Answer(true); }
void UI008_Msg::ClickOK(engine::SceneObject*) { Answer(true); }
void UI008_Msg::ClickNo(engine::SceneObject*) { Answer(false); }

void UI008_Msg::CallNextData() {
    if (!mDataList.empty()) mDataList.pop_front();
    if (!mDataList.empty()) {
        SetUIData();
        return;
    }
    Show(false);
}

// With no message waiting, the back key falls through to the quit check.
void UI008_Msg::DoEscape() {
    if (!mDataList.empty() && mDataList.front().mBtnNum == 2) ClickNo(nullptr);
    else if (!mDataList.empty() && mDataList.front().mBtnNum == 1) ClickYes(nullptr);
    else GFunction::CheckToQuitGame();
}

}  // namespace brindlex
