/*
 * Draws short lists in an offscreen window and judges the pixels, then feeds hand-made SDL events
 * to the same window and judges the input events that come out. Tests that look at pixels fill a
 * DrawList, render it, save a screenshot and load it back as a Picture. Their positions rest on
 * one mapping: the 720 x 1280 canvas has its origin in the middle and y pointing up, and the 540 x
 * 960 window shows it at 0.75 px per unit. Canvas (x, y) is therefore window (270 + 0.75x, 480 -
 * 0.75y).
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SdlTestWindow.h"
#include "engine/Log.h"

using namespace engine;
using sdltest::Picture;
using sdltest::Pixel;

namespace {

// The test framework builds a new fixture for each test, so textures, cached text and scaled
// copies made by one test cannot reach the next.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = sdltest::OpenOffscreen();
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // the window without checking it again.
        ASSERT_NE(window, nullptr);
    }
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlRendererTest, QuadsPaintInDepthOrderOnTheCanvasGrid) {
    DrawList list;
    list.clearColor = Color::FromBytes(10, 20, 30);
    // Added front first: the deeper widget depth must still end on top.
    list.AddQuad({0, 5}, QuadCommand::Rect(Affine2::Translation(0, 0), 100, 100, {}, Color{0, 1, 0, 1}));
    // Painted in the order of adding, this red square would bury the smaller green one and the
    // centre would read red.
    list.AddQuad({0, 1}, QuadCommand::Rect(Affine2::Translation(0, 0), 200, 200, {}, Color{1, 0, 0, 1}));
    // Upper-left canvas corner: (-360, 640) is window (0, 0).
    list.AddQuad({0, 0}, QuadCommand::Rect(Affine2::Translation(-350, 630), 20, 20, {}, Color{0, 0, 1, 1}));
    window->Renderer().Render(list);
    const std::string path = sdltest::TempPath("quads.png");
    ASSERT_TRUE(window->Renderer().SaveScreenshot(path));

    Picture shot(path);
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.Width(), 540);
    EXPECT_EQ(shot.Height(), 960);
    const Pixel centre = shot.At(270, 480);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r, 0);
    const Pixel ring = shot.At(270 + 60, 480);  // 80 canvas units right: red ring, 0.75 px per unit
    EXPECT_EQ(ring.r, 255);
    // The blue square spans canvas x -360 to -340 and y 620 to 640, which is window 0 to 15 both
    // ways, so pixel 7 is its middle.
    const Pixel corner = shot.At(7, 7);
    EXPECT_EQ(corner.b, 255);
    const Pixel clear = shot.At(500, 900);
    EXPECT_EQ(clear.r, 10);
    EXPECT_EQ(clear.b, 30);
}

TEST_F(SdlRendererTest, WideWindowGetsBarsBesideTheCanvas) {
    // Assigning alone would open the second window while the first still exists; the reset closes
    // the first beforehand.
    window.reset();
    window = sdltest::OpenOffscreen(1000, 960);
    ASSERT_NE(window, nullptr);
    DrawList list;
    list.clearColor = Color::White();
    window->Renderer().Render(list);
    const std::string path = sdltest::TempPath("bars.png");
    ASSERT_TRUE(window->Renderer().SaveScreenshot(path));
    Picture shot(path);
    ASSERT_TRUE(shot.Ok());
    // The canvas is 540 wide, centred: bars of 230 px on each side.
    EXPECT_EQ(shot.At(100, 480).r, 0);
    EXPECT_EQ(shot.At(900, 480).r, 0);
    EXPECT_EQ(shot.At(500, 480).r, 255);
    // The canvas covers x 230 to 770, so 235 lies just inside its left edge, and the row near the
    // top shows that the canvas fills the full height.
    EXPECT_EQ(shot.At(235, 10).r, 255);
}

TEST_F(SdlRendererTest, TextInAllFourScriptsLeavesInk) {
    DrawList list;
    list.clearColor = Color::Black();
    const char* texts[] = {"繁體中文", "简体中文", "日本語", "English"};
    const char* faces[] = {fonts::kTraditionalChinese, fonts::kSimplifiedChinese, fonts::kJapanese,
                           fonts::kTraditionalChinese};
    for (int i = 0; i < 4; ++i) {
        TextCommand text;
        text.block.runs = {{texts[i], Color::White()}};
        text.block.font = faces[i];
        text.block.pixelSize = 48;
        text.toCanvas = Affine2::Translation(0, 300 - i * 200.0f);
        list.AddText({0, 0}, text);
    }
    window->Renderer().Render(list);
    const std::string path = sdltest::TempPath("scripts.png");
    ASSERT_TRUE(window->Renderer().SaveScreenshot(path));
    Picture shot(path);
    ASSERT_TRUE(shot.Ok());
    for (int i = 0; i < 4; ++i) {
        // Canvas y of line i -> window y.
        const int y = static_cast<int>((640 - (300 - i * 200)) * 0.75f);
        // The lines sit at window y 255, 405, 555 and 705. Bands of 20 px either way do not meet,
        // so ink from one script cannot make up for another that drew nothing.
        EXPECT_GT(shot.CountDifferent(120, y - 20, 420, y + 20, {0, 0, 0, 255}), 150) << texts[i];
    }
    // Outside the lines nothing is drawn.
    EXPECT_EQ(shot.CountDifferent(0, 900, 540, 960, {0, 0, 0, 255}), 0);
}

// The number of cached entries stands in for the number of rasterisations, which the test does not
// count directly.
TEST_F(SdlRendererTest, UnchangedTextIsRasterisedOnce) {
    DrawList list;
    TextCommand text;
    text.block.runs = {{"Score 100", Color::White()}};
    list.AddText({}, text);
    for (int i = 0; i < 5; ++i) window->Renderer().Render(list);
    EXPECT_EQ(window->Renderer().TextCache().Count(), 1u);
    // A colour change of a one-colour text is a tint, not a new picture.
    DrawList tinted;
    text.block.runs[0].color = Color{1, 0, 0, 1};
    tinted.AddText({}, text);
    window->Renderer().Render(tinted);
    EXPECT_EQ(window->Renderer().TextCache().Count(), 1u);
}

TEST_F(SdlRendererTest, AlphaTextureGivesTransparency) {
    std::vector<std::uint8_t> red(4 * 4 * 4, 255);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i + 1] = red[i + 2] = 0;
    std::vector<std::uint8_t> mask(4 * 4 * 4, 0);  // grey mask: left half opaque
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = &mask[(y * 4 + x) * 4];
            // Only the grey level differs between the halves; the mask's own alpha is 255
            // throughout, so any transparency seen must come from the grey.
            p[0] = p[1] = p[2] = x < 2 ? 255 : 0;
            p[3] = 255;
        }
    TextureStore& store = window->Renderer().Textures();
    const TextureHandle color = store.Create(4, 4, red.data());
    const TextureHandle alpha = store.Create(4, 4, mask.data());
    ASSERT_TRUE(color && alpha);

    DrawList list;
    list.clearColor = Color::White();
    QuadCommand quad = QuadCommand::Rect(Affine2{}, 400, 400, color, Color::White());
    quad.alphaTexture = alpha;
    list.AddQuad({}, quad);
    window->Renderer().Render(list);
    const std::string path = sdltest::TempPath("alpha.png");
    ASSERT_TRUE(window->Renderer().SaveScreenshot(path));
    Picture shot(path);
    // The quad is 300 px wide, from x 120 to 420, so a texel takes 75 px and the mask changes at
    // 270. Samples at 170 and 370 fall in the outermost texels, far from any smoothing at the
    // seam.
    const Pixel left = shot.At(270 - 100, 480);
    const Pixel right = shot.At(270 + 100, 480);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.g, 40);
    EXPECT_GT(right.g, 200);  // white background shows through
}

// Scaled pictures are kept as scaled copies after two frames; the copy must
// look like the direct drawing and must never outlive its picture.
TEST_F(SdlRendererTest, SteadyScaledPicturesStayCorrect) {
    auto solid = [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t> px(64 * 64 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
            px[i + 3] = 255;
        }
        return window->Renderer().Textures().Create(64, 64, px.data());
    };
    // 300 canvas units are 225 px for a 64-texel picture, so the quad is really scaled and
    // qualifies for a copy.
    auto frame = [&](TextureHandle t) {
        DrawList list;
        list.AddQuad({}, QuadCommand::Rect(Affine2{}, 300, 300, t, Color::White()));
        window->Renderer().Render(list);
    };
    auto centre = [&](const std::string& name) {
        const std::string path = sdltest::TempPath(name);
        EXPECT_TRUE(window->Renderer().SaveScreenshot(path));
        return Picture(path).At(270, 480);
    };
    const TextureHandle red = solid(255, 0, 0);
    frame(red);
    // Taken after a single frame, before a scaled copy is made, so this is the reference for the
    // cached result.
    const Pixel direct = centre("scaled_direct.png");
    for (int i = 0; i < 4; ++i) frame(red);
    const Pixel cached = centre("scaled_cached.png");
    EXPECT_EQ(direct.r, cached.r);
    EXPECT_EQ(direct.g, cached.g);
    // The release has to drop the scaled copy too. If a copy of the red picture were found for the
    // blue one, the last centre pixel would have red in it.
    window->Renderer().Textures().Release(red);
    const TextureHandle blue = solid(0, 0, 255);  // may reuse the freed texture's memory
    for (int i = 0; i < 3; ++i) frame(blue);
    const Pixel after = centre("scaled_after.png");
    EXPECT_EQ(after.r, 0);
    EXPECT_EQ(after.b, 255);
}

TEST_F(SdlRendererTest, BadTexturesAreLoggedNotFatal) {
    LogCapture log;
    TextureStore& store = window->Renderer().Textures();
    EXPECT_FALSE(store.Load("/nonexistent/picture.png"));
    EXPECT_FALSE(store.Create(0, 10, nullptr));
    // A handle the store does not know yields the default size, and releasing it must do no harm.
    EXPECT_EQ(store.Size({12345}), TextureSize{});
    store.Release({12345});
    EXPECT_GE(log.Count(LogLevel::Error), 2);
    // A quad naming a texture that is gone draws nothing and does not crash.
    DrawList list;
    list.AddQuad({}, QuadCommand::Rect(Affine2{}, 10, 10, {999}, Color::White()));
    window->Renderer().Render(list);
}

TEST_F(SdlRendererTest, MouseAndTouchArriveInCanvasUnits) {
    std::vector<InputEvent> events;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270;
    e.button.y = 480;
    window->Translate(e, events);
    // SDL_Event is a union, so it is cleared between kinds; otherwise mouse fields would be read
    // as finger fields.
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window. The zeros left here mean the
    // upper-left corner, canvas (-360, 640), and 1, 1 below means the lower-right, (360, -640).
    window->Translate(e, events);
    e = SDL_Event{};
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 1.0f;
    e.tfinger.y = 1.0f;
    window->Translate(e, events);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    window->Translate(e, events);
    e.key.keysym.sym = SDLK_KP_1;
    window->Translate(e, events);

    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, InputKind::PointerDown);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_NEAR(events[0].position.x, 0.0f, 1.0f);
    EXPECT_NEAR(events[0].position.y, 0.0f, 1.0f);
    // The mouse has pointer 0, and SDL's finger id 77 comes out as 1. The release must carry the
    // same number as the press, or the two could not be paired.
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_NEAR(events[1].position.x, -360.0f, 1.0f);
    EXPECT_NEAR(events[1].position.y, 640.0f, 1.0f);
    EXPECT_EQ(events[2].kind, InputKind::PointerUp);
    EXPECT_EQ(events[2].pointerId, 1);
    EXPECT_NEAR(events[2].position.x, 360.0f, 1.0f);
    EXPECT_NEAR(events[2].position.y, -640.0f, 1.0f);
    EXPECT_EQ(events[3].kind, InputKind::BackKey);
    EXPECT_EQ(events[4].kind, InputKind::DebugKey);
}

TEST_F(SdlRendererTest, DesktopPlayKeysArriveOnceAndTheWheelIsDropped) {
    const std::pair<SDL_Keycode, InputKind> cases[] = {
        {SDLK_SPACE, InputKind::SpaceKey},   {SDLK_1, InputKind::Digit1Key}, {SDLK_2, InputKind::Digit2Key},
        {SDLK_3, InputKind::Digit3Key},      {SDLK_4, InputKind::Digit4Key}, {SDLK_F5, InputKind::ReloadKey},
    };
    for (const auto& [key, kind] : cases) {
        // A fresh list for each key lets the single expected event cover press, repeat and release
        // together.
        std::vector<InputEvent> events;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        window->Translate(e, events);
        e.key.repeat = 1;  // a held key does not tap again
        window->Translate(e, events);
        e.type = SDL_KEYUP;
        e.key.repeat = 0;
        window->Translate(e, events);
        // Must be fatal: with an empty list, reading the first event below would be out of bounds.
        ASSERT_EQ(events.size(), 1u) << SDL_GetKeyName(key);
        EXPECT_EQ(events[0].kind, kind) << SDL_GetKeyName(key);
    }
    std::vector<InputEvent> events;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 3;
    window->Translate(wheel, events);
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_a;
    window->Translate(other, events);
    EXPECT_TRUE(events.empty());
}

}  // namespace
