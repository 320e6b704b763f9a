/*
 * Builds, shows and hides a full-screen layer under the UI camera and settles who gets the back
 * key. Ensure in the header finds the host object, adds the component and calls BuildOnce, which
 * makes a root with panel and veil, lets the subclass fill it through Build, and leaves it hidden
 * until SetShown. The back key can arrive from the overlay's own Update or from the game through
 * TakeBackKey; both end in TakeBackKeyIfShown, where the stored frame number keeps one press from
 * being handled twice. The remaining methods assemble sprites, labels, buttons and plates for
 * subclasses.
 */
#include "services/ServiceOverlay.h"

#include <algorithm>

#include "engine/InputEvent.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Text.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRoot.h"

namespace brindlex {

namespace {
// Larger than the canvas, so letterbox bars are covered (and touched) too.
constexpr float kVeilWidth = 2400.0f;
constexpr float kVeilHeight = 3200.0f;
}  // namespace

// Null here makes Ensure return null as well, so callers of Ensure must be ready for a run without
// a world.
engine::SceneObject* ServiceOverlay::HostUnderUiCamera(const std::string& name) {
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        engine::Log::Error(name, ": no world to show it in");
        return nullptr;
    }
    return engine::UiRoot::Ensure(*world)->CreateChild(name);
}

void ServiceOverlay::Remove(ServiceOverlay* overlay) {
    if (overlay == nullptr) return;
    // The object lives on until the end of the frame, so the callbacks are dropped first and an
    // Update still to come cannot call into the owning service.
    overlay->onFrame = nullptr;
    overlay->onBack = nullptr;
    overlay->SetShown(false);
    if (engine::World* world = overlay->GetWorld()) world->Destroy(overlay->Owner());
}

// Both levels count: the root carries the drawn contents, and the component itself must be active
// and enabled. Before BuildOnce there is no root and the answer is false.
bool ServiceOverlay::IsShown() const { return mRoot != nullptr && mRoot->ActiveSelf() && IsActiveAndEnabled(); }

bool ServiceOverlay::AnyShown(const engine::World& world) {
    for (const ServiceOverlay* o : world.FindObjectsOfType<ServiceOverlay>())
        if (o->IsShown()) return true;
    return false;
}

bool ServiceOverlay::OwnsBackKey(const engine::World& world) {
    // The frame number covers an overlay that closed itself in onBack. If it took the key in frame
    // 120, this still returns true for the rest of frame 120, and in frame 121 it counts again
    // only if it is shown.
    for (const ServiceOverlay* o : world.FindObjectsOfType<ServiceOverlay>())
        if (o->IsShown() || o->mBackKeyFrame == world.Times().frameCount) return true;
    return false;
}

// Ensure may have built the contents already; the check in BuildOnce then makes this call do
// nothing.
void ServiceOverlay::Awake() { BuildOnce(); }

void ServiceOverlay::BuildOnce() {
    if (mRoot != nullptr || Owner() == nullptr) return;
    mRoot = Owner()->CreateChild("Root");
    // The panel sits on the root, so hiding the root hides the panel together with all that is
    // built below it.
    mRoot->AddComponent<engine::Panel>()->SetDepth(kPanelDepth);
    // The veil takes every touch that no control of the overlay takes.
    mVeil = AddSprite(mRoot, "Veil", "white", {0, 0, 0}, kVeilWidth, kVeilHeight,
                      overlay_colors::kInk.WithAlpha(0.72f), 0);
    mVeil->Owner()->AddComponent<engine::BoxCollider>()->SetSize({kVeilWidth, kVeilHeight});
    // Runs after the root and the veil exist, so a subclass can use Root() and Veil() in its
    // Build. The veil has depth 0, so contents meant to lie over it need a higher depth.
    Build();
    // Hidden last, so a new overlay stays out of sight until its service calls SetShown(true).
    mRoot->SetActive(false);
}

bool ServiceOverlay::TakeBackKey(engine::World& world) {
    // Each overlay is offered the key before the question is asked, so one whose Update has not
    // run yet this frame still handles it here.
    for (ServiceOverlay* o : world.FindObjectsOfType<ServiceOverlay>()) o->TakeBackKeyIfShown();
    return OwnsBackKey(world);
}

void ServiceOverlay::TakeBackKeyIfShown() {
    if (!IsShown() || GetWorld() == nullptr) return;
    const std::int64_t frame = GetWorld()->Times().frameCount;
    // The second route to arrive in the same frame stops here, so onBack runs once whether Update
    // or TakeBackKey came first.
    if (mBackKeyFrame == frame) return;
    // Stored before the callback, because onBack may hide the overlay and OwnsBackKey then has
    // just this number to go by.
    mBackKeyFrame = frame;
    if (onBack) onBack();
}

