/*
 * Covers how a 2D object's ground position, height and logical parent turn into a scene position
 * and a sort order. Attach links objects for sorting without making them scene children, so moving
 * a parent can reorder a child that stays where it is. The later tests destroy objects inside such
 * a tree and check that the remaining ones still sort correctly.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "present/WorldObject2D.h"

namespace brindlex {
namespace {

// Counts the two hooks without calling the base versions. The orders checked below still come out
// right, so they are calculated outside these hooks.
class CountingObject : public WorldObject2D {
public:
    int sortUpdates = 0;
    int moves = 0;
    void UpdateSortOrder() override { ++sortUpdates; }
    void OnPositionChanged() override { ++moves; }
};

class WorldObjects : public ::testing::Test {
protected:
    engine::World world;
    CountingObject* Make(const char* name, engine::SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent)->AddComponent<CountingObject>();
    }
};

TEST_F(WorldObjects, HeightRaisesThePictureWithoutChangingTheOrder) {
    CountingObject* o = Make("o");
    o->SetPosition({0, 1, 0});
    const int order = o->CurrentSortOrder();
    o->SetHeight(2);
    // Height is added to y for display, 1 + 2 = 3, but sorting goes by the ground position alone.
    // A jumping object thus keeps its place in the drawing order.
    EXPECT_FLOAT_EQ(o->Owner()->LocalPosition().y, 3.0f);
    EXPECT_EQ(o->CurrentSortOrder(), order);
}

TEST_F(WorldObjects, ChildrenSortRelativeToTheirParent) {
    CountingObject* parent = Make("parent");
    CountingObject* child = Make("child");
    parent->Attach(child);
    // Attaching twice must not create a second entry, which would update the child twice.
    parent->Attach(child);
    EXPECT_EQ(parent->mChildren.size(), 1u);

    child->mSortOrderOffset = 3;
    parent->SetPositionLocal({0, 1.0f, 0});
    EXPECT_EQ(parent->CurrentSortOrder(), -10040);
    child->SetPositionLocal({0, 0.5f, 0});
    // One unit of y lowers the order by 40. The child starts from its parent's -10040, loses 20
    // for its own 0.5 and gains its offset of 3.
    EXPECT_EQ(child->CurrentSortOrder(), -10057);
}

TEST_F(WorldObjects, MovingAParentReordersButDoesNotMoveChildren) {
    CountingObject* parent = Make("parent");
    CountingObject* child = Make("child");
    child->mSyncOrderWithPos = true;
    parent->Attach(child);
    child->SetPositionLocal({0, 0.5f, 0});
    const engine::Vec3 childPos = child->Owner()->LocalPosition();
    const int updatesBefore = child->sortUpdates;

    parent->SetPosition({4, 2, 0});
    EXPECT_EQ(child->Owner()->LocalPosition(), childPos);
    EXPECT_EQ(child->CurrentSortOrder(), -10000 - 80 - 20);
    EXPECT_EQ(child->sortUpdates, updatesBefore + 1);
    EXPECT_EQ(parent->moves, 1);
}

TEST_F(WorldObjects, LocalPositionFollowsTheSceneParentAndCustomFrame) {
    engine::SceneObject* holder = world.CreateObject("holder");
    holder->SetLocalPosition({10, 0, 0});
    CountingObject* o = Make("o", holder);
    o->SetPosition({12, 3, 1});
    EXPECT_FLOAT_EQ(o->PositionLocal().x, 2.0f);
    // The third component is the height, so y shows 3 + 1 = 4.
    EXPECT_FLOAT_EQ(o->Owner()->LocalPosition().y, 4.0f);

    engine::SceneObject* frame = world.CreateObject("frame");
    frame->SetLocalPosition({0, 100, 0});
    // A custom frame changes what Position is measured against, while the local position still
    // refers to the scene parent. The holder's 10 plus 1 gives x = 11, and y = 1 seen from a frame
    // at 100 gives -99.
    o->mWorldTransform = frame;
    o->SetPositionLocal({1, 1, 0});
    EXPECT_FLOAT_EQ(o->Position().x, 11.0f);
    EXPECT_FLOAT_EQ(o->Position().y, -99.0f);
}

TEST_F(WorldObjects, DestroyDetachesFromBothSides) {
    CountingObject* parent = Make("parent");
    CountingObject* child = Make("child");
    CountingObject* grandchild = Make("grandchild");
    parent->Attach(child);
    child->Attach(grandchild);
    // Removes the middle of a three-level chain, so both the list above it and the parent link
    // below it have to be cleared.
    world.Destroy(child->Owner());
    world.FlushDestroyed();
    EXPECT_TRUE(parent->mChildren.empty());
    EXPECT_EQ(grandchild->mParent.Get(), nullptr);
    grandchild->SetPositionLocal({0, 1, 0});  // sorts as a root again
    EXPECT_EQ(grandchild->CurrentSortOrder(), -10040);
}

// Freed memory: both of these read a destroyed object through the tree before.
TEST_F(WorldObjects, ADetachedChildOutlivesItsParent) {
    CountingObject* parent = Make("parent");
    CountingObject* child = Make("child");
    parent->SetPositionLocal({0, 2.0f, 0});
    parent->Attach(child);
    parent->Detach(child);
    child->SetPositionLocal({0, 0.5f, 0});
    // Detach takes the child out of the parent's list but leaves its mParent set, so the parent's
    // -10080 still counts.
    EXPECT_EQ(child->CurrentSortOrder(), -10080 - 20) << "detaching keeps the logical parent";
    world.Destroy(parent->Owner());
    world.FlushDestroyed();
    child->SetPositionLocal({0, 1.0f, 0});
    EXPECT_EQ(child->CurrentSortOrder(), -10040) << "sorts as a root once its parent is gone";
}

TEST_F(WorldObjects, AChildOfTwoParentsCanBeDestroyed) {
    CountingObject* first = Make("first");
    CountingObject* second = Make("second");
    CountingObject* child = Make("child");
    child->mSyncOrderWithPos = true;
    first->Attach(child);
    // A second Attach does not remove the child from the first parent's list. Destroying the child
    // therefore leaves an entry behind in first, which a later move has to skip.
    second->Attach(child);
    second->SetPositionLocal({0, 1.0f, 0});
    child->SetPositionLocal({0, 0.5f, 0});
    EXPECT_EQ(child->CurrentSortOrder(), -10040 - 20) << "it sorts under the last parent";
    world.Destroy(child->Owner());
    world.FlushDestroyed();
    engine::LogCapture log;
    first->SetPositionLocal({0, 3.0f, 0});
    second->SetPositionLocal({0, 2.0f, 0});
    EXPECT_TRUE(log.Contains("Child is null")) << "the first parent's stale entry is skipped";
    EXPECT_EQ(first->CurrentSortOrder(), -10120);
    EXPECT_EQ(second->CurrentSortOrder(), -10080);
}

}  // namespace
}  // namespace brindlex
