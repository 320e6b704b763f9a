/*
 * Turns PNG bytes into tightly packed RGBA rows through SDL_image. The size in the header is
 * checked before decoding and the decoded surface's size after it; then the surface is converted
 * to one pixel format and copied out. The output arguments are written only after decoding and
 * conversion have succeeded.
 */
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

// The size a PNG header states. The decoder allocates the whole picture from
// it before reading any pixel, so the bound has to be applied first.
bool PngHeaderSize(std::span<const std::uint8_t> bytes, std::uint32_t& width, std::uint32_t& height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature (8), chunk length (4), the type IHDR (4), width (4) and height (4) make 24 bytes,
    // so the reads at 16 and 20 stay in range.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    // PNG numbers are big-endian: bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    width = be32(16);
    height = be32(20);
    return true;
}
}

bool DecodeImageWithSdl(std::span<const std::uint8_t> encoded, int& width, int& height,
                        std::vector<std::uint8_t>& rgba) {
    // SDL_RWFromConstMem takes its length as an int, so a larger size would not survive the cast.
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Picture bytes empty or too large");
        return false;
    }
    std::uint32_t statedW = 0, statedH = 0;
    if (!PngHeaderSize(encoded, statedW, statedH)) {
        Log::Error("Picture bytes are not a PNG picture");
        return false;
    }
    if (statedW == 0 || statedH == 0 || statedW > static_cast<std::uint32_t>(kMaxSide) ||
        statedH > static_cast<std::uint32_t>(kMaxSide)) {
        Log::Error("Picture size ", statedW, "x", statedH, " refused");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    // The 1 makes SDL_image close rw whether or not decoding works.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded) {
        Log::Error("Picture could not be decoded: ", IMG_GetError());
        return false;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        Log::Error("Picture size ", loaded->w, "x", loaded->h, " refused");
        SDL_FreeSurface(loaded);
        return false;
    }
    // ABGR8888 names the packed 32-bit value; on a little-endian machine its bytes lie in memory
    // as R, G, B, A.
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
    // Row by row, since a surface's pitch may be wider than width * 4 bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<std::size_t>(y) * pixels->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
    return true;
}

}  // namespace engine
