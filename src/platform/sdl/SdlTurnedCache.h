#pragma once
// Software rendering only: a turned picture is drawn as two triangles, which
// costs several times a plain blended copy per pixel. One turned the same way
// again in a later frame (a hand resting after a tap, a swing that repeats
// with every tap, a shaken keyboard at rest) is painted once into a picture
// of its own, at the same sub-pixel place, and copied from then on. Pictures
// that keep turning to new angles are drawn directly.

#include <SDL.h>

#include <array>
#include <unordered_map>

#include "engine/render/Geometry.h"
#include "platform/sdl/SdlCopyCachePolicy.h"

namespace engine {

class SdlTurnedCache {
public:
    explicit SdlTurnedCache(SDL_Renderer* renderer);
    ~SdlTurnedCache();
    SdlTurnedCache(const SdlTurnedCache&) = delete;
    SdlTurnedCache& operator=(const SdlTurnedCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;  // null: draw directly
        SDL_Rect at{};                   // where to copy it, window pixels
    };
    // `window` are the quad's corners in window pixels, `uvs` its texture corners.
    Picture Get(SDL_Texture* texture, const Point2 (&window)[4], const Point2 (&uvs)[4]);
    // Drops everything made from `texture` (call before destroying it).
    void Forget(SDL_Texture* texture);
    // Frees what was not used lately; call once per frame.
    void EndFrame();
    // Pixels of the copies held, as counted against the budget.
    long long Pixels() const { return mPolicy.Pixels(); }
    // Turned pictures painted and kept.
    std::size_t Made() const {
        std::size_t n = 0;
        for (const auto& [key, entry] : mEntries) n += entry.turned != nullptr;
        return n;
    }

private:
    struct Key {
        SDL_Texture* texture;
        int x, y;                      // whole-pixel corner of the bounding box
        std::array<float, 16> shape;   // corners relative to it, and the texture corners
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Entry {
        SDL_Texture* turned = nullptr;
        SDL_Rect at{};
        SdlCopyUse use;
    };
    static void Free(Entry& entry);  // destroys its copy

    SDL_Renderer* mRenderer;
    std::unordered_map<Key, Entry, KeyHash> mEntries;
    SdlCopyCachePolicy mPolicy;
};

}  // namespace engine
