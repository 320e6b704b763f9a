/*
 * Drives a demonstration screen through callbacks registered by name in the constructor, plus a
 * per-frame update that animates two gauges. Targets are looked up by path below the owner at each
 * use, so a missing object or component just skips that effect. Handlers report what happened
 * through Status, which writes to one shared label.
 */
#include "engine/ui/WidgetGallery.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"

namespace engine {

namespace {
// Light tints: they multiply the button's own colours.
const Color kTints[] = {Color::White(), Color::FromBytes(0xFF, 0xA0, 0xC0), Color::FromBytes(0x90, 0xD8, 0xFF),
                        Color::FromBytes(0xB0, 0xFF, 0xA0)};

}  // namespace

// The template can be defined here, outside the header, because it is private and used only in
// this source file.
template <class T>
T* WidgetGallery::Find(const std::string& path) const {
    SceneObject* o = Owner() ? Owner()->FindChild(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

WidgetGallery::WidgetGallery() {
    RegisterMethod("Btn_Click_Tint", [this](SceneObject* touched) {
        // The index is shared by all buttons using this handler and runs 1, 2, 3, 0, so the first
        // click already gives a coloured tint.
        mTint = (mTint + 1) % 4;  // starts from white
        if (auto* b = touched ? touched->GetComponent<Button>() : nullptr) b->SetDefaultColor(kTints[mTint]);
        Status("Tint: " + (touched ? touched->Name() : std::string()));
    });
    RegisterMethod("Btn_Click_Burst", [this](SceneObject* touched) {
        if (auto* fx = Find<ParticleEffect>("Effect_Burst")) fx->Play();
        Status("Burst: " + touched->Name());
    });
    RegisterMethod("Btn_Click_Type", [this](SceneObject* touched) {
        if (auto* l = Find<Label>("Label_Type")) l->StartTypewriter(12.0f);
        Status("Typewriter: " + touched->Name());
    });
    RegisterMethod("Btn_Click_Wave", [this](SceneObject* touched) {
        if (auto* a = Find<Animator>("Obj_Wave")) a->Play("wave");
        Status("Animator: " + touched->Name());
    });
    RegisterMethod("Btn_Click_Reverse", [this](SceneObject* touched) {
        // Flipped before use: the flag starts true, so the first click plays the tweens backwards.
        mTweensForward = !mTweensForward;
        if (SceneObject* row = Owner()->FindChild("Tweens"))
            for (Tweener* t : row->GetComponentsInChildren<Tweener>()) t->Play(mTweensForward);
        Status(std::string("Tweens ") + (mTweensForward ? "forward: " : "reversed: ") + touched->Name());
    });
    RegisterMethod("Btn_Click_Enable", [this](SceneObject* touched) {
        // Toggles a fixed button rather than the touched one, which could not be clicked to enable
        // itself again.
        if (auto* b = Find<Button>("Buttons/BTN_Disabled")) b->SetIsEnabled(!b->IsEnabled());
        Status("Enable toggled: " + touched->Name());
    });
    RegisterMethod("OnHoldBar", [this](SceneObject* touched) {
        // Restarts the cycle, so the next update shows the bar almost full and the cooldown sprite
        // almost empty.
        mBarTime = 0.0;
        Status("Long press: " + touched->Name());
    });
    RegisterMethod("OnTweenDone", [this] { Status("Tween finished"); });
}

void WidgetGallery::Start() { Status("Click, hold and watch"); }

void WidgetGallery::Update() {
    mBarTime += Time::DeltaTime();
    // One cycle lasts 4 seconds. At 5 s, 1.25 wraps to 0.25, so the bar shows 0.75 and the sprite
    // 0.25.
    const float cycle = static_cast<float>(std::fmod(mBarTime * 0.25, 1.0));
    if (auto* bar = Find<ProgressBar>("Bars/Bar_HP")) bar->SetValue(1.0f - cycle);
    if (auto* cool = Find<Sprite>("Bars/Sprite_Cool")) cool->SetFillAmount(cycle);
}

void WidgetGallery::Status(const std::string& text) {
    if (auto* l = Find<Label>("Label_Status")) l->SetText(text);
}

}  // namespace engine
