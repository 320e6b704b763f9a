/*
 * Pins an object to a side, a corner or the centre of the canvas. Start places it at once, and
 * Update places it again on each call unless runOnlyOnce is set and Apply has already gone
 * through. Apply takes the point from Target and changes only x and y, leaving the owner's z
 * alone.
 */
#include "engine/ui/Anchor.h"

#include <string>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"

namespace engine {

Point2 Anchor::Target() const {
    const float hw = kCanvasWidth * 0.5f, hh = kCanvasHeight * 0.5f;
    float x = 0.0f, y = 0.0f;
    switch (side) {
    case Side::BottomLeft: x = -hw; y = -hh; break;
    case Side::Left: x = -hw; break;
    case Side::TopLeft: x = -hw; y = hh; break;
    case Side::Top: y = hh; break;
    case Side::TopRight: x = hw; y = hh; break;
    case Side::Right: x = hw; break;
    case Side::BottomRight: x = hw; y = -hh; break;
    case Side::Bottom: y = -hh; break;
    case Side::Center: break;
    }
    // The camera's own offset moves the view it shows.
    if (const SceneObject* camera = mCamera.Get()) {
        const Vec3 p = camera->Position();
        x += p.x;
        y += p.y;
    }
    // relativeOffset is a fraction of the canvas: 0.1 in x shifts by a tenth of its width, while
    // pixelOffset is added as it stands.
    return {x + relativeOffset.x * kCanvasWidth + pixelOffset.x, y + relativeOffset.y * kCanvasHeight + pixelOffset.y};
}

void Anchor::Start() { Apply(); }

void Anchor::Update() {
    if (!runOnlyOnce || !mDone) Apply();
}

void Anchor::Apply() {
    SceneObject* owner = Owner();
    // Returns before mDone is set, so a later Update tries again.
    if (owner == nullptr) return;
    const Point2 t = Target();
    const Vec3 now = owner->Position();
    owner->SetPosition({t.x, t.y, now.z});
    mDone = true;
}

bool Anchor::ParseSide(const std::string& name, Side& out) {
    static const std::pair<const char*, Side> kSides[] = {
        {"BottomLeft", Side::BottomLeft}, {"Left", Side::Left},   {"TopLeft", Side::TopLeft},
        {"Top", Side::Top},               {"TopRight", Side::TopRight}, {"Right", Side::Right},
        {"BottomRight", Side::BottomRight}, {"Bottom", Side::Bottom}, {"Center", Side::Center}};
    // Names must match exactly, case included; out stays untouched when none does.
    for (const auto& [n, s] : kSides)
        if (name == n) {
            out = s;
            return true;
        }
    return false;
}

}  // namespace engine
