// A turned picture that stays put, or comes back to the same turn, is painted
// once and copied from then on:
// the copy must look like the direct drawing, follow a tint, follow the
// picture when it turns on, and never outlive its texture.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SdlTestWindow.h"
#include "platform/sdl/SdlRenderer.h"

using namespace engine;
using sdltest::Picture;
using sdltest::Pixel;

namespace {

class SdlTurnedPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = sdltest::OpenOffscreen();
        ASSERT_NE(window, nullptr);
    }

    // Left half red, right half green, a transparent border of 8 pixels.
    TextureHandle Halves() {
        const int n = 64;
        std::vector<std::uint8_t> px(n * n * 4, 0);
        for (int y = 8; y < n - 8; ++y)
            for (int x = 8; x < n - 8; ++x) {
                std::uint8_t* p = &px[(y * n + x) * 4];
                p[0] = x < n / 2 ? 255 : 0;
                p[1] = x < n / 2 ? 0 : 255;
                p[3] = 255;
            }
        return window->Renderer().Textures().Create(n, n, px.data());
    }

    DrawList Turned(TextureHandle t, float degrees, Color tint = Color::White()) {
        DrawList list;
        list.clearColor = Color::FromBytes(0, 0, 255);
        const float a = degrees * static_cast<float>(M_PI) / 180.0f;
        const Affine2 turn{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 10.5f, -20.25f};
        list.AddQuad({}, QuadCommand::Rect(turn, 400, 400, t, tint));
        return list;
    }

    Picture Shot(const std::string& name) {
        const std::string path = sdltest::TempPath(name);
        EXPECT_TRUE(window->Renderer().SaveScreenshot(path));
        return Picture(path);
    }

    std::unique_ptr<SdlWindow> window;
};

// Pixels of two shots that differ by more than the rounding of a blend.
int Differences(const Picture& a, const Picture& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); y += 3)
        for (int x = 0; x < a.Width(); x += 3) {
            const Pixel p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) ++count;
        }
    return count;
}

TEST_F(SdlTurnedPictureTest, ASteadyTurnedPictureLooksAsDrawnDirectly) {
    const TextureHandle t = Halves();
    ASSERT_TRUE(t);
    window->Renderer().Render(Turned(t, 23.0f));
    const Picture direct = Shot("turned_direct.png");
    for (int i = 0; i < 4; ++i) window->Renderer().Render(Turned(t, 23.0f));
    const Picture copied = Shot("turned_copied.png");
    EXPECT_EQ(window->Renderer().TurnedCopies().Made(), 1u);
    ASSERT_TRUE(direct.Ok() && copied.Ok());
    EXPECT_EQ(Differences(direct, copied), 0);
    // The red half is on the left, turned: it covers the left of the centre, green the right.
    EXPECT_GT(copied.At(270 - 60, 480).r, 200);
    EXPECT_GT(copied.At(270 + 70, 480).g, 200);
    EXPECT_GT(copied.At(5, 5).b, 200);  // the clear colour around it
}

TEST_F(SdlTurnedPictureTest, CopiesFollowTintTurnAndTheirTexture) {
    const TextureHandle t = Halves();
    for (int i = 0; i < 4; ++i) window->Renderer().Render(Turned(t, 23.0f));
    // A tint on the copied picture: the red half darkens.
    for (int i = 0; i < 2; ++i) window->Renderer().Render(Turned(t, 23.0f, Color::FromBytes(128, 128, 128)));
    EXPECT_NEAR(Shot("turned_tint.png").At(270 - 60, 480).r, 128, 3);
    // Turned the other way, the halves swap sides of a vertical line through the centre only partly;
    // at 180 degrees they swap entirely.
    for (int i = 0; i < 4; ++i) window->Renderer().Render(Turned(t, 180.0f));
    const Picture flipped = Shot("turned_180.png");
    EXPECT_GT(flipped.At(270 - 60, 480).g, 200);
    EXPECT_GT(flipped.At(270 + 60, 480).r, 200);
    // A texture released and another made in its place: nothing of the old copy remains.
    window->Renderer().Textures().Release(t);
    std::vector<std::uint8_t> white(64 * 64 * 4, 255);
    const TextureHandle other = window->Renderer().Textures().Create(64, 64, white.data());
    for (int i = 0; i < 3; ++i) window->Renderer().Render(Turned(other, 180.0f));
    // A picture that keeps turning is drawn directly, never copied.
    for (int i = 0; i < 40; ++i) window->Renderer().Render(Turned(other, 1.0f + i));
    EXPECT_EQ(window->Renderer().TurnedCopies().Made(), 0u);
    const Pixel after = Shot("turned_after.png").At(270 - 60, 480);
    EXPECT_GT(after.g, 200);
    EXPECT_GT(after.r, 200);
    EXPECT_GT(after.b, 200);
}

TEST_F(SdlTurnedPictureTest, ASwingThatRepeatsIsCopiedAndLooksAsDrawnDirectly) {
    const TextureHandle t = Halves();
    ASSERT_TRUE(t);
    const float swing[3] = {10.0f, 25.0f, 40.0f};  // one tap's swing, again with every tap
    window->Renderer().Render(Turned(t, swing[1]));
    const Picture direct = Shot("swing_direct.png");
    for (int tap = 0; tap < 3; ++tap)
        for (float degrees : swing) window->Renderer().Render(Turned(t, degrees));
    EXPECT_EQ(window->Renderer().TurnedCopies().Made(), 3u);
    window->Renderer().Render(Turned(t, swing[1]));
    const Picture copied = Shot("swing_copied.png");
    ASSERT_TRUE(direct.Ok() && copied.Ok());
    EXPECT_EQ(Differences(direct, copied), 0);
}

}  // namespace
