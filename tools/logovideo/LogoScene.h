#pragma once
// The studio logo animation, drawn one frame at a time.
#include <cairo.h>

namespace logo {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kFps = 30;
constexpr double kSeconds = 4.0;
constexpr int kFrames = static_cast<int>(kFps * kSeconds);

// Draws the whole frame at time t (seconds from the start).
void DrawFrame(cairo_t* cr, double t);

}  // namespace logo
