#include "platform/sdl/SdlScaledCache.h"

#include <functional>

namespace engine {

namespace {
constexpr long long kKeepFrames = 30;
constexpr long long kMaxPixels = 12'000'000;  // about 48 MB of scaled copies
constexpr int kMaxMadePerFrame = 24;
constexpr int kMaxSide = 4096;
}  // namespace

std::size_t SdlScaledCache::KeyHash::operator()(const Key& k) const noexcept {
    std::size_t h = std::hash<const void*>{}(k.texture);
    for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

SdlScaledCache::~SdlScaledCache() {
    for (auto& [key, entry] : mEntries)
        if (entry.scaled) SDL_DestroyTexture(entry.scaled);
}

SDL_Texture* SdlScaledCache::Get(SDL_Texture* texture, const SDL_Rect& src, int w, int h, bool opaque) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || (w == src.w && h == src.h)) return nullptr;
    const Key key{texture, src.x, src.y, src.w, src.h, w, h};
    Entry& entry = mEntries[key];
    const bool seenLastFrame = entry.wanted && entry.lastUsed >= mFrame - 1;
    entry.lastUsed = mFrame;
    if (entry.scaled) return entry.scaled;
    if (!seenLastFrame) {
        entry.wanted = true;
        return nullptr;
    }
    if (mMadeThisFrame >= kMaxMadePerFrame || mPixels + static_cast<long long>(w) * h > kMaxPixels) return nullptr;

    SDL_Texture* scaled = SDL_CreateTexture(mRenderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, w, h);
    if (scaled == nullptr) return nullptr;
    SDL_Texture* previousTarget = SDL_GetRenderTarget(mRenderer);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(mRenderer);
    SDL_RenderGetClipRect(mRenderer, &clip);
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);

    SDL_SetRenderTarget(mRenderer, scaled);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // copy transparency as it is
    SDL_RenderCopy(mRenderer, texture, &src, nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderTarget(mRenderer, previousTarget);
    if (clipped) SDL_RenderSetClipRect(mRenderer, &clip);

    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    entry.scaled = scaled;
    mPixels += static_cast<long long>(w) * h;
    ++mMadeThisFrame;
    return scaled;
}

template <class Pred>
void SdlScaledCache::EraseIf(Pred drop) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (!drop(it->first, it->second)) {
            ++it;
            continue;
        }
        if (it->second.scaled) {
            SDL_DestroyTexture(it->second.scaled);
            mPixels -= static_cast<long long>(it->first.w) * it->first.h;
        }
        it = mEntries.erase(it);
    }
}

void SdlScaledCache::Forget(SDL_Texture* texture) {
    EraseIf([texture](const Key& key, const Entry&) { return key.texture == texture; });
}

void SdlScaledCache::EndFrame() {
    ++mFrame;
    mMadeThisFrame = 0;
    EraseIf([this](const Key&, const Entry& entry) { return mFrame - entry.lastUsed > kKeepFrames; });
}

}  // namespace engine
