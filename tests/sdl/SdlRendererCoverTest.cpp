// In software, what a later opaque picture paints over is not drawn first:
// pictures wholly under it are skipped, copies and fills are cut around it.
// Outside the cover the frame must be exactly what it is without the cover,
// inside it the cover shows, and what comes after the cover is drawn over it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SdlTestWindow.h"

using namespace engine;
using sdltest::Picture;
using sdltest::Pixel;

namespace {

// A 200 x 150 window-pixel panel (canvas units are 4/3 of a window pixel at 540 x 960).
const Affine2 kCoverAt = Affine2::Translation(40, -60);
constexpr float kCoverW = 200 * 4.0f / 3.0f, kCoverH = 150 * 4.0f / 3.0f;
// Its window rectangle: centred on canvas (40, -60), window (300, 525).
constexpr int kCoverX0 = 200, kCoverY0 = 450, kCoverX1 = 400, kCoverY1 = 600;

class SdlRendererCoverTest : public ::testing::Test {
public:
    void SetUp() override {
        window = sdltest::OpenOffscreen();
        ASSERT_NE(window, nullptr);
    }

    // RGBA pixels from `at(x, y)`.
    TextureHandle Make(int w, int h, const std::function<std::uint32_t(int, int)>& at) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = at(x, y);
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = v >> 24, p[1] = v >> 16 & 0xFF, p[2] = v >> 8 & 0xFF, p[3] = v & 0xFF;
            }
        return window->Renderer().Textures().Create(w, h, px.data());
    }

    Picture Shot(const DrawList& list, const std::string& name) {
        // A yellow frame first, so a part left undrawn cannot pass for the frame before.
        DrawList blank;
        blank.clearColor = Color::FromBytes(255, 255, 0);
        window->Renderer().Render(blank);
        for (int i = 0; i < 3; ++i) window->Renderer().Render(list);  // copies are made on the second frame
        const std::string path = sdltest::TempPath(name);
        EXPECT_TRUE(window->Renderer().SaveScreenshot(path));
        return Picture(path);
    }

    std::unique_ptr<SdlWindow> window;
};

bool InCover(int x, int y) { return x >= kCoverX0 && x < kCoverX1 && y >= kCoverY0 && y < kCoverY1; }

struct LowerCase {
    const char* name;
    // Adds what lies under the cover (order 1) to the list.
    std::function<void(SdlRendererCoverTest&, DrawList&)> add;
};

void PrintTo(const LowerCase& c, std::ostream* os) { *os << c.name; }

class LaterCovers : public SdlRendererCoverTest, public ::testing::WithParamInterface<LowerCase> {};

TEST_P(LaterCovers, OutsideTheCoverTheFrameIsAsWithoutIt) {
    const TextureHandle cover = Make(16, 16, [](int, int) { return 0x208040FFu; });
    const TextureHandle stripes = Make(64, 64, [](int x, int) { return x % 8 < 4 ? 0xE0E0E0FFu : 0x303030FFu; });
    const TextureHandle dot = Make(16, 16, [](int, int) { return 0xFF00FFFFu; });
    ASSERT_TRUE(cover && stripes && dot);

    DrawList without;
    without.clearColor = Color::FromBytes(0, 0, 255);
    without.AddQuad({0, 0}, QuadCommand::Rect(Affine2{}, 720, 1280, stripes, Color::White()));
    GetParam().add(*this, without);
    DrawList with = without;
    with.AddQuad({0, 2}, QuadCommand::Rect(kCoverAt, kCoverW, kCoverH, cover, Color::White()));
    // Drawn after the cover, half over it: it must show whole.
    const Affine2 dotAt = Affine2::Translation(40 - kCoverW / 2, -60);
    with.AddQuad({0, 3}, QuadCommand::Rect(dotAt, 60, 60, dot, Color::White()));
    without.AddQuad({0, 3}, QuadCommand::Rect(dotAt, 60, 60, dot, Color::White()));

    const std::string name = GetParam().name;
    const Picture plain = Shot(without, "cover_plain_" + name + ".png");
    const Picture covered = Shot(with, "cover_with_" + name + ".png");
    ASSERT_TRUE(plain.Ok() && covered.Ok());
    int outsideDifferent = 0, insideWrong = 0;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x) {
            const Pixel p = plain.At(x, y), q = covered.At(x, y);
            const bool dotHere = x >= 176 && x < 225 && y >= 501 && y < 550;  // the dot: window 200 +- 23, 525 +- 23
            if (dotHere) continue;
            if (!InCover(x, y)) {
                outsideDifferent += p.r != q.r || p.g != q.g || p.b != q.b;
            } else if (x > kCoverX0 && x < kCoverX1 - 1 && y > kCoverY0 && y < kCoverY1 - 1) {
                insideWrong += q.r != 0x20 || q.g != 0x80 || q.b != 0x40;
            }
        }
    EXPECT_EQ(outsideDifferent, 0);
    EXPECT_EQ(insideWrong, 0);
    const Pixel dotLeft = covered.At(190, 525), dotRight = covered.At(210, 525);
    EXPECT_EQ(dotLeft.r, 255) << "the dot beside the cover";
    EXPECT_EQ(dotRight.r, 255) << "the dot over the cover";
    EXPECT_EQ(dotRight.b, 255);
}

