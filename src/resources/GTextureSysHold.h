#pragma once
// Keeps the pictures a texture widget shows alive. The widget holds only
// texture handles, and a loaded texture goes back to the store with its last
// user, so the loader parks the loaded objects on the widget's scene object;
// they go when the object goes or when the widget is given another picture.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/ui/Material.h"
#include "engine/ui/TextureWidget.h"

namespace brindlex {

class GTextureSysHold : public engine::Component {
public:
    // Slot names: the plain texture, the material's two textures, a cached material.
    static constexpr const char* kPlain = "texture";
    static constexpr const char* kMaterial = "material";

    static void Keep(engine::TextureWidget& widget, const std::string& slot, std::shared_ptr<engine::Asset> asset);
    static void Drop(engine::TextureWidget& widget, const std::string& slot);
    static std::shared_ptr<engine::Asset> Held(const engine::TextureWidget& widget, const std::string& slot);

    // The alpha a widget had before a load hid it, until a load's result is
    // applied: a request that replaces a pending one must not take the hidden
    // state for the widget's own alpha.
    static void NoteHidden(engine::TextureWidget& widget, float alphaBefore);
    static std::optional<float> HiddenAlpha(const engine::TextureWidget& widget);
    static void ClearHidden(engine::TextureWidget& widget);

private:
    static GTextureSysHold* Find(const engine::TextureWidget& widget);
    static GTextureSysHold* FindOrAdd(engine::TextureWidget& widget);

    std::map<std::pair<const engine::TextureWidget*, std::string>, std::shared_ptr<engine::Asset>> mHeld;
    std::map<const engine::TextureWidget*, float> mHidden;
};

// A colour/alpha material as a loaded object, as the preload cache may hold
// it for a split picture; it keeps its textures alive with it.
class GMaterialAsset : public engine::Asset {
public:
    explicit GMaterialAsset(std::shared_ptr<engine::Material> material,
                            std::vector<std::shared_ptr<engine::Asset>> textures = {})
        : mMaterial(std::move(material)), mTextures(std::move(textures)) {}
    const std::shared_ptr<engine::Material>& GetMaterial() const { return mMaterial; }

private:
    std::shared_ptr<engine::Material> mMaterial;
    std::vector<std::shared_ptr<engine::Asset>> mTextures;
};

}  // namespace brindlex
