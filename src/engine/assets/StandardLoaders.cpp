/*
 * Fills a loader registry with functions that turn an AssetSource into raw bytes, a layout or a
 * texture, and return null when the source gives no usable data. Textures carry shared state: a
 * weak link to the store and a table of live pictures by file path. A picture from a file is
 * looked up in that table before the store loads it, while one from a package is decoded here and
 * uploaded as pixels.
 */
#include "engine/assets/StandardLoaders.h"

#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/assets/LayoutPrefab.h"

namespace engine {

namespace {
// The pictures from files now loaded, by path: a second widget asking for the
// same file shares the first one's texture instead of holding another copy.
class LiveTextures {
public:
    // Null for an unknown path and also for one whose last user has let go, since the table holds
    // weak pointers and never keeps a texture alive.
    std::shared_ptr<TextureAsset> Find(const std::string& path) const {
        const auto it = mByPath.find(path);
        return it == mByPath.end() ? nullptr : it->second.lock();
    }
    void Add(const std::string& path, const std::shared_ptr<TextureAsset>& asset) {
        mByPath[path] = asset;
        // Expired entries are swept only when the table reaches the threshold, which then moves to
        // twice the survivors plus 64. With 40 left the next sweep comes at 144 entries, so the
        // cost per Add stays small.
        if (mByPath.size() < mPruneAt) return;
        std::erase_if(mByPath, [](const auto& entry) { return entry.second.expired(); });
        mPruneAt = 2 * mByPath.size() + 64;
    }

private:
    std::unordered_map<std::string, std::weak_ptr<TextureAsset>> mByPath;
    std::size_t mPruneAt = 64;
};
}  // namespace

TextureAsset::~TextureAsset() {
    // The locked link stays alive through Release. A link that is gone or holds no store means the
    // handle is simply dropped.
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
    // The loader and its textures hold the link weakly, so the caller's pointer decides its
    // lifetime. A strong capture would keep the raw store pointer reachable after the caller let
    // go.
    std::weak_ptr<TextureStoreLink> weak = link;
    auto live = std::make_shared<LiveTextures>();
    loaders.Register(".png", [weak, decoder, live](const AssetSource& source) -> std::shared_ptr<Asset> {
        auto locked = weak.lock();
        if (!locked || !locked->store) {
            Log::Error("Texture ", source.Name(), ": its texture store is gone");
            return nullptr;
        }
        TextureStore& textures = *locked->store;
        const std::string& path = source.FilePath();
        // An empty path marks a picture without a file of its own; it has no key to share by and
        // is decoded anew on each load.
        if (auto shared = path.empty() ? nullptr : live->Find(path)) return shared;
        TextureHandle handle;
        if (!path.empty()) {
            handle = textures.Load(path);
        } else {
            const auto* data = source.Bytes();
            int w = 0, h = 0;
            std::vector<std::uint8_t> rgba;
            if (!decoder) {
                Log::Error("Texture ", source.Name(), ": no image decoder for pictures inside packages");
                return nullptr;
            }
            // Create gets a bare pointer without a length, so the buffer must match the size
            // exactly: a 2 x 3 picture needs 24 bytes.
            if (!data || !decoder(*data, w, h, rgba) || w <= 0 || h <= 0 ||
                rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u) {
                Log::Error("Texture ", source.Name(), ": picture cannot be decoded");
                return nullptr;
            }
            handle = textures.Create(w, h, rgba.data());
        }
        if (!handle) return nullptr;
        auto asset = std::make_shared<TextureAsset>(handle, textures.Size(handle), weak);
        if (!path.empty()) live->Add(path, asset);
        return asset;
    });
    return link;
}

}  // namespace engine
