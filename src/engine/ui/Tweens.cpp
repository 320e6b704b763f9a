/*
 * Animates an object's position, rotation, scale, alpha or colour from its current state to a
 * target. Each Begin takes the same path: Prepare supplies the tween component, the start and
 * target values are set, and Launch runs it. From then on the base class calls Apply with the
 * eased progress, and Apply writes the blended value to the owner.
 */
#include "engine/ui/Tweens.h"

#include "engine/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

// Reuses a tween of the same type, so a new Begin takes over a running one instead of adding a
// rival. Easing, delay and the on-finished list keep what an earlier use left there. A null object
// gives null, which each Begin hands on to its caller.
template <class T>
T* Prepare(SceneObject* object, float duration) {
    if (object == nullptr) return nullptr;
    T* tween = object->GetComponent<T>();
    if (tween == nullptr) tween = object->AddComponent<T>();
    tween->duration = duration;
    tween->style = Tweener::Style::Once;
    return tween;
}

// from and to must be set before this, because ResetToBeginning already writes a value to the
// object. It also clears mStarted, which PlayForward leaves alone on an enabled tween, so the
// delay counts again.
template <class T>
T* Launch(T* tween) {
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

}  // namespace

void TweenPosition::Apply(float t, bool) {
    if (Owner()) Owner()->SetLocalPosition(Lerp(from, to, t));
}

TweenPosition* TweenPosition::Begin(SceneObject* object, float duration, const Vec3& localPosition) {
    auto* tween = Prepare<TweenPosition>(object, duration);
    if (tween == nullptr) return nullptr;
    tween->from = object->LocalPosition();
    tween->to = localPosition;
    return Launch(tween);
}

void TweenRotation::Apply(float t, bool) {
    // Each angle is blended as a plain number, not along the shorter way: from 350 to 10 passes
    // 180 halfway.
    if (Owner()) Owner()->SetLocalRotation(Quat::FromEuler(Lerp(from, to, t)));
}

TweenRotation* TweenRotation::Begin(SceneObject* object, float duration, const Vec3& localEuler) {
    auto* tween = Prepare<TweenRotation>(object, duration);
    if (tween == nullptr) return nullptr;
    tween->from = object->LocalEulerAngles();
    tween->to = localEuler;
    return Launch(tween);
}

void TweenScale::Apply(float t, bool) {
    if (Owner()) Owner()->SetLocalScale(Lerp(from, to, t));
}

TweenScale* TweenScale::Begin(SceneObject* object, float duration, const Vec3& localScale) {
    auto* tween = Prepare<TweenScale>(object, duration);
    if (tween == nullptr) return nullptr;
    tween->from = object->LocalScale();
    tween->to = localScale;
    return Launch(tween);
}

float TweenAlpha::CurrentAlpha(const SceneObject& object) {
    // The panel comes first, as in SetAlphaOn, so the start value is read from the same place the
    // tween writes to.
    if (const Panel* panel = object.GetComponent<Panel>()) return panel->Alpha();
    if (const Widget* widget = object.GetComponent<Widget>()) return widget->Alpha();
    return 1.0f;
}

void TweenAlpha::SetAlphaOn(SceneObject& object, float alpha) {
    if (Panel* panel = object.GetComponent<Panel>()) {
        panel->SetAlpha(alpha);
        return;
    }
    // Every widget gets the same alpha although CurrentAlpha reads just one, so differing widgets
    // are evened out.
    for (Widget* widget : object.GetComponents<Widget>()) widget->SetAlpha(alpha);
}

void TweenAlpha::Apply(float t, bool) {
    if (Owner()) SetAlphaOn(*Owner(), from + (to - from) * t);
}

TweenAlpha* TweenAlpha::Begin(SceneObject* object, float duration, float alpha) {
    auto* tween = Prepare<TweenAlpha>(object, duration);
    if (tween == nullptr) return nullptr;
    tween->from = CurrentAlpha(*object);
    tween->to = alpha;
    return Launch(tween);
}

void TweenColor::Apply(float t, bool) {
    if (Owner())
        for (Widget* widget : Owner()->GetComponents<Widget>()) widget->SetColor(Color::Lerp(from, to, t));
}

TweenColor* TweenColor::Begin(SceneObject* object, float duration, const Color& color) {
    auto* tween = Prepare<TweenColor>(object, duration);
    if (tween == nullptr) return nullptr;
    // Without a widget from keeps its earlier value, which has no effect as Apply then finds
    // nothing to colour.
    if (const Widget* widget = object->GetComponent<Widget>()) tween->from = widget->GetColor();
    tween->to = color;
    return Launch(tween);
}

}  // namespace engine