void ServiceOverlay::Update() {
    if (GetWorld() && GetWorld()->Input().KeyDown(engine::InputKind::BackKey)) TakeBackKeyIfShown();
    // Runs after the key check, so the service's tick already sees what onBack changed in this
    // frame.
    if (onFrame) onFrame();
}

void ServiceOverlay::SetShown(bool shown) {
    if (mRoot) mRoot->SetActive(shown);
}

engine::Sprite* ServiceOverlay::AddSprite(engine::SceneObject* parent, const std::string& name,
                                          const std::string& sprite, engine::Vec3 position, float width,
                                          float height, const engine::Color& color, int depth) {
    engine::SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition(position);
    auto* s = o->AddComponent<engine::Sprite>();
    s->SetSpriteName(sprite);
    s->SetSize(width, height);
    s->SetColor(color);
    s->SetDepth(depth);
    return s;
}

engine::Label* ServiceOverlay::AddLabel(engine::SceneObject* parent, const std::string& name,
                                        const std::string& text, engine::Vec3 position, int fontSize,
                                        const engine::Color& color, int depth, bool bold) {
    engine::SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition(position);
    auto* l = o->AddComponent<engine::Label>();
    l->SetFont(bold ? engine::fonts::kTraditionalChineseBold : engine::fonts::kTraditionalChinese);
    l->SetFontSize(fontSize);
    l->SetColor(color);
    l->SetDepth(depth);
    l->SetRichText(false);  // texts from outside (product ids) are shown as they are
    l->SetText(text);
    return l;
}

engine::SceneObject* ServiceOverlay::AddButton(engine::SceneObject* parent, const std::string& name,
                                               const std::string& sprite, engine::Vec3 position, float width,
                                               float height, const std::string& caption, int depth,
                                               std::function<void()> onClick) {
    engine::Sprite* face = AddSprite(parent, name, sprite, position, width, height, overlay_colors::kWhite, depth);
    engine::SceneObject* o = face->Owner();
    // The touch area is given the same size as the picture, so it does not depend on the sprite
    // being loaded.
    o->AddComponent<engine::BoxCollider>()->SetSize({width, height});
    auto* button = o->AddComponent<engine::Button>();
    // The button passes the clicked object, which the handler does not take. An empty handler is
    // tested for, since calling an empty std::function throws.
    button->onClick.emplace_back([fn = std::move(onClick)](engine::SceneObject*) {
        if (fn) fn();
    });
    // The caption is a child of the face, so it moves with it, and one depth higher, so it is
    // drawn over it.
    if (!caption.empty()) AddLabel(o, "Label", caption, {0, 2, 0}, 32, overlay_colors::kWhite, depth + 1, true);
    return o;
}

engine::SceneObject* ServiceOverlay::AddRoundedRect(engine::SceneObject* parent, const std::string& name,
                                                    engine::Vec3 position, float width, float height, float radius,
                                                    const engine::Color& color, int depth) {
    // A radius above half the shorter side would put the disc centres past the middle. For 400 by
    // 200 a radius of 150 becomes 100, which gives a pill shape.
    const float r = std::clamp(radius, 0.0f, std::min(width, height) / 2);
    engine::SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition(position);
    // Discs first: the bars then cover all but their outer quarters, so only
    // the discs' rims at the corners show.
    const float x = width / 2 - r;
    // For 400 by 200 with radius 28, x is 172 and y is 72: discs 56 wide at the four corners, a
    // bar of 400 by 144 across and one of 344 by 200 down.
    const float y = height / 2 - r;
    int corner = 0;
    for (const engine::Vec3 at : {engine::Vec3{-x, y, 0}, engine::Vec3{x, y, 0}, engine::Vec3{-x, -y, 0},
                                  engine::Vec3{x, -y, 0}})
        AddSprite(o, "Corner" + std::to_string(++corner), "circle_white", at, 2 * r, 2 * r, color, depth);
    AddSprite(o, "Across", "white", {0, 0, 0}, width, height - 2 * r, color, depth);
    AddSprite(o, "Down", "white", {0, 0, 0}, width - 2 * r, height, color, depth);
    return o;
}

engine::SceneObject* ServiceOverlay::AddPlate(engine::SceneObject* parent, const std::string& name,
                                              engine::Vec3 position, float width, float height, int depth) {
    constexpr float kBorder = 6.0f;
    constexpr float kRadius = 28.0f;
    engine::SceneObject* plate =
        AddRoundedRect(parent, name, position, width, height, kRadius, overlay_colors::kBorder, depth);
    // Taking the border off the radius as well keeps the rim even around the corners. For 400 by
    // 200 the face is 388 by 188 with radius 22, and both corner centres lie at 172 by 72.
    AddRoundedRect(plate, "Face", {0, 0, 0}, width - 2 * kBorder, height - 2 * kBorder, kRadius - kBorder,
                   overlay_colors::kCream, depth + 1);
    return plate;
}

}  // namespace brindlex
