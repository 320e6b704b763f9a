/*
 * Moves a factor between 0 and 1 with frame time and passes its eased value to the derived tween's
 * Apply. Play sets the direction and enables the component; the first Update fixes the start time,
 * and later ones advance the factor until the style ends, wraps or reverses it. While mStarted is
 * false, the next Update counts the delay anew.
 */
#include "engine/ui/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {

Tweener::Tweener() {
    RegisterMethod("PlayForward", [this] { PlayForward(); });
    RegisterMethod("PlayReverse", [this] { PlayReverse(); });
    RegisterMethod("ResetToBeginning", [this] { ResetToBeginning(); });
}

void Tweener::Play(bool forward) {
    mDirection = forward ? 1.0f : -1.0f;
    if (!Enabled()) {
        SetEnabled(true);
        mStarted = false;
    }
    Update();
}

void Tweener::ResetToBeginning() {
    mStarted = false;
    mFactor = mDirection < 0.0f ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void Tweener::Sample(float factor, bool finished) {
    const float f = std::clamp(factor, 0.0f, 1.0f);
    Apply(Ease(easing, f), finished);
}

void Tweener::Update() {
    if (!Enabled()) return;
    const double now = Time::FrameTime();
    float delta = static_cast<float>(Time::DeltaTime());
    if (!mStarted) {
        // This frame's delta lies before the start, so it must not move the factor.
        delta = 0.0f;
        mStarted = true;
        mStartTime = now + std::max(0.0f, delay);
    }
    if (now < mStartTime) return;

    // Also true for a NaN duration; the factor then takes a whole step without a division.
    const bool instant = !(duration > 0.0f);
    mFactor += instant ? mDirection : mDirection * delta / duration;
    if (style == Style::Loop) {
        // 1.25 wraps to 0.25; below, -0.25 wraps to 0.75.
        if (mFactor > 1.0f) mFactor -= std::floor(mFactor);
        else if (mFactor < 0.0f) mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        if (mFactor > 1.0f) {
            // The overshoot is mirrored: 1.25 becomes 0.75 and runs back from there.
            mFactor = 1.0f - (mFactor - std::floor(mFactor));
            mDirection = -mDirection;
        } else if (mFactor < 0.0f) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mDirection = -mDirection;
        }
    }
    if (style == Style::Once && (instant || mFactor > 1.0f || mFactor < 0.0f)) {
        mFactor = std::clamp(mFactor, 0.0f, 1.0f);
        Sample(mFactor, true);
        // Disabled before the list runs, so a listener can play this tween again without it being
        // switched off afterwards.
        SetEnabled(false);
        ExecuteAll(onFinished, Owner());
    } else {
        Sample(mFactor, false);
    }
}

}  // namespace engine
