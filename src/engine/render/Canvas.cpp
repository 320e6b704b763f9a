/*
 * Fits the fixed canvas into a window and converts points both ways, flipping y.
 */
#include "engine/render/Canvas.h"

#include <algorithm>

namespace engine {

CanvasViewport CanvasViewport::Fit(int windowWidth, int windowHeight) {
    CanvasViewport v;
    // Leaves the scale at 0, which WindowToCanvas checks before dividing.
    if (windowWidth <= 0 || windowHeight <= 0) return v;
    // The smaller ratio fits both sides: 1440 x 1280 gives min(2, 1) = 1, so w is 720 and x is
    // 360.
    v.scale = std::min(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
    v.w = kCanvasWidth * v.scale;
    v.h = kCanvasHeight * v.scale;
    v.x = (windowWidth - v.w) * 0.5f;
    v.y = (windowHeight - v.h) * 0.5f;
    return v;
}

Point2 CanvasViewport::CanvasToWindow(Point2 c) const {
    return {x + (c.x + kCanvasWidth * 0.5f) * scale, y + (kCanvasHeight * 0.5f - c.y) * scale};
}

Point2 CanvasViewport::WindowToCanvas(Point2 p) const {
    if (scale <= 0.0f) return {};
    return {(p.x - x) / scale - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - (p.y - y) / scale};
}

bool CanvasViewport::ContainsWindowPoint(Point2 p) const {
    return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
}

}  // namespace engine
