#pragma once
// Textures kept as RGBA bytes in memory: the headless backend and tests use it.
// Load() reads only the PNG header for the size, so any PNG "loads" without decoding.

#include <unordered_map>
#include <vector>

#include "engine/render/TextureStore.h"

namespace engine {

class MemoryTextureStore : public TextureStore {
public:
    TextureHandle Load(const std::string& path) override;
    TextureHandle Create(int width, int height, const std::uint8_t* rgba) override;
    TextureSize Size(TextureHandle texture) const override;
    void Release(TextureHandle texture) override;

    std::size_t Count() const override { return mTextures.size(); }
    // The path a texture was loaded from (empty for created ones).
    std::string PathOf(TextureHandle texture) const;

private:
    struct Entry {
        TextureSize size;
        std::string path;
        std::vector<std::uint8_t> pixels;
    };
    std::unordered_map<std::uint32_t, Entry> mTextures;
    std::uint32_t mNextId = 1;
};

}  // namespace engine
