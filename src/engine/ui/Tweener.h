#pragma once
// Base of the widget tweens: runs a factor from 0 to 1 (or back) over a
// duration after a delay, once, looping or ping-pong, through an easing
// curve. A tween that completes runs its on-finished list; one that is
// disabled or destroyed before it completes does not.

#include "engine/Component.h"
#include "engine/ui/Easing.h"
#include "engine/ui/EventDelegate.h"

namespace engine {

class Tweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    Tweener();

    Style style = Style::Once;
    Easing easing = Easing::Linear;
    float duration = 1.0f;
    float delay = 0.0f;
    int group = 0;
    EventDelegateList onFinished;

    float Factor() const { return mFactor; }
    bool PlaysForward() const { return mDirection > 0.0f; }

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to the start of the current direction, shown at once.
    void ResetToBeginning();
    // Shows the given factor without running.
    void Sample(float factor, bool finished);

    void Update() override;

protected:
    // Apply the value at eased progress `t`.
    virtual void Apply(float t, bool finished) = 0;

private:
    float mFactor = 0.0f;
    float mDirection = 1.0f;
    bool mStarted = false;
    double mStartTime = 0.0;
};

}  // namespace engine
