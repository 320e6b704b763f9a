/*
 * Builds placed quads and collects them with text blocks in one list. AddQuad and AddText number
 * items from a shared counter, so that Sort can tell apart items whose depths are equal. Clear
 * empties the list and restarts that counter.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

QuadCommand QuadCommand::Rect(const Affine2& toCanvas, float w, float h, TextureHandle texture,
                              Color color) {
    return Rect(toCanvas, Rect2{-w * 0.5f, -h * 0.5f, w, h}, texture, Rect2{0.0f, 0.0f, 1.0f, 1.0f},
                color);
}

QuadCommand QuadCommand::Rect(const Affine2& toCanvas, const Rect2& local, TextureHandle texture,
                              const Rect2& uv, Color color) {
    QuadCommand q;
    q.texture = texture;
    q.color = color;
    q.corners[0] = toCanvas.Apply({local.x, local.y});
    q.corners[1] = toCanvas.Apply({local.x + local.w, local.y});
    q.corners[2] = toCanvas.Apply({local.x + local.w, local.y + local.h});
    q.corners[3] = toCanvas.Apply({local.x, local.y + local.h});
    // v runs downward in the texture while canvas y runs upward, so the lower corners take uv.y +
    // uv.h.
    q.uvs[0] = {uv.x, uv.y + uv.h};
    q.uvs[1] = {uv.x + uv.w, uv.y + uv.h};
    q.uvs[2] = {uv.x + uv.w, uv.y};
    q.uvs[3] = {uv.x, uv.y};
    return q;
}

void DrawList::AddQuad(DrawOrder order, QuadCommand quad) {
    // Overwrites whatever sequence the caller put in the order.
    order.sequence = mNextSequence++;
    mItems.push_back({order, std::move(quad)});
}

void DrawList::AddText(DrawOrder order, TextCommand text) {
    order.sequence = mNextSequence++;
    mItems.push_back({order, std::move(text)});
}

void DrawList::Clear() {
    mItems.clear();
    mNextSequence = 0;
}

void DrawList::Sort() {
    // std::sort alone does not keep equal elements in place; the sequence number breaks ties, so
    // insertion order survives.
    std::sort(mItems.begin(), mItems.end(),
              [](const DrawItem& l, const DrawItem& r) { return l.order < r.order; });
}

}  // namespace engine
