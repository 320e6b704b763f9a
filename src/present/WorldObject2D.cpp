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
void WorldObject2D::SetHeight(float z) { StoreWorld({mPosIn3D.x, mPosIn3D.y, z}, false); }
void WorldObject2D::SetHeightLocal(float z) { StoreLocal({mPosIn3DLocal.x, mPosIn3DLocal.y, z}, false); }

void WorldObject2D::Apply(bool groundYChanged) {
    if (Owner()) Owner()->SetLocalPosition({mPosIn3DLocal.x, mPosIn3DLocal.y + mPosIn3DLocal.z, 0.0f});
    if (groundYChanged) {
        RecomputeSortOrder();
        if (mSyncOrderWithPos) UpdateSortOrder();
    }
    OnPositionChanged();
    for (WorldObject2D* child : mChildren) {
        if (!child) {
            engine::Log::Warning("Child is null");
            continue;
        }
        child->NotifyPositionChangedFromParent();
    }
}

void WorldObject2D::RecomputeSortOrder() {
    const int base = mParent ? mParent->mCurrentSortOrder : kBaseSortOrder;
    mCurrentSortOrder =
        base + mSortOrderOffset - static_cast<int>(std::floor(mPosIn3DLocal.y * kOrderStepsPerUnit));
}

void WorldObject2D::NotifyPositionChangedFromParent() {
    RecomputeSortOrder();
    if (mSyncOrderWithPos) UpdateSortOrder();
}

void WorldObject2D::Attach(WorldObject2D* child) {
    if (!child || std::find(mChildren.begin(), mChildren.end(), child) != mChildren.end()) return;
    mChildren.push_back(child);
    child->mParent = this;
}

void WorldObject2D::Detach(WorldObject2D* child) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end()) mChildren.erase(it);
}

void WorldObject2D::OnDestroy() {
    if (mParent) mParent->Detach(this);
    mParent = nullptr;
    // Children would otherwise keep a pointer to a destroyed parent.
    for (WorldObject2D* child : mChildren)
        if (child && child->mParent == this) child->mParent = nullptr;
    mChildren.clear();
}

}  // namespace brindlex
