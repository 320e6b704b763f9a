#pragma once
// Wires the asset kinds the game loads into the engine's loader registry:
// raw bytes (tables, texts), layouts and, given the renderer's texture store,
// pictures. The audio code adds ".wav" and ".ogg" to the same registry
// (engine::AssetLoaders::Default()).

#include <memory>

#include "engine/assets/StandardLoaders.h"
#include "engine/render/TextureStore.h"

namespace brindlex {

class ResourceLoaders {
public:
    // Bytes and layouts; idempotent.
    static void RegisterStandard();
    // Pictures of `store` (files through store.Load, package entries through
    // `decoder`); also lets the resource manager decode packed textures into
    // it. Call ReleaseTextures before the store is destroyed.
    static void RegisterTextures(engine::TextureStore& store, engine::ImageDecoder decoder = nullptr);
    static void ReleaseTextures();
    // Pictures can be loaded in this run (a headless run has no store for them).
    static bool PicturesLoad();

private:
    static std::shared_ptr<engine::TextureStoreLink>& Link();
};

}  // namespace brindlex
