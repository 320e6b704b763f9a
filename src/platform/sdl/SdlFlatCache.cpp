/*
 * Lends one-colour textures for translucent fills, making one only for a colour and size asked for
 * again in the same or the next frame. Get records the ask with the policy, then returns the held
 * copy, makes one or gives null. EndFrame advances the policy's frame count and frees what has
 * gone unused, so it has to run once per frame.
 */
#include "platform/sdl/SdlFlatCache.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {
constexpr long long kKeepFrames = 30;
constexpr long long kMaxPixels = 4'000'000;  // a few full screens
constexpr int kMaxSide = 4096;
}  // namespace

std::size_t SdlFlatCache::KeyHash::operator()(const Key& k) const noexcept {
    return (static_cast<std::size_t>(k.r) << 16 | static_cast<std::size_t>(k.g) << 8 | k.b) * 1000003u ^
           static_cast<std::size_t>(k.w) * 7919u ^ static_cast<std::size_t>(k.h);
}

SdlFlatCache::SdlFlatCache(SDL_Renderer* renderer)
    : mRenderer(renderer),
      mPolicy({.keepFrames = kKeepFrames, .maxPixels = kMaxPixels, .again = SdlCopyCachePolicy::Again::SameOrNextFrame}) {}

SdlFlatCache::~SdlFlatCache() {
    for (auto& [key, entry] : mEntries) Free(entry);
}

void SdlFlatCache::Free(Entry& entry) {
    if (entry.flat) SDL_DestroyTexture(entry.flat);
}

SDL_Texture* SdlFlatCache::Get(SDL_Color color, int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    // Cut before the key is built, so areas 200 and 960 high share one 64-row copy.
    h = BandRows(h);
    Entry& entry = mEntries[Key{color.r, color.g, color.b, w, h}];
    // Must come before the early return: it also refreshes the entry's last use, without which a
    // copy in steady use would be freed.
    const bool askedAgain = mPolicy.AskedAgain(entry.use);
    if (entry.flat) return entry.flat;
    if (!askedAgain || !mPolicy.CanMake(static_cast<long long>(w) * h)) return nullptr;
    SDL_Texture* flat = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (flat == nullptr) return nullptr;
    const std::uint32_t pixel = 0xFF000000u | static_cast<std::uint32_t>(color.r) << 16 |
                                static_cast<std::uint32_t>(color.g) << 8 | color.b;
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, pixel);
    if (SDL_UpdateTexture(flat, nullptr, pixels.data(), w * 4) != 0) {
        SDL_DestroyTexture(flat);
        return nullptr;
    }
    SDL_SetTextureBlendMode(flat, SDL_BLENDMODE_BLEND);
    entry.flat = flat;
    mPolicy.Made(entry.use, static_cast<long long>(w) * h);
    return flat;
}

void SdlFlatCache::EndFrame() { mPolicy.EndFrame(mEntries, Free); }

}  // namespace engine
