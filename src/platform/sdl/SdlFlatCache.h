#pragma once
// Software rendering only: a picture of one colour drawn tinted and translucent
// (the dimmer behind a dialog) takes SDL's slowest blend, one that modulates
// and blends every pixel apart. The same picture already in its tinted colour,
// without alpha, is blended through the fast constant-alpha path instead, about
// ten times quicker over a whole screen (the mix may round one or two steps in
// 255 differently). One is made for a colour and size seen two frames running.
// A copy is a band of at most kBandRows rows, drawn down the area as often as it
// takes: the colour is the same everywhere, so a full-height copy would only
// hold the same row many times (2 MB for a 540 x 960 dimmer, 138 KB as a band).

#include <SDL.h>

#include <unordered_map>

#include "platform/sdl/SdlCopyCachePolicy.h"

namespace engine {

class SdlFlatCache {
public:
    explicit SdlFlatCache(SDL_Renderer* renderer);
    ~SdlFlatCache();
    SdlFlatCache(const SdlFlatCache&) = delete;
    SdlFlatCache& operator=(const SdlFlatCache&) = delete;

    static constexpr int kBandRows = 64;
    // The rows of the copy Get gives for an area h high.
    static int BandRows(int h) { return h < kBandRows ? h : kBandRows; }
    // A texture of `color` (its alpha ignored), w wide and BandRows(h) high, to blend with an
    // alpha mod down a w x h area; or null to draw otherwise.
    SDL_Texture* Get(SDL_Color color, int w, int h);
    // Frees what was not used lately; call once per frame.
    void EndFrame();
    std::size_t Count() const { return mEntries.size(); }
    // Pixels of the copies held, as counted against the budget.
    long long Pixels() const { return mPolicy.Pixels(); }

private:
    struct Key {
        Uint8 r, g, b;
        int w, h;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Entry {
        SDL_Texture* flat = nullptr;
        SdlCopyUse use;
    };
    static void Free(Entry& entry);  // destroys its copy

    SDL_Renderer* mRenderer;
    std::unordered_map<Key, Entry, KeyHash> mEntries;
    SdlCopyCachePolicy mPolicy;
};

}  // namespace engine
