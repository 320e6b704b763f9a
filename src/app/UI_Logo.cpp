/*
 * Gets the logo video loaded, played and finished, then hands start-up on to the stored end
 * action. The finished layout supplies the player and starts the video load; the shown screen and
 * the prepared video each set a flag, and the second of them starts playback. Video end, load
 * errors, a missing layout and a skip all meet in OnZarelEnd, where mHasEnded lets only the first
 * through.
 */
#include "app/UI_Logo.h"

#include "debug/DebugGUI.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "present/SceneObjectUtil.h"
#include "resources/RMSGlobal.h"
#include "rules/GConst.h"

namespace brindlex {

UI_Logo::UI_Logo() {
    RegisterMethod("OnUiReady", [this] { OnUiReady(); });
    RegisterMethod("Btn_Click_Skip", [this] { Btn_Click_Skip(); });
}

void UI_Logo::Init() {
    UISingleton<UI_Logo>::Init();
    // The layout names the player component; the logo video sits with the other built-in resources.
    engine::VideoPlayer::RegisterLayoutComponent();
    engine::VideoPlayer::SetVideoFolder(engine::PlatformPaths::BuiltInDataPath() + "/" + RMSGlobal::RESOURCES_DIR);
}

void UI_Logo::OpenUI(std::function<void()> endAction) {
    // Stored before Show, because showing may lead straight to a load failure, which already needs
    // the action.
    mEndAction = std::move(endAction);
    Show(true);
}

void UI_Logo::OnLoadComplete() {
    engine::SceneObject* holder = SceneObjectUtil::FindChildSceneObjectByName(LayoutRoot(), "ZarelLogo");
    engine::VideoPlayer* player = holder ? holder->GetComponent<engine::VideoPlayer>() : nullptr;
    if (!player) {
        engine::Log::Error("UI_Logo: no video player on ZarelLogo");
        OnZarelError(static_cast<int>(engine::VideoError::NoDecoder), 0);
        return;
    }
    // Held through a handle, so later uses ask Get() again and accept null. The callbacks go in
    // before Load, so a result reported during that call is not lost.
    mZarelLogo = player;
    player->SetOnReady([this] { OnZarelReady(); });
    player->SetOnEnd([this] { OnZarelEnd(); });
    player->SetOnError([this](int code, int extra) { OnZarelError(code, extra); });
    player->Load(GConst::ZAREL_LOGO_VIDEO);
}

void UI_Logo::OnLoadError() {
    engine::Log::Error("UI_Logo: layout missing; the logo is skipped");
    OnZarelEnd();
}

void UI_Logo::OnShow(bool isShow) {
    if (!isShow) return;
    mIsUiReady = true;
    // OnUiReady also comes through here, so the screen can report itself shown more than once;
    // mHasPlayZarel keeps a repeat from starting the video again.
    if (mIsZarelVideoReady && !mHasPlayZarel) PlayZarelLogo();
}

void UI_Logo::OnUiReady() { OnShow(true); }

void UI_Logo::OnZarelReady() {
    mIsZarelVideoReady = true;
    if (mIsUiReady && !mHasPlayZarel) PlayZarelLogo();
}

void UI_Logo::PlayZarelLogo() {
    mHasPlayZarel = true;
    if (engine::VideoPlayer* player = mZarelLogo.Get()) player->Play();
}

void UI_Logo::OnZarelEnd() {
    // The end, an error and a skip may all arrive; start-up goes on once.
    if (mHasEnded) return;
    // Set before the action runs, so that anything in it that leads back here returns at the check
    // above.
    mHasEnded = true;
    if (mEndAction) mEndAction();
    UI_Logo::CloseAndDestroy();
}

void UI_Logo::OnZarelError(int iCode, int iCodeExtra) {
    (void)iCode, (void)iCodeExtra;  // the player has logged them
    DebugGUI::Inst().Log(GConst::ZAREL_LOGO_VIDEO + " load error!");
    OnZarelEnd();
}

void UI_Logo::Btn_Click_Skip() {
    if (mHasEnded) return;
    // mHasEnded is still false here: should stopping report an end, that call finishes the logo
    // and the one below does nothing.
    if (engine::VideoPlayer* player = mZarelLogo.Get()) player->Stop();
    OnZarelEnd();
}

}  // namespace brindlex
