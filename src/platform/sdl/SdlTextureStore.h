#pragma once
// Textures on an SDL_Renderer. Also makes the combined texture of a colour
// texture and a separate alpha texture (SDL_Renderer has no shaders).

#include <SDL.h>

#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/TextureStore.h"

namespace engine {

class SdlTextureStore : public TextureStore {
public:
    explicit SdlTextureStore(SDL_Renderer* renderer);
    ~SdlTextureStore() override;
    SdlTextureStore(const SdlTextureStore&) = delete;
    SdlTextureStore& operator=(const SdlTextureStore&) = delete;

    TextureHandle Load(const std::string& path) override;
    TextureHandle Create(int width, int height, const std::uint8_t* rgba) override;
    TextureSize Size(TextureHandle texture) const override;
    void Release(TextureHandle texture) override;

    // Null for an invalid handle.
    SDL_Texture* Get(TextureHandle texture) const;
    // True for a texture without any transparent pixel (it can be copied without blending).
    bool IsOpaque(SDL_Texture* texture) const { return mOpaque.count(texture) > 0; }
    // For an opaque texture of one colour only (a plain panel or a screen dimmer): that colour.
    const SDL_Color* UniformColor(SDL_Texture* texture) const {
        const auto it = mUniform.find(texture);
        return it == mUniform.end() ? nullptr : &it->second;
    }
    // Told about every SDL texture whose copies are stale: it changed, or is about to be destroyed.
    std::function<void(SDL_Texture*)> onDestroy;
    // An opaque RGBA texture whose pixels are replaced often (video frames); black until written.
    TextureHandle CreateStreaming(int width, int height);
    // Call after writing new pixels into a streaming texture.
    void ContentChanged(TextureHandle texture);
    // Colour of `color`, transparency of `alpha`; made once per pair. Falls back to `color`.
    SDL_Texture* Combined(TextureHandle color, TextureHandle alpha);
    std::size_t Count() const override { return mTextures.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        TextureSize size;
        std::string path;                 // loaded ones: read again to combine
        std::vector<std::uint8_t> pixels; // created ones keep their bytes
    };
    void Destroy(SDL_Texture* texture);
    TextureHandle Add(SDL_Surface* rgba, std::string path, std::vector<std::uint8_t> pixels);
    // RGBA bytes of a texture, read back from its source; empty on failure.
    std::vector<std::uint8_t> PixelsOf(const Entry& entry) const;

    SDL_Renderer* mRenderer;
    std::unordered_map<std::uint32_t, Entry> mTextures;
    std::map<std::pair<std::uint32_t, std::uint32_t>, SDL_Texture*> mCombined;
    std::unordered_set<SDL_Texture*> mOpaque;
    std::unordered_map<SDL_Texture*, SDL_Color> mUniform;
    std::uint32_t mNextId = 1;
};

}  // namespace engine
