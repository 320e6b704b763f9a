// Large scaled pictures are drawn in pieces: opaque ones copied plainly,
// translucent ones blended, transparent areas skipped. The pieces must cover
// exactly what is visible, never claim a transparent pixel is opaque, and give
// the same pixels as drawing the whole picture blended.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SdlTestWindow.h"
#include "platform/sdl/SdlCopyPieces.h"
#include "platform/sdl/SdlScaledCache.h"

using namespace engine;

namespace {

using AlphaAt = std::function<int(int x, int y, int w, int h)>;

// ARGB8888 pixels whose colour varies with the place and whose transparency is `alpha`.
std::vector<std::uint32_t> Argb(int w, int h, const AlphaAt& alpha) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<std::uint32_t>(alpha(x, y, w, h));
            px[y * w + x] = a << 24 | static_cast<std::uint32_t>(x * 7 % 256) << 16 |
                            static_cast<std::uint32_t>(y * 5 % 256) << 8 | static_cast<std::uint32_t>((x + y) % 256);
        }
    return px;
}

int Ramp(int d) { return d <= 0 ? 0 : d >= 6 ? 255 : d * 40; }

// A bar: transparent margin of 10, a soft edge of 6, opaque inside.
int Bar(int x, int y, int w, int h) {
    const int d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)) - 10;
    return Ramp(d);
}
// A disc with a soft rim: every row has another width.
int Disc(int x, int y, int w, int h) {
    const int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
    const int r = std::min(w, h) - 4;
    const int inside = (r * r - (dx * dx + dy * dy)) / (4 * r);
    return Ramp(inside);
}
// A frame: the bar with a transparent hole in the middle.
int Frame(int x, int y, int w, int h) {
    const bool hole = x > w / 3 && x < 2 * w / 3 && y > h / 3 && y < 2 * h / 3;
    return hole ? 0 : Bar(x, y, w, h);
}
// Translucent through and through: nothing to copy plainly.
int Haze(int, int, int, int) { return 128; }
int Opaque(int, int, int, int) { return 255; }
int Clear(int, int, int, int) { return 0; }

struct PlanCase {
    const char* name;
    int w, h;
    AlphaAt alpha;
    double minSolidShare;  // of the opaque pixels, the part copied plainly at least
    int maxPieces;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class CopyPieces : public ::testing::TestWithParam<PlanCase> {};

// Checks `pieces` cover every pixel that shows exactly once; returns the opaque pixels they copy plainly.
long long CheckCover(const std::vector<std::uint32_t>& px, int w, int h, const std::vector<CopyPiece>& pieces) {
    std::vector<int> cover(px.size(), 0);
    long long copied = 0;
    for (const CopyPiece& p : pieces) {
        EXPECT_GT(p.w, 0);
        EXPECT_GT(p.h, 0);
        if (!(p.x >= 0 && p.y >= 0 && p.x + p.w <= w && p.y + p.h <= h)) {
            ADD_FAILURE() << "a piece outside the picture";
            return copied;
        }
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x) {
                ++cover[y * w + x];
                if (p.solid) {
                    EXPECT_EQ(px[y * w + x] >> 24, 255u) << "copied plainly but not opaque at " << x << "," << y;
                    ++copied;
                }
            }
    }
    int twice = 0, missed = 0;
    for (std::size_t i = 0; i < px.size(); ++i) {
        twice += cover[i] > 1;
        missed += (px[i] >> 24) != 0 && cover[i] != 1;
    }
    EXPECT_EQ(twice, 0) << "pixels drawn twice";
    EXPECT_EQ(missed, 0) << "pixels that show but are not drawn";
    return copied;
}

