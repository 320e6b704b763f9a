/*
 * Runs the main screen's background on the two widgets handed over by InitTexture, which has to
 * come before ChangeBG. ChangeBG stops whatever ran before, then shows one still picture or sets
 * the fade roles and starts the first fade step. That step schedules SwitchBG and its own next run
 * by name on the component's timers, so the cycle goes on until ChangeBG cancels it or a widget is
 * gone.
 */
#include "resources/GChangeBGSys.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Tweens.h"
#include "resources/GTextureSys.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex {

namespace {

constexpr const char* kFadeStep = "FadeOutInToChangeBG";
constexpr const char* kSwitchStep = "SwitchBG";

void Show(engine::TextureWidget& widget, bool on) {
    if (engine::SceneObject* owner = widget.Owner()) owner->SetActive(on);
    widget.SetEnabled(on);
}

// A fade left running by the previous background must not keep changing the alpha.
void StopFade(engine::TextureWidget& widget) {
    if (engine::SceneObject* owner = widget.Owner())
        if (auto* tween = owner->GetComponent<engine::TweenAlpha>()) tween->SetEnabled(false);
}

}  // namespace

GChangeBGSys::GChangeBGSys() {
    RegisterMethod(kFadeStep, [this] { FadeOutInToChangeBG(); });
    RegisterMethod(kSwitchStep, [this] { SwitchBG(); });
}

void GChangeBGSys::RegisterLayoutComponent() {
    engine::LayoutLoader::RegisterComponent(
        "GChangeBGSys", [](engine::SceneObject& o, engine::LayoutFields&) { o.AddComponent<GChangeBGSys>(); });
}

void GChangeBGSys::Awake() { mInst = this; }

void GChangeBGSys::OnDestroy() {
    // Another instance may have woken since and taken over mInst; its entry must stay.
    if (mInst.Get() == this) mInst = engine::Handle<GChangeBGSys>();
}

void GChangeBGSys::InitTexture(engine::TextureWidget* nowTexture, engine::TextureWidget* nextTexture) {
    mNowTexture = nowTexture;
    mNextTexture = nextTexture;
}

void GChangeBGSys::ChangeBG() {
    if (!HasWidgets()) return;
    // Steps still pending would swap the roles or start a fade on the new background.
    CancelInvoke(kSwitchStep);
    CancelInvoke(kFadeStep);
    engine::TextureWidget& now = *mNowTexture.Get();
    engine::TextureWidget& next = *mNextTexture.Get();
    StopFade(now);
    StopFade(next);
    // The base picture may have been the transparent one of an interrupted cross-fade.
    now.SetAlpha(1.0f);

    const std::int32_t idx = GData::PlayerData.CurrentBGIdx;
    // Only indices from 3 up to, but not including, the list's last one cross-fade: with 10
    // entries that is 3 to 8, while 0 to 2 and 9 get a still picture.
    const auto lastIdx = static_cast<std::int32_t>(GConst::STAGEID_CHANGEBG.size()) - 1;
    // Indices past the list are logged by the name lookup and shown as a still picture.
    if (idx < 3 || idx >= lastIdx) {
        Show(now, true);
        GTextureSys::SetTexture(&now, GFunction::GetNameOfBG(idx, 0));
        Show(next, false);
        return;
    }

    mIdx_Time_ChangeFloor = 0;
    mIdx_NowBG = idx;
    Show(now, true);
    Show(next, true);
    now.SetDepth(1);
    GTextureSys::SetTexture(&now, GFunction::GetNameOfBG(idx, 1));
    next.SetDepth(2);
    next.SetAlpha(0.0f);
    mFadeOutTexture = mNowTexture;
    mFadeInTexture = mNextTexture;
    FadeOutInToChangeBG();
}

void GChangeBGSys::FadeOutInToChangeBG() {
    if (!HasWidgets() || !mFadeInTexture) return;
    const std::int32_t f = mIdx_Time_ChangeFloor;
    const std::int32_t step = f >= 6 ? 1 : f + 1;
    mIdx_Time_ChangeFloor = step;
    // ChangeBG shows picture 1 with the counter at 0, so the first step picks picture 2. Counter 5
    // becomes 6 and wraps to picture 1; counter 6 becomes 1 and gives picture 2 again.
    const std::int32_t picture = step + 1 == 7 ? 1 : step + 1;

    engine::TextureWidget* fadeIn = mFadeInTexture.Get();
    GTextureSys::SetTexture(fadeIn, GFunction::GetNameOfBG(mIdx_NowBG, picture));
    if (engine::SceneObject* owner = fadeIn->Owner()) {
        auto* tween = owner->GetComponent<engine::TweenAlpha>();
        if (tween == nullptr) tween = owner->AddComponent<engine::TweenAlpha>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->duration = TIME_CHANGEFLOOR;
        tween->style = engine::Tweener::Style::Once;
        if (!tween->PlaysForward()) tween->PlayForward();
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    // The switch falls due 2 seconds before the next fade, so the roles are swapped before a new
    // picture goes into the fade-in widget.
    Invoke(kSwitchStep, TIME_CHANGEFLOOR);
    Invoke(kFadeStep, INTERVALTIME_CHANGEFLOOR);
}

void GChangeBGSys::SwitchBG() {
    if (!HasWidgets() || !mFadeInTexture || !mFadeOutTexture) return;
    // The covered widget turns transparent before it is raised above the other one; otherwise the
    // old picture would jump back on top.
    mFadeOutTexture->SetAlpha(0.0f);
    std::swap(mFadeInTexture, mFadeOutTexture);
    mFadeInTexture->SetDepth(mFadeOutTexture->Depth() + 1);
}

}  // namespace brindlex
