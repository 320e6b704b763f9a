/*
 * Builds ready-made tweens for positions, scales, alpha, colours, fill amounts, text and widget
 * sizes. Each shortcut makes a setter that holds its target weakly or through a handle, starts it
 * on the runner, and passes the tween to Configure for ease, delay and callback. Setters come in
 * two kinds: those given a start value, and those that read it from the target on their first
 * write. The returned handle can be used to adjust, loop or kill the tween. Since the runner
 * writes nothing before its next update, settings made right after the start apply from the first
 * step.
 */
#include "present/TweenUtil.h"

#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Material.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Widget.h"

namespace brindlex {

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Exact at the end: a + (b - a) can miss b by a rounding step, and a number run
// rounded down would then stop one short of its target.
float Lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

// Ease, then delay, then callback: the order every shortcut follows.
TweenHandle Configure(TweenHandle tween, std::optional<Ease> ease, float delay, TweenUtil::Callback cb) {
    // Without an ease the tween keeps its default, OutQuad, or a custom curve set earlier. Passing
    // an ease here would clear that curve.
    if (ease) tween->SetEase(*ease);
    // Zero and negative delays are skipped, which leaves the tween's own delay of 0 in place.
    if (delay > 0.0f) tween->SetDelay(delay);
    if (cb) tween->OnComplete(std::move(cb));
    return tween;
}

// A tween writing through `write(target, t)` while the target lives.
template <class T, class Write>
TweenHandle On(T* target, float duration, Write write) {
    Handle<T> handle(target);
    return TweenRunner::Start(duration, [handle, write](float t) {
        T* live = handle.Get();
        // Returning false ends the tween without its completion callback, so callers must not
        // count on the callback when the target may go away first.
        if (!live) return false;
        write(*live, t);
        return true;
    });
}

// As On, for tweens that start from the target's current value: `read(target)`
// takes it when the tween starts (after its delay, once for all loops), so a
// target moved during the delay does not snap back.
template <class T, class Read, class Write>
TweenHandle FromCurrent(T* target, float duration, Read read, Write write) {
    Handle<T> handle(target);
    using Value = std::invoke_result_t<Read, T&>;
    // The start value lives inside the setter, so each tween has its own. The lambda is mutable
    // because the first write fills it in.
    return TweenRunner::Start(duration, [handle, read, write, from = std::optional<Value>()](float t) mutable {
        T* live = handle.Get();
        if (!live) return false;
        if (!from) from = read(*live);
        write(*live, *from, t);
        return true;
    });
}

TweenHandle MoveTo(SceneObject* t, Vec3 endPos, float spendSecs) {
    return FromCurrent(
        t, spendSecs, [](SceneObject& o) { return o.LocalPosition(); },
        [endPos](SceneObject& o, const Vec3& from, float k) { o.SetLocalPosition(Lerp(from, endPos, k)); });
}

TweenHandle FadeMaterial(const std::shared_ptr<engine::Material>& material, float endValue, float spendSecs) {
    // A weak pointer keeps the fade from prolonging the material's life. A null material gives an
    // empty one, and the tween then ends at its first write without calling back.
    std::weak_ptr<engine::Material> weak = material;
    return TweenRunner::Start(spendSecs, [weak, endValue, from = std::optional<float>()](float k) mutable {
        auto live = weak.lock();
        if (!live) return false;
        // The colour is read again on each step and only its alpha replaced, so changes made
        // elsewhere to red, green and blue survive the fade.
        engine::Color c = live->GetColor();
        if (!from) from = c.a;
        c.a = Lerp(*from, endValue, k);
        live->SetColor(c);
        return true;
    });
}

TweenHandle FadeWidget(engine::Widget* widget, float startValue, float endValue, float spendSecs) {
    // The start value is given, so the first write after the delay sets the alpha close to it,
    // whatever the widget showed until then.
    return On(widget, spendSecs,
              [startValue, endValue](engine::Widget& w, float k) { w.SetAlpha(Lerp(startValue, endValue, k)); });
}

TweenHandle FadePanel(engine::Panel* panel, float startValue, float endValue, float spendSecs) {
    return On(panel, spendSecs,
              [startValue, endValue](engine::Panel& p, float k) { p.SetAlpha(Lerp(startValue, endValue, k)); });
}

TweenHandle UniformSize(SceneObject* t, float startValue, float endValue, float spendSecs) {
    return On(t, spendSecs, [startValue, endValue](SceneObject& o, float k) {
        const float s = Lerp(startValue, endValue, k);
        // All three axes get the same number, so an object with uneven scale loses its proportions
        // on the first write.
        o.SetLocalScale({s, s, s});
    });
}

TweenHandle SizeTo(SceneObject* t, Vec3 endPos, float spendSecs) {
    return FromCurrent(
        t, spendSecs, [](SceneObject& o) { return o.LocalScale(); },
        [endPos](SceneObject& o, const Vec3& from, float k) { o.SetLocalScale(Lerp(from, endPos, k)); });
}

// Uniform scale from the current x scale.
TweenHandle UniformSizeFromCurrent(SceneObject* t, float endValue, float spendSecs) {
    return FromCurrent(
        t, spendSecs, [](SceneObject& o) { return o.LocalScale().x; },
        [endValue](SceneObject& o, float from, float k) {
            const float s = Lerp(from, endValue, k);
            // Only x was read as the start, so y and z jump to follow it: a scale of (1, 2, 1)
            // becomes even at the first step.
            o.SetLocalScale({s, s, s});
        });
}

// One scale axis from its current value; the other two are read fresh each step,
// so changes other code makes to them meanwhile are kept.
TweenHandle AxisSize(SceneObject* t, float Vec3::*axis, float endValue, float spendSecs) {
    // The axis is a pointer to a member of Vec3, which lets one function serve any axis for both
    // the read and the write.
    return FromCurrent(
        t, spendSecs, [axis](SceneObject& o) { return o.LocalScale().*axis; },
        [endValue, axis](SceneObject& o, float from, float k) {
            Vec3 s = o.LocalScale();
            s.*axis = Lerp(from, endValue, k);
            o.SetLocalScale(s);
        });
}

// Splits UTF-8 text into its characters.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xC3 starts a pair, 0xE2 a group of three, 0xF0 a group
        // of four. A byte that fits no pattern counts as one character, so the loop moves on even
        // in malformed text.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // substr stops at the end of the text, so a sequence cut short there gives a shorter last
        // piece and no read past the end.
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

char ScrambleChar(ScrambleMode mode) {
    static const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    static const std::string digits = "0123456789";
    // Built from the three sets above, so it has to come after them. Modes other than the three
    // named below draw from it.
    static const std::string all = upper + lower + digits;
    const std::string& set = mode == ScrambleMode::Uppercase   ? upper
                             : mode == ScrambleMode::Lowercase ? lower
                             : mode == ScrambleMode::Numerals  ? digits
                                                               : all;
    // The set's size is passed as the upper bound, so the index relies on Range leaving that bound
    // out.
    return set[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(set.size())))];
}

}  // namespace