INSTANTIATE_TEST_SUITE_P(
    Lower, LaterCovers,
    ::testing::Values(
        // A large picture with an opaque middle and soft edges, over the cover's corner: drawn in pieces.
        LowerCase{"pieces",
                  [](SdlRendererCoverTest& t, DrawList& list) {
                      const TextureHandle soft = t.Make(400, 300, [](int x, int y) {
                          const int d = std::min(std::min(x, 399 - x), std::min(y, 299 - y));
                          const std::uint32_t a = d >= 8 ? 255u : static_cast<std::uint32_t>(d * 30);
                          return 0xC0600000u | static_cast<std::uint32_t>(x % 200) << 8 | a;
                      });
                      list.AddQuad({0, 1}, QuadCommand::Rect(Affine2::Translation(-60, 40), 400, 300, soft,
                                                             Color::White()));
                  }},
        // A dimmer over the whole canvas: a fill or a flat copy, cut around the cover.
        LowerCase{"dimmer",
                  [](SdlRendererCoverTest& t, DrawList& list) {
                      const TextureHandle white = t.Make(8, 8, [](int, int) { return 0xFFFFFFFFu; });
                      list.AddQuad({0, 1}, QuadCommand::Rect(Affine2{}, 720, 1280, white,
                                                             Color{0.2f, 0.15f, 0.3f, 0.6f}));
                  }},
        // An opaque picture drawn at its own size, tinted, across the cover's edge.
        LowerCase{"own_size",
                  [](SdlRendererCoverTest& t, DrawList& list) {
                      const TextureHandle grid = t.Make(240, 120, [](int x, int y) {
                          return (x / 10 + y / 10) % 2 ? 0xF0A000FFu : 0x4000A0FFu;
                      });
                      list.AddQuad({0, 1}, QuadCommand::Rect(Affine2::Translation(140, -180), 320, 160, grid,
                                                             Color{1.0f, 0.5f, 1.0f, 1.0f}));
                  }},
        // A small picture wholly under the cover, and a translucent one half under it.
        LowerCase{"under_and_beside",
                  [](SdlRendererCoverTest& t, DrawList& list) {
                      const TextureHandle red = t.Make(32, 32, [](int, int) { return 0xFF2020C0u; });
                      list.AddQuad({0, 1}, QuadCommand::Rect(kCoverAt, 80, 80, red, Color::White()));
                      list.AddQuad({0, 1}, QuadCommand::Rect(Affine2::Translation(40, 60), 120, 120, red,
                                                             Color::White()));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An opaque picture scaled straight from its texture (the first frame at a size,
// or a size that changes every frame) is painted by SDL from a rectangle rounded
// its own way; what it is trusted to cover must be painted all the same.
TEST_F(SdlRendererCoverTest, ACoverScaledDirectlyLeavesNothingOfTheFrameBefore) {
    const TextureHandle cover = Make(16, 16, [](int, int) { return 0x208040FFu; });
    // At the window's own size: copied 1:1, so cut around the cover.
    const TextureHandle stripes = Make(540, 960, [](int x, int) { return x % 8 < 4 ? 0xE0E0E0FFu : 0x303030FFu; });
    ASSERT_TRUE(cover && stripes);
    // Window (150.75, 300.75) to (376.5, 526.5): both edges three quarters in.
    const Affine2 at = Affine2::Translation(-8.5f, 88.5f);
    SDL_Renderer* native = window->NativeRenderer();
    for (int frame = 0; frame < 4; ++frame) {
        DrawList list;
        list.AddQuad({0, 0}, QuadCommand::Rect(Affine2{}, 720, 1280, stripes, Color::White()));
        // A window pixel wider each frame: never the same size two frames running.
        list.AddQuad({0, 1}, QuadCommand::Rect(at, 301.0f + frame * 4.0f / 3.0f, 301.0f, cover, Color::White()));
        // Whatever the frame before left, here yellow.
        SDL_RenderSetClipRect(native, nullptr);
        SDL_SetRenderDrawColor(native, 255, 255, 0, 255);
        SDL_RenderClear(native);
        window->Renderer().Draw(list);
        EXPECT_EQ(sdltest::CountWindowPixels(native, 540, 960, 0xFFFF00u), 0) << "frame " << frame;
        SDL_RenderPresent(native);
    }
}

}  // namespace
