#include "services/PlayGamesOverlay.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRoot.h"

namespace brindlex {

namespace {

// Ink on cream, as every panel of the game.
const engine::Color kInk = engine::Color::FromBytes(0x2B, 0x2A, 0x33);
const engine::Color kFaded = engine::Color::FromBytes(0x8A, 0x6A, 0x4F);
const engine::Color kShade = engine::Color::FromBytes(0x2B, 0x2A, 0x33, 0x99);

constexpr float kRowTop = 340.0f;
constexpr float kRowStep = 30.0f;

engine::SceneObject* Child(engine::SceneObject* parent, const char* name, float x, float y) {
    engine::SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition({x, y, 0.0f});
    return o;
}

engine::Sprite* AddSprite(engine::SceneObject* o, const char* sprite, int depth, engine::Color color = engine::Color::White(),
                          float w = 0.0f, float h = 0.0f) {
    auto* s = o->AddComponent<engine::Sprite>();
    s->SetSpriteName(sprite);
    s->SetDepth(depth);
    s->SetColor(color);
    s->SetSize(w, h);
    return s;
}

engine::Label* AddLabel(engine::SceneObject* o, const std::string& text, int size, engine::Color color, int depth,
                        engine::TextAlign align = engine::TextAlign::Center) {
    auto* l = o->AddComponent<engine::Label>();
    l->SetRichText(false);  // ids are shown as they are
    l->SetText(text);
    l->SetFont(engine::fonts::kTraditionalChineseBold);
    l->SetFontSize(size);
    l->SetColor(color);
    l->SetDepth(depth);
    l->SetAlignment(align);
    return l;
}

}  // namespace

PlayGamesOverlay* PlayGamesOverlay::Open(engine::World& world, const std::vector<PlayGamesAchievement>& list) {
    engine::SceneObject* camera = engine::UiRoot::Ensure(world);
    engine::SceneObject* root = camera->CreateChild(kObjectName);
    // Nearest of all layers.
    root->SetLocalPosition({0.0f, 0.0f, -60.0f});
    root->AddComponent<engine::Panel>()->SetDepth(kPanelDepth);
    auto* overlay = root->AddComponent<PlayGamesOverlay>();
    overlay->Build(list);
    return overlay;
}

void PlayGamesOverlay::Build(const std::vector<PlayGamesAchievement>& list) {
    engine::SceneObject* root = Owner();

    engine::SceneObject* shade = Child(root, "Shade", 0.0f, 0.0f);
    AddSprite(shade, "white", 0, kShade, 720.0f, 1280.0f);
    shade->AddComponent<engine::BoxCollider>();

    engine::SceneObject* panel = Child(root, "Panel", 0.0f, 0.0f);
    AddSprite(panel, "panel_large", 1);

    int done = 0;
    for (const auto& a : list) done += a.completed ? 1 : 0;
    AddLabel(Child(panel, "Label_title", 0.0f, 430.0f), "Achievements", 40, kInk, 2);
    AddLabel(Child(panel, "Label_count", 0.0f, 385.0f),
             std::to_string(done) + " of " + std::to_string(list.size()) + " unlocked", 24, kFaded, 2);

    engine::SceneObject* rows = Child(panel, "List", 0.0f, 0.0f);
    if (list.empty()) AddLabel(Child(rows, "Label_empty", 0.0f, 0.0f), "No achievements yet", 28, kFaded, 2);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float y = kRowTop - kRowStep * static_cast<float>(i);
        engine::SceneObject* row = Child(rows, std::to_string(i).c_str(), 0.0f, y);
        const bool completed = list[i].completed;
        AddSprite(Child(row, completed ? "Sprite_done" : "Sprite_open", -250.0f, 0.0f),
                  completed ? "icon_hook" : "round_white", 2, completed ? engine::Color::White() : kFaded.WithAlpha(0.4f),
                  26.0f, 26.0f);
        AddLabel(Child(row, "Label_id", -220.0f, 0.0f), std::to_string(i + 1) + ".  " + list[i].id, 22,
                 completed ? kInk : kFaded, 2, engine::TextAlign::Left);
    }

    engine::SceneObject* close = Child(panel, "BTN_X", 290.0f, 450.0f);
    AddSprite(close, "btn_x", 3);
    close->AddComponent<engine::BoxCollider>();
    auto* button = close->AddComponent<engine::Button>();
    button->onClick.emplace_back([this](engine::SceneObject*) { Close(); });
}

void PlayGamesOverlay::Close() {
    if (mClosing) return;
    mClosing = true;
    if (GetWorld()) GetWorld()->Destroy(Owner());
    if (auto done = std::move(onClosed)) done();
}

}  // namespace brindlex
