#pragma once
// Fits the camera's picture to 9:16 portrait with bars on the other sides, then
// removes itself; BackCamera removes the camera behind the bars when there are none.

#include "engine/Component.h"
#include "engine/render/Geometry.h"

namespace brindlex {

// Screen height / screen width of the reference picture: the float nearest 16/9.
inline constexpr float kReferenceAspect = 1.7777778f;

class CameraAdjust : public engine::Component {
public:
    static engine::Rect2 ViewportFor(int screenWidth, int screenHeight);
    void Start() override;
};

class BackCamera : public engine::Component {
public:
    static bool BarsNeeded(int screenWidth, int screenHeight);
    void Start() override;
};

}  // namespace brindlex
