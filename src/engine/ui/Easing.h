#pragma once
// Easing curves for the widget tweens (computed by the tweeny library).

#include <string>

namespace engine {

enum class Easing {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    SineIn, SineOut, SineInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
};

// Eased progress for t in 0..1 (t is clamped; curves like Back may leave 0..1).
float Ease(Easing easing, float t);
// Names as written in layouts ("Linear", "QuadOut", ... and "EaseIn",
// "EaseOut", "EaseInOut" for the sine curves); false for unknown names.
bool ParseEasing(const std::string& name, Easing& out);

}  // namespace engine
