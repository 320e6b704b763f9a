/*
 * Walks a scene tree depth first and keeps the collider that is drawn last at a point. Both Pick
 * overloads start Visit, which hands the panel's depth and z down by value while one sequence
 * counter and one best hit are shared by the whole walk.
 */
#include "engine/input/HitTest.h"

#include <climits>

#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

struct Best {
    BoxCollider* collider = nullptr;
    DrawOrder order{INT_MIN, INT_MIN, 0, 0.0f};
};

int DeepestWidget(const SceneObject& object) {
    int deepest = INT_MIN;
    for (const Widget* w : object.GetComponentsInChildren<Widget>())
        if (w->Enabled() && w->Depth() > deepest) deepest = w->Depth();
    // INT_MIN marks that no enabled widget was found, so negative depths survive: -5 and -3 give
    // -3, not 0.
    return deepest == INT_MIN ? 0 : deepest;
}

void Visit(const SceneObject& object, Point2 p, int panelDepth, float panelZ, std::uint32_t& sequence, Best& best) {
    // An inactive object hides its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    // A disabled panel is passed over, and the objects below keep the values of the panel further
    // up.
    if (const Panel* panel = object.GetComponent<Panel>(); panel && panel->Enabled()) {
        panelDepth = panel->Depth();
        panelZ = object.Position().z;
    }
    for (BoxCollider* collider : object.GetComponents<BoxCollider>()) {
        if (!collider->Enabled() || !collider->Contains(p)) continue;
        const Widget* own = object.GetComponent<Widget>();
        // Drawn later means in front: the same order as the canvas paints in.
        const DrawOrder order{panelDepth, own ? own->Depth() : DeepestWidget(object), ++sequence, panelZ};
        if (best.collider == nullptr || best.order < order) best = {collider, order};
    }
    for (const auto& child : object.Children()) Visit(*child, p, panelDepth, panelZ, sequence, best);
}

}  // namespace

BoxCollider* HitTest::Pick(const World& world, Point2 canvasPoint) {
    Best best;
    std::uint32_t sequence = 0;
    for (const auto& root : world.Roots()) Visit(*root, canvasPoint, 0, 0.0f, sequence, best);
    return best.collider;
}

BoxCollider* HitTest::Pick(const SceneObject& root, Point2 canvasPoint) {
    Best best;
    int depth = 0;
    float z = 0.0f;
    // The walk starts below any panel above the root, so that panel's depth and z must be looked
    // up here.
    if (const SceneObject* parent = root.Parent())
        if (const Panel* panel = parent->GetComponentInParent<Panel>()) {
            depth = panel->Depth();
            z = panel->Owner()->Position().z;
        }
    std::uint32_t sequence = 0;
    Visit(root, canvasPoint, depth, z, sequence, best);
    return best.collider;
}

}  // namespace engine
