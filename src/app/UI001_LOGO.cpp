/*
 * Runs the logo as a timed chain: OnShow delays GoFadeOut, whose fade callback calls GoStart,
 * which starts the game and removes this screen. A failed layout load goes straight to GoStart, so
 * the game still starts without the logo.
 */
#include "app/UI001_LOGO.h"

#include "app/Main.h"
#include "engine/Log.h"
#include "present/CameraEff.h"

namespace brindlex {

UI001_LOGO::UI001_LOGO() {
    RegisterMethod("GoFadeOut", [this] { GoFadeOut(); });
    RegisterMethod("GoStart", [this] { GoStart(); });
}

void UI001_LOGO::OnLoadComplete() { CameraEff::Inst()->StartEff(ENewCamEffect::FadeIn, 0.0f, std::function<void()>()); }

void UI001_LOGO::OnShow(bool) { Invoke("GoFadeOut", SHOW_SECONDS); }

void UI001_LOGO::GoFadeOut() {
    // The fade may outlive the screen.
    engine::Handle<UI001_LOGO> self(this);
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, 0.0f, std::function<void()>([self] {
        if (UI001_LOGO* logo = self.Get()) logo->GoStart();
    }));
}

void UI001_LOGO::GoStart() {
    if (Main* main = Main::mInst()) main->NormalStart();
    else engine::Log::Error("UI001_LOGO: no Main to start the game");
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeIn, 0.0f, std::function<void()>());
    Show(false);
    // Keep this last: the screen is being destroyed, so no member should be used after it.
    UI001_LOGO::DestroyInst();
}

void UI001_LOGO::OnLoadError() { GoStart(); }

}  // namespace brindlex
