/*
 * Computes drawing depths from a layer and a height and writes them to a panel, or to the widgets
 * on an object and two levels below it.
 */
#include "present/RenderOrderUtil.h"

#include <cmath>

#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace brindlex {

namespace {

void SetOn(engine::SceneObject* obj, int order) {
    for (engine::Widget* w : obj->GetComponents<engine::Widget>()) w->SetDepth(order);
}

}  // namespace

int RenderOrderUtil::SortOrderFor(ERenderLayer rLayer, float targetY) {
    // With targetY 1.5 the floor gives 60, so Shadow yields -10060 and Char -10059. Floor, unlike
    // a plain cast, keeps the steps even across zero: -0.01 falls in step -1, not 0.
    return static_cast<int>(rLayer) - static_cast<int>(std::floor(targetY * 40.0f)) - 10000;
}

void RenderOrderUtil::ModifyRenderOrder(engine::SceneObject* gObj, ERenderLayer rLayer, float targetY) {
    ModifyRenderOrder(gObj, SortOrderFor(rLayer, targetY));
}

void RenderOrderUtil::ModifyRenderOrder(engine::SceneObject* gObj, int sOrder) {
    if (!gObj) return;
    SetOn(gObj, sOrder);
    for (const auto& child : gObj->Children()) {
        SetOn(child.get(), sOrder);
        for (const auto& grandchild : child->Children()) SetOn(grandchild.get(), sOrder);
    }
}

void RenderOrderUtil::ModifyRenderOrder(engine::Panel* tPanel, ERenderLayer rLayer, float targetY) {
    if (tPanel) tPanel->SetDepth(SortOrderFor(rLayer, targetY));
}

}  // namespace brindlex
