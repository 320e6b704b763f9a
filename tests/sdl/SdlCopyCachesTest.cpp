// The copy caches on a software renderer of their own: what they refuse to copy,
// and that the pixels they count against their budget are those of the copies they hold.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/SdlFlatCache.h"
#include "platform/sdl/SdlScaledCache.h"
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
    // An n x n texture, opaque within a transparent border of n / 8 pixels, destroyed by the caller.
    SDL_Texture* Bordered(int n) const {
        SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
        std::vector<Uint32> pixels(static_cast<std::size_t>(n) * n, 0);
        for (int y = n / 8; y < n - n / 8; ++y)
            for (int x = n / 8; x < n - n / 8; ++x) pixels[static_cast<std::size_t>(y) * n + x] = 0xFF20A040u;
        SDL_UpdateTexture(t, nullptr, pixels.data(), n * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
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

long long PixelsOf(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return static_cast<long long>(w) * h;
}

// How the copies of a picture go: its texture destroyed, or unused for long.
enum class Goes { Forgotten, AgedOut };

std::ostream& operator<<(std::ostream& os, Goes goes) { return os << (goes == Goes::Forgotten ? "forgotten" : "aged out"); }

class SdlCopyCachesBudgetTest : public testing::TestWithParam<Goes> {};

// The budget counts every copy a cache holds, the scaled copy's solid part too, and gets
// all of it back when the copies go.
TEST_P(SdlCopyCachesBudgetTest, TheBudgetCountsTheCopiesHeldAndGetsThemBackWhenTheyGo) {
    SoftwareRenderer renderer;
    ASSERT_NE(renderer.Get(), nullptr) << SDL_GetError();
    SDL_Texture* texture = renderer.Bordered(64);
    SdlScaledCache scaled(renderer.Get());
    SdlTurnedCache turned(renderer.Get());
    SdlFlatCache flat(renderer.Get());
    const SDL_Rect src{0, 0, 64, 64};
    const Point2 corners[4] = {{5.0f, 5.0f}, {100.0f, 0.0f}, {90.0f, 50.0f}, {0.0f, 60.0f}};
    const SDL_Color grey{90, 90, 90, 128};
    SdlScaledCache::Scaled scaledCopy;
    SdlTurnedCache::Picture turnedCopy;
    SDL_Texture* flatCopy = nullptr;
    for (int frame = 0; frame < 2; ++frame) {
        scaledCopy = scaled.Get(texture, src, 200, 200);
        turnedCopy = turned.Get(texture, corners, kUvs);
        flatCopy = flat.Get(grey, 300, 100);
        if (frame == 0) {
            scaled.EndFrame();
            turned.EndFrame();
            flat.EndFrame();
        }
    }
    ASSERT_NE(scaledCopy.texture, nullptr);
    ASSERT_NE(scaledCopy.solid, nullptr) << "a large copy with a transparent border has a solid part";
    ASSERT_NE(turnedCopy.texture, nullptr);
    ASSERT_NE(flatCopy, nullptr);
    EXPECT_EQ(scaled.Pixels(), 200 * 200 + PixelsOf(scaledCopy.solid));
    EXPECT_EQ(turned.Pixels(), PixelsOf(turnedCopy.texture));
    EXPECT_EQ(flat.Pixels(), 300 * SdlFlatCache::kBandRows) << "a band, drawn down the area";

    if (GetParam() == Goes::Forgotten) {
        scaled.Forget(texture);
        turned.Forget(texture);
        EXPECT_EQ(scaled.Count(), 0u);
        // The flat copy is of a colour, not of the texture: it stays until unused for long.
        EXPECT_EQ(flat.Pixels(), 300 * SdlFlatCache::kBandRows);
    }
    for (int frame = 0; frame < 31; ++frame) {
        scaled.EndFrame();
        turned.EndFrame();
        flat.EndFrame();
    }
    EXPECT_EQ(scaled.Pixels(), 0);
    EXPECT_EQ(turned.Pixels(), 0);
    EXPECT_EQ(flat.Pixels(), 0);
    EXPECT_EQ(scaled.Count(), 0u);
    EXPECT_EQ(turned.Made(), 0u);
    EXPECT_EQ(flat.Count(), 0u);
    SDL_DestroyTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(Copies, SdlCopyCachesBudgetTest, testing::Values(Goes::Forgotten, Goes::AgedOut),
                         [](const testing::TestParamInfo<Goes>& info) {
                             return std::string(info.param == Goes::Forgotten ? "forgotten" : "aged_out");
                         });

// Many frames of pictures made, drawn at a few sizes and turns, and destroyed: the budget
// never goes below nothing or above its bound, and is all back once every picture is gone.
TEST(SdlCopyCachesTest, AfterManyFramesOfPicturesComingAndGoingTheBudgetIsAllBack) {
    SoftwareRenderer renderer;
    ASSERT_NE(renderer.Get(), nullptr) << SDL_GetError();
    SdlScaledCache scaled(renderer.Get());
    SdlTurnedCache turned(renderer.Get());
    SdlFlatCache flat(renderer.Get());
    std::vector<SDL_Texture*> textures;
    const auto destroy = [&](std::size_t i) {
        scaled.Forget(textures[i]);  // before the texture goes, as the renderer's stores do
        turned.Forget(textures[i]);
        SDL_DestroyTexture(textures[i]);
        textures.erase(textures.begin() + static_cast<std::ptrdiff_t>(i));
    };
    long long most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 7 == 0) textures.push_back(renderer.Bordered(32 + frame % 5 * 16));
        if (frame % 11 == 5 && textures.size() > 1) destroy(static_cast<std::size_t>(frame) % textures.size());
        for (std::size_t i = 0; i < textures.size(); ++i) {
            const int n = static_cast<int>(i % 4 + 1) * 60 + frame / 40 * 10;  // held for a while, then changes
            scaled.Get(textures[i], {0, 0, 32, 32}, n, n);
            const float turn = 0.2f + static_cast<float>((frame / 25 + i) % 3) * 0.4f;
            Point2 corners[4];
            const float lx[4] = {-1, 1, 1, -1}, ly[4] = {1, 1, -1, -1};
            for (int k = 0; k < 4; ++k)
                corners[k] = {200.0f + n * (std::cos(turn) * lx[k] - std::sin(turn) * ly[k]),
                              300.0f + n * (std::sin(turn) * lx[k] + std::cos(turn) * ly[k])};
            turned.Get(textures[i], corners, kUvs);
            flat.Get({static_cast<Uint8>(i * 40), 0, 0, 100}, n, n / 2);
        }
        scaled.EndFrame();
        turned.EndFrame();
        flat.EndFrame();
        for (const long long pixels : {scaled.Pixels(), turned.Pixels(), flat.Pixels()}) {
            ASSERT_GE(pixels, 0) << "frame " << frame;
            ASSERT_LE(pixels, 4'000'000) << "frame " << frame;
        }
        most = std::max(most, scaled.Pixels() + turned.Pixels() + flat.Pixels());
    }
    EXPECT_GT(most, 0) << "copies were made";
    while (!textures.empty()) destroy(0);
    EXPECT_EQ(scaled.Pixels(), 0) << "every scaled copy was of a texture now gone";
    EXPECT_EQ(turned.Pixels(), 0);
    for (int frame = 0; frame < 31; ++frame) flat.EndFrame();
    EXPECT_EQ(flat.Pixels(), 0);
    EXPECT_EQ(flat.Count(), 0u);
}

}  // namespace
