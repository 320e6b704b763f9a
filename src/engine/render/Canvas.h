#pragma once
// The virtual UI canvas: 720 x 1280 portrait, origin at the centre, y up,
// letterboxed into whatever window or screen the game runs in.

#include "engine/InputEvent.h"  // kCanvasWidth, kCanvasHeight
#include "engine/render/Geometry.h"

namespace engine {

// The part of a window of w x h pixels (origin top-left) the canvas fills,
// keeping 9:16 with bars on the long sides.
struct CanvasViewport {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float scale = 0.0f;  // window pixels per canvas unit

    static CanvasViewport Fit(int windowWidth, int windowHeight);

    Point2 CanvasToWindow(Point2 canvas) const;
    Point2 WindowToCanvas(Point2 window) const;
    bool ContainsWindowPoint(Point2 window) const;
};

}  // namespace engine
