/*
 * Turns elapsed time into eased progress and passes it to a setter until the tween ends. The
 * runner's Update calls Advance on each tween; Advance takes off the delay, and Write works out
 * the loop, the direction and the curve. A tween ends either through Finish, which marks it
 * complete and runs the callback, or with the done flag alone, when the setter reports its target
 * gone or Kill is called without completion.
 */
#include "present/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Easing.h"

namespace brindlex {

float ApplyEase(Ease ease, float t) {
    using E = engine::Easing;
    // In the order of Ease, from InSine on; the curves are the widget tweens' own.
    static constexpr E kCurves[] = {
        E::SineIn,    E::SineOut,    E::SineInOut,    E::QuadIn,   E::QuadOut,   E::QuadInOut,
        E::CubicIn,   E::CubicOut,   E::CubicInOut,   E::QuartIn,  E::QuartOut,  E::QuartInOut,
        E::ExpoIn,    E::ExpoOut,    E::ExpoInOut,    E::CircIn,   E::CircOut,   E::CircInOut,
        E::BackIn,    E::BackOut,    E::BackInOut,    E::ElasticIn, E::ElasticOut, E::ElasticInOut,
        E::BounceIn,  E::BounceOut,  E::BounceInOut,
    };
    // The table must keep the order of the enum, since the position is the only link: OutQuad is 6
    // and InSine 2, so index 4 picks QuadOut. Unset and Linear give negative indexes and fall back
    // to the linear curve.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const E curve = index >= 0 && index < static_cast<int>(std::size(kCurves)) ? kCurves[index] : E::Linear;
    return engine::Ease(curve, t);
}

Tween& Tween::SetEase(Ease ease) {
    mEase = ease;
    // Write prefers a custom curve, so an old one has to go for the ease to take effect.
    mCurve = nullptr;
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    mCurve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    mDelay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    mOnComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLoops(int loops, bool yoyo) {
    // Any negative count means endless, and 0 is raised to a single play.
    mLoops = loops < 0 ? kEndless : std::max(1, loops);
    mYoyo = yoyo;
    return *this;
}

void Tween::Write(float rawProgress) {
    // Every second loop of a yoyo tween runs backwards.
    int loop = static_cast<int>(std::floor(rawProgress));
    float t = rawProgress - static_cast<float>(loop);
    // At the very end the raw progress equals the loop count, which would read as the start of one
    // loop too many. It is pulled back to the end of the last loop: with 2 yoyo loops, 2.0 becomes
    // loop 1 at t 1, which is then reversed to 0, the start value.
    if (mLoops != kEndless && loop >= mLoops) {
        loop = mLoops - 1;
        t = 1.0f;
    }
    if (mYoyo && loop % 2 == 1) t = 1.0f - t;
    const float eased = mCurve ? mCurve(t) : ApplyEase(mEase, t);
    if (mSetter && !mSetter(eased)) mDone = true;
}

void Tween::Finish() {
    // Both flags are set before the callback runs, so a Kill from inside it returns at once and
    // the callback cannot run twice.
    mDone = true;
    mCompleted = true;
    if (mOnComplete) mOnComplete();
}

bool Tween::Advance(float dt) {
    if (mDone) return false;
    mElapsed += dt;
    if (mElapsed < mDelay) return true;
    // Time beyond the delay counts in the same step: delay 0.5 and elapsed 0.6 start the tween at
    // 0.1 seconds.
    float active = mElapsed - mDelay;
    if (mLoops == kEndless && mDuration > 0.0f) {
        // Keep the clock small so that an endless tween does not lose precision:
        // drop whole back-and-forth cycles.
        const float cycle = mDuration * (mYoyo ? 2.0f : 1.0f);
        // With duration 2 and yoyo the cycle is 4, so an active time of 9 becomes 1, the same
        // point in the same direction.
        if (active >= cycle) {
            active = std::fmod(active, cycle);
            mElapsed = mDelay + active;
        }
        Write(active / mDuration);
        return !mDone;
    }
    const float total = mDuration * static_cast<float>(std::max(1, mLoops));
    // A tween without duration ends on its first step after the delay, even an endless one, which
    // also avoids dividing by zero below.
    if (mDuration <= 0.0f || active >= total) {
        Write(static_cast<float>(EndProgress()));
        // The last write may have found the target gone; the callback is then left out.
        if (!mDone) Finish();
        return false;
    }
    Write(active / mDuration);
    return !mDone;
}

int Tween::EndProgress() const {
    // An endless tween completed by hand ends on its end value.
    return mLoops == kEndless ? 1 : mLoops;
}

void Tween::Kill(bool complete) {
    if (mDone) return;
    if (complete) {
        Write(static_cast<float>(EndProgress()));
        if (!mDone) Finish();
        return;
    }
    mDone = true;
}

TweenRunner* TweenRunner::Get() {
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("No world to run tweens in");
        return nullptr;
    }
    if (TweenRunner* runner = world->FindObjectOfType<TweenRunner>(true)) return runner;
    engine::SceneObject* holder = world->CreateObject("TweenRunner");
    holder->SetPersistent(true);
    return holder->AddComponent<TweenRunner>();
}

TweenHandle TweenRunner::Start(float duration, Tween::Setter setter) {
    auto tween = std::make_shared<Tween>(duration, std::move(setter));
    // Without a current world the handle is still returned, so callers can configure it, but no
    // runner steps it.
    if (TweenRunner* runner = Get()) runner->Add(tween);
    return tween;
}

void TweenRunner::Update() {
    const float dt = static_cast<float>(engine::Time::DeltaTime());
    // Callbacks may start new tweens: step a snapshot, then drop the ended ones.
    const std::vector<TweenHandle> running = mTweens;
    // A tween added during this loop gets its first step in the next frame. One killed by an
    // earlier callback is still in the snapshot, but its Advance returns without writing.
    for (const TweenHandle& tween : running) tween->Advance(dt);
    std::erase_if(mTweens, [](const TweenHandle& t) { return !t->IsActive(); });
}

}  // namespace brindlex
