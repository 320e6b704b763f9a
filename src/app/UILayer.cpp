/*
 * Puts a layer in front of the others of its kind by choosing its local z. UpdateUILayer does the
 * arranging; it runs at Start, on later enables, on a change of kind and when a touch moves focus
 * to the layer. The other layers are looked up in the world each time, so no list has to be kept
 * in step.
 */
#include "app/UILayer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/input/UiEventSystem.h"
#include "engine/World.h"

namespace brindlex {

namespace {

bool RangeOf(LayerKind kind, float& top, float& bottom) {
    switch (kind) {
        case LayerKind::Top: top = UILayer::TOP_KIND_TOP; bottom = UILayer::TOP_KIND_BOTTOM; return true;
        case LayerKind::Normal: top = UILayer::NORMAL_KIND_TOP; bottom = UILayer::NORMAL_KIND_BOTTOM; return true;
        case LayerKind::Bottom: top = UILayer::BOTTOM_KIND_TOP; bottom = UILayer::BOTTOM_KIND_BOTTOM; return true;
    }
    return false;
}

}  // namespace

float UILayer::Depth() const { return Owner() ? Owner()->LocalPosition().z : 0.0f; }

void UILayer::SetDepth(float depth) {
    if (!Owner()) return;
    engine::Vec3 p = Owner()->LocalPosition();
    p.z = depth;
    Owner()->SetLocalPosition(p);
}

void UILayer::SetKind(LayerKind kind) {
    if (kind == mPK) return;
    mPK = kind;
    UpdateUILayer();
}

void UILayer::UpdateUILayer() {
    float top = 0.0f;
    float bottom = 0.0f;
    if (!RangeOf(mPK, top, bottom) || !GetWorld()) return;

    std::vector<UILayer*> others;
    for (UILayer* layer : GetWorld()->FindObjectsOfType<UILayer>())
        if (layer != this && layer->mPK == mPK) others.push_back(layer);

    if (others.empty()) {
        // A layer alone in its kind sits one interval in front of the back edge: 30 - 4 = 26 for
        // Normal.
        SetDepth(bottom - EDITOR_INTERVAL);
        return;
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const UILayer* a, const UILayer* b) { return a->Depth() < b->Depth(); });
    const float nearest = others.front()->Depth();
    // Normal layers step through 26, 22, 18 and so on down to -26. The next step would be -30,
    // which is not past the strict comparison with top, so the range counts as full.
    if (top < nearest - EDITOR_INTERVAL) {
        SetDepth(nearest - EDITOR_INTERVAL);
        return;
    }
    // When the range is full, the others all move to one depth and this layer goes one step
    // nearer: 26 and 22 for Normal.
    for (UILayer* layer : others) layer->SetDepth(bottom - EDITOR_INTERVAL);
    // Needs a range wider than two intervals; the narrowest ones here span 20 against 8.
    if (top < bottom - 2 * EDITOR_INTERVAL) {
        SetDepth(bottom - 2 * EDITOR_INTERVAL);
    } else {
        engine::Log::Error("Space is not enough, can't arrange ", Owner() ? Owner()->Name() : "", " layer.");
        SetDepth(nearest);
    }
}

void UILayer::Start() {
    UpdateUILayer();
    mIsStarted = true;
}

void UILayer::OnEnable() {
    // An enable before Start is skipped because Start arranges the layer itself.
    if (mIsStarted) UpdateUILayer();
}

void UILayer::LateUpdate() {
    if (!GetWorld() || !GetWorld()->Input().PointerWentDown()) return;
    const engine::UiEventSystem* events = engine::UiEventSystem::Current();
    if (!events || !events->LastDownHitSomething()) return;
    engine::SceneObject* hit = events->LastHit();
    if (hit && Owner() && (hit == Owner() || hit->IsChildOf(Owner()))) {
        // Only the touch that brings focus here rearranges; further touches on the same layer skip
        // the world search.
        if (!mIsLastFocus) UpdateUILayer();
        mIsLastFocus = true;
    } else {
        mIsLastFocus = false;
    }
}

}  // namespace brindlex
