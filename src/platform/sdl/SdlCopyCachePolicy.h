#pragma once
// Software rendering only: the rules the copy caches (scaled, turned and flat
// pictures) share. A copy is made only for a picture asked for again, since
// one asked for once is likely a passing size or angle of a tween; copies stay
// within a pixel budget and, where set, a number made per frame, so one busy
// frame does not stall; a copy not asked for in more than `keepFrames` frames
// is freed at the end of a frame.

#include <limits>

namespace engine {

// What the policy keeps of each cache entry: every entry holds one as `use`.
struct SdlCopyUse {
    long long lastUsed = 0;  // the frame it was last asked for
    long long pixels = 0;    // what its copies take of the budget
    bool wanted = false;     // asked for before
};

class SdlCopyCachePolicy {
public:
    // Which second ask makes the copy.
    enum class Again {
        SameOrNextFrame,  // in the same frame or the next: a picture held still
        AnyLaterFrame,    // in any later frame while it is kept: also a motion that repeats
    };
    struct Rules {
        long long keepFrames;
        long long maxPixels;
        Again again;
        int maxMadePerFrame = std::numeric_limits<int>::max();
    };

    explicit SdlCopyCachePolicy(const Rules& rules) : mRules(rules) {}

    // Counts an ask this frame; true when it was asked for again as the rules say, so a copy it
    // does not have yet may be made now.
    bool AskedAgain(SdlCopyUse& use) {
        const bool again = use.wanted && (mRules.again == Again::SameOrNextFrame ? use.lastUsed >= mFrame - 1
                                                                                 : use.lastUsed < mFrame);
        use.lastUsed = mFrame;
        use.wanted = true;
        return again;
    }
    // What the copies held take of the budget.
    long long Pixels() const { return mPixels; }
    // Whether this many more pixels fit the budget.
    bool Fits(long long pixels) const { return mPixels + pixels <= mRules.maxPixels; }
    // Whether a copy of this many pixels may be made this frame.
    bool CanMake(long long pixels) const { return mMadeThisFrame < mRules.maxMadePerFrame && Fits(pixels); }
    // Charges a copy made for an entry to the budget.
    void Charge(SdlCopyUse& use, long long pixels) {
        use.pixels += pixels;
        mPixels += pixels;
    }
    // Charges a copy made for an entry and counts it against this frame's making limit.
    void Made(SdlCopyUse& use, long long pixels) {
        Charge(use, pixels);
        ++mMadeThisFrame;
    }

    // Drops every entry of `entries` (a map to values holding a `use`) for which `drop(key, entry)`
    // holds; `free(entry)` destroys its textures.
    template <class Map, class Drop, class Free>
    void EraseIf(Map& entries, Drop drop, Free free) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (!drop(it->first, it->second)) {
                ++it;
                continue;
            }
            free(it->second);
            mPixels -= it->second.use.pixels;
            it = entries.erase(it);
        }
    }
    // Ends the frame: drops the entries not asked for in more than `keepFrames` frames.
    template <class Map, class Free>
    void EndFrame(Map& entries, Free free) {
        ++mFrame;
        mMadeThisFrame = 0;
        EraseIf(entries, [this](const auto&, const auto& entry) { return mFrame - entry.use.lastUsed > mRules.keepFrames; },
                free);
    }

private:
    Rules mRules;
    long long mFrame = 0;
    long long mPixels = 0;
    int mMadeThisFrame = 0;
};

}  // namespace engine
