#pragma once
// A mouse or touch event already in canvas units (origin centre, y up).

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    int pointer = 0;        // 0 = mouse; touches count from 1
    float x = 0.0f;
    float y = 0.0f;
    bool pressed = false;   // for Move: the pointer is down
};

}  // namespace engine
