#pragma once
// A camera: the part of the screen it paints, as fractions of the screen
// (x, y from the lower left, width, height). The one marked main is what
// screen effects cover.

#include "engine/Component.h"
#include "engine/render/Geometry.h"

namespace engine {

class Camera : public Component {
public:
    Rect2 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool isMain = false;

    // The enabled main camera of the current world, or null.
    static Camera* Main();
};

}  // namespace engine
