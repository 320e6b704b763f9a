/*
 * Registers and removes asset loaders in the engine's default registry, and keeps the shared link
 * through which the picture loader and RMS reach the texture store.
 */
#include "resources/ResourceLoaders.h"

#include "engine/assets/AssetLoaders.h"
#include "resources/RMS.h"

namespace brindlex {

std::shared_ptr<engine::TextureStoreLink>& ResourceLoaders::Link() {
    static std::shared_ptr<engine::TextureStoreLink> link;
    return link;
}

void ResourceLoaders::RegisterStandard() {
    auto& loaders = engine::AssetLoaders::Default();
    engine::RegisterLayoutLoader(loaders);
    engine::RegisterBytesLoaders(loaders);
}

void ResourceLoaders::RegisterTextures(engine::TextureStore& store, engine::ImageDecoder decoder) {
    // Drops the link to an earlier store first, so registering again replaces it.
    ReleaseTextures();
    Link() = engine::RegisterTextureLoader(engine::AssetLoaders::Default(), store, std::move(decoder));
    if (RMS* rms = RMS::Inst()) rms->SetTextureStore(Link());
}

bool ResourceLoaders::PicturesLoad() { return engine::AssetLoaders::Default().Has(".png"); }

void ResourceLoaders::ReleaseTextures() {
    // Other holders share this link object, so clearing the pointer inside it reaches them too;
    // resetting our own reference alone would not.
    if (Link()) Link()->store = nullptr;
    Link().reset();
    engine::AssetLoaders::Default().Unregister(".png");
}

}  // namespace brindlex