TweenHandle TweenUtil::LocalMove(SceneObject* t, Vec3 endPos, float spendSecs, Callback cb) {
    return Configure(MoveTo(t, endPos, spendSecs), Ease::Linear, 0.0f, std::move(cb));
}

TweenHandle TweenUtil::LocalMove(SceneObject* t, Vec3 endPos, float spendSecs, float delaySecs, Callback cb) {
    // No ease is passed, so this overload moves with the default OutQuad, while the one without a
    // delay is linear.
    return Configure(MoveTo(t, endPos, spendSecs), std::nullopt, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::LocalMove(SceneObject* t, Vec3 endPos, float spendSecs, float delaySecs, Ease easeType,
                                 Callback cb) {
    return Configure(MoveTo(t, endPos, spendSecs), easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::LocalMove(SceneObject* t, Vec3 endPos, float spendSecs, Ease easeType, Callback cb) {
    return Configure(MoveTo(t, endPos, spendSecs), easeType, 0.0f, std::move(cb));
}

TweenHandle TweenUtil::LocalMove(SceneObject* t, Vec3 endPos, float spendSecs, Tween::Curve animCurve, Callback cb) {
    TweenHandle tween = MoveTo(t, endPos, spendSecs);
    // The curve is set directly and Configure gets no ease, because setting an ease afterwards
    // would drop the curve.
    tween->SetEase(std::move(animCurve));
    return Configure(tween, std::nullopt, 0.0f, std::move(cb));
}

TweenHandle TweenUtil::LocalJump(SceneObject* obj, Vec3 endPos, float jumpPower, float spendSecs, Callback cb) {
    TweenHandle tween = FromCurrent(
        obj, spendSecs, [](SceneObject& o) { return o.LocalPosition(); },
        [endPos, jumpPower](SceneObject& o, const Vec3& from, float k) {
            Vec3 p = Lerp(from, endPos, k);
            // The term is 0 at both ends and equals jumpPower halfway: with a power of 2 it adds
            // 1.5 at k 0.25 and 2 at k 0.5. It comes on top of the straight line between the two
            // heights, so start and end may differ in y.
            p.y += 4.0f * jumpPower * k * (1.0f - k);  // one arc, up and back down
            o.SetLocalPosition(p);
        });
    return Configure(tween, Ease::Linear, 0.0f, std::move(cb));
}

TweenHandle TweenUtil::LocalMoveYoYo(SceneObject* t, Vec3 endPos, float spendSecs, int loopTimes, Callback cb) {
    TweenHandle tween = MoveTo(t, endPos, spendSecs);
    // Each trip, out or back, counts as one loop: 2 loops finish at the start position, 3 finish
    // at endPos, and a negative count goes on until the tween is killed or the target is gone.
    tween->SetLoops(loopTimes, true);
    return Configure(tween, Ease::Linear, 0.0f, std::move(cb));
}

TweenHandle TweenUtil::FadeAlpha(std::shared_ptr<engine::Material> material, float endValue, float spendSecs,
                                 float delaySecs) {
    return Configure(FadeMaterial(material, endValue, spendSecs), std::nullopt, delaySecs, nullptr);
}

TweenHandle TweenUtil::FadeAlpha(std::shared_ptr<engine::Material> material, float endValue, float spendSecs,
                                 Callback cb, Ease easeType) {
    // Here the ease is applied as given, whereas the overload with a delay keeps the default.
    return Configure(FadeMaterial(material, endValue, spendSecs), easeType, 0.0f, std::move(cb));
}

TweenHandle TweenUtil::FadeAlpha(engine::Panel* panel, float startValue, float endValue, float spendSecs,
                                 float delaySecs, Ease easeType, Callback cb) {
    // The start alpha is not written until the delay has passed; the panel keeps its present alpha
    // during the wait.
    return Configure(FadePanel(panel, startValue, endValue, spendSecs), easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::FadeAlpha(engine::Panel* panel, float startValue, float endValue, float spendSecs,
                                 Ease easeType, Callback cb) {
    return Configure(FadePanel(panel, startValue, endValue, spendSecs), easeType, 0.0f, std::move(cb));
}

TweenHandle TweenUtil::FadeAlpha(engine::Widget* widget, float startValue, float endValue, float spendSecs,
                                 float delaySecs, Ease easeType, Callback cb) {
    return Configure(FadeWidget(widget, startValue, endValue, spendSecs), easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::FadeAlpha(engine::Widget* widget, float endValue, float spendSecs, float delaySecs,
                                 Ease easeType, Callback cb) {
    // Unlike the overload with a start value, this one begins at the alpha the widget has when the
    // delay is over, so the fade sets in without a jump.
    TweenHandle tween = FromCurrent(
        widget, spendSecs, [](engine::Widget& w) { return w.Alpha(); },
        [endValue](engine::Widget& w, float from, float k) { w.SetAlpha(Lerp(from, endValue, k)); });
    return Configure(tween, easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::ColorDarkControl(engine::TextureWidget* texture, float endValue, float spendSecs,
                                        float delaySecs, Ease easeType, Callback cb) {
    // Red alone stands for the present brightness. A texture coloured (1, 0.5, 0.2) therefore
    // starts from 1 and turns grey at the first write.
    TweenHandle tween = FromCurrent(
        texture, spendSecs, [](engine::TextureWidget& w) { return w.GetColor().r; },
        [endValue](engine::TextureWidget& w, float from, float k) {
            const float x = Lerp(from, endValue, k);
            // Alpha is written as 1 on each step, so a fade running on the same texture would be
            // overwritten.
            w.SetColor(engine::Color{x, x, x, 1.0f});
        });
    return Configure(tween, easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::LocalSize(SceneObject* t, float endValue, float spendSecs, Ease easeType, Callback cb,
                                 float delaySecs) {
    // The scale is read when the delay ends, so a size change during the wait becomes the starting
    // point.
    return Configure(UniformSizeFromCurrent(t, endValue, spendSecs), easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::LocalSize(SceneObject* t, float startValue, float endValue, float spendSecs, Ease easeType,
                                 Callback cb, float delaySecs) {
    // With a start value the object takes that scale at its first write, not when this call is
    // made.
    return Configure(UniformSize(t, startValue, endValue, spendSecs), easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::LocalSize(SceneObject* t, Vec3 endPos, float spendSecs, Callback cb) {
    return Configure(SizeTo(t, endPos, spendSecs), Ease::Linear, 0.0f, std::move(cb));
}

TweenHandle TweenUtil::LocalSizeYoYo(SceneObject* t, Vec3 endPos, float spendSecs, int loopTimes) {
    TweenHandle tween = SizeTo(t, endPos, spendSecs);
    // An even number of loops brings the object back to the scale it had at the first write.
    tween->SetLoops(loopTimes, true);
    return Configure(tween, Ease::Linear, 0.0f, nullptr);
}

TweenHandle TweenUtil::LocalSizeX(SceneObject* t, float endValue, float spendSecs, Ease easeType, Callback cb,
                                  float delaySecs) {
    // Since y and z are left as found, this can run beside LocalSizeY on the same object without
    // either undoing the other.
    return Configure(AxisSize(t, &Vec3::x, endValue, spendSecs), easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::LocalSizeY(SceneObject* t, float endValue, float spendSecs, Ease easeType, Callback cb,
                                  float delaySecs) {
    return Configure(AxisSize(t, &Vec3::y, endValue, spendSecs), easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::SpriteBar(engine::Sprite* sprite, float startValue, float endValue, float spendSecs,
                                 Callback cb, float delaySecs, Ease easeType) {
    TweenHandle tween = On(sprite, spendSecs, [startValue, endValue](engine::Sprite& s, float k) {
        // An ease that overshoots, such as OutBack, can pass values beyond endValue here, as
        // nothing in this setter limits them.
        s.SetFillAmount(Lerp(startValue, endValue, k));
    });
    return Configure(tween, easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::LabelNumRun(engine::Label* label, float startValue, float endValue, float spendSecs,
                                   Callback cb, float delaySecs, Ease easeType, const std::string& prefix,
                                   const std::string& suffix) {
    TweenHandle tween = On(label, spendSecs, [=](engine::Label& l, float k) {
        // Floor shows a number only once it is fully reached: from 0 to 10, progress 0.55 shows 5,
        // and 10 appears only at the end. Going down, it shows the lower number at once, so 10 to
        // 0 at progress 0.05 shows 9.
        const double value = std::floor(static_cast<double>(Lerp(startValue, endValue, k)));
        l.SetText(prefix + std::to_string(static_cast<long long>(value)) + suffix);
    });
    return Configure(tween, easeType, delaySecs, std::move(cb));
}

TweenHandle TweenUtil::ScrambleString(engine::Label* label, const std::string& targetString, float time,
                                      ScrambleMode type, Callback cb) {
    // This happens at the call and not at the first write, and the setting is not put back when
    // the tween ends.
    if (label) label->SetRichText(true);
    // Split once here and by whole characters, so that the revealed part never ends in the middle
    // of a multi-byte one.
    const std::vector<std::string> target = Characters(targetString);
    TweenHandle tween = On(label, time, [target, targetString, type](engine::Label& l, float k) {
        // The end writes the given string itself, so no random character can be left over from
        // rounding.
        if (k >= 1.0f) {
            l.SetText(targetString);
            return;
        }
        // The cast rounds down: 10 characters at progress 0.35 show 3 real ones.
        const std::size_t shown = static_cast<std::size_t>(k * static_cast<float>(target.size()));
        std::string text;
        // Characters not yet revealed are drawn anew on each step, which makes them flicker. Each
        // is replaced by one ASCII character, so the character count stays the same while the byte
        // count may not.
        for (std::size_t i = 0; i < target.size(); ++i) text += i < shown ? target[i] : std::string(1, ScrambleChar(type));
        l.SetText(text);
    });
    // With no ease given, the default OutQuad reveals characters quickly at first and more slowly
    // towards the end.
    return Configure(tween, std::nullopt, 0.0f, std::move(cb));
}

TweenHandle TweenUtil::FadeFontSize(engine::Label* label, int targetSize, float spendSecs, Ease easeType) {
    TweenHandle tween = FromCurrent(
        label, spendSecs, [](engine::Label& l) { return static_cast<float>(l.FontSize()); },
        [targetSize](engine::Label& l, float from, float k) {
            // The size is eased as a float from the stored start and rounded only when written, so
            // rounding does not add up over the steps: 20 to 25 at progress 0.5 gives 22.5 and
            // sets 23.
            l.SetFontSize(static_cast<int>(std::lround(Lerp(from, static_cast<float>(targetSize), k))));
        });
    return Configure(tween, easeType, 0.0f, nullptr);
}

TweenHandle TweenUtil::TweenWidgetWidth(engine::Widget* widget, float targetSize, float spendSecs) {
    TweenHandle tween = FromCurrent(
        widget, spendSecs, [](engine::Widget& w) { return w.Width(); },
        [targetSize](engine::Widget& w, float from, float k) {
            // The width is rounded to a whole number, while the height is read afresh and passed
            // through, so a height tween can run at the same time.
            w.SetSize(std::round(Lerp(from, targetSize, k)), w.Height());
        });
    return Configure(tween, Ease::Linear, 0.0f, nullptr);
}

TweenHandle TweenUtil::TweenWidgetHeight(engine::Widget* widget, float targetSize, float spendSecs) {
    TweenHandle tween = FromCurrent(
        widget, spendSecs, [](engine::Widget& w) { return w.Height(); },
        [targetSize](engine::Widget& w, float from, float k) {
            // The mirror case: the current width is passed through and only the height is rounded.
            // A fractional targetSize also ends up rounded, so 40.4 finishes at 40.
            w.SetSize(w.Width(), std::round(Lerp(from, targetSize, k)));
        });
    return Configure(tween, Ease::Linear, 0.0f, nullptr);
}

}  // namespace brindlex
