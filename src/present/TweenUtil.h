/*
 * Static calls that each take a target, the value to end at and a duration, and hand back a
 * TweenHandle. The class declares no data of its own, so the returned handle is the caller's only
 * link to a running tween. Overloads are picked by the target's type first, then by the number and
 * types of the arguments after it. The places of delay, ease and callback differ between the
 * families, so check the signature before copying a call from one to another.
 */
#pragma once
// One-line tween shortcuts on scene objects, widgets, panels, labels and materials.
// Each configures ease, then delay, then the completion callback, and returns the
// tween so the caller can chain or stop it.

#include <functional>
#include <memory>
#include <string>

#include "engine/Math3D.h"
#include "present/Tween.h"

namespace engine {
// Pointers and a shared_ptr parameter need only these names here. A caller that passes a derived
// object as an engine::Widget* must include its full header, or the conversion won't compile.
class Label;
class Material;
class Panel;
class SceneObject;
class Sprite;
class TextureWidget;
class Widget;
}  // namespace engine

namespace brindlex {

// Taken by ScrambleString alone, which has no default for it, so each call has to name a mode.
enum class ScrambleMode { All, Uppercase, Lowercase, Numerals };

class TweenUtil {
public:
    using Callback = std::function<void()>;

    static TweenHandle LocalMove(engine::SceneObject* t, engine::Vec3 endPos, float spendSecs, Callback cb);
    static TweenHandle LocalMove(engine::SceneObject* t, engine::Vec3 endPos, float spendSecs, float delaySecs,
                                 Callback cb);
    // The full form. In the five-argument overloads below and above, the type of the fourth
    // argument alone decides whether it is a delay, an ease or a curve.
    static TweenHandle LocalMove(engine::SceneObject* t, engine::Vec3 endPos, float spendSecs, float delaySecs,
                                 Ease easeType, Callback cb);
    static TweenHandle LocalMove(engine::SceneObject* t, engine::Vec3 endPos, float spendSecs, Ease easeType,
                                 Callback cb);
    static TweenHandle LocalMove(engine::SceneObject* t, engine::Vec3 endPos, float spendSecs, Tween::Curve animCurve,
                                 Callback cb);
    // jumpPower comes before the duration and both are floats, so swapped values still compile:
    // 2.0f, 0.5f means power 2 over half a second.
    static TweenHandle LocalJump(engine::SceneObject* obj, engine::Vec3 endPos, float jumpPower, float spendSecs,
                                 Callback cb);
    // loopTimes is an int placed after the duration. Swapping the two compiles too, and a duration
    // of 0.5f passed there is cut to 0 loops.
    static TweenHandle LocalMoveYoYo(engine::SceneObject* t, engine::Vec3 endPos, float spendSecs, int loopTimes,
                                     Callback cb);

    // The material is taken as a shared_ptr, while the other targets are raw pointers that carry
    // no ownership.
    static TweenHandle FadeAlpha(std::shared_ptr<engine::Material> material, float endValue, float spendSecs,
                                 float delaySecs = 0.0f);
    // Here the callback comes before the ease; the panel and widget forms have them the other way
    // round.
    static TweenHandle FadeAlpha(std::shared_ptr<engine::Material> material, float endValue, float spendSecs,
                                 Callback cb, Ease easeType);
    static TweenHandle FadeAlpha(engine::Panel* panel, float startValue, float endValue, float spendSecs,
                                 float delaySecs, Ease easeType, Callback cb);
    // Three floats mean start, end, duration here, but end, duration, delay in the widget form.
    // With 0, 1, 0.5 a panel goes from 0 to 1 in half a second, while a widget goes to 0 in one
    // second after a delay of half a second.
    static TweenHandle FadeAlpha(engine::Panel* panel, float startValue, float endValue, float spendSecs,
                                 Ease easeType, Callback cb);
    // Widgets of every kind (sprites and texture widgets included).
    static TweenHandle FadeAlpha(engine::Widget* widget, float startValue, float endValue, float spendSecs,
                                 float delaySecs, Ease easeType, Callback cb);
    static TweenHandle FadeAlpha(engine::Widget* widget, float endValue, float spendSecs, float delaySecs,
                                 Ease easeType, Callback cb);
    // Grey level from the colour's red part; the widget ends fully opaque.
    static TweenHandle ColorDarkControl(engine::TextureWidget* texture, float endValue, float spendSecs,
                                        float delaySecs, Ease easeType, Callback cb);

    // The delay is last, after the callback, and has no default, so pass 0 for none.
    static TweenHandle LocalSize(engine::SceneObject* t, float endValue, float spendSecs, Ease easeType, Callback cb,
                                 float delaySecs);
    static TweenHandle LocalSize(engine::SceneObject* t, float startValue, float endValue, float spendSecs,
                                 Ease easeType, Callback cb, float delaySecs);
    static TweenHandle LocalSize(engine::SceneObject* t, engine::Vec3 endPos, float spendSecs, Callback cb);
    static TweenHandle LocalSizeYoYo(engine::SceneObject* t, engine::Vec3 endPos, float spendSecs, int loopTimes);
    // One axis only; the other two are read fresh each step.
    static TweenHandle LocalSizeX(engine::SceneObject* t, float endValue, float spendSecs, Ease easeType, Callback cb,
                                  float delaySecs);
    static TweenHandle LocalSizeY(engine::SceneObject* t, float endValue, float spendSecs, Ease easeType, Callback cb,
                                  float delaySecs);

    // Callback, delay, ease: a third order, shared with LabelNumRun.
    static TweenHandle SpriteBar(engine::Sprite* sprite, float startValue, float endValue, float spendSecs,
                                 Callback cb, float delaySecs, Ease easeType);
    // Text = prefix + the value rounded down + suffix.
    static TweenHandle LabelNumRun(engine::Label* label, float startValue, float endValue, float spendSecs,
                                   Callback cb, float delaySecs, Ease easeType, const std::string& prefix,
                                   const std::string& suffix);
    static TweenHandle ScrambleString(engine::Label* label, const std::string& targetString, float time,
                                      ScrambleMode type, Callback cb);
    // No callback or delay can be given here or in the two calls below.
    static TweenHandle FadeFontSize(engine::Label* label, int targetSize, float spendSecs, Ease easeType);
    static TweenHandle TweenWidgetWidth(engine::Widget* widget, float targetSize, float spendSecs);
    static TweenHandle TweenWidgetHeight(engine::Widget* widget, float targetSize, float spendSecs);
};

}  // namespace brindlex
