#pragma once
// A touch area: a rectangle around the object's origin (in its local units).
// A zero size takes the size of the widget on the same object. Disabled
// colliders are not hit.

#include "engine/Component.h"
#include "engine/render/Geometry.h"

namespace engine {

class BoxCollider : public Component {
public:
    Point2 Center() const { return mCenter; }
    void SetCenter(Point2 center) { mCenter = center; }
    Point2 Size() const { return mSize; }
    void SetSize(Point2 size) { mSize = size; }

    // The rectangle in local units actually tested.
    Rect2 LocalBox() const;
    // A canvas point on this collider (ignores enabled and active flags).
    bool Contains(Point2 canvasPoint) const;

private:
    Point2 mCenter;
    Point2 mSize;
};

}  // namespace engine
