#pragma once
// Finds the collider a canvas point touches, front to back in drawing order:
// panel depth, then the panel's z (nearer first), then the depth of the
// collider's widget (the widget on its object, else the deepest one below
// it), then scene order.

#include "engine/render/Geometry.h"

namespace engine {

class BoxCollider;
class SceneObject;
class World;

class HitTest {
public:
    // Null when nothing enabled and active is under the point.
    static BoxCollider* Pick(const World& world, Point2 canvasPoint);
    static BoxCollider* Pick(const SceneObject& root, Point2 canvasPoint);
};

}  // namespace engine
