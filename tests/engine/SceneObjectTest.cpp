/*
 * These tests cover the object tree: transforms through parents, reparenting, sibling order,
 * lookup by path or component type, and the object and component counts. The fixture gives each
 * test an empty world on a fake clock, and most checks read the tree directly after a change, with
 * no frame in between. Expected positions are small enough to work out by hand and are compared
 * with a tolerance, because rotations bring rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

// The id tells several components of the same type apart in the lookup results.
struct Tag : engine::Component {
    int id;
    explicit Tag(int i) : id(i) {}
};
struct OtherTag : engine::Component {};

struct SceneObjectTest : ::testing::Test {
    engine::FakeClock clock;
    engine::World world{&clock};
};

TEST_F(SceneObjectTest, WorldTransformComposesParentTranslationRotationAndScale) {
    auto* parent = world.CreateObject("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});
    auto* child = parent->CreateChild("c");
    child->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns to
    // (0, 2, 0) and moves to (10, 2, 0).
    ExpectNear(child->Position(), {10, 2, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});
    child->SetPosition({10, -4, 0});
    // The inverse runs backwards: (10, -4, 0) less (10, 0, 0) is (0, -4, 0), turned back by 90
    // degrees (-4, 0, 0), and divided by 2 (-2, 0, 0).
    ExpectNear(child->LocalPosition(), {-2, 0, 0});
}

TEST_F(SceneObjectTest, SetParentKeepsWorldValuesOrLocalValuesAsAsked) {
    auto* a = world.CreateObject("a");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalScale({2, 2, 1});
    auto* b = world.CreateObject("b");
    b->SetLocalPosition({1, 2, 3});

    ASSERT_TRUE(b->SetParent(a, true));
    ExpectNear(b->Position(), {1, 2, 3});
    // To stay at (1, 2, 3) under a, the local values become (1 - 5) / 2 = -2 and (2 - 5) / 2 =
    // -1.5, while z has scale 1 and offset 0.
    ExpectNear(b->LocalPosition(), {-2, -1.5f, 3});
    ExpectNear(b->LossyScale(), {1, 1, 1});
    ExpectNear(b->LocalScale(), {0.5f, 0.5f, 1});

    auto* c = world.CreateObject("c");
    c->SetLocalPosition({1, 2, 3});
    ASSERT_TRUE(c->SetParent(a, false));
    ExpectNear(c->LocalPosition(), {1, 2, 3});
    // The local values are kept, so the object jumps: 5 + 2 * 1 = 7 and 5 + 2 * 2 = 9.
    ExpectNear(c->Position(), {7, 9, 3});
    EXPECT_EQ(world.Roots().size(), 1u);
    EXPECT_EQ(a->ChildCount(), 2u);

    // Without the second argument the world position is kept, so c stays at (7, 9, 3) as a root.
    ASSERT_TRUE(c->SetParent(nullptr));
    ExpectNear(c->Position(), {7, 9, 3});
    EXPECT_EQ(world.Roots().size(), 2u);
}

TEST_F(SceneObjectTest, SetParentRefusesCycles) {
    engine::LogCapture log;
    auto* a = world.CreateObject("a");
    auto* b = a->CreateChild("b");
    // The first move would put a under its own child, the second under itself. Each is refused
    // with false and one logged error, and the tree stays as it was.
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDeactivates) {
    auto* off = world.CreateObject("off");
    off->SetActive(false);
    auto* x = world.CreateObject("x");
    x->SetParent(off);
    // x itself was never switched off; it follows its parent's state and is active again once it
    // leaves.
    EXPECT_FALSE(x->ActiveInHierarchy());
    x->SetParent(nullptr);
    EXPECT_TRUE(x->ActiveInHierarchy());
}

TEST_F(SceneObjectTest, SiblingOrderCanBeChanged) {
    auto* p = world.CreateObject("p");
    auto* a = p->CreateChild("a");
    auto* b = p->CreateChild("b");
    auto* c = p->CreateChild("c");
    EXPECT_EQ(c->SiblingIndex(), 2u);
    // The order goes from a, b, c to c, a, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->Child(0), c);
    EXPECT_EQ(p->Child(1), a);
    // Now c, b, a.
    a->SetAsLastSibling();
    EXPECT_EQ(p->Child(2), a);
    // An index past the end is cut to the last place, which gives c, a, b.
    b->SetSiblingIndex(99);
    EXPECT_EQ(p->Child(2), b);
    EXPECT_EQ(p->Child(3), nullptr);
}

TEST_F(SceneObjectTest, PathLookupFollowsDirectChildren) {
    auto* root = world.CreateObject("UI Root (2D)");
    auto* cam = root->CreateChild("Camera");
    auto* deep = cam->CreateChild("Panel")->CreateChild("Label_title");
    struct Case {
        const char* path;
        engine::SceneObject* expected;
    };
    // Each part of a path must name a direct child of the part before it, so a bare Label_title is
    // not found from the root. An empty path and a trailing slash find nothing.
    for (Case c : {Case{"Camera", cam}, Case{"Camera/Panel/Label_title", deep}, Case{"Label_title", nullptr},
                   Case{"Camera/Missing", nullptr}, Case{"", nullptr}, Case{"Camera/", nullptr}}) {
        EXPECT_EQ(root->FindChild(c.path), c.expected) << c.path;
    }
    EXPECT_EQ(world.Find("UI Root (2D)/Camera"), cam);
    // The world's search differs from FindChild: a bare name is found at any depth.
    EXPECT_EQ(world.Find("Label_title"), deep);
    deep->SetActive(false);
    EXPECT_EQ(world.Find("Label_title"), nullptr) << "searches skip inactive objects";
}

TEST_F(SceneObjectTest, TypedComponentLookups) {
    auto* root = world.CreateObject("r");
    root->AddComponent<Tag>(1);
    auto* mid = root->CreateChild("m");
    mid->AddComponent<OtherTag>();
    auto* leaf = mid->CreateChild("l");
    leaf->AddComponent<Tag>(2);
    auto* hidden = root->CreateChild("h");
    hidden->AddComponent<Tag>(3);
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<Tag>()->id, 1);
    EXPECT_EQ(mid->GetComponent<Tag>(), nullptr);
    // mid has no Tag of its own, so the search goes down to the leaf.
    EXPECT_EQ(mid->GetComponentInChildren<Tag>()->id, 2);
    EXPECT_EQ(leaf->GetComponentInParent<OtherTag>(), mid->GetComponent<OtherTag>());
    auto ids = [](const std::vector<Tag*>& tags) {
        std::vector<int> out;
        for (auto* t : tags) out.push_back(t->id);
        return out;
    };
    // The search includes the object itself and by default skips the inactive h; passing true adds
    // it.
    EXPECT_EQ(ids(root->GetComponentsInChildren<Tag>()), (std::vector<int>{1, 2}));
    // The order is depth first: the leaf under m comes before h, although h is closer to the root.
    EXPECT_EQ(ids(root->GetComponentsInChildren<Tag>(true)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ids(world.FindObjectsOfType<Tag>(true)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world.FindObjectOfType<OtherTag>(), mid->GetComponent<OtherTag>());
    EXPECT_EQ(mid->GetComponent<OtherTag>()->TypeName(), "OtherTag");
}

TEST_F(SceneObjectTest, EulerAnglesRoundTrip) {
    for (engine::Vec3 e : {engine::Vec3{0, 180, 0}, engine::Vec3{30, 45, 60}, engine::Vec3{0, 0, 270}}) {
        const engine::Vec3 back = engine::Quat::FromEuler(e).Euler();
        // Different angle triples can describe the same rotation, so the test compares where a
        // vector ends up rather than the angles.
        ExpectNear(engine::Quat::FromEuler(back).Rotate({1, 2, 3}), engine::Quat::FromEuler(e).Rotate({1, 2, 3}));
    }
}

}  // namespace

namespace {

TEST_F(SceneObjectTest, CachedWorldTransformFollowsEveryChangeAbove) {
    auto* a = world.CreateObject("a");
    auto* b = a->CreateChild("b");
    auto* c = b->CreateChild("c");
    c->SetLocalPosition({1, 0, 0});
    // Reads the position once before the changes, so that a stored value exists which the later
    // steps must make out of date.
    ExpectNear(c->Position(), {1, 0, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        engine::Vec3 expected;
    };
    auto* other = world.CreateObject("other");
    other->SetLocalPosition({0, 100, 0});
    // The steps build on each other, so their order matters. With a at x = 10, scale 3 puts c at
    // 13 and the turn at (10, 3, 0). The own move to local (0, 1, 0) becomes (0, 3, 0), turned
    // (-3, 0, 0), so x is 7. Under other, a's offset is gone and (0, 100, 0) is added.
    const std::vector<Step> steps = {
        {"grandparent moves", [&] { a->SetLocalPosition({10, 0, 0}); }, {11, 0, 0}},
        {"parent scales", [&] { b->SetLocalScale({3, 3, 3}); }, {13, 0, 0}},
        {"parent turns", [&] { b->SetLocalEulerAngles({0, 0, 90}); }, {10, 3, 0}},
        {"own move", [&] { c->SetLocalPosition({0, 1, 0}); }, {7, 0, 0}},
        {"reparent keeping local", [&] { b->SetParent(other, false); }, {-3, 100, 0}},
        {"new parent moves", [&] { other->SetLocalPosition({0, 0, 0}); }, {-3, 0, 0}},
    };
    for (const auto& s : steps) {
        s.change();
        ExpectNear(c->Position(), s.expected);
        // The matrix must agree with Position(), since either could be left stale alone.
        ExpectNear(c->WorldMatrix().TransformPoint({0, 0, 0}), s.expected);
    }
}

}  // namespace

namespace {

// The counts a long run watches: every object below the roots, inactive ones
// too, and every live component; destroyed ones leave both at the end of the frame.
TEST_F(SceneObjectTest, ObjectAndComponentCountsFollowCreationAndDestruction) {
    EXPECT_EQ(world.ObjectCount(), 0u);
    world.CreateObject("other")->AddComponent<Tag>(1);
    // Component counts are compared with this start value, so the test does not depend on whether
    // the world counts further components per object.
    const std::size_t componentsBefore = world.ComponentCount();
    EXPECT_GE(componentsBefore, 1u);

    auto* root = world.CreateObject("root");
    auto* child = root->CreateChild("child");
    child->CreateChild("grandchild")->SetActive(false);
    child->AddComponent<Tag>(2);
    child->AddComponent<OtherTag>();
    // other, root, child and the inactive grandchild.
    EXPECT_EQ(world.ObjectCount(), 4u);
    EXPECT_GE(world.ComponentCount(), componentsBefore + 2);

    world.Destroy(root);
    EXPECT_EQ(world.ObjectCount(), 4u);  // until the end of the frame
    world.Step();
    // Destroying the root took its whole subtree along, and only other is left.
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(world.ComponentCount(), componentsBefore);
}

}  // namespace
