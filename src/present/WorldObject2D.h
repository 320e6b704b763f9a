#pragma once
// A flat picture placed in a 2.5D world: a ground position (x, y) and a height z,
// drawn at (x, y + z), sorted by ground y so that lower objects draw in front.
// Objects may form a logical tree in which children sort relative to their parent.
// Parent and children are held as handles: either side may be destroyed first,
// and a child may sit in the list of a parent it has since left.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math3D.h"
#include "engine/SceneObject.h"

namespace brindlex {

class WorldObject2D : public engine::Component {
public:
    static constexpr int kBaseSortOrder = -10000;
    static constexpr float kOrderStepsPerUnit = 40.0f;

    engine::Handle<WorldObject2D> mParent;
    std::vector<engine::Handle<WorldObject2D>> mChildren;
    bool mSyncOrderWithPos = false;
    int mSortOrderOffset = 0;
    // The custom world frame; none means the default world frame.
    engine::Handle<engine::SceneObject> mWorldTransform;

    const engine::Vec3& Position() const { return mPosIn3D; }
    void SetPosition(const engine::Vec3& p);
    const engine::Vec3& PositionLocal() const { return mPosIn3DLocal; }
    void SetPositionLocal(const engine::Vec3& p);
    engine::Vec3 Position2D() const { return {mPosIn3D.x, mPosIn3D.y, 0.0f}; }
    void SetPosition2D(float x, float y);
    engine::Vec3 Position2DLocal() const { return {mPosIn3DLocal.x, mPosIn3DLocal.y, 0.0f}; }
    void SetPosition2DLocal(float x, float y);
    float Height() const { return mPosIn3D.z; }
    void SetHeight(float z);
    float HeightLocal() const { return mPosIn3DLocal.z; }
    void SetHeightLocal(float z);

    int CurrentSortOrder() const { return mCurrentSortOrder; }

    // Appends `child` unless listed already and makes this its parent.
    void Attach(WorldObject2D* child);
    // Removes `child` from the list; its parent stays set.
    void Detach(WorldObject2D* child);
    void NotifyPositionChangedFromParent();

    // Applies mCurrentSortOrder to renderers; for derived components.
    virtual void UpdateSortOrder() {}
    virtual void OnPositionChanged() {}

    void OnDestroy() override;

protected:
    int mCurrentSortOrder = 0;
    engine::Vec3 mPosIn3D;
    engine::Vec3 mPosIn3DLocal;

private:
    engine::Vec3 CustomToDefault(const engine::Vec3& p) const;
    engine::Vec3 DefaultToCustom(const engine::Vec3& p) const;
    engine::Vec3 DefaultToLocal(const engine::Vec3& p) const;
    engine::Vec3 LocalToDefault(const engine::Vec3& p) const;
    void StoreWorld(const engine::Vec3& p, bool testSortY);
    void StoreLocal(const engine::Vec3& p, bool testSortY);
    void Apply(bool groundYChanged);
    void RecomputeSortOrder();
    bool HasChild(const WorldObject2D* child) const;
};

}  // namespace brindlex
