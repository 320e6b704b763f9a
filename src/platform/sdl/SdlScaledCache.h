#pragma once
// Software rendering only: scaled blending is several times slower than a
// plain blended copy, so a picture drawn at the same scaled size two frames
// running is scaled once into its own texture and copied from then on.
// Sizes that keep changing (a scale tween) are drawn directly. A large copy
// with transparency is also cut into pieces (see SdlCopyPieces.h) whose
// opaque ones are copied from a second copy without alpha.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlCopyCachePolicy.h"
#include "platform/sdl/SdlCopyPieces.h"

namespace engine {

class SdlScaledCache {
public:
    explicit SdlScaledCache(SDL_Renderer* renderer);
    ~SdlScaledCache();
    SdlScaledCache(const SdlScaledCache&) = delete;
    SdlScaledCache& operator=(const SdlScaledCache&) = delete;

    struct Scaled {
        SDL_Texture* texture = nullptr;  // `src` of the texture at w x h; null: draw directly
        // When not empty, drawing these pieces gives the same pixels as one blended copy:
        // solid ones from `solid` (their place less `solidAt`), the others from `texture`.
        const std::vector<CopyPiece>* pieces = nullptr;
        SDL_Texture* solid = nullptr;
        SDL_Point solidAt{};
        // When not empty, copying these parts of `texture`, tinted or not, gives the same
        // pixels as copying it whole: what they leave out is fully transparent.
        const std::vector<CopyPiece>* tintedPieces = nullptr;
    };
    // The copy of an `opaque` texture has no alpha channel either, and no pieces.
    Scaled Get(SDL_Texture* texture, const SDL_Rect& src, int w, int h, bool opaque = false);
    // What Get would give this frame, without counting it as used or making anything.
    Scaled Peek(SDL_Texture* texture, const SDL_Rect& src, int w, int h) const;
    // Draws a copy with pieces at `at` (its size), untinted and fully opaque, each piece through
    // `copy(texture, from, to)`: a 1:1 copy.
    static void DrawPieces(const Scaled& scaled, const SDL_Rect& at,
                           const std::function<void(SDL_Texture*, const SDL_Rect&, const SDL_Rect&)>& copy);
    // Drops everything made from `texture` (call before destroying it).
    void Forget(SDL_Texture* texture);
    // Frees what was not used lately; call once per frame.
    void EndFrame();
    std::size_t Count() const { return mEntries.size(); }
    // Pixels of the copies held, as counted against the budget.
    long long Pixels() const { return mPolicy.Pixels(); }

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
        SDL_Texture* solid = nullptr;
        SDL_Rect solidArea{};
        std::vector<CopyPiece> pieces;
        std::vector<CopyPiece> tintedPieces;
        SdlCopyUse use;
    };

    static void Free(Entry& entry);  // destroys its copies
    // Reads the new copy back and plans its pieces; keeps none when one copy is as cheap.
    void Cut(Entry& entry, int w, int h);
    Scaled Found(const Entry& entry) const;

    SDL_Renderer* mRenderer;
    std::unordered_map<Key, Entry, KeyHash> mEntries;
    SdlCopyCachePolicy mPolicy;
};

}  // namespace engine
