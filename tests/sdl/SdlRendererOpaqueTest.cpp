// Pictures without transparency take shortcuts in the software renderer: what
// lies under a full-canvas opaque picture is not drawn, and opaque pictures
// fade through a constant-alpha blend. The shortcuts must not change what is
// seen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SdlTestWindow.h"

using namespace engine;
using sdltest::Picture;
using sdltest::Pixel;

namespace {

class SdlRendererOpaqueTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = sdltest::OpenOffscreen();
        ASSERT_NE(window, nullptr);
    }

    TextureHandle Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
            px[i + 3] = a;
        }
        return window->Renderer().Textures().Create(w, h, px.data());
    }

    // Renders the list a few times (scaled copies are made on the second frame) and reads it back.
    Picture Shot(const DrawList& list, const std::string& name, int frames = 3) {
        for (int i = 0; i < frames; ++i) window->Renderer().Render(list);
        const std::string path = sdltest::TempPath(name);
        EXPECT_TRUE(window->Renderer().SaveScreenshot(path));
        return Picture(path);
    }

    std::unique_ptr<SdlWindow> window;
};

void ExpectNear(const Pixel& p, int r, int g, int b, int tolerance, const char* what) {
    EXPECT_NEAR(p.r, r, tolerance) << what;
    EXPECT_NEAR(p.g, g, tolerance) << what;
    EXPECT_NEAR(p.b, b, tolerance) << what;
}

struct CoverCase {
    const char* name;
    float width, height;  // canvas units of the upper picture
    float alpha;          // its widget alpha
    std::uint8_t pixelAlpha;
    bool hidesBelow;      // the red square under it can no longer be seen
};

class CoverCases : public SdlRendererOpaqueTest, public ::testing::WithParamInterface<CoverCase> {};

// A red square, then a green picture over it: only an opaque picture over the
// whole canvas hides the square; anything smaller or with any transparency must not.
TEST_P(CoverCases, OnlyAnOpaqueFullCanvasPictureHidesWhatIsUnder) {
    const CoverCase& c = GetParam();
    const TextureHandle green = Solid(72, 128, 0, 255, 0, c.pixelAlpha);
    ASSERT_TRUE(green);
    DrawList list;
    list.clearColor = Color::FromBytes(0, 0, 255);
    list.AddQuad({0, 0}, QuadCommand::Rect(Affine2::Translation(-300, 600), 60, 60, {}, Color{1, 0, 0, 1}));
    list.AddQuad({0, 1}, QuadCommand::Rect(Affine2{}, c.width, c.height, green, Color{1, 1, 1, c.alpha}));
    // Drawn after the cover: always on top.
    list.AddQuad({0, 2}, QuadCommand::Rect(Affine2::Translation(300, -600), 60, 60, {}, Color{1, 1, 0, 1}));
    Picture shot = Shot(list, std::string("cover_") + c.name + ".png");
    ASSERT_TRUE(shot.Ok());

    const Pixel underCorner = shot.At(45, 30);  // canvas (-300, 600)
    if (c.hidesBelow) {
        ExpectNear(underCorner, 0, 255, 0, 0, "the square is covered");
    } else {
        EXPECT_GT(underCorner.r, 60) << "the square must still show";
    }
    ExpectNear(shot.At(495, 930), 255, 255, 0, 0, "what comes after the cover is drawn");
}

