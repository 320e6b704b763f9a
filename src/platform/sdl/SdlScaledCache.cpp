#include "platform/sdl/SdlScaledCache.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace engine {

namespace {
constexpr long long kKeepFrames = 30;
constexpr long long kMaxPixels = 3'000'000;  // about 12 MB of scaled copies
constexpr int kMaxMadePerFrame = 24;
constexpr int kMaxSide = 4096;
// Smaller copies (sparks, icons) gain less from pieces than the extra draw calls cost.
constexpr long long kMinCutPixels = 4096;
// Drawn tinted, a pixel costs several times more, so smaller ones (flames, stars) are cut too.
constexpr long long kMinTintedCutPixels = 400;
}  // namespace

std::size_t SdlScaledCache::KeyHash::operator()(const Key& k) const noexcept {
    std::size_t h = std::hash<const void*>{}(k.texture);
    for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

SdlScaledCache::~SdlScaledCache() {
    for (auto& [key, entry] : mEntries) {
        if (entry.scaled) SDL_DestroyTexture(entry.scaled);
        if (entry.solid) SDL_DestroyTexture(entry.solid);
    }
}

SdlScaledCache::Scaled SdlScaledCache::Found(const Entry& entry) const {
    Scaled found{entry.scaled};
    if (!entry.tintedPieces.empty()) found.tintedPieces = &entry.tintedPieces;
    if (entry.solid) {
        found.pieces = &entry.pieces;
        found.solid = entry.solid;
        found.solidAt = {entry.solidArea.x, entry.solidArea.y};
    }
    return found;
}

void SdlScaledCache::DrawPieces(const Scaled& scaled, const SDL_Rect& at,
                                const std::function<void(SDL_Texture*, const SDL_Rect&, const SDL_Rect&)>& copy) {
    for (const CopyPiece& p : *scaled.pieces) {
        const SDL_Rect to{at.x + p.x, at.y + p.y, p.w, p.h};
        if (p.solid) copy(scaled.solid, {p.x - scaled.solidAt.x, p.y - scaled.solidAt.y, p.w, p.h}, to);
        else copy(scaled.texture, {p.x, p.y, p.w, p.h}, to);
    }
}

SdlScaledCache::Scaled SdlScaledCache::Peek(SDL_Texture* texture, const SDL_Rect& src, int w, int h) const {
    const auto it = mEntries.find(Key{texture, src.x, src.y, src.w, src.h, w, h});
    return it == mEntries.end() || it->second.scaled == nullptr ? Scaled{} : Found(it->second);
}

void SdlScaledCache::Cut(Entry& entry, int w, int h) {
    // Called with the new copy as the render target.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return;
    std::vector<CopyPiece> tinted = PlanTintedPieces(pixels.data(), w, h, w);
    long long shown = 0;
    for (const CopyPiece& p : tinted) shown += static_cast<long long>(p.w) * p.h;
    if (shown < static_cast<long long>(w) * h) entry.tintedPieces = std::move(tinted);  // it leaves something out
    if (static_cast<long long>(w) * h < kMinCutPixels || mPixels + 2LL * w * h > kMaxPixels) return;
    std::vector<CopyPiece> pieces = PlanCopyPieces(pixels.data(), w, h, w);
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (const CopyPiece& p : pieces) {
        if (!p.solid) continue;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x + p.w);
        y1 = std::max(y1, p.y + p.h);
    }
    if (x1 <= x0 || y1 <= y0) return;  // nothing to copy plainly: one blended copy does
    SDL_Texture* solid = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, x1 - x0, y1 - y0);
    if (solid == nullptr) return;
    if (SDL_UpdateTexture(solid, nullptr, pixels.data() + static_cast<std::size_t>(y0) * w + x0, w * 4) != 0) {
        SDL_DestroyTexture(solid);
        return;
    }
    SDL_SetTextureBlendMode(solid, SDL_BLENDMODE_NONE);
    entry.solid = solid;
    entry.solidArea = {x0, y0, x1 - x0, y1 - y0};
    entry.pieces = std::move(pieces);
    mPixels += static_cast<long long>(entry.solidArea.w) * entry.solidArea.h;
}

SdlScaledCache::Scaled SdlScaledCache::Get(SDL_Texture* texture, const SDL_Rect& src, int w, int h, bool opaque) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || (w == src.w && h == src.h)) return {};
    const Key key{texture, src.x, src.y, src.w, src.h, w, h};
    Entry& entry = mEntries[key];
    const bool seenLastFrame = entry.wanted && entry.lastUsed >= mFrame - 1;
    entry.lastUsed = mFrame;
    if (entry.scaled) return Found(entry);
    if (!seenLastFrame) {
        entry.wanted = true;
        return {};
    }
    if (mMadeThisFrame >= kMaxMadePerFrame || mPixels + static_cast<long long>(w) * h > kMaxPixels) return {};

    SDL_Texture* scaled = SDL_CreateTexture(mRenderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, w, h);
    if (scaled == nullptr) return {};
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
    if (!opaque && static_cast<long long>(w) * h >= kMinTintedCutPixels) Cut(entry, w, h);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderTarget(mRenderer, previousTarget);
    if (clipped) SDL_RenderSetClipRect(mRenderer, &clip);

    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    entry.scaled = scaled;
    mPixels += static_cast<long long>(w) * h;
    ++mMadeThisFrame;
    return Found(entry);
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
        if (it->second.solid) {
            SDL_DestroyTexture(it->second.solid);
            mPixels -= static_cast<long long>(it->second.solidArea.w) * it->second.solidArea.h;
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
