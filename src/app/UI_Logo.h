#pragma once
// The maker's logo video, the first screen of a run. OpenUI stores what runs
// when the logo is over and shows the screen; playback starts once both the
// screen is shown and the video is prepared, whichever comes last. The end
// action runs exactly once, on the video's end, on any failure (missing or
// unplayable video, missing layout) and on a tap that skips the logo; then the
// screen closes itself.

#include <functional>

#include "app/UISingleton.h"
#include "engine/Handle.h"
#include "engine/video/VideoPlayer.h"

namespace brindlex {

class UI_Logo : public UISingleton<UI_Logo> {
public:
    UI_Logo();

    void OpenUI(std::function<void()> endAction);

    // An entry for the layout: the same as being shown.
    void OnUiReady();
    void OnZarelReady();
    void OnZarelEnd();
    void OnZarelError(int iCode, int iCodeExtra);
    // A tap on the logo: ends it now.
    void Btn_Click_Skip();

    bool IsUiReady() const { return mIsUiReady; }
    bool IsZarelVideoReady() const { return mIsZarelVideoReady; }
    bool HasPlayZarel() const { return mHasPlayZarel; }
    engine::VideoPlayer* ZarelLogo() const { return mZarelLogo.Get(); }

protected:
    void Init() override;
    void OnLoadComplete() override;
    void OnLoadError() override;
    void OnShow(bool isShow) override;

private:
    void PlayZarelLogo();

    engine::Handle<engine::VideoPlayer> mZarelLogo;
    bool mIsUiReady = false;
    bool mIsZarelVideoReady = false;
    bool mHasPlayZarel = false;
    bool mHasEnded = false;
    std::function<void()> mEndAction;
};

}  // namespace brindlex
