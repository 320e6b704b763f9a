/*
 * Computes the centred part of the screen that shows a 9:16 picture and, once at start, gives it
 * to the camera or drops the bar camera when no bars would show.
 */
#include "present/CameraAdjust.h"

#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace brindlex {

engine::Rect2 CameraAdjust::ViewportFor(int screenWidth, int screenHeight) {
    engine::Rect2 v{0.0f, 0.0f, 1.0f, 1.0f};
    if (screenWidth <= 0 || screenHeight <= 0) return v;
    const float a = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    // A 1080 by 2400 screen has a ratio of 2.22, so the height becomes 0.8 and y 0.1.
    if (a < kReferenceAspect) {
        v.w = a / kReferenceAspect;
        v.x = (1.0f - v.w) * 0.5f;
    } else if (a > kReferenceAspect) {
        v.h = kReferenceAspect / a;
        v.y = (1.0f - v.h) * 0.5f;
    }
    return v;
}

void CameraAdjust::Start() {
    if (auto* camera = Owner()->GetComponent<engine::Camera>()) {
        camera->viewport = ViewportFor(engine::Screen::Width(), engine::Screen::Height());
    } else {
        engine::Log::Warning("CameraAdjust on ", Owner()->Name(), " has no camera to fit");
    }
    GetWorld()->Destroy(this);
}

bool BackCamera::BarsNeeded(int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return true;
    const float a = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    // Float ratios near this size differ by far more than this bound or not at all, so it tests
    // for exact inequality.
    return std::fabs(a - kReferenceAspect) > std::numeric_limits<float>::denorm_min();
}

void BackCamera::Start() {
    if (!BarsNeeded(engine::Screen::Width(), engine::Screen::Height())) GetWorld()->Destroy(Owner());
}

}  // namespace brindlex
