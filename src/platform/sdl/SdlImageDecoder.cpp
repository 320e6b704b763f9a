#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>

#include "engine/Log.h"

namespace engine {

namespace {
// Larger than any picture the game draws; keeps a hostile header from asking for gigabytes.
constexpr int kMaxSide = 8192;
}

bool DecodeImageWithSdl(std::span<const std::uint8_t> encoded, int& width, int& height,
                        std::vector<std::uint8_t>& rgba) {
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Picture bytes empty or too large");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error("Picture could not be decoded: ", IMG_GetError());
        return false;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        Log::Error("Picture size ", loaded->w, "x", loaded->h, " refused");
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!pixels) {
        Log::Error("Picture could not be converted: ", SDL_GetError());
        return false;
    }
    width = pixels->w;
    height = pixels->h;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_LockSurface(pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<std::size_t>(y) * pixels->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
    return true;
}

}  // namespace engine
