#pragma once
// The main screen's background: a still picture for most rooms, or an endless
// cross-fade through a room's six times of day. Two texture widgets take
// turns: the one fading in lies on top and becomes the one underneath when
// its fade ends. The steps run on this component's timers, which a new
// ChangeBG cancels.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/TextureWidget.h"

namespace brindlex {

class GChangeBGSys : public engine::Component {
public:
    static constexpr float TIME_CHANGEFLOOR = 5.0f;          // one cross-fade
    static constexpr float INTERVALTIME_CHANGEFLOOR = 7.0f;  // from one cross-fade start to the next

    GChangeBGSys();

    // The instance on the main screen; null until it has woken.
    static GChangeBGSys* Inst() { return mInst.Get(); }

    void InitTexture(engine::TextureWidget* nowTexture, engine::TextureWidget* nextTexture);
    // Shows GData::PlayerData.CurrentBGIdx.
    void ChangeBG();

    // Registers the layout component "GChangeBGSys" (no fields).
    static void RegisterLayoutComponent();

    std::int32_t IdxTimeChangeFloor() const { return mIdx_Time_ChangeFloor; }
    std::int32_t IdxNowBG() const { return mIdx_NowBG; }
    engine::TextureWidget* FadeInTexture() const { return mFadeInTexture.Get(); }
    engine::TextureWidget* FadeOutTexture() const { return mFadeOutTexture.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    bool HasWidgets() const { return mNowTexture && mNextTexture; }
    void FadeOutInToChangeBG();
    void SwitchBG();

    inline static engine::Handle<GChangeBGSys> mInst;

    std::int32_t mIdx_Time_ChangeFloor = 1;
    std::int32_t mIdx_NowBG = 0;
    engine::Handle<engine::TextureWidget> mNowTexture;
    engine::Handle<engine::TextureWidget> mNextTexture;
    engine::Handle<engine::TextureWidget> mFadeInTexture;
    engine::Handle<engine::TextureWidget> mFadeOutTexture;
};

}  // namespace brindlex
