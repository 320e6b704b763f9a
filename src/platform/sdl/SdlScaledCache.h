#pragma once
// Software rendering only: scaled blending is several times slower than a
// plain blended copy, so a picture drawn at the same scaled size two frames
// running is scaled once into its own texture and copied from then on.
// Sizes that keep changing (a scale tween) are drawn directly.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class SdlScaledCache {
public:
    explicit SdlScaledCache(SDL_Renderer* renderer) : mRenderer(renderer) {}
    ~SdlScaledCache();
    SdlScaledCache(const SdlScaledCache&) = delete;
    SdlScaledCache& operator=(const SdlScaledCache&) = delete;

    // A texture holding `src` of `texture` at w x h, or null to draw directly. The copy of an
    // `opaque` texture has no alpha channel either.
    SDL_Texture* Get(SDL_Texture* texture, const SDL_Rect& src, int w, int h, bool opaque = false);
    // Drops everything made from `texture` (call before destroying it).
    void Forget(SDL_Texture* texture);
    // Frees what was not used lately; call once per frame.
    void EndFrame();
    std::size_t Count() const { return mEntries.size(); }

private:
    struct Key {
        SDL_Texture* texture;
        int x, y, sw, sh, w, h;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Entry {
        SDL_Texture* scaled = nullptr;
        long long lastUsed = 0;
        bool wanted = false;  // asked for before, not made yet
    };

    // Drops every entry for which `drop` holds, freeing its scaled copy.
    template <class Pred>
    void EraseIf(Pred drop);

    SDL_Renderer* mRenderer;
    std::unordered_map<Key, Entry, KeyHash> mEntries;
    long long mFrame = 0;
    long long mPixels = 0;
    int mMadeThisFrame = 0;
};

}  // namespace engine
