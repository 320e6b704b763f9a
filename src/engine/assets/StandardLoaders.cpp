#include "engine/assets/StandardLoaders.h"

#include <string>

#include "engine/Log.h"
#include "engine/assets/LayoutPrefab.h"

namespace engine {

TextureAsset::~TextureAsset() {
    if (auto link = mLink.lock(); link && link->store) link->store->Release(mTexture);
}

void RegisterBytesLoaders(AssetLoaders& loaders) {
    auto bytes = [](const AssetSource& source) -> std::shared_ptr<Asset> {
        const auto* data = source.Bytes();
        if (!data) return nullptr;
        return std::make_shared<BytesAsset>(*data);
    };
    loaders.Register(".bytes", bytes);
    loaders.Register(".txt", bytes);
}

void RegisterLayoutLoader(AssetLoaders& loaders) {
    loaders.Register(".json", [](const AssetSource& source) -> std::shared_ptr<Asset> {
        const auto* data = source.Bytes();
        if (!data) return nullptr;
        return std::make_shared<LayoutPrefab>(std::string(data->begin(), data->end()),
                                              source.Name() + source.Extension());
    });
}

std::shared_ptr<TextureStoreLink> RegisterTextureLoader(AssetLoaders& loaders, TextureStore& store,
                                                        ImageDecoder decoder) {
    auto link = std::make_shared<TextureStoreLink>();
    link->store = &store;
    std::weak_ptr<TextureStoreLink> weak = link;
    loaders.Register(".png", [weak, decoder](const AssetSource& source) -> std::shared_ptr<Asset> {
        auto locked = weak.lock();
        if (!locked || !locked->store) {
            Log::Error("Texture ", source.Name(), ": its texture store is gone");
            return nullptr;
        }
        TextureStore& textures = *locked->store;
        TextureHandle handle;
        if (!source.FilePath().empty()) {
            handle = textures.Load(source.FilePath());
        } else {
            const auto* data = source.Bytes();
            int w = 0, h = 0;
            std::vector<std::uint8_t> rgba;
            if (!decoder) {
                Log::Error("Texture ", source.Name(), ": no image decoder for pictures inside packages");
                return nullptr;
            }
            if (!data || !decoder(*data, w, h, rgba) || w <= 0 || h <= 0 ||
                rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u) {
                Log::Error("Texture ", source.Name(), ": picture cannot be decoded");
                return nullptr;
            }
            handle = textures.Create(w, h, rgba.data());
        }
        if (!handle) return nullptr;
        return std::make_shared<TextureAsset>(handle, textures.Size(handle), weak);
    });
    return link;
}

}  // namespace engine
