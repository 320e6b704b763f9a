/*
 * Turns pointer events and the enabled flag into one of four states and tints the target widget to
 * match. SetState() either writes the colour at once or records the present colour and lets
 * Update() blend from it. Awake() takes the widget's own colour as the normal one unless
 * SetDefaultColor() came first.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Widget.h"

namespace engine {

Button::Button() {
    RegisterMethod("Enable", [this] { SetIsEnabled(true); });
    RegisterMethod("Disable", [this] { SetIsEnabled(false); });
}

Widget* Button::TargetWidget() const {
    SceneObject* target = mTarget.Get();
    if (target == nullptr) target = Owner();
    if (target == nullptr) return nullptr;
    // The target's own widget wins over one found among its children.
    if (Widget* w = target->GetComponent<Widget>()) return w;
    return target->GetComponentInChildren<Widget>(true);
}

void Button::Awake() {
    if (!mDefaultKnown)
        if (Widget* w = TargetWidget()) {
            mDefault = w->GetColor();
            mDefaultKnown = true;
        }
}

void Button::OnEnable() {
    mHovered = false;
    SetState(mIsEnabled ? State::Normal : State::Disabled, true);
}

void Button::SetDefaultColor(const Color& c) {
    mDefault = c;
    mDefaultKnown = true;
    SetState(mState, true);
}

Color Button::ColorFor(State state) const {
    switch (state) {
    case State::Hover: return hover;
    case State::Pressed: return pressed;
    case State::Disabled: return disabledColor;
    case State::Normal:
    default: return mDefault;
    }
}

void Button::SetState(State state, bool instant) {
    Widget* w = TargetWidget();
    mState = state;
    if (w == nullptr) return;
    if (instant || duration <= 0.0f) {
        w->SetColor(ColorFor(state));
        mBlend = 1.0f;
    } else {
        // Starting from the colour now shown, even in the middle of a blend, avoids a jump.
        mFrom = w->GetColor();
        mBlend = 0.0f;
    }
}

void Button::Update() {
    if (mBlend >= 1.0f) return;
    // With duration 0.2 and a 0.05 s frame this adds 0.25, so four frames finish the blend.
    mBlend = std::min(1.0f, mBlend + static_cast<float>(Time::DeltaTime()) / duration);
    if (Widget* w = TargetWidget()) w->SetColor(Color::Lerp(mFrom, ColorFor(mState), mBlend));
}

void Button::SetIsEnabled(bool enabled) {
    mIsEnabled = enabled;
    if (Owner())
        if (auto* collider = Owner()->GetComponent<BoxCollider>()) collider->SetEnabled(enabled);
    // The hover flag survives disabling, so enabling can go straight to the hover colour.
    SetState(enabled ? (mHovered ? State::Hover : State::Normal) : State::Disabled, true);
}

void Button::OnPointerPress(bool down) {
    if (!mIsEnabled || !IsActiveAndEnabled()) return;
    SetState(down ? State::Pressed : (mHovered ? State::Hover : State::Normal), false);
}

void Button::OnPointerHover(bool over) {
    mHovered = over;
    // The flag above is recorded even while pressed; the release in OnPointerPress() then picks
    // hover or normal.
    if (!mIsEnabled || !IsActiveAndEnabled() || mState == State::Pressed) return;
    SetState(over ? State::Hover : State::Normal, false);
}

void Button::OnPointerClick() {
    if (!mIsEnabled || !IsActiveAndEnabled()) return;
    ExecuteAll(onClick, Owner());
}

}  // namespace engine
