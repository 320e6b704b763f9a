#pragma once
// Value tweens run by a per-world runner: a progress from 0 to 1 over a duration,
// eased through the tweening library's curves, after an optional delay, with
// loops and a completion callback. A tween whose target is gone stops silently.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace brindlex {

enum class Ease {
    Unset = 0, Linear = 1,
    InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce,
};

// The ease a tween gets when nobody sets one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float ApplyEase(Ease ease, float t);

class Tween {
public:
    // Writes the value at eased progress `t`; returns false when its target is gone.
    using Setter = std::function<bool(float t)>;
    using Curve = std::function<float(float t)>;

    Tween(float duration, Setter setter) : mDuration(duration), mSetter(std::move(setter)) {}

    Tween& SetEase(Ease ease);
    // A custom curve replaces the ease.
    Tween& SetEase(Curve curve);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);
    // `loops` plays in all (-1: endless); yoyo plays every second one backwards.
    Tween& SetLoops(int loops, bool yoyo);

    // Stops the tween; with `complete` it jumps to its end and calls back first.
    void Kill(bool complete = false);
    bool IsActive() const { return !mDone; }
    bool IsComplete() const { return mCompleted; }

    // Advances by `dt` seconds; returns false once the tween has ended.
    bool Advance(float dt);

private:
    static constexpr int kEndless = -1;

    void Write(float rawProgress);
    int EndProgress() const;
    void Finish();

    float mDuration;
    Setter mSetter;
    Ease mEase = kDefaultEase;
    Curve mCurve;
    float mDelay = 0.0f;
    float mElapsed = 0.0f;
    int mLoops = 1;
    bool mYoyo = false;
    bool mDone = false;
    bool mCompleted = false;
    std::function<void()> mOnComplete;
};

using TweenHandle = std::shared_ptr<Tween>;

// Steps every tween of its world once per frame on frame time.
class TweenRunner : public engine::Component {
public:
    // The runner of the current world, created on first use on a persistent object.
    static TweenRunner* Get();
    static TweenHandle Start(float duration, Tween::Setter setter);

    void Add(TweenHandle tween) { mTweens.push_back(std::move(tween)); }
    std::size_t Count() const { return mTweens.size(); }
    void Update() override;

private:
    std::vector<TweenHandle> mTweens;
};

}  // namespace brindlex
