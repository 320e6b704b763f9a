/*
 * Maps linear progress to eased progress by handing it to tweeny with 0 and 1 as the ends, so the
 * returned value is the eased fraction itself. ParseEasing() turns a text name into the enumerator
 * that Ease() switches on. A new curve needs an enumerator, a case in the switch and a row in the
 * name table.
 */
#include "engine/ui/Easing.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <utility>

namespace engine {

float Ease(Easing easing, float t) {
    // A t of 1.3 counts as 1. CircIn relies on this, as it takes the root of 1 - t * t, which is
    // negative past 1.
    t = std::clamp(t, 0.0f, 1.0f);
    using e = tweeny::easing;
    switch (easing) {
    case Easing::Linear: return t;
    // In curves start slowly and Out curves end slowly: at t = 0.5 QuadIn gives 0.25 and QuadOut
    // 0.75.
    case Easing::QuadIn: return e::quadraticIn.run(t, 0.0f, 1.0f);
    case Easing::QuadOut: return e::quadraticOut.run(t, 0.0f, 1.0f);
    case Easing::QuadInOut: return e::quadraticInOut.run(t, 0.0f, 1.0f);
    case Easing::CubicIn: return e::cubicIn.run(t, 0.0f, 1.0f);
    case Easing::CubicOut: return e::cubicOut.run(t, 0.0f, 1.0f);
    // InOut runs the In shape over the first half and the Out shape over the second: 0.25 gives
    // 0.0625 and 0.75 gives 0.9375.
    case Easing::CubicInOut: return e::cubicInOut.run(t, 0.0f, 1.0f);
    case Easing::QuartIn: return e::quarticIn.run(t, 0.0f, 1.0f);
    case Easing::QuartOut: return e::quarticOut.run(t, 0.0f, 1.0f);
    case Easing::QuartInOut: return e::quarticInOut.run(t, 0.0f, 1.0f);
    case Easing::SineIn: return e::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Easing::SineOut: return e::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Easing::SineInOut: return e::sinusoidalInOut.run(t, 0.0f, 1.0f);
    // The curve 2^(10(t - 1)) is still about 0.001 at t = 0, so the ends it only comes close to
    // are pinned to exact values.
    case Easing::ExpoIn: return t <= 0.0f ? 0.0f : e::exponentialIn.run(t, 0.0f, 1.0f);
    case Easing::ExpoOut: return t >= 1.0f ? 1.0f : e::exponentialOut.run(t, 0.0f, 1.0f);
    case Easing::ExpoInOut: return t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : e::exponentialInOut.run(t, 0.0f, 1.0f);
    case Easing::CircIn: return e::circularIn.run(t, 0.0f, 1.0f);
    case Easing::CircOut: return e::circularOut.run(t, 0.0f, 1.0f);
    case Easing::CircInOut: return e::circularInOut.run(t, 0.0f, 1.0f);
    // Dips below 0 before rising, about -0.05 at t = 0.2, so a value blended with it first moves
    // away from its goal.
    case Easing::BackIn: return e::backIn.run(t, 0.0f, 1.0f);
    case Easing::BackOut: return e::backOut.run(t, 0.0f, 1.0f);
    case Easing::BackInOut: return e::backInOut.run(t, 0.0f, 1.0f);
    case Easing::ElasticIn: return e::elasticIn.run(t, 0.0f, 1.0f);
    case Easing::ElasticOut: return e::elasticOut.run(t, 0.0f, 1.0f);
    case Easing::ElasticInOut: return e::elasticInOut.run(t, 0.0f, 1.0f);
    case Easing::BounceIn: return e::bounceIn.run(t, 0.0f, 1.0f);
    case Easing::BounceOut: return e::bounceOut.run(t, 0.0f, 1.0f);
    case Easing::BounceInOut: return e::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

bool ParseEasing(const std::string& name, Easing& out) {
    static const std::pair<const char*, Easing> kNames[] = {
        {"Linear", Easing::Linear},       {"QuadIn", Easing::QuadIn},       {"QuadOut", Easing::QuadOut},
        {"QuadInOut", Easing::QuadInOut}, {"CubicIn", Easing::CubicIn},     {"CubicOut", Easing::CubicOut},
        {"CubicInOut", Easing::CubicInOut}, {"QuartIn", Easing::QuartIn},   {"QuartOut", Easing::QuartOut},
        {"QuartInOut", Easing::QuartInOut}, {"SineIn", Easing::SineIn},     {"SineOut", Easing::SineOut},
        {"SineInOut", Easing::SineInOut}, {"ExpoIn", Easing::ExpoIn},       {"ExpoOut", Easing::ExpoOut},
        {"ExpoInOut", Easing::ExpoInOut}, {"CircIn", Easing::CircIn},       {"CircOut", Easing::CircOut},
        {"CircInOut", Easing::CircInOut}, {"BackIn", Easing::BackIn},       {"BackOut", Easing::BackOut},
        {"BackInOut", Easing::BackInOut}, {"ElasticIn", Easing::ElasticIn}, {"ElasticOut", Easing::ElasticOut},
        {"ElasticInOut", Easing::ElasticInOut}, {"BounceIn", Easing::BounceIn}, {"BounceOut", Easing::BounceOut},
        {"BounceInOut", Easing::BounceInOut}, {"EaseIn", Easing::SineIn},   {"EaseOut", Easing::SineOut},
        {"EaseInOut", Easing::SineInOut}};
    for (const auto& [n, e] : kNames)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

}  // namespace engine
