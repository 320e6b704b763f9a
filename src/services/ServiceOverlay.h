#pragma once
// Base of the outside services' own full-screen views (a video ad, a store's
// confirmation): they are drawn above every screen, swallow every touch
// while shown, and take the back key away from the game.
//
// The component sits on an object under the UI camera that stays active for
// the whole run, so it also carries the frame tick of the service that owns
// it (onFrame); what is drawn lives under Root(), which is active only while
// shown.

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Math3D.h"
#include "engine/render/Color.h"

namespace engine {
class Label;
class Sprite;
class World;
}  // namespace engine

namespace brindlex {

namespace overlay_colors {
// The interface colours of the art direction.
inline constexpr engine::Color kInk{0x2B / 255.0f, 0x2A / 255.0f, 0x33 / 255.0f, 1.0f};
inline constexpr engine::Color kCream{0xFF / 255.0f, 0xF6 / 255.0f, 0xE0 / 255.0f, 1.0f};
inline constexpr engine::Color kBorder{0x8A / 255.0f, 0x6A / 255.0f, 0x4F / 255.0f, 1.0f};
inline constexpr engine::Color kWall{0xE9 / 255.0f, 0xE4 / 255.0f, 0xD8 / 255.0f, 1.0f};
inline constexpr engine::Color kGold{0xF5 / 255.0f, 0xC1 / 255.0f, 0x42 / 255.0f, 1.0f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace overlay_colors

class ServiceOverlay : public engine::Component {
public:
    // Above every screen; the camera's transition cover (INT_MAX) stays on top.
    static constexpr int kPanelDepth = INT_MAX - 16;

    // Called every frame, shown or not (the owning service's tick).
    std::function<void()> onFrame;
    // The back key went down while shown.
    std::function<void()> onBack;

    // The overlay `handle` points at, or a new one of type T on an object of
    // that name under the UI camera of the current world; null (logged) when
    // there is no world. Returns true in `made` when it was made now.
    template <class T>
    static T* Ensure(engine::Handle<T>& handle, const std::string& name, bool* made = nullptr) {
        if (made) *made = false;
        if (T* existing = handle.Get()) return existing;
        engine::SceneObject* host = HostUnderUiCamera(name);
        if (host == nullptr) return nullptr;
        T* overlay = host->template AddComponent<T>();
        overlay->BuildOnce();  // also when the camera is inactive and Awake waits
        handle = overlay;
        if (made) *made = true;
        return overlay;
    }
    // Removes the overlay's object (at the end of the frame).
    static void Remove(ServiceOverlay* overlay);

    bool IsShown() const;
    engine::SceneObject* Root() const { return mRoot; }
    // The full-screen dark layer behind the contents.
    engine::Sprite* Veil() const { return mVeil; }

    // True while any overlay of the world is shown, and for the rest of a
    // frame in which one took the back key (it may have closed itself
    // already): the game's own back-key routing stays out of it then.
    static bool OwnsBackKey(const engine::World& world);
    // For the game's back-key routing: a shown overlay takes the key (once per
    // frame, whether its own Update has seen it yet or not); true when an
    // overlay has it, as OwnsBackKey.
    static bool TakeBackKey(engine::World& world);
    static bool AnyShown(const engine::World& world);

    void Awake() override;
    void Update() override;

protected:
    // Subclasses add their contents under Root() here.
    virtual void Build() = 0;
    void SetShown(bool shown);

    // Builders; positions are canvas units relative to the parent, sizes explicit
    // so that layout does not depend on the pictures being loaded.
    engine::Sprite* AddSprite(engine::SceneObject* parent, const std::string& name, const std::string& sprite,
                              engine::Vec3 position, float width, float height, const engine::Color& color,
                              int depth);
    engine::Label* AddLabel(engine::SceneObject* parent, const std::string& name, const std::string& text,
                            engine::Vec3 position, int fontSize, const engine::Color& color, int depth,
                            bool bold = false);
    // A clickable picture with an optional caption; the click runs `onClick`.
    engine::SceneObject* AddButton(engine::SceneObject* parent, const std::string& name, const std::string& sprite,
                                   engine::Vec3 position, float width, float height, const std::string& caption,
                                   int depth, std::function<void()> onClick);
    // A flat rectangle with round corners of any size, made of two bars and
    // four discs (a stretched rounded picture would stretch its corners).
    engine::SceneObject* AddRoundedRect(engine::SceneObject* parent, const std::string& name, engine::Vec3 position,
                                        float width, float height, float radius, const engine::Color& color,
                                        int depth);
    // A cream panel with the brown border; its face is drawn at depth + 1.
    engine::SceneObject* AddPlate(engine::SceneObject* parent, const std::string& name, engine::Vec3 position,
                                  float width, float height, int depth);

private:
    void BuildOnce();
    void TakeBackKeyIfShown();
    static engine::SceneObject* HostUnderUiCamera(const std::string& name);

    engine::SceneObject* mRoot = nullptr;
    engine::Sprite* mVeil = nullptr;
    std::int64_t mBackKeyFrame = -1;
};

}  // namespace brindlex
