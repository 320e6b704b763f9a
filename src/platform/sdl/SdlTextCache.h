#pragma once
// Rasterises text blocks into textures and keeps them while they are drawn,
// so a label that does not change costs one quad per frame.

#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "platform/sdl/SdlFonts.h"

namespace engine {

class SdlTextCache {
public:
    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;  // null for empty text
        int width = 0;                   // pixels
        int height = 0;
        bool tintable = false;  // drawn in white: the caller applies the runs' one colour
        Color runColor;
    };
    // `scale` is window pixels per canvas unit: text is rasterised at its on-screen size.
    const Picture& Get(const TextBlock& block, float scale);
    TextExtent Measure(const TextBlock& block);

    // Told about every SDL texture just before it is destroyed.
    std::function<void(SDL_Texture*)> onDestroy;

    // Frees pictures not drawn for a while; call once per frame.
    void EndFrame();
    std::size_t Count() const { return mPictures.size(); }

private:
    struct Entry {
        Picture picture;
        long long lastUsed = 0;
    };
    TextLayout Layout(const TextBlock& block, TTF_Font* font, int pixelSize, float maxWidthPixels);
    Picture Rasterise(const TextBlock& block, int pixelSize, float maxWidthPixels);

    SDL_Renderer* mRenderer;
    SdlFonts mFonts;
    std::unordered_map<std::string, Entry> mPictures;
    long long mFrame = 0;
};

}  // namespace engine
