#include "resources/GTextureSysHold.h"

#include "engine/SceneObject.h"

namespace brindlex {

void GTextureSysHold::Keep(engine::TextureWidget& widget, const std::string& slot,
                           std::shared_ptr<engine::Asset> asset) {
    engine::SceneObject* owner = widget.Owner();
    if (owner == nullptr || owner->IsDestroying()) return;
    GTextureSysHold* hold = owner->GetComponent<GTextureSysHold>();
    if (hold == nullptr) {
        if (!asset) return;
        hold = owner->AddComponent<GTextureSysHold>();
    }
    const auto key = std::make_pair(static_cast<const engine::TextureWidget*>(&widget), slot);
    if (asset) hold->mHeld[key] = std::move(asset);
    else hold->mHeld.erase(key);
}

void GTextureSysHold::Drop(engine::TextureWidget& widget, const std::string& slot) { Keep(widget, slot, nullptr); }

std::shared_ptr<engine::Asset> GTextureSysHold::Held(const engine::TextureWidget& widget, const std::string& slot) {
    engine::SceneObject* owner = widget.Owner();
    if (owner == nullptr) return nullptr;
    const GTextureSysHold* hold = owner->GetComponent<GTextureSysHold>();
    if (hold == nullptr) return nullptr;
    const auto it = hold->mHeld.find(std::make_pair(&widget, slot));
    return it == hold->mHeld.end() ? nullptr : it->second;
}

}  // namespace brindlex
