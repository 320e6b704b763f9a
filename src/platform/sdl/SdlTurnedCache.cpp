/*
 * Paints a turned picture once into a texture the size of its bounding box and hands that back for
 * plain copying. Get builds a key from the source texture, the whole-pixel place and the exact
 * corners, then lets mPolicy decide whether the request has recurred and fits the budget. An empty
 * Picture tells the caller to draw directly. EndFrame and Forget remove entries through the same
 * policy, with Free releasing their textures.
 */
#include "platform/sdl/SdlTurnedCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/sdl/SdlDrawIntoTexture.h"

namespace engine {

namespace {
constexpr long long kKeepFrames = 30;
constexpr long long kMaxPixels = 4'000'000;  // about 16 MB of turned copies
constexpr int kMaxMadePerFrame = 8;
constexpr int kMaxSide = 2048;
// Up to 16,777,216 a float holds each whole number exactly, and the int conversions and
// subtractions in Get cannot overflow.
constexpr float kMaxPlace = 1 << 24;  // window pixels; far beyond any screen
}  // namespace

// Multiplying before each xor makes the order of the floats count, so the same numbers at other
// corners hash differently. memcpy reads a float's bits without breaking the aliasing rules.
std::size_t SdlTurnedCache::KeyHash::operator()(const Key& k) const noexcept {
    std::size_t h = std::hash<const void*>{}(k.texture) ^ (static_cast<std::size_t>(k.x) * 73856093u) ^
                    (static_cast<std::size_t>(k.y) * 19349663u);
    for (float f : k.shape) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h = h * 1000003u ^ bits;
    }
    return h;
}

SdlTurnedCache::SdlTurnedCache(SDL_Renderer* renderer)
    : mRenderer(renderer),
      mPolicy({.keepFrames = kKeepFrames,
               .maxPixels = kMaxPixels,
               // Seen before, lately: held still, or a swing or loop that comes back to the same turn.
               .again = SdlCopyCachePolicy::Again::AnyLaterFrame,
               .maxMadePerFrame = kMaxMadePerFrame}) {}

SdlTurnedCache::~SdlTurnedCache() {
    for (auto& [key, entry] : mEntries) Free(entry);
}

// An entry may have been asked for without ever being painted, hence the test. The pointer is not
// cleared, so the entry must not be used afterwards.
void SdlTurnedCache::Free(Entry& entry) {
    if (entry.turned) SDL_DestroyTexture(entry.turned);
}

SdlTurnedCache::Picture SdlTurnedCache::Get(SDL_Texture* texture, const Point2 (&window)[4], const Point2 (&uvs)[4]) {
    const Box2 box = BoxOf(window);
    if (!box.Finite()) return {};
    // Checked as floats: far out corners (a runaway tween) would not fit the whole pixels below.
    if (box.minX < -kMaxPlace || box.minY < -kMaxPlace || box.maxX > kMaxPlace || box.maxY > kMaxPlace) return {};
    // floor and ceil widen the box to whole pixels: x from 10.3 to 20.6 gives x0 = 10 and w = 21 -
    // 10 = 11. A bare cast would round -0.5 to 0 and cut off the left edge.
    const int x0 = static_cast<int>(std::floor(box.minX)), y0 = static_cast<int>(std::floor(box.minY));
    const int w = static_cast<int>(std::ceil(box.maxX)) - x0, h = static_cast<int>(std::ceil(box.maxY)) - y0;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return {};

    // Corners are stored relative to the box, so 10.3 becomes about 0.3. The fraction is part of
    // the key because it decides which pixels the edges cover.
    Key key{texture, x0, y0, {}};
    for (int i = 0; i < 4; ++i) {
        key.shape[i * 4] = window[i].x - static_cast<float>(x0);
        key.shape[i * 4 + 1] = window[i].y - static_cast<float>(y0);
        key.shape[i * 4 + 2] = uvs[i].x;
        key.shape[i * 4 + 3] = uvs[i].y;
    }
    // Creates the entry on the first request, even when nothing gets painted, so that a later
    // frame can be recognised as a repeat.
    Entry& entry = mEntries[key];
    const bool askedAgain = mPolicy.AskedAgain(entry.use);
    if (entry.turned) return {entry.turned, entry.at};
    if (!askedAgain || !mPolicy.CanMake(static_cast<long long>(w) * h)) return {};

    SDL_Texture* turned = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (turned == nullptr) return {};
    {
        const SdlDrawIntoTexture into(mRenderer, turned, texture);
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        // A turned quad leaves the corners of its bounding box uncovered; they must be fully
        // transparent or they would show as a rectangle.
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
        SDL_RenderClear(mRenderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // keep the picture's own transparency
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            // The same sub-pixel place as on the screen, so the same pixels are covered.
            v[i].position = {key.shape[i * 4], key.shape[i * 4 + 1]};
            v[i].color = {255, 255, 255, 255};
            v[i].tex_coord = {uvs[i].x, uvs[i].y};
        }
        // Both triangles share the diagonal 0-2, so the corners must run around the quad in order.
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(mRenderer, texture, v, 4, kIndices, 6);
    }

    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    entry.turned = turned;
    entry.at = {x0, y0, w, h};
    mPolicy.Made(entry.use, static_cast<long long>(w) * h);
    return {turned, entry.at};
}

// Unpainted entries go as well, since a new texture could later get the same address and match
// their keys.
void SdlTurnedCache::Forget(SDL_Texture* texture) {
    mPolicy.EraseIf(mEntries, [texture](const Key& key, const Entry&) { return key.texture == texture; }, Free);
}

void SdlTurnedCache::EndFrame() { mPolicy.EndFrame(mEntries, Free); }

}  // namespace engine
