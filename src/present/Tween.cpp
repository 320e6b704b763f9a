#include "present/Tween.h"

#include <algorithm>
#include <cmath>
#include <tweeny/tweeny.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace brindlex {

float ApplyEase(Ease ease, float t) {
    using e = tweeny::easing;
    // The exponential curves only approach their ends; a tween must land exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return e::linear.run(t, 0.0f, 1.0f);
        case Ease::InSine: return e::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine: return e::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine: return e::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad: return e::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad: return e::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad: return e::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic: return e::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic: return e::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic: return e::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart: return e::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart: return e::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart: return e::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo: return e::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo: return e::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo: return e::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc: return e::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc: return e::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc: return e::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack: return e::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack: return e::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack: return e::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic: return e::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic: return e::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic: return e::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce: return e::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce: return e::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce: return e::bounceInOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    mEase = ease;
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
    mLoops = std::max(1, loops);
    mYoyo = yoyo;
    return *this;
}

void Tween::Write(float rawProgress) {
    // Every second loop of a yoyo tween runs backwards.
    int loop = static_cast<int>(std::floor(rawProgress));
    float t = rawProgress - static_cast<float>(loop);
    if (loop >= mLoops) {
        loop = mLoops - 1;
        t = 1.0f;
    }
    if (mYoyo && loop % 2 == 1) t = 1.0f - t;
    const float eased = mCurve ? mCurve(t) : ApplyEase(mEase, t);
    if (mSetter && !mSetter(eased)) mDone = true;
}

void Tween::Finish() {
    mDone = true;
    mCompleted = true;
    if (mOnComplete) mOnComplete();
}

bool Tween::Advance(float dt) {
    if (mDone) return false;
    mElapsed += dt;
    if (mElapsed < mDelay) return true;
    const float active = mElapsed - mDelay;
    const float total = mDuration * static_cast<float>(mLoops);
    if (mDuration <= 0.0f || active >= total) {
        Write(static_cast<float>(mLoops));
        if (!mDone) Finish();
        return false;
    }
    Write(active / mDuration);
    return !mDone;
}

void Tween::Kill(bool complete) {
    if (mDone) return;
    if (complete) {
        Write(static_cast<float>(mLoops));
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
    if (TweenRunner* runner = Get()) runner->Add(tween);
    return tween;
}

void TweenRunner::Update() {
    const float dt = static_cast<float>(engine::Time::DeltaTime());
    // Callbacks may start new tweens: step a snapshot, then drop the ended ones.
    const std::vector<TweenHandle> running = mTweens;
    for (const TweenHandle& tween : running) tween->Advance(dt);
    std::erase_if(mTweens, [](const TweenHandle& t) { return !t->IsActive(); });
}

}  // namespace brindlex
