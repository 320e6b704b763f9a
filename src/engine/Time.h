#pragma once
// The three clocks of the game as of the current frame. Values come from the
// current World (see World::Current); with no world they read zero.
//
// - frame time: seconds since start as of the start of the frame; it does not
//   move while the app is paused (a world may also cap what one frame adds,
//   see World::SetMaxDeltaTime);
// - real time: seconds since start, moving while paused too;
// - wall clock: the calendar date-time.

#include <cstdint>

#include "engine/Clock.h"

namespace engine {

class World;

// State the world keeps; Time reads it.
struct FrameTimes {
    double frameTime = 0.0;
    double deltaTime = 0.0;
    double realTime = 0.0;
    std::int64_t frameCount = 0;
};

class Time {
public:
    static double FrameTime();
    static double DeltaTime();
    // Number of the current frame: 1 during the first frame, 0 before it.
    static std::int64_t FrameCount();
    static double RealtimeSinceStartup();
    static WallTime Now();
};

}  // namespace engine
