/*
 * Pins down how the scene tree helpers search, list and change objects, mostly by building small
 * trees in which two plausible search orders would give different answers. Name searches go down
 * from a given parent, component lookups start from a name, a touched point or an object, and the
 * transform helpers change or measure the object passed in. Misses come back as nullptr, -1 or a
 * zero vector, and the lookups by name also log a warning.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "present/ComponentUtil.h"
#include "present/SceneObjectUtil.h"
#include "present/TransformUtil.h"

namespace brindlex {
namespace {

using engine::SceneObject;

struct Marker : engine::Component {};

// GoogleTest builds a new fixture for every test, so names reused between tests cannot collide.
// The world is declared before root because root's initialiser already uses it.
class SceneGraphUtil : public ::testing::Test {
protected:
    engine::World world;
    SceneObject* root = world.CreateObject("root");
};

// The deeper target sits in the child created first, so a plain depth-first walk would return it.
// The search looks through a parent's direct children before it enters their subtrees.
TEST_F(SceneGraphUtil, DirectChildWinsOverDeeperObjectOfTheSameName) {
    SceneObject* first = root->CreateChild("first");
    SceneObject* deep = first->CreateChild("deep")->CreateChild("target");
    SceneObject* direct = root->CreateChild("target");
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(root, "target"), direct);
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(first, "target"), deep);
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(root, "none"), nullptr);
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(nullptr, "target"), nullptr);
}

// The counterpart to the direct child rule: the hit under a is four levels below root and the one
// under b only two, yet a's wins. The search is therefore not breadth-first, and swapping in a
// level-by-level queue would break this.
TEST_F(SceneGraphUtil, EarlierChildSubtreeIsSearchedCompletelyBeforeLaterChildren) {
    SceneObject* a = root->CreateChild("a");
    SceneObject* b = root->CreateChild("b");
    SceneObject* deepInA = a->CreateChild("x")->CreateChild("y")->CreateChild("hit");
    b->CreateChild("hit");
    EXPECT_EQ(SceneObjectUtil::FindChildSceneObjectByName(root, "hit"), deepInA);
}

TEST_F(SceneGraphUtil, PrefixSearchListsDirectChildrenBeforeSubtrees) {
    SceneObject* item0 = root->CreateChild("item_0");
    SceneObject* other = root->CreateChild("other");
    SceneObject* item1 = root->CreateChild("item_1");
    SceneObject* nested = other->CreateChild("item_2");
    SceneObject* nestedInItem = item0->CreateChild("item_3");
    auto found = SceneObjectUtil::FindAllChildSceneObjectByPrefixName(root, "item_");
    // item_3 was created after item_2 but comes first, because its parent item_0 precedes other
    // among root's children.
    std::vector<SceneObject*> expected{item0, item1, nestedInItem, nested};
    EXPECT_EQ(found, expected);
}

TEST_F(SceneGraphUtil, BoxSearchIncludesTheParentItself) {
    EXPECT_EQ(SceneObjectUtil::FindBoxInChildSceneObjectByName(root), nullptr);
    SceneObject* box = root->CreateChild("panel")->CreateChild("BOX");
    EXPECT_EQ(SceneObjectUtil::FindBoxInChildSceneObjectByName(root), box);
    EXPECT_EQ(SceneObjectUtil::FindBoxInChildSceneObjectByName(box), box);
}

TEST_F(SceneGraphUtil, IdFromObjectName) {
    // The number is what follows the last underscore, or the whole name without one, and it must
    // be a number to its last character. 99999999999 does not fit a 32-bit int and fails too.
    // Since -1 marks failure, it cannot serve as a usable id.
    const std::pair<const char*, int> cases[] = {
        {"item_12", 12}, {"item_x", -1}, {"7", 7}, {"a_b_-3", -3}, {"item_", -1}, {"item_12a", -1}, {"n_99999999999", -1},
    };
    for (const auto& [name, id] : cases) {
        SceneObject* obj = root->CreateChild(name);
        EXPECT_EQ(SceneObjectUtil::GetIDFromObjName(obj), id) << name;
    }
    EXPECT_EQ(SceneObjectUtil::GetIDFromObjName(nullptr), -1);
}

TEST_F(SceneGraphUtil, PathNames) {
    SceneObject* leaf = root->CreateChild("mid")->CreateChild("leaf");
    EXPECT_EQ(SceneObjectUtil::GetPathName(leaf), "mid/leaf");
    EXPECT_EQ(SceneObjectUtil::GetFullPathName(leaf), "root/mid/leaf");
    // The short path leaves out the topmost object, except when that object is itself asked for;
    // otherwise the result would be empty.
    EXPECT_EQ(SceneObjectUtil::GetPathName(root), "root");
}

TEST_F(SceneGraphUtil, ComponentLookupsWarnWhenAPartIsMissing) {
    SceneObject* holder = root->CreateChild("holder");
    Marker* onChild = holder->CreateChild("inner")->AddComponent<Marker>();
    engine::LogCapture log;
    EXPECT_EQ(ComponentUtil::GetComponent<Marker>("holder"), onChild);
    EXPECT_EQ(ComponentUtil::GetComponent<Marker>("nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Can not find nowhere"));
    root->CreateChild("bare");
    // Here the object exists but has no Marker, so the warning names the component type instead of
    // the object.
    EXPECT_EQ(ComponentUtil::GetComponent<Marker>("bare"), nullptr);
    EXPECT_TRUE(log.Contains("can not get component Marker"));

    Marker* added = ComponentUtil::AddMissingComponent<Marker>("bare");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ComponentUtil::AddMissingComponent<Marker>("bare"), added);
}

TEST_F(SceneGraphUtil, TouchedPositionFindsTheComponentUnderIt) {
    SceneObject* button = root->CreateChild("button");
    button->SetLocalPosition({100, 0, 0});
    button->AddComponent<engine::BoxCollider>()->SetSize({50, 50});
    Marker* marker = button->AddComponent<Marker>();
    // The first point is 10 units from the button's position on both axes, less than half of the
    // 50-unit box; the second is 200 units away.
    EXPECT_EQ(ComponentUtil::GetComponentByTouchedPos<Marker>({110, 10}, 100), marker);
    EXPECT_EQ(ComponentUtil::GetComponentByTouchedPos<Marker>({-100, 0}, 100), nullptr);
}

TEST_F(SceneGraphUtil, ParentAndChildrenLookupOrder) {
    Marker* top = root->AddComponent<Marker>();
    SceneObject* mid = root->CreateChild("mid");
    Marker* below = mid->CreateChild("leaf")->AddComponent<Marker>();
    // mid has no Marker itself, so the single lookup must choose, and it prefers the parent. The
    // list below runs the other way, children first, so its front element is not the single
    // lookup's answer.
    EXPECT_EQ(ComponentUtil::GetComponentInParentAndChildren<Marker>(mid), top);
    auto all = ComponentUtil::GetComponentsInParentAndChildren<Marker>(mid);
    EXPECT_EQ(all, (std::vector<Marker*>{below, top}));
}

TEST_F(SceneGraphUtil, ReparentKeepsTheOldWorldScaleAsLocalScale) {
    SceneObject* big = world.CreateObject("big");
    big->SetLocalScale({2, 2, 2});
    SceneObject* item = big->CreateChild("item");
    item->SetLocalScale({1.5f, 1.5f, 1.5f});
    SceneObject* small = world.CreateObject("small");
    small->SetLocalScale({0.5f, 0.5f, 0.5f});
    TransformUtil::SetParent(item, small);
    EXPECT_EQ(item->Parent(), small);
    // The old world scale is 2 * 1.5 = 3 and becomes the local scale unchanged. Under a parent of
    // scale 0.5 the item therefore ends up at 1.5 in the world, so its visible size is not kept.
    EXPECT_FLOAT_EQ(item->LocalScale().x, 3.0f);
}

TEST_F(SceneGraphUtil, ChildActivationAndListing) {
    SceneObject* a = root->CreateChild("a");
    SceneObject* b = root->CreateChild("b");
    b->SetActive(false);
    EXPECT_EQ(TransformUtil::GetAllChild(root, true), std::vector<SceneObject*>{a});
    EXPECT_EQ(TransformUtil::GetAllChild(root, false).size(), 2u);
    TransformUtil::SetChildActive(root, false);
    EXPECT_FALSE(a->ActiveSelf());
    TransformUtil::CleanAllChild(root);
    // Destruction is completed by the flush, so the child count is read after it.
    world.FlushDestroyed();
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(SceneGraphUtil, ForwardPositionsFollowTheYaw) {
    root->SetLocalPosition({1, 0, 1});
    root->SetLocalEulerAngles({0, 90, 0});
    // A yaw of 90 degrees turns forward from +z to +x, so two units ahead of x = 1 is x = 3, and
    // two behind is -1.
    engine::Vec3 f = TransformUtil::FowardPos(root, 2);
    EXPECT_NEAR(f.x, 3, 1e-4);
    EXPECT_NEAR(f.z, 1, 1e-4);
    engine::Vec3 b = TransformUtil::BackwardPos(root, 2);
    EXPECT_NEAR(b.x, -1, 1e-4);
    // The height difference is ignored: the step of 2 goes along z and y stays at 5. When both
    // points differ in height alone, no ground direction is left and the start point is returned.
    engine::Vec3 look = TransformUtil::LookAtFowardPos(engine::Vec3{0, 5, 0}, engine::Vec3{0, 9, 4}, 2);
    EXPECT_NEAR(look.z, 2, 1e-4);
    EXPECT_NEAR(look.y, 5, 1e-4);
    EXPECT_EQ(TransformUtil::LookAtFowardPos(engine::Vec3{1, 2, 3}, engine::Vec3{1, 7, 3}, 2), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(TransformUtil::FowardPos(nullptr, 1), engine::Vec3::Zero());
}

TEST_F(SceneGraphUtil, RotationComponentIsWrittenAsIs) {
    TransformUtil::SetLocalRotationY(root, 1.0f);
    // The argument goes straight into the quaternion's y component. It is not an angle, and the
    // result is not brought back to unit length.
    EXPECT_EQ(root->LocalRotation(), (engine::Quat{0, 1, 0, 1}));
}

}  // namespace
}  // namespace brindlex
