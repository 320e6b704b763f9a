/*
 * Stores loaded objects and the alphas from before hiding in a component on the widget's scene
 * object, added when there is first something to store. Entries are keyed by widget address, so
 * several widgets on one object share the component without mixing. Reading and erasing only look
 * the component up, and for a widget without an owner nothing is stored.
 */
#include "resources/GTextureSysHold.h"

#include "engine/SceneObject.h"

namespace brindlex {

GTextureSysHold* GTextureSysHold::Find(const engine::TextureWidget& widget) {
    engine::SceneObject* owner = widget.Owner();
    return owner == nullptr ? nullptr : owner->GetComponent<GTextureSysHold>();
}

GTextureSysHold* GTextureSysHold::FindOrAdd(engine::TextureWidget& widget) {
    engine::SceneObject* owner = widget.Owner();
    // An object being destroyed gets no new component; Keep and NoteHidden then store nothing.
    if (owner == nullptr || owner->IsDestroying()) return nullptr;
    GTextureSysHold* hold = owner->GetComponent<GTextureSysHold>();
    return hold != nullptr ? hold : owner->AddComponent<GTextureSysHold>();
}

void GTextureSysHold::Keep(engine::TextureWidget& widget, const std::string& slot,
                           std::shared_ptr<engine::Asset> asset) {
    // Only a real asset may create the component; null means erase, which needs an existing one.
    GTextureSysHold* hold = asset ? FindOrAdd(widget) : Find(widget);
    if (hold == nullptr) return;
    const auto key = std::make_pair(static_cast<const engine::TextureWidget*>(&widget), slot);
    if (asset) hold->mHeld[key] = std::move(asset);
    else hold->mHeld.erase(key);
}

void GTextureSysHold::Drop(engine::TextureWidget& widget, const std::string& slot) { Keep(widget, slot, nullptr); }

std::shared_ptr<engine::Asset> GTextureSysHold::Held(const engine::TextureWidget& widget, const std::string& slot) {
    const GTextureSysHold* hold = Find(widget);
    if (hold == nullptr) return nullptr;
    const auto it = hold->mHeld.find(std::make_pair(&widget, slot));
    return it == hold->mHeld.end() ? nullptr : it->second;
}

void GTextureSysHold::NoteHidden(engine::TextureWidget& widget, float alphaBefore) {
    // emplace keeps the first value: once 0.8 is noted, a later call with 0 changes nothing until
    // ClearHidden.
    if (GTextureSysHold* hold = FindOrAdd(widget)) hold->mHidden.emplace(&widget, alphaBefore);
}

std::optional<float> GTextureSysHold::HiddenAlpha(const engine::TextureWidget& widget) {
    const GTextureSysHold* hold = Find(widget);
    if (hold == nullptr) return std::nullopt;
    const auto it = hold->mHidden.find(&widget);
    return it == hold->mHidden.end() ? std::nullopt : std::optional<float>(it->second);
}

void GTextureSysHold::ClearHidden(engine::TextureWidget& widget) {
    if (GTextureSysHold* hold = Find(widget)) hold->mHidden.erase(&widget);
}

}  // namespace brindlex
