// The copy caches on a software renderer of their own: what they refuse to copy,
// and that the pixels they count stay those of the copies they hold.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/sdl/SdlTurnedCache.h"

using namespace engine;

namespace {

// A software renderer drawing into a surface: no window needed.
class SoftwareRenderer {
public:
    SoftwareRenderer() {
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        if (mSurface) mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    }
    ~SoftwareRenderer() {
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        if (mSurface) SDL_FreeSurface(mSurface);
    }
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;
    SDL_Renderer* Get() const { return mRenderer; }
    // An opaque w x h texture, destroyed by the caller.
    SDL_Texture* Texture(int w, int h) const {
        SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_SetRenderTarget(mRenderer, t);
        SDL_SetRenderDrawColor(mRenderer, 200, 30, 30, 255);
        SDL_RenderClear(mRenderer);
        SDL_SetRenderTarget(mRenderer, nullptr);
        return t;
    }

private:
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

const Point2 kUvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

struct FarCase {
    std::string name;
    Point2 corners[4];
};

std::ostream& operator<<(std::ostream& os, const FarCase& c) { return os << c.name; }

class SdlTurnedCacheFarTest : public testing::TestWithParam<FarCase> {};

// A runaway tween can throw a corner far beyond the screen: such a picture is drawn
// directly, and its place is never squeezed into whole pixels it does not fit.
TEST_P(SdlTurnedCacheFarTest, APictureWithACornerFarOutIsNotCopied) {
    SoftwareRenderer renderer;
    ASSERT_NE(renderer.Get(), nullptr) << SDL_GetError();
    SDL_Texture* texture = renderer.Texture(16, 16);
    SdlTurnedCache cache(renderer.Get());
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(cache.Get(texture, GetParam().corners, kUvs).texture, nullptr) << "frame " << frame;
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Made(), 0u);
    SDL_DestroyTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, SdlTurnedCacheFarTest,
    testing::Values(FarCase{"far_left", {{-1e20f, 5.0f}, {100.0f, 0.0f}, {90.0f, 50.0f}, {-1e20f, 60.0f}}},
                    FarCase{"far_up", {{5.0f, -3e9f}, {100.0f, 0.0f}, {90.0f, 50.0f}, {0.0f, 60.0f}}},
                    FarCase{"far_right", {{5.0f, 5.0f}, {4e9f, 0.0f}, {90.0f, 50.0f}, {0.0f, 60.0f}}},
                    FarCase{"far_down", {{5.0f, 5.0f}, {100.0f, 0.0f}, {90.0f, 1e12f}, {0.0f, 60.0f}}}),
    [](const testing::TestParamInfo<FarCase>& info) { return info.param.name; });

TEST(SdlTurnedCacheTest, APictureHeldStillOnScreenIsCopied) {
    SoftwareRenderer renderer;
    ASSERT_NE(renderer.Get(), nullptr) << SDL_GetError();
    SDL_Texture* texture = renderer.Texture(16, 16);
    SdlTurnedCache cache(renderer.Get());
    const Point2 corners[4] = {{5.0f, 5.0f}, {100.0f, 0.0f}, {90.0f, 50.0f}, {0.0f, 60.0f}};
    EXPECT_EQ(cache.Get(texture, corners, kUvs).texture, nullptr) << "asked once";
    cache.EndFrame();
    const SdlTurnedCache::Picture copy = cache.Get(texture, corners, kUvs);
    EXPECT_NE(copy.texture, nullptr);
    EXPECT_EQ(copy.at.x, 0);
    EXPECT_EQ(copy.at.w, 100);
    EXPECT_EQ(copy.at.h, 60);
    EXPECT_EQ(cache.Made(), 1u);
    SDL_DestroyTexture(texture);
}

}  // namespace
