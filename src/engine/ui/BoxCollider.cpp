/*
 * Hit-tests a canvas point by moving it into the object's local space with the inverse canvas
 * transform, then checking an upright box there, so rotated and scaled objects need no special
 * case.
 */
#include "engine/ui/BoxCollider.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasTransform.h"
#include "engine/ui/Widget.h"

namespace engine {

Rect2 BoxCollider::LocalBox() const {
    Point2 size = mSize;
    // One side at or below zero replaces both sides.
    if ((size.x <= 0.0f || size.y <= 0.0f) && Owner())
        if (const Widget* widget = Owner()->GetComponent<Widget>()) size = widget->DrawnSize();
    return {mCenter.x - size.x * 0.5f, mCenter.y - size.y * 0.5f, size.x, size.y};
}

bool BoxCollider::Contains(Point2 canvasPoint) const {
    if (Owner() == nullptr) return false;
    const Rect2 box = LocalBox();
    if (box.w <= 0.0f || box.h <= 0.0f) return false;
    Affine2 inverse;
    if (!CanvasTransformOf(*Owner()).Inverse(inverse)) return false;  // scaled to nothing
    return box.Contains(inverse.Apply(canvasPoint));
}

}  // namespace engine
