/*
 * Builds one small world with shown, hidden and empty widgets, collects what it uses, and checks
 * the result twice: first the two collected sets themselves, then the yes or no answers that Uses
 * gives from them.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Material.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/TexturesInUse.h"

using namespace engine;

namespace {

// Sprites find their picture by name whenever they draw, so only shown ones
// need it now; a texture widget holds its handles itself, shown or not.
TEST(TexturesInUse, ShownSpritesAndEveryTextureWidgetCount) {
    uitest::UiTestWorld ui;
    ui.world.CreateObject("Shown")->AddComponent<Sprite>()->SetSpriteName("shown");
    SceneObject* hidden = ui.world.CreateObject("Hidden");
    hidden->CreateChild("Child")->AddComponent<Sprite>()->SetSpriteName("hidden");
    hidden->CreateChild("Sparks")->AddComponent<ParticleEffect>()->spriteName = "hidden_spark";
    ui.world.CreateObject("Sparks")->AddComponent<ParticleEffect>()->spriteName = "spark";

    auto* plain = hidden->CreateChild("Picture")->AddComponent<TextureWidget>();
    plain->SetTexture({7});
    // Hiding the parent hides Child, Sparks and Picture together. The two sprite names under it
    // drop out of the result, while Picture's handle 7 stays in.
    hidden->SetActive(false);
    auto* card = ui.world.CreateObject("Card")->AddComponent<TextureWidget>();
    auto material = std::make_shared<Material>();
    material->SetTexture(Material::kMainTexture, {8});
    material->SetTexture(Material::kAlphaTexture, {9});
    material->SetTexture("_Other", {10});
    card->SetMaterial(material);
    ui.world.CreateObject("Empty")->AddComponent<TextureWidget>();

    const TexturesInUse use = TexturesInUse::Collect(ui.world);
    EXPECT_EQ(use.spriteNames, (std::unordered_set<std::string>{"shown", "spark"}));
    // Handle 10 sits in a slot other than the main and alpha ones and still counts. The widget
    // called Empty adds no entry, not even a zero handle.
    EXPECT_EQ(use.textures, (std::unordered_set<TextureHandle>{{7}, {8}, {9}, {10}}));

    struct Case {
        std::string name;
        TextureHandle texture;
        bool used;
    };
    // Either match is enough: "hidden" is not a used name, yet with handle 7 it counts, and an
    // empty name counts through handle 9. An empty handle matches nothing by itself, as "other"
    // shows.
    const Case cases[] = {
        {"shown", {}, true},   {"hidden", {}, false}, {"hidden", {7}, true},
        {"other", {11}, false}, {"other", {}, false},  {"", {9}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(use.Uses(c.name, c.texture), c.used) << c.name << " / " << c.texture.id;
}

}  // namespace
