/*
 * Keeps ready-scaled copies of texture parts, keyed by source texture, source rectangle and target
 * size. Get finds or makes a copy, and the policy decides from the entry's use record and the
 * budgets whether one may be made. A new copy with transparency goes through Cut, which reads its
 * pixels back and plans pieces. Found packs an entry into the Scaled that callers receive, and
 * DrawPieces draws from it. EndFrame lets the policy drop entries through Free.
 */
#include "platform/sdl/SdlScaledCache.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/sdl/SdlDrawIntoTexture.h"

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
    // Multiplying before each xor makes field order count, so 10 x 20 and 20 x 10 normally get
    // different hashes.
    for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

SdlScaledCache::SdlScaledCache(SDL_Renderer* renderer)
    : mRenderer(renderer),
      mPolicy({.keepFrames = kKeepFrames,
               .maxPixels = kMaxPixels,
               .again = SdlCopyCachePolicy::Again::SameOrNextFrame,
               .maxMadePerFrame = kMaxMadePerFrame}) {}

SdlScaledCache::~SdlScaledCache() {
    for (auto& [key, entry] : mEntries) Free(entry);
}

// Leaves the pointers as they were, so the entry must not be used afterwards.
void SdlScaledCache::Free(Entry& entry) {
    if (entry.scaled) SDL_DestroyTexture(entry.scaled);
    if (entry.solid) SDL_DestroyTexture(entry.solid);
}

// The result borrows the entry's vectors and textures, so it holds only until the entry is erased.
// New entries do not disturb it, as unordered_map keeps its elements in place when it grows.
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
        // Piece places are relative to the whole copy, while the solid texture begins at solidAt.
        // With solidAt (8, 4), a piece at (20, 10) is read from (12, 6).
        if (p.solid) copy(scaled.solid, {p.x - scaled.solidAt.x, p.y - scaled.solidAt.y, p.w, p.h}, to);
        else copy(scaled.texture, {p.x, p.y, p.w, p.h}, to);
    }
}

SdlScaledCache::Scaled SdlScaledCache::Peek(SDL_Texture* texture, const SDL_Rect& src, int w, int h) const {
    const auto it = mEntries.find(Key{texture, src.x, src.y, src.w, src.h, w, h});
    // An entry exists from the first request on, before it has a copy, so finding the key is not
    // enough.
    return it == mEntries.end() || it->second.scaled == nullptr ? Scaled{} : Found(it->second);
}

void SdlScaledCache::Cut(Entry& entry, int w, int h) {
    // Called with the new copy as the render target.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    // On failure the entry simply has no pieces and is drawn as one blended copy.
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return;
    std::vector<CopyPiece> tinted = PlanTintedPieces(pixels.data(), w, h, w);
    long long shown = 0;
    for (const CopyPiece& p : tinted) shown += static_cast<long long>(p.w) * p.h;
    if (shown < static_cast<long long>(w) * h) entry.tintedPieces = std::move(tinted);  // it leaves something out
    // The solid copy can be as large as the scaled one, so room is asked for both. A 64 x 64 copy
    // just reaches the size limit.
    if (static_cast<long long>(w) * h < kMinCutPixels || !mPolicy.Fits(2LL * w * h)) return;
    std::vector<CopyPiece> pieces = PlanCopyPieces(pixels.data(), w, h, w);
    // The box starts inside out, so without a solid piece it stays empty and is caught below.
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
    // The rows keep the full pitch of the readback, so only the start moves: with w 100 and the
    // box at (8, 4), it is pixel 408. The alpha byte lands in the unused byte of RGB888.
    if (SDL_UpdateTexture(solid, nullptr, pixels.data() + static_cast<std::size_t>(y0) * w + x0, w * 4) != 0) {
        SDL_DestroyTexture(solid);
        return;
    }
    SDL_SetTextureBlendMode(solid, SDL_BLENDMODE_NONE);
    entry.solid = solid;
    entry.solidArea = {x0, y0, x1 - x0, y1 - y0};
    entry.pieces = std::move(pieces);
    mPolicy.Charge(entry.use, static_cast<long long>(entry.solidArea.w) * entry.solidArea.h);
}

SdlScaledCache::Scaled SdlScaledCache::Get(SDL_Texture* texture, const SDL_Rect& src, int w, int h, bool opaque) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || (w == src.w && h == src.h)) return {};
    const Key key{texture, src.x, src.y, src.w, src.h, w, h};
    // Creates the entry even when no copy is made, so that the next frame can tell the request is
    // a repeat.
    Entry& entry = mEntries[key];
    const bool askedAgain = mPolicy.AskedAgain(entry.use);
    if (entry.scaled) return Found(entry);
    if (!askedAgain || !mPolicy.CanMake(static_cast<long long>(w) * h)) return {};

    SDL_Texture* scaled = SDL_CreateTexture(mRenderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, w, h);
    if (scaled == nullptr) return {};
    {
        const SdlDrawIntoTexture into(mRenderer, scaled, texture);
        // A tint left from an earlier draw would otherwise be baked into the copy.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // copy transparency as it is
        SDL_RenderCopy(mRenderer, texture, &src, nullptr);
        // Has to run inside this block, because SDL_RenderReadPixels reads the current render
        // target.
        if (!opaque && static_cast<long long>(w) * h >= kMinTintedCutPixels) Cut(entry, w, h);
    }

    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    entry.scaled = scaled;
    mPolicy.Made(entry.use, static_cast<long long>(w) * h);
    return Found(entry);
}

void SdlScaledCache::Forget(SDL_Texture* texture) {
    // Matches on the pointer alone, so copies of every part and size go. A later texture at the
    // same address could otherwise be given the old picture.
    mPolicy.EraseIf(mEntries, [texture](const Key& key, const Entry&) { return key.texture == texture; }, Free);
}

void SdlScaledCache::EndFrame() { mPolicy.EndFrame(mEntries, Free); }

}  // namespace engine
