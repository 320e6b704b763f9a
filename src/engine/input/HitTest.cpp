#include "engine/input/HitTest.h"

#include <climits>

#include "engine/World.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

struct Best {
    BoxCollider* collider = nullptr;
    int panelDepth = INT_MIN;
    int widgetDepth = INT_MIN;
};

int DeepestWidget(const SceneObject& object) {
    int deepest = INT_MIN;
    for (const Widget* w : object.GetComponentsInChildren<Widget>())
        if (w->Enabled() && w->Depth() > deepest) deepest = w->Depth();
    return deepest == INT_MIN ? 0 : deepest;
}

void Visit(const SceneObject& object, Point2 p, int panelDepth, Best& best) {
    if (!object.ActiveInHierarchy()) return;
    if (const Panel* panel = object.GetComponent<Panel>(); panel && panel->Enabled()) panelDepth = panel->Depth();
    for (BoxCollider* collider : object.GetComponents<BoxCollider>()) {
        if (!collider->Enabled() || !collider->Contains(p)) continue;
        const Widget* own = object.GetComponent<Widget>();
        const int depth = own ? own->Depth() : DeepestWidget(object);
        // Later in scene order wins ties, as it is drawn later.
        if (panelDepth > best.panelDepth || (panelDepth == best.panelDepth && depth >= best.widgetDepth))
            best = {collider, panelDepth, depth};
    }
    for (const auto& child : object.Children()) Visit(*child, p, panelDepth, best);
}

}  // namespace

BoxCollider* HitTest::Pick(const World& world, Point2 canvasPoint) {
    Best best;
    for (const auto& root : world.Roots()) Visit(*root, canvasPoint, 0, best);
    return best.collider;
}

BoxCollider* HitTest::Pick(const SceneObject& root, Point2 canvasPoint) {
    Best best;
    int depth = 0;
    if (const SceneObject* parent = root.Parent())
        if (const Panel* panel = parent->GetComponentInParent<Panel>()) depth = panel->Depth();
    Visit(root, canvasPoint, depth, best);
    return best.collider;
}

}  // namespace engine
