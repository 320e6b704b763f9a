#pragma once
// Input as the platform backends deliver it. Pointer positions are in virtual
// canvas units: a 720 x 1280 portrait canvas, origin at its centre, y up
// (x from -360 to 360, y from -640 to 640). Backends map window pixels to
// these units (letterboxing included) before queuing.

#include <cstdint>

#include "engine/render/Geometry.h"

namespace engine {

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

enum class InputKind : std::uint8_t {
    PointerDown,
    PointerUp,
    PointerMove,
    BackKey,   // Escape on the desktop, the back button on a phone
    DebugKey,  // keypad 1
    Quit,
    Pause,     // app sent to the background
    Resume,    // app back in front
    BackKeyUp,   // the keys let go (see InputQueue::KeyHeld)
    DebugKeyUp,
    // Desktop keys, reported when they go down (no repeats).
    SpaceKey,
    Digit1Key,
    Digit2Key,
    Digit3Key,
    Digit4Key,
    ReloadKey,  // F5
};

struct InputEvent {
    InputKind kind = InputKind::PointerMove;
    Point2 position;      // pointer kinds only
    int pointerId = 0;    // 0 for the mouse; touch index otherwise

    static InputEvent PointerDown(Point2 p, int id = 0) { return {InputKind::PointerDown, p, id}; }
    static InputEvent PointerUp(Point2 p, int id = 0) { return {InputKind::PointerUp, p, id}; }
    static InputEvent PointerMove(Point2 p, int id = 0) { return {InputKind::PointerMove, p, id}; }
    static InputEvent Key(InputKind k) { return {k, {}, 0}; }
};

}  // namespace engine