INSTANTIATE_TEST_SUITE_P(Pictures, CoverCases,
                         ::testing::Values(CoverCase{"full_opaque", 720, 1280, 1.0f, 255, true},
                                           CoverCase{"oversized_opaque", 800, 1400, 1.0f, 255, true},
                                           CoverCase{"faded", 720, 1280, 0.5f, 255, false},
                                           CoverCase{"translucent_pixels", 720, 1280, 1.0f, 128, false},
                                           CoverCase{"smaller", 560, 1280, 1.0f, 255, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where nothing covers the canvas the clear colour is still painted.
TEST_F(SdlRendererOpaqueTest, ClearColourShowsWithoutACover) {
    const TextureHandle green = Solid(8, 8, 0, 255, 0);
    DrawList list;
    list.clearColor = Color::FromBytes(10, 20, 30);
    list.AddQuad({}, QuadCommand::Rect(Affine2{}, 100, 100, green, Color::White()));
    Picture shot = Shot(list, "cover_none.png");
    ExpectNear(shot.At(20, 20), 10, 20, 30, 0, "clear colour");
    ExpectNear(shot.At(270, 480), 0, 255, 0, 0, "picture");
}

// An opaque picture fading over another (the background cross-fade), drawn at
// its own size and scaled down through the scaled copies: the mix is even.
TEST_F(SdlRendererOpaqueTest, OpaquePicturesFadeEvenly) {
    for (const int side : {720, 1440}) {
        const TextureHandle white = Solid(side / 2, side, 255, 255, 255);
        const TextureHandle black = Solid(side / 2, side, 0, 0, 0);
        ASSERT_TRUE(white && black);
        DrawList list;
        list.AddQuad({0, 0}, QuadCommand::Rect(Affine2{}, 720, 1280, black, Color::White()));
        list.AddQuad({0, 1}, QuadCommand::Rect(Affine2{}, 720, 1280, white, Color{1, 1, 1, 0.5f}));
        list.AddQuad({0, 2}, QuadCommand::Rect(Affine2::Translation(0, -400), 200, 200, white, Color::White()));
        Picture shot = Shot(list, "fade_" + std::to_string(side) + ".png");
        ASSERT_TRUE(shot.Ok());
        ExpectNear(shot.At(270, 300), 128, 128, 128, 2, "half way");
        ExpectNear(shot.At(270, 780), 255, 255, 255, 0, "fully drawn opaque picture is exact");
        window->Renderer().Textures().Release(white);
        window->Renderer().Textures().Release(black);
    }
}

// A tint on an opaque picture still tints it (copies without blending keep the colour).
TEST_F(SdlRendererOpaqueTest, TintedOpaquePicturesKeepTheirTint) {
    const TextureHandle white = Solid(16, 16, 255, 255, 255);
    DrawList list;
    list.clearColor = Color::Black();
    list.AddQuad({}, QuadCommand::Rect(Affine2{}, 720, 1280, white, Color::FromBytes(255, 128, 0)));
    Picture shot = Shot(list, "tinted_cover.png");
    ExpectNear(shot.At(270, 480), 255, 128, 0, 1, "tinted");
}


struct TintCase {
    const char* name;
    std::uint8_t texel[3];  // the picture's one colour
    Color tint;
};

void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name; }

class TintedFlatCases : public SdlRendererOpaqueTest, public ::testing::WithParamInterface<TintCase> {};

// A one-colour picture drawn tinted (a dialog's dimmer) over an orange
// background, across part of the canvas: inside it the tinted colour mixes in
// by the tint's alpha, outside it nothing changes.
TEST_P(TintedFlatCases, AOneColourPictureTintsAndMixesAsItsColourTimesTheTint) {
    const TintCase& c = GetParam();
    const TextureHandle orange = Solid(16, 16, 200, 100, 50);
    const TextureHandle flat = Solid(8, 8, c.texel[0], c.texel[1], c.texel[2]);
    ASSERT_TRUE(orange && flat);
    DrawList list;
    list.AddQuad({0, 0}, QuadCommand::Rect(Affine2{}, 720, 1280, orange, Color::White()));
    list.AddQuad({0, 1}, QuadCommand::Rect(Affine2::Translation(-100, 200), 400, 600, flat, c.tint));
    const Picture shot = Shot(list, std::string("tinted_flat_") + c.name + ".png");
    ASSERT_TRUE(shot.Ok());
    const float a = c.tint.a;
    const auto mixed = [&](int texel, float tint, int under) {
        const int tinted = texel * ColorChannelToByte(tint) / 255;
        return static_cast<int>(std::lround(tinted * a + under * (1.0f - a)));
    };
    // Centred on canvas (-100, 200), window (195, 330): it spans window x 45..345, y 105..555.
    for (const auto& [x, y] : {std::pair{60, 120}, std::pair{195, 330}, std::pair{330, 540}}) {
        ExpectNear(shot.At(x, y), mixed(c.texel[0], c.tint.r, 200), mixed(c.texel[1], c.tint.g, 100),
                   mixed(c.texel[2], c.tint.b, 50), a < 1.0f ? 2 : 0, "inside");
    }
    for (const auto& [x, y] : {std::pair{40, 330}, std::pair{350, 330}, std::pair{195, 100}, std::pair{195, 560}}) {
        ExpectNear(shot.At(x, y), 200, 100, 50, 0, "outside");
    }
    // Every row, whatever part of it is drawn from (the copy is a band repeated down the area).
    for (int y = 106; y < 554; ++y) {
        ExpectNear(shot.At(195, y), mixed(c.texel[0], c.tint.r, 200), mixed(c.texel[1], c.tint.g, 100),
                   mixed(c.texel[2], c.tint.b, 50), a < 1.0f ? 2 : 0, "a row inside");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TintedFlatCases,
    ::testing::Values(TintCase{"dimmer", {255, 255, 255}, Color{43 / 255.0f, 42 / 255.0f, 51 / 255.0f, 0.6f}},
                      TintCase{"coloured_dimmer", {100, 200, 255}, Color{0.5f, 0.5f, 0.5f, 0.3f}},
                      TintCase{"opaque_tint", {100, 200, 255}, Color{0.5f, 1.0f, 0.25f, 1.0f}},
                      TintCase{"faint", {255, 255, 255}, Color{0.0f, 0.0f, 0.0f, 0.02f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A window a pixel wider than the canvas's 540: the canvas sits half a pixel in.
// On the first frame of a background (no scaled copy yet), SDL scales it from a
// rectangle rounded its own way; nothing it leaves may show the frame before.
TEST(SdlRendererFirstFrame, ABackgroundScaledDirectlyPaintsTheWholeCanvas) {
    const auto window = sdltest::OpenOffscreen(541, 960);
    ASSERT_NE(window, nullptr);
    std::vector<std::uint8_t> px(720 * 1280 * 4, 0x40);
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    const TextureHandle background = window->Renderer().Textures().Create(720, 1280, px.data());
    ASSERT_TRUE(background);
    DrawList list;
    list.clearColor = Color::FromBytes(0, 0, 255);
    list.AddQuad({0, 0}, QuadCommand::Rect(Affine2{}, 720, 1280, background, Color::White()));
    SDL_Renderer* native = window->NativeRenderer();
    SDL_SetRenderDrawColor(native, 255, 255, 0, 255);
    SDL_RenderClear(native);
    window->Renderer().Draw(list);
    EXPECT_EQ(sdltest::CountWindowPixels(native, 541, 960, 0xFFFF00u), 0);
}

}  // namespace
