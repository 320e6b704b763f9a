#pragma once
// A texture loaded through the asset loaders. It gives its texture back to the
// store when the last user lets go, as long as the store is still registered.

#include <memory>

#include "engine/Asset.h"
#include "engine/render/TextureHandle.h"
#include "engine/render/TextureStore.h"

namespace engine {

// Shared by the loader registration and its textures; reset when the store goes away.
struct TextureStoreLink {
    TextureStore* store = nullptr;
};

class TextureAsset : public Asset {
public:
    TextureAsset(TextureHandle texture, TextureSize size, std::weak_ptr<TextureStoreLink> link)
        : mTexture(texture), mSize(size), mLink(std::move(link)) {}
    ~TextureAsset() override;
    TextureAsset(const TextureAsset&) = delete;
    TextureAsset& operator=(const TextureAsset&) = delete;

    TextureHandle Texture() const { return mTexture; }
    TextureSize Size() const { return mSize; }

private:
    TextureHandle mTexture;
    TextureSize mSize;
    std::weak_ptr<TextureStoreLink> mLink;
};

}  // namespace engine
