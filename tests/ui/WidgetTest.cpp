/*
 * Checks what widgets put into the draw list, and the text and value rules behind it. Most tests
 * build objects in a UiTestWorld, call Draw and read the resulting commands, so no real renderer
 * or picture file is needed. Sprite names such as "40x20" set the size of the picture, and the
 * width also sets the texture id, which lets a test tell quads apart. The rich text test calls the
 * parser directly.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"

using namespace engine;

namespace {

// Both at and std::get throw on a bad index or another kind of command, so a wrong draw list fails
// the test instead of being misread. The reference points into the list and goes stale at the next
// Draw, which clears and refills that same list.
const QuadCommand& QuadAt(const DrawList& list, std::size_t i) { return std::get<QuadCommand>(list.Items().at(i).command); }

TEST(Sprite, DrawsAtItsWorldPlaceAndNaturalSize) {
    uitest::UiTestWorld ui;
    SceneObject* root = ui.world.CreateObject("Root");
    root->SetLocalPosition({100, 50, 0});
    root->SetLocalScale({2, 2, 1});
    SceneObject* icon = root->CreateChild("Icon");
    icon->SetLocalPosition({10, 0, 0});
    icon->AddComponent<Sprite>()->SetSpriteName("40x20");
    const DrawList& list = ui.Draw();
    ASSERT_EQ(list.Size(), 1u);
    const QuadCommand& q = QuadAt(list, 0);
    // Centre 100 + 2*10 = 120; half size 2*20 = 40 by 2*10 = 20.
    EXPECT_FLOAT_EQ(q.corners[0].x, 80);
    // Vertically the centre is 50 and the half height 20, giving 30 and 70. Corners 0 and 2 are
    // opposite ends of a diagonal, so these four values fix the whole rectangle.
    EXPECT_FLOAT_EQ(q.corners[0].y, 30);
    EXPECT_FLOAT_EQ(q.corners[2].x, 160);
    EXPECT_FLOAT_EQ(q.corners[2].y, 70);
}

TEST(Sprite, MissingInactiveOrDisabledSpritesDrawNothing) {
    uitest::UiTestWorld ui;
    ui.world.CreateObject("Missing")->AddComponent<Sprite>()->SetSpriteName("nope");
    SceneObject* parent = ui.world.CreateObject("Parent");
    parent->CreateChild("Child")->AddComponent<Sprite>()->SetSpriteName("10x10");
    parent->SetActive(false);
    auto* off = ui.world.CreateObject("Off")->AddComponent<Sprite>();
    off->SetSpriteName("10x10");
    off->SetEnabled(false);
    // Each of the three sprites is left out for its own reason: no such picture, a hidden parent,
    // and a disabled component on an active object.
    EXPECT_EQ(ui.Draw().Size(), 0u);
}

TEST(Sprite, FillCutsTheQuadAndItsTexture) {
    struct Case {
        Sprite::Fill fill;
        float amount;
        std::size_t quads;
        float width;  // of the first quad
        float height;
    } cases[] = {
        {Sprite::Fill::Horizontal, 0.25f, 1, 25, 50},
        {Sprite::Fill::Vertical, 0.5f, 1, 100, 25},
        {Sprite::Fill::Horizontal, 0.0f, 0, 0, 0},
        {Sprite::Fill::None, 0.3f, 1, 100, 50},       // no fill mode: whole picture
        {Sprite::Fill::Radial360, 0.6f, 3, 0, 0},     // a quad per started quarter
    };
    for (const auto& c : cases) {
        // A fresh world for each case keeps the earlier sprites out of the quad count.
        uitest::UiTestWorld ui;
        auto* s = ui.world.CreateObject("S")->AddComponent<Sprite>();
        s->SetSpriteName("100x50");
        s->SetFillMode(c.fill);
        s->SetFillAmount(c.amount);
        const DrawList& list = ui.Draw();
        // For the radial case 0.6 of a turn is 2.4 quarters, so the third quarter is started and
        // three quads are expected. Horizontal at 0 gives no quad at all rather than one of zero
        // width.
        ASSERT_EQ(list.Size(), c.quads) << static_cast<int>(c.fill);
        if (c.quads == 0 || c.fill == Sprite::Fill::Radial360) continue;
        const QuadCommand& q = QuadAt(list, 0);
        // A horizontal fill of 0.25 leaves 100 * 0.25 = 25 of the width, and a vertical fill of
        // 0.5 leaves 50 * 0.5 = 25 of the height. The other dimension stays whole.
        EXPECT_FLOAT_EQ(q.corners[1].x - q.corners[0].x, c.width);
        EXPECT_FLOAT_EQ(q.corners[3].y - q.corners[0].y, c.height);
        EXPECT_FLOAT_EQ(q.corners[0].x, -50);  // grows from the left
        EXPECT_FLOAT_EQ(q.corners[0].y, -25);  // and from the bottom
    }
}

TEST(Panel, DepthOrdersGroupsAndAlphaMultiplies) {
    uitest::UiTestWorld ui;
    SceneObject* front = ui.world.CreateObject("Front");
    front->AddComponent<Panel>()->SetDepth(5);
    front->GetComponent<Panel>()->SetAlpha(0.5f);
    auto* a = front->CreateChild("A")->AddComponent<Sprite>();
    a->SetSpriteName("10x10");
    a->SetAlpha(0.5f);
    SceneObject* back = ui.world.CreateObject("Back");
    back->AddComponent<Panel>()->SetDepth(1);
    auto* b = back->CreateChild("B")->AddComponent<Sprite>();
    b->SetSpriteName("20x20");
    b->SetDepth(100);  // widget depth does not lift it above another panel
    const DrawList& list = ui.Draw();
    ASSERT_EQ(list.Size(), 2u);
    // Texture ids are 1000 plus the sprite width, so 1020 is B in the back panel and 1010 is A in
    // the front one. The list runs from back to front, and panel depth 1 comes before 5 whatever
    // the widget depths are.
    EXPECT_EQ(QuadAt(list, 0).texture.id, 1020u);
    EXPECT_EQ(QuadAt(list, 1).texture.id, 1010u);
    // The panel's 0.5 times the sprite's own 0.5.
    EXPECT_FLOAT_EQ(QuadAt(list, 1).color.a, 0.25f);
}

TEST(RichText, ColourTagsNestAndStyleTagsVanish) {
    const Color base{1, 1, 1, 1};
    // Colours work as a stack: a hex tag pushes one and [-] goes back to the one before. After
    // "green" the text is red again, and after "again" it is back to the base. The [b] pair
    // disappears without starting a new run, while the unknown tag [zz] and the lone bracket stay
    // as plain text, so everything from "b" on is a single run.
    auto runs = ParseRichText("a[ff0000]red[00ff00]green[-]again[-]b [b]x[/b] [zz] [", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "red");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, "green");
    EXPECT_EQ(runs[3].text, "again");
    EXPECT_EQ(runs[3].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[4].text, "b x [zz] [");
    EXPECT_EQ(runs[4].color, base);
    // A tag with eight hex digits is also taken as a colour and removed.
    EXPECT_EQ(StripRichText("[-][-]x[ff000080]y"), "xy");  // extra pops are harmless
}

TEST(Label, TypewriterRevealsOverFrameTime) {
    uitest::UiTestWorld ui;
    auto* label = ui.world.CreateObject("L")->AddComponent<Label>();
    label->SetText("[ff0000]日本語[-]abc");
    label->StartTypewriter(10.0f);  // 10 characters a second
    ui.Step();
    // Counts characters, not bytes or tags: three Japanese and three Latin ones make 6.
    EXPECT_EQ(label->TotalCharacters(), 6);
    EXPECT_TRUE(label->IsTypewriting());
    ui.Run(0.35);
    // At 10 characters a second 0.35 s gives 3.5, and only whole characters show. Stopping between
    // two characters keeps rounding in the frame times from changing the result.
    EXPECT_EQ(label->VisibleCharacters(), 3);
    const DrawList& list = ui.Draw();
    ASSERT_EQ(list.Size(), 1u);
    const auto& text = std::get<TextCommand>(list.Items()[0].command);
    EXPECT_EQ(text.block.visibleCodepoints, 3);
    EXPECT_EQ(text.block.runs.at(0).color, (Color{1, 0, 0, 1}));
    // Another second would allow over 13 characters, so the count has to stop at the total of 6
    // and the typewriter has to end.
    ui.Run(1.0);
    EXPECT_FALSE(label->IsTypewriting());
    EXPECT_EQ(label->VisibleCharacters(), 6);
}

TEST(Label, AlphaAndPanelAlphaBecomeTheTint) {
    uitest::UiTestWorld ui;
    SceneObject* o = ui.world.CreateObject("L");
    o->AddComponent<Panel>()->SetAlpha(0.5f);
    auto* label = o->AddComponent<Label>();
    label->SetText("hi");
    label->SetColor({0, 0, 1, 0.5f});
    const auto& text = std::get<TextCommand>(ui.Draw().Items().at(0).command);
    EXPECT_FLOAT_EQ(text.tint.a, 0.25f);
    // The label's own alpha is already in the tint, 0.5 * 0.5 = 0.25. The run therefore carries
    // alpha 1; otherwise the label's alpha would be applied twice.
    EXPECT_EQ(text.block.runs.at(0).color, (Color{0, 0, 1, 1}));
}

TEST(TextureWidget, MaterialSuppliesColourAndAlphaTexture) {
    uitest::UiTestWorld ui;
    const std::uint8_t px[4] = {255, 255, 255, 255};
    const TextureHandle main = ui.renderer.Textures().Create(1, 1, px);
    const TextureHandle mask = ui.renderer.Textures().Create(1, 1, px);
    auto* tex = ui.world.CreateObject("T")->AddComponent<TextureWidget>();
    EXPECT_TRUE(tex->mWhatINeed.empty());
    EXPECT_EQ(ui.Draw().Size(), 0u);  // nothing to show yet
    auto material = std::make_shared<Material>("Custom/Unlit/RGB&A Combine");
    material->SetTexture(Material::kMainTexture, main);
    material->SetTexture(Material::kAlphaTexture, mask);
    material->SetColor({1, 0, 0, 1});
    tex->SetMaterial(material);
    tex->SetSize(300, 200);
    const DrawList& list = ui.Draw();
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(QuadAt(list, 0).texture, main);
    EXPECT_EQ(QuadAt(list, 0).alphaTexture, mask);
    EXPECT_EQ(QuadAt(list, 0).color, (Color{1, 0, 0, 1}));
    // The texture is only 1x1, so the extent comes from SetSize: 300 wide around the origin puts
    // the right edge at 150.
    EXPECT_FLOAT_EQ(QuadAt(list, 0).corners[1].x, 150);
}

TEST(ProgressBar, ClampsAndFillsItsForeground) {
    uitest::UiTestWorld ui;
    SceneObject* o = ui.world.CreateObject("Bar");
    auto* fg = o->CreateChild("Fg")->AddComponent<Sprite>();
    auto* bar = o->AddComponent<ProgressBar>();
    bar->SetForeground(fg);
    // Taking a foreground switches it to a horizontal fill. Without a fill mode the sprite would
    // draw whole whatever its amount.
    EXPECT_EQ(fg->FillMode(), Sprite::Fill::Horizontal);
    // NaN needs its own case because every ordering comparison with it is false, so a simple range
    // check can let it through. It must come out as 0, like a value below the range.
    const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {1.7f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [in, out] : cases) {
        bar->SetValue(in);
        EXPECT_FLOAT_EQ(bar->Value(), out);
        EXPECT_FLOAT_EQ(fg->FillAmount(), out);
    }
}

}  // namespace
