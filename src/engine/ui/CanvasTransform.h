#pragma once
// The 2D part of a scene object's world transform, as the canvas sees it.

#include "engine/SceneObject.h"
#include "engine/render/Geometry.h"

namespace engine {

inline Affine2 CanvasTransformOf(const SceneObject& object) {
    const Mat4 m = object.WorldMatrix();
    return {m.At(0, 0), m.At(1, 0), m.At(0, 1), m.At(1, 1), m.At(0, 3), m.At(1, 3)};
}

}  // namespace engine
