/*
 * Keeps an object's position in two frames at once, the custom world frame and the local frame of
 * its scene parent, and derives the drawn position and sort order from it. A setter goes through
 * StoreWorld or StoreLocal, which converts to the other frame by way of the default world frame,
 * then Apply moves the owner, updates the order, calls the hook and notifies the logical children.
 * The scene parent used for conversion and mParent used for sorting are separate links.
 */
#include "present/WorldObject2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace brindlex {

using engine::Mat4;
using engine::Vec3;

Vec3 WorldObject2D::CustomToDefault(const Vec3& p) const {
    const engine::SceneObject* frame = mWorldTransform.Get();
    return frame ? frame->WorldMatrix().TransformPoint(p) : p;
}

Vec3 WorldObject2D::DefaultToCustom(const Vec3& p) const {
    const engine::SceneObject* frame = mWorldTransform.Get();
    if (!frame) return p;
    Mat4 inverse;
    frame->WorldMatrix().Inverse(inverse);
    return inverse.TransformPoint(p);
}

Vec3 WorldObject2D::DefaultToLocal(const Vec3& p) const {
    const engine::SceneObject* parent = Owner() ? Owner()->Parent() : nullptr;
    if (!parent) return p;
    Mat4 inverse;
    parent->WorldMatrix().Inverse(inverse);
    return inverse.TransformPoint(p);
}

Vec3 WorldObject2D::LocalToDefault(const Vec3& p) const {
    const engine::SceneObject* parent = Owner() ? Owner()->Parent() : nullptr;
    return parent ? parent->WorldMatrix().TransformPoint(p) : p;
}

void WorldObject2D::StoreWorld(const Vec3& p, bool testSortY) {
    // Read before the overwrite, since Apply needs to know whether the ground y moved.
    const float oldY = mPosIn3D.y;
    mPosIn3D = p;
    mPosIn3DLocal = DefaultToLocal(CustomToDefault(p));
    Apply(testSortY && mPosIn3D.y != oldY);
}

void WorldObject2D::StoreLocal(const Vec3& p, bool testSortY) {
    const float oldY = mPosIn3DLocal.y;
    mPosIn3DLocal = p;
    mPosIn3D = DefaultToCustom(LocalToDefault(p));
    Apply(testSortY && mPosIn3DLocal.y != oldY);
}

void WorldObject2D::SetPosition(const Vec3& p) { StoreWorld(p, true); }
void WorldObject2D::SetPositionLocal(const Vec3& p) { StoreLocal(p, true); }
void WorldObject2D::SetPosition2D(float x, float y) { StoreWorld({x, y, mPosIn3D.z}, true); }
void WorldObject2D::SetPosition2DLocal(float x, float y) { StoreLocal({x, y, mPosIn3DLocal.z}, true); }
// Height is no part of the sort order, so the order test is turned off.
void WorldObject2D::SetHeight(float z) { StoreWorld({mPosIn3D.x, mPosIn3D.y, z}, false); }
void WorldObject2D::SetHeightLocal(float z) { StoreLocal({mPosIn3DLocal.x, mPosIn3DLocal.y, z}, false); }

void WorldObject2D::Apply(bool groundYChanged) {
    // Height only lifts the picture: local (2, 3, 1.5) is drawn at (2, 4.5, 0). Depth is left to
    // the sort order.
    if (Owner()) Owner()->SetLocalPosition({mPosIn3DLocal.x, mPosIn3DLocal.y + mPosIn3DLocal.z, 0.0f});
    if (groundYChanged) {
        // Must come before the children are notified, because they take this order as their base.
        RecomputeSortOrder();
        if (mSyncOrderWithPos) UpdateSortOrder();
    }
    OnPositionChanged();
    // A copy: a child's notification may attach or detach.
    const std::vector<engine::Handle<WorldObject2D>> children = mChildren;
    bool staleEntries = false;
    for (const auto& entry : children) {
        WorldObject2D* child = entry.Get();
        if (!child) {
            engine::Log::Warning("Child is null");
            staleEntries = true;
            continue;
        }
        child->NotifyPositionChangedFromParent();
    }
    // Warn once per destroyed child, not on every move.
    if (staleEntries) std::erase_if(mChildren, [](const auto& entry) { return !entry; });
}

void WorldObject2D::RecomputeSortOrder() {
    const WorldObject2D* parent = mParent.Get();
    const int base = parent ? parent->mCurrentSortOrder : kBaseSortOrder;
    // The order falls as y rises: y 1.5 with offset 2 and no parent gives -10000 + 2 - 60 =
    // -10058. Rounding down keeps the steps even across zero, so y -0.01 gives -9999.
    mCurrentSortOrder =
        base + mSortOrderOffset - static_cast<int>(std::floor(mPosIn3DLocal.y * kOrderStepsPerUnit));
}

void WorldObject2D::NotifyPositionChangedFromParent() {
    // The child hasn't moved, but its base may have changed with the parent's order.
    RecomputeSortOrder();
    if (mSyncOrderWithPos) UpdateSortOrder();
}

bool WorldObject2D::HasChild(const WorldObject2D* child) const {
    return std::any_of(mChildren.begin(), mChildren.end(), [child](const auto& e) { return e.Get() == child; });
}

void WorldObject2D::Attach(WorldObject2D* child) {
    if (!child || HasChild(child)) return;
    mChildren.emplace_back(child);
    child->mParent = this;
}

void WorldObject2D::Detach(WorldObject2D* child) {
    auto it = std::find_if(mChildren.begin(), mChildren.end(), [child](const auto& e) { return e.Get() == child; });
    if (it != mChildren.end()) mChildren.erase(it);
}

void WorldObject2D::OnDestroy() {
    if (WorldObject2D* parent = mParent.Get()) parent->Detach(this);
    mParent = engine::Handle<WorldObject2D>();
    // Clears only links that still point here, as a listed child may have been attached to another
    // parent since.
    for (const auto& entry : mChildren)
        if (WorldObject2D* child = entry.Get(); child && child->mParent.Get() == this)
            child->mParent = engine::Handle<WorldObject2D>();
    mChildren.clear();
}

}  // namespace brindlex
