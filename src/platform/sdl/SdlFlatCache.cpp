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

SdlFlatCache::~SdlFlatCache() {
    for (auto& [key, entry] : mEntries)
        if (entry.flat) SDL_DestroyTexture(entry.flat);
}

SDL_Texture* SdlFlatCache::Get(SDL_Color color, int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    Entry& entry = mEntries[Key{color.r, color.g, color.b, w, h}];
    const bool seenLastFrame = entry.wanted && entry.lastUsed >= mFrame - 1;
    entry.lastUsed = mFrame;
    if (entry.flat) return entry.flat;
    if (!seenLastFrame) {
        entry.wanted = true;
        return nullptr;
    }
    if (mPixels + static_cast<long long>(w) * h > kMaxPixels) return nullptr;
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
    mPixels += static_cast<long long>(w) * h;
    return flat;
}

void SdlFlatCache::EndFrame() {
    ++mFrame;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (mFrame - it->second.lastUsed <= kKeepFrames) {
            ++it;
            continue;
        }
        if (it->second.flat) {
            SDL_DestroyTexture(it->second.flat);
            mPixels -= static_cast<long long>(it->first.w) * it->first.h;
        }
        it = mEntries.erase(it);
    }
}

}  // namespace engine
