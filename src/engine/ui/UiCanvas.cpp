/*
 * Fills a draw list by walking scene objects depth first, parents before children. Panel depth,
 * alpha and z travel down as by-value arguments, so a panel affects its own object and descendants
 * but not its siblings. Alpha multiplies through nested panels, while depth and z are replaced by
 * the nearest one. Collecting from a subtree first works out what the skipped ancestors would have
 * passed down.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/World.h"
#include "engine/ui/CanvasTransform.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

void Visit(const SceneObject& object, DrawList& list, int panelDepth, float panelAlpha, float panelZ) {
    // Returning here also skips the whole subtree, since children are reached only through this
    // call.
    if (!object.ActiveInHierarchy()) return;
    if (const Panel* panel = object.GetComponent<Panel>(); panel && panel->Enabled()) {
        panelDepth = panel->Depth();
        panelAlpha *= panel->Alpha();
        panelZ = object.Position().z;
    }
    bool placed = false;
    // Built after the panel step, so a panel also governs widgets on its own object.
    WidgetDrawContext ctx{list, {}, panelDepth, panelAlpha, panelZ};
    for (const auto& component : object.Components()) {
        auto* widget = dynamic_cast<Widget*>(component.get());
        if (widget == nullptr || !widget->Enabled() || widget->IsDestroying()) continue;
        // The transform is worked out once, at the first widget that will draw; objects without
        // one never pay for it.
        if (!placed) {
            ctx.toCanvas = CanvasTransformOf(object);
            placed = true;
        }
        widget->Draw(ctx);
    }
    for (const auto& child : object.Children()) Visit(*child, list, panelDepth, panelAlpha, panelZ);
}

}  // namespace

void UiCanvas::Collect(const World& world, DrawList& list) {
    for (const auto& root : world.Roots()) Visit(*root, list, 0, 1.0f, 0.0f);
}

void UiCanvas::Collect(const SceneObject& root, DrawList& list) {
    const SceneObject* parent = root.Parent();
    int depth = 0;
    float z = 0.0f;
    if (parent)
        if (const Panel* panel = parent->GetComponentInParent<Panel>()) {
            depth = panel->Depth();
            z = panel->Owner()->Position().z;
        }
    // Alpha is taken from the parent because Visit multiplies in the root's own panel. Starting at
    // the root would count a 0.5 panel twice and give 0.25.
    Visit(root, list, depth, parent ? PanelAlphaOf(*parent) : 1.0f, z);
}

DrawOrder UiCanvas::OrderOf(const Widget& widget) {
    DrawOrder order;
    order.widgetDepth = widget.Depth();
    if (const SceneObject* owner = widget.Owner())
        if (const Panel* panel = owner->GetComponentInParent<Panel>()) {
            order.panelDepth = panel->Depth();
            order.panelZ = panel->Owner()->Position().z;
        }
    return order;
}

float UiCanvas::PanelAlphaOf(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (const Panel* panel = o->GetComponent<Panel>(); panel && panel->Enabled()) alpha *= panel->Alpha();
    return alpha;
}

}  // namespace engine
