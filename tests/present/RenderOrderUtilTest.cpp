/*
 * Checks the numbers that decide what is drawn in front, first as a plain calculation from layer
 * and ground height, then as the Depth written to widgets. Given a scene object, the utility gives
 * one order to the sprites in the upper levels of its tree; given a panel, it sets that panel's
 * own depth.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "present/RenderOrderUtil.h"

namespace brindlex {
namespace {

TEST(RenderOrder, FormulaSeparatesLayersAndGroundHeights) {
    EXPECT_EQ(RenderOrderUtil::SortOrderFor(ERenderLayer::Char, 0.5f), -10019);
    EXPECT_EQ(RenderOrderUtil::SortOrderFor(ERenderLayer::Fly, -0.01f), -10000);
    EXPECT_GT(RenderOrderUtil::SortOrderFor(ERenderLayer::Char, -1.0f), RenderOrderUtil::SortOrderFor(ERenderLayer::Char, 1.0f))
        << "lower on the ground draws in front";
}

TEST(RenderOrder, ReachesChildrenAndGrandchildrenOnly) {
    engine::World world;
    engine::SceneObject* root = world.CreateObject("figure");
    auto* own = root->AddComponent<engine::Sprite>();
    engine::SceneObject* child = root->CreateChild("arm");
    auto* onChild = child->AddComponent<engine::Sprite>();
    engine::SceneObject* grandchild = child->CreateChild("hand");
    auto* onGrandchild = grandchild->AddComponent<engine::Sprite>();
    // Three levels below root, one past the last level reached, so its depth stays 0.
    auto* tooDeep = grandchild->CreateChild("ring")->AddComponent<engine::Sprite>();
    RenderOrderUtil::ModifyRenderOrder(root, ERenderLayer::Char, 0.5f);
    EXPECT_EQ(own->Depth(), -10019);
    EXPECT_EQ(onChild->Depth(), -10019);
    EXPECT_EQ(onGrandchild->Depth(), -10019);
    EXPECT_EQ(tooDeep->Depth(), 0);

    auto* panel = root->AddComponent<engine::Panel>();
    RenderOrderUtil::ModifyRenderOrder(panel, ERenderLayer::HitNum, 0.0f);
    EXPECT_EQ(panel->Depth(), -9994);
    // The cast is needed because nullptr alone would not say whether an object or a panel is
    // meant.
    RenderOrderUtil::ModifyRenderOrder(static_cast<engine::Panel*>(nullptr), ERenderLayer::HitNum, 0.0f);
}

}  // namespace
}  // namespace brindlex
