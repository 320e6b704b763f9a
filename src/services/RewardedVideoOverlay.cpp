/*
 * Draws the rewarded video and reflects the progress it is given; it keeps no clock of its own.
 * Build creates the widgets that the other methods use, so it has to run before them. After Open,
 * the service calls SetProgress as time passes and ShowRewardEarned at the end. Whether the hint
 * label is active doubles as the record that the reward was earned.
 */
#include "services/RewardedVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweens.h"

namespace brindlex {

namespace {

namespace c = overlay_colors;

constexpr float kBarWidth = 480.0f;
constexpr float kBarHeight = 20.0f;

std::string CountdownText(double remaining) {
    // Rounds up, so 4.2 s left reads as 5 and 0 appears only when time is up. The tiny subtraction
    // keeps a rounding error such as 5.0000000001 from showing as 6.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, remaining) - 1e-9));
    return "Video ends in " + std::to_string(seconds) + " s";
}

// Starts a looping tween on an object that is not shown yet; it runs whenever the overlay is up.
template <class T>
T* Loop(engine::SceneObject* o, float duration, engine::Tweener::Style style, engine::Easing easing) {
    T* tween = o->AddComponent<T>();
    tween->duration = duration;
    tween->style = style;
    tween->easing = easing;
    return tween;
}

}  // namespace

void RewardedVideoOverlay::Build() {
    Veil()->SetColor(c::kInk);  // a video covers the whole screen
    engine::SceneObject* root = Root();

    // Top bar: what this is, and the way out.
    engine::SceneObject* badge = AddRoundedRect(root, "Badge", {-290, 580, 0}, 92, 48, 14, c::kGold, 2);
    AddLabel(badge, "Label", "Ad", {0, 2, 0}, 28, c::kInk, 3, true);
    AddLabel(root, "Label_Kind", "Rewarded video", {-110, 580, 0}, 28, c::kCream, 2);
    mClose = AddButton(root, "BTN_Close", "btn_x", {290, 580, 0}, 88, 88, "", 4, [this] {
        // The callback is looked up at the click, so it can be set after Build or emptied later.
        if (onClose) onClose();
    });

    // The "picture": a tiny advert of an office supplier with a coin rolling across.
    engine::SceneObject* frame = AddPlate(root, "Picture", {0, 90, 0}, 620, 720, 2);
    AddRoundedRect(frame, "Scene", {0, 130, 0}, 560, 380, 20, c::kWall, 4);
    AddSprite(frame, "Shelf", "white", {0, -40, 0}, 560, 18, c::kBorder, 5);
    engine::Sprite* coin = AddSprite(frame, "Coin", "icon_coin", {-190, 40, 0}, 112, 112, c::kWhite, 6);
    // Position and rotation share duration, style and easing, so they turn back together. The coin
    // covers 380 units in one full turn, close to its circumference of about 352, which makes it
    // look as if it rolls.
    auto* roll = Loop<engine::TweenPosition>(coin->Owner(), 1.8f, engine::Tweener::Style::PingPong,
                                             engine::Easing::SineInOut);
    roll->from = {-190, 40, 0};
    roll->to = {190, 40, 0};
    auto* spin = Loop<engine::TweenRotation>(coin->Owner(), 1.8f, engine::Tweener::Style::PingPong,
                                             engine::Easing::SineInOut);
    spin->from = {0, 0, 0};
    spin->to = {0, 0, -360};
    engine::Sprite* spark = AddSprite(frame, "Spark", "spark", {150, 240, 0}, 40, 40, c::kGold, 6);
    auto* twinkle = Loop<engine::TweenScale>(spark->Owner(), 0.7f, engine::Tweener::Style::PingPong,
                                             engine::Easing::QuadInOut);
    twinkle->from = {0.5f, 0.5f, 1};
    twinkle->to = {1.3f, 1.3f, 1};
    AddLabel(frame, "Label_Brand", "Paperless & Co.", {0, -110, 0}, 44, c::kInk, 6, true);
    AddLabel(frame, "Label_Slogan", "Fewer sheets on the desk, more coins in the jar.", {0, -170, 0}, 24,
             c::kBorder, 6);
    mLearnMore = AddButton(frame, "BTN_LearnMore", "btn_blue_s", {0, -265, 0}, 200, 80, "Learn more", 6, [this] {
        if (onLearnMore) onLearnMore();
    });

    // Under the picture: how much is left.
    AddRoundedRect(root, "Bar", {0, -345, 0}, kBarWidth + 12, kBarHeight + 12, 8, c::kBorder, 2);
    // Made at full width; SetFillAmount later decides how much of it shows. The plate behind is 12
    // units larger each way, which leaves a rim of 6 on every side.
    mBarFill = AddSprite(root, "Bar_Fill", "white", {0, -345, 0}, kBarWidth, kBarHeight, c::kGold, 3);
    mBarFill->SetFillMode(engine::Sprite::Fill::Horizontal);
    mCountdown = AddLabel(root, "Label_Countdown", CountdownText(0), {0, -410, 0}, 36, c::kCream, 2, true);
    mEarnedHint = AddLabel(root, "Label_Hint", "Close the video to collect your reward", {0, -470, 0}, 26,
                           c::kCream, 2);
    mEarnedHint->Owner()->SetActive(false);
}

void RewardedVideoOverlay::Open(double videoSeconds) {
    SetProgress(0.0, videoSeconds);
    mCountdown->SetColor(c::kCream);
    mEarnedHint->Owner()->SetActive(false);
    SetShown(true);
}

// Watched time is clamped to the length, so a late frame cannot overfill the bar. At 7.5 of 30 s
// the fill is 0.25 and the text says 23 s, from 22.5 rounded up.
void RewardedVideoOverlay::SetProgress(double watchedSeconds, double videoSeconds) {
    const double total = std::max(videoSeconds, 0.0);
    const double watched = std::clamp(watchedSeconds, 0.0, total);
    // A video of no length counts as fully watched, which also avoids dividing by zero.
    mBarFill->SetFillAmount(total > 0.0 ? static_cast<float>(watched / total) : 1.0f);
    // Progress may still arrive after the reward and must not overwrite "Reward earned".
    if (!RewardEarnedShown()) mCountdown->SetText(CountdownText(total - watched));
}

void RewardedVideoOverlay::ShowRewardEarned() {
    mBarFill->SetFillAmount(1.0f);
    mCountdown->SetText("Reward earned");
    mCountdown->SetColor(c::kGold);
    // This also switches RewardEarnedShown to true, which makes SetProgress leave the countdown
    // text alone.
    mEarnedHint->Owner()->SetActive(true);
}

bool RewardedVideoOverlay::RewardEarnedShown() const { return mEarnedHint->Owner()->ActiveSelf(); }

void RewardedVideoOverlay::Close() { SetShown(false); }

}  // namespace brindlex
