/*
 * Draws a named picture centred on the widget's origin, whole or partly filled. Draw looks the
 * frame up by name, settles the size and cuts the rectangle and its texture area by the same
 * share, so a partial fill crops the picture instead of squeezing it. A partial radial fill goes
 * to DrawRadial, which adds up to four quads.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/UiContext.h"

namespace engine {

void Sprite::SetFillAmount(float amount) {
    // NaN is tested first because std::clamp would pass it through.
    mFillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

SpriteFrame Sprite::Frame() const {
    SpriteSource* sprites = UiContext::Sprites();
    if (sprites == nullptr || mSpriteName.empty()) return {};
    return sprites->Find(mSpriteName);
}

Point2 Sprite::DrawnSize() const {
    if (Width() > 0.0f && Height() > 0.0f) return {Width(), Height()};
    const SpriteFrame frame = Frame();
    // Each missing side is taken from the picture on its own, without keeping proportions: width
    // 50 on a 100 by 80 picture gives 50 by 80.
    return {Width() > 0.0f ? Width() : static_cast<float>(frame.size.width),
            Height() > 0.0f ? Height() : static_cast<float>(frame.size.height)};
}

void Sprite::Draw(WidgetDrawContext& ctx) {
    const SpriteFrame frame = Frame();
    if (!frame.Valid()) return;
    const Point2 size = DrawnSize();
    const float w = size.x, h = size.y;
    if (w <= 0.0f || h <= 0.0f) return;
    if (mFill != Fill::None && mFillAmount <= 0.0f) return;

    Rect2 local{-w * 0.5f, -h * 0.5f, w, h};
    Rect2 uv = frame.uv;
    if (mFill == Fill::Horizontal && mFillAmount < 1.0f) {
        if (mInvert) {
            // Moves the left edge so that the right one stays put: width 100 at fill 0.25 starts
            // at 25 instead of -50 and is 25 wide.
            local.x += w * (1.0f - mFillAmount);
            uv.x += uv.w * (1.0f - mFillAmount);
        }
        local.w *= mFillAmount;
        uv.w *= mFillAmount;
    } else if (mFill == Fill::Vertical && mFillAmount < 1.0f) {
        // uv v runs down: the bottom part of the picture stays.
        local.h *= mFillAmount;
        // With the whole texture and fill 0.25, v starts at 0.75 and spans 0.25.
        uv.y += uv.h * (1.0f - mFillAmount);
        uv.h *= mFillAmount;
    } else if (mFill == Fill::Radial360 && mFillAmount < 1.0f) {
        DrawRadial(ctx, frame, w, h);
        return;
    }
    ctx.list.AddQuad(ctx.Order(Depth()), QuadCommand::Rect(ctx.toCanvas, local, frame.texture, uv, FinalColor(ctx)));
}

// Clockwise sweep from twelve o'clock, one quad per quarter; a partly filled
// quarter is a quad with its outer corner pulled onto the sweep line.
void Sprite::DrawRadial(WidgetDrawContext& ctx, const SpriteFrame& frame, float w, float h) {
    const float hw = w * 0.5f, hh = h * 0.5f;
    // The fill counted in quarters: 0.625 gives 2.5, two full quarters and half of the third.
    const float total = mFillAmount * 4.0f;
    // Quarters clockwise from the top: top-right, bottom-right, bottom-left, top-left.
    const Point2 start[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const Point2 corner[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    const Point2 end[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    auto toUv = [&](Point2 p) {  // p in -1..1 local units
        // v is flipped because local y runs up and v runs down: y = 1 maps to the top of the
        // frame.
        return Point2{frame.uv.x + frame.uv.w * (p.x + 1.0f) * 0.5f, frame.uv.y + frame.uv.h * (1.0f - p.y) * 0.5f};
    };
    for (int q = 0; q < 4; ++q) {
        const float part = std::clamp(total - static_cast<float>(q), 0.0f, 1.0f);
        if (part <= 0.0f) break;
        Point2 pts[4] = {{0, 0}, start[q], corner[q], end[q]};
        if (part < 1.0f) {
            // The sweep line at angle `part` of this quarter, clipped to the square.
            const float angle = (static_cast<float>(q) + part) * std::numbers::pi_v<float> * 0.5f;
            // Sine for x and cosine for y make the angle run clockwise from the top: angle 0
            // points to (0, 1).
            Point2 dir{std::sin(angle), std::cos(angle)};
            const float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
            // Dividing by the larger part puts the point on the square's edge: 30 degrees, about
            // (0.5, 0.87), becomes (0.58, 1).
            dir = {dir.x / m, dir.y / m};
            const bool pastCorner = part > 0.5f;
            // Up to half a quarter the sweep has not reached the corner, so the last two points
            // coincide and the quad shrinks to a triangle.
            pts[2] = pastCorner ? corner[q] : dir;
            pts[3] = dir;
        }
        QuadCommand quad;
        quad.texture = frame.texture;
        quad.color = FinalColor(ctx);
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = ctx.toCanvas.Apply({pts[i].x * hw, pts[i].y * hh});
            quad.uvs[i] = toUv(pts[i]);
        }
        ctx.list.AddQuad(ctx.Order(Depth()), quad);
    }
}

}  // namespace engine