TEST_P(CopyPieces, CoverWhatShowsOnceAndCopyOnlyOpaquePixels) {
    const PlanCase& c = GetParam();
    const std::vector<std::uint32_t> px = Argb(c.w, c.h, c.alpha);
    const std::vector<CopyPiece> pieces = PlanCopyPieces(px.data(), c.w, c.h, c.w);
    const long long copied = CheckCover(px, c.w, c.h, pieces);
    long long opaque = 0;
    for (const std::uint32_t p : px) opaque += (p >> 24) == 255;
    if (opaque > 0) {
        EXPECT_GE(static_cast<double>(copied) / static_cast<double>(opaque), c.minSolidShare);
    } else {
        EXPECT_EQ(copied, 0);
    }
    EXPECT_LE(static_cast<int>(pieces.size()), c.maxPieces);
}

// Drawn tinted, pieces only leave out what is fully transparent, and none is copied plainly.
TEST_P(CopyPieces, TintedPiecesCoverWhatShowsOnceAndBlendAll) {
    const PlanCase& c = GetParam();
    const std::vector<std::uint32_t> px = Argb(c.w, c.h, c.alpha);
    const std::vector<CopyPiece> pieces = PlanTintedPieces(px.data(), c.w, c.h, c.w);
    EXPECT_EQ(CheckCover(px, c.w, c.h, pieces), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CopyPieces,
    ::testing::Values(PlanCase{"bar", 540, 100, Bar, 0.9, 8}, PlanCase{"disc", 240, 225, Disc, 0.6, 120},
                      PlanCase{"frame", 300, 200, Frame, 0.8, 16}, PlanCase{"haze", 120, 80, Haze, 0.0, 1},
                      PlanCase{"opaque", 64, 64, Opaque, 1.0, 1}, PlanCase{"clear", 64, 64, Clear, 0.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyPiecesInput, BadSizesGiveNoPieces) {
    const std::vector<std::uint32_t> px(16, 0xFFFFFFFFu);
    EXPECT_TRUE(PlanCopyPieces(nullptr, 4, 4, 4).empty());
    EXPECT_TRUE(PlanCopyPieces(px.data(), 0, 4, 4).empty());
    EXPECT_TRUE(PlanCopyPieces(px.data(), 4, -1, 4).empty());
    EXPECT_TRUE(PlanCopyPieces(px.data(), 4, 4, 3).empty());
}

// Through SDL: a scaled copy drawn in pieces over a busy background gives the
// very pixels of the same copy drawn whole with blending.
class SdlCopyPiecesTest : public ::testing::TestWithParam<PlanCase> {
protected:
    void SetUp() override {
        window = sdltest::OpenOffscreen();
        ASSERT_NE(window, nullptr);
        renderer = window->NativeRenderer();
    }

    SDL_Texture* Texture(Uint32 format, int w, int h, const std::vector<std::uint32_t>& px) {
        SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
        EXPECT_NE(t, nullptr);
        EXPECT_EQ(SDL_UpdateTexture(t, nullptr, px.data(), w * 4), 0);
        return t;
    }

    // The background, then `draw`, read back from the window.
    std::vector<std::uint32_t> Painted(SDL_Texture* background, const std::function<void()>& draw) {
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        draw();
        std::vector<std::uint32_t> out(540 * 960);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 540 * 4), 0);
        for (auto& p : out) p |= 0xFF000000u;  // the window has no alpha to compare
        return out;
    }

    std::unique_ptr<SdlWindow> window;
    SDL_Renderer* renderer = nullptr;
};

TEST_P(SdlCopyPiecesTest, PiecesGiveTheSamePixelsAsOneBlendedCopy) {
    const PlanCase& c = GetParam();
    const std::vector<std::uint32_t> picture = Argb(c.w, c.h, c.alpha);
    SDL_Texture* texture = Texture(SDL_PIXELFORMAT_ARGB8888, c.w, c.h, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const std::vector<std::uint32_t> busy = Argb(540, 960, Opaque);
    SDL_Texture* background = Texture(SDL_PIXELFORMAT_RGB888, 540, 960, busy);

    SdlScaledCache cache(renderer);
    const SDL_Rect src{0, 0, c.w, c.h};
    const int w = c.w * 3 / 4, h = c.h * 3 / 4;
    cache.Get(texture, src, w, h);
    cache.EndFrame();
    const SdlScaledCache::Scaled scaled = cache.Get(texture, src, w, h);  // made on the second frame running
    ASSERT_NE(scaled.texture, nullptr);
    const bool cut = c.minSolidShare > 0.0;
    ASSERT_EQ(scaled.pieces != nullptr, cut) << "only pictures with opaque parts to copy are cut";
    if (!cut) return;

    const SDL_Rect at{37, 101, w, h};  // odd place, partly under nothing special
    const std::vector<std::uint32_t> whole =
        Painted(background, [&] { SDL_RenderCopy(renderer, scaled.texture, nullptr, &at); });
    const std::vector<std::uint32_t> pieces =
        Painted(background, [&] {
            SdlScaledCache::DrawPieces(scaled, at, [&](SDL_Texture* t, const SDL_Rect& from, const SDL_Rect& to) {
                SDL_RenderCopy(renderer, t, &from, &to);
            });
        });
    int different = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) different += whole[i] != pieces[i];
    EXPECT_EQ(different, 0);
    // And the picture did show: the pieces drew something over the background.
    int changed = 0;
    for (int y = at.y; y < at.y + at.h; ++y)
        for (int x = at.x; x < at.x + at.w; ++x) changed += pieces[y * 540 + x] != (busy[y * 540 + x] | 0xFF000000u);
    EXPECT_GT(changed, at.w * at.h / 3);

    SDL_DestroyTexture(background);
    cache.Forget(texture);
    SDL_DestroyTexture(texture);
}

// Tinted and translucent, the parts left out being fully transparent, the
// tinted pieces give the very pixels of the whole copy drawn with that tint.
TEST_P(SdlCopyPiecesTest, TintedPiecesGiveTheSamePixelsAsOneTintedCopy) {
    const PlanCase& c = GetParam();
    // With a transparent margin every picture has something to leave out.
    const AlphaAt alpha = c.alpha;
    const std::vector<std::uint32_t> picture = Argb(c.w, c.h, [&](int x, int y, int w, int h) {
        return x < 6 || y < 6 || x >= w - 6 || y >= h - 6 ? 0 : alpha(x, y, w, h);
    });
    SDL_Texture* texture = Texture(SDL_PIXELFORMAT_ARGB8888, c.w, c.h, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Texture* background = Texture(SDL_PIXELFORMAT_RGB888, 540, 960, Argb(540, 960, Opaque));

    SdlScaledCache cache(renderer);
    const SDL_Rect src{0, 0, c.w, c.h};
    const int w = c.w * 3 / 4, h = c.h * 3 / 4;
    cache.Get(texture, src, w, h);
    cache.EndFrame();
    const SdlScaledCache::Scaled scaled = cache.Get(texture, src, w, h);
    ASSERT_NE(scaled.texture, nullptr);
    ASSERT_NE(scaled.tintedPieces, nullptr);
    SDL_SetTextureColorMod(scaled.texture, 250, 120, 60);
    SDL_SetTextureAlphaMod(scaled.texture, 170);

    const SDL_Rect at{101, 37, w, h};
    const std::vector<std::uint32_t> whole =
        Painted(background, [&] { SDL_RenderCopy(renderer, scaled.texture, nullptr, &at); });
    const std::vector<std::uint32_t> pieces = Painted(background, [&] {
        for (const CopyPiece& p : *scaled.tintedPieces) {
            const SDL_Rect from{p.x, p.y, p.w, p.h}, to{at.x + p.x, at.y + p.y, p.w, p.h};
            SDL_RenderCopy(renderer, scaled.texture, &from, &to);
        }
    });
    int different = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) different += whole[i] != pieces[i];
    EXPECT_EQ(different, 0);

    SDL_DestroyTexture(background);
    cache.Forget(texture);
    SDL_DestroyTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SdlCopyPiecesTest,
                         ::testing::Values(PlanCase{"bar", 540, 100, Bar, 0.9, 8},
                                           PlanCase{"disc", 240, 225, Disc, 0.6, 120},
                                           PlanCase{"frame", 300, 200, Frame, 0.8, 16},
                                           PlanCase{"haze", 120, 80, Haze, 0.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
