#pragma once
// The engine's own asset kinds, registered into a loader registry:
//   ".bytes", ".txt"  raw bytes (BytesAsset)
//   ".json"           screen layouts (LayoutPrefab)
//   ".png"            textures of a texture store (TextureAsset)
// Audio (".wav", ".ogg") is registered by the audio code.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/TextureAsset.h"

namespace engine {

void RegisterBytesLoaders(AssetLoaders& loaders);
void RegisterLayoutLoader(AssetLoaders& loaders);

// Turns encoded image bytes into width x height RGBA pixels (for pictures
// that come from a package rather than a file); false when it cannot.
using ImageDecoder = std::function<bool(std::span<const std::uint8_t> encoded, int& width, int& height,
                                        std::vector<std::uint8_t>& rgba)>;

// Pictures from files load through store.Load(path); pictures from packages
// need `decoder`. The returned link ties the textures to the store: reset it
// (or let it go) before the store is destroyed, and textures still held are
// then no longer given back.
std::shared_ptr<TextureStoreLink> RegisterTextureLoader(AssetLoaders& loaders, TextureStore& store,
                                                        ImageDecoder decoder = nullptr);

}  // namespace engine
