/*
 * Runs the gallery layout through the SDL backend without a visible window and judges it by
 * screenshots and by the state of its objects. The fixture builds the backend, a World on the
 * backend's clock and a MainLoop over both; a test queues clicks, runs frames and then compares
 * pixels. Steps are fixed, so a number of frames stands for the same stretch of game time on a
 * slow machine as on a fast one, 30 of them for half a second. The last test builds its own
 * backend and checks the screenshot that is taken at a set frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "SdlTestWindow.h"
#include "engine/MainLoop.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/UiRoot.h"
#include "platform/sdl/SdlBackend.h"

using namespace engine;
using sdltest::Picture;
using sdltest::Pixel;

namespace {

// The gallery on the offscreen driver at 540 x 960 (0.75 px per canvas unit).
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 leaves a driver already named in the environment in place.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const std::string sprites = BRX_BUILT_DATA_DIR "/Resources";
        ASSERT_TRUE(std::filesystem::exists(sprites + "/ui/btn_green_s.png"))
            << "the content build has not drawn the pictures into " << sprites;
        SdlBackendOptions options;
        options.window.width = 540;
        options.window.height = 960;
        options.window.software = true;
        options.spriteFolder = sprites;
        options.fixedStep = true;
        backend = SdlBackend::Create(options);
        ASSERT_NE(backend, nullptr);
        world = std::make_unique<World>(&backend->GetClock());
        const LayoutResult layout = UiRoot::ShowLayout(*world, BRX_SOURCE_DIR "/content/layouts", "gallery");
        ASSERT_TRUE(layout) << layout.error;
        loop = std::make_unique<MainLoop>(*world, *backend);
    }
    // Taken down against the order of building: the loop refers to the world and the backend, and
    // the world reads the backend's clock.
    void TearDown() override {
        loop.reset();
        world.reset();
        backend.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop->RunFrame();
    }
    // A failed save is reported but does not stop the test, so callers that need the picture ask
    // Ok() first.
    Picture Shot(const std::string& name) {
        const std::string path = sdltest::TempPath(name);
        EXPECT_TRUE(backend->GetRenderer().SaveScreenshot(path));
        return Picture(path);
    }
    // Turns layout positions into window pixels, so tests can name places as the layout does; 60
    // canvas units become 45 pixels.
    static Point2 Window(float canvasX, float canvasY) {
        return CanvasViewport::Fit(540, 960).CanvasToWindow({canvasX, canvasY});
    }
    static void Click(float canvasX, float canvasY) {
        const Point2 p = Window(canvasX, canvasY);
        // Press and release are only queued here, with SDL keeping a copy of each event. Nothing
        // reacts until the loop runs, so callers have to run frames after a click.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(p.x);
            e.button.y = static_cast<Sint32>(p.y);
            SDL_PushEvent(&e);
        }
    }
    // Mean x (window pixels) of strongly gold pixels on a row band.
    static double GoldX(const Picture& shot, int y0, int y1) {
        double sum = 0.0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < shot.Width(); ++x) {
                const Pixel p = shot.At(x, y);
                // The limits on green and blue set gold apart from its neighbours: (240, 190, 60)
                // counts, while yellow (240, 230, 60) and white do not.
                if (p.r > 220 && p.g > 160 && p.g < 215 && p.b < 110) {
                    sum += x;
                    ++n;
                }
            }
        // No gold gives -1, which no real mean can be. Callers rule it out first, so a spark that
        // is missing from one picture is not taken for movement.
        return n ? sum / n : -1.0;
    }

    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<World> world;
    std::unique_ptr<MainLoop> loop;
};

TEST_F(GalleryTest, ScriptsAreDrawnInInk) {
    Frames(2);
    Picture shot = Shot("gallery_text.png");
    ASSERT_TRUE(shot.Ok());
    const Pixel paper = shot.At(270, 250);  // panel between the label rows
    for (const Point2 c : {Point2{-150, 480}, Point2{150, 480}, Point2{-150, 415}}) {
        const Point2 w = Window(c.x, c.y);
        // The box is 120 by 30 pixels, 3600 in all, so a label passes when more than one pixel in
        // thirty stands out from the paper.
        const int ink = shot.CountDifferent(static_cast<int>(w.x) - 60, static_cast<int>(w.y) - 15,
                                            static_cast<int>(w.x) + 60, static_cast<int>(w.y) + 15, paper, 200);
        EXPECT_GT(ink, 120) << c.x << "," << c.y;
    }
}

TEST_F(GalleryTest, PositionTweenMovesTheSparkAcross) {
    Frames(5);
    const Point2 row = Window(0, 170);
    const int y = static_cast<int>(row.y);
    // The band is 20 pixels high around the spark's row, which keeps gold elsewhere in the picture
    // out of the mean.
    const double early = GoldX(Shot("gallery_move_a.png"), y - 10, y + 10);
    Frames(55);
    const double later = GoldX(Shot("gallery_move_b.png"), y - 10, y + 10);
    ASSERT_GT(early, 0.0);
    ASSERT_GT(later, 0.0);
    // One second of a two-second sweep from x -250 to 250: about 250 canvas units, 187 px.
    EXPECT_GT(later - early, 120.0);
}

TEST_F(GalleryTest, ClickedButtonChangesColour) {
    Frames(3);
    const Point2 face = Window(-215 - 60, -110 - 12);  // on the button face, clear of its label
    // Both pictures are read at this same point, so only a change of the face itself can make a
    // difference.
    const Pixel before = Shot("gallery_click_a.png").At(static_cast<int>(face.x), static_cast<int>(face.y));
    Click(-215, -110);
    Frames(30);
    const Pixel after = Shot("gallery_click_b.png").At(static_cast<int>(face.x), static_cast<int>(face.y));
    // The three channel differences are added up: changes of 10, 30 and 25 make 65 and pass,
    // though none of them would alone.
    EXPECT_GT(std::abs(before.r - after.r) + std::abs(before.g - after.g) + std::abs(before.b - after.b), 60)
        << before.r << "," << before.g << "," << before.b << " -> " << after.r << "," << after.g << "," << after.b;
    // The status line names the clicked object.
    SceneObject* status = world->Find("Label_Status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetComponent<Label>()->Text(), "Tint: BTN_Tint");
}

TEST_F(GalleryTest, BurstAndWaveButtonsStartTheirEffects) {
    Frames(3);
    const std::string quiet = sdltest::TempPath("gallery_quiet.png");
    // Taken before the clicks, as the still picture that the sparks are compared with further
    // down.
    ASSERT_TRUE(backend->GetRenderer().SaveScreenshot(quiet));
    auto* burst = world->Find("Effect_Burst")->GetComponent<ParticleEffect>();
    auto* wave = world->Find("Obj_Wave")->GetComponent<Animator>();
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(wave->CurrentState(), "idle");
    // Both clicks are queued before a frame runs, so the two effects start close together and
    // share the wait.
    Click(0, -110);     // Burst
    Click(-215, -210);  // Wave
    Frames(30);  // half a second: the star shows from 0.3 s of the wave
    EXPECT_TRUE(burst->IsPlaying()) << world->Find("Label_Status")->GetComponent<Label>()->Text();
    EXPECT_EQ(wave->CurrentState(), "wave");
    EXPECT_NE(world->Find("Star"), nullptr);  // an active-track shows it during the wave
    Picture shot = Shot("gallery_effects.png");
    Picture before(quiet);
    // Sparks fly around the burst button (the band below the bar holds nothing else that moves).
    const Point2 c = Window(0, -110);
    int changed = 0;
    // The area is 300 by 210 pixels, 63000 in all, and 50 clearly changed ones are enough, since
    // where each spark flies is not laid down here.
    for (int y = static_cast<int>(c.y) - 60; y < static_cast<int>(c.y) + 150; ++y)
        for (int x = static_cast<int>(c.x) - 150; x < static_cast<int>(c.x) + 150; ++x) {
            const Pixel a = before.At(x, y), b = shot.At(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
        }
    EXPECT_GT(changed, 50);
}

// What `brindlex --layout gallery --frames 30 --screenshot FILE` does.
TEST(GalleryRun, FixedStepRunWritesTheScreenshotAfterTheLastFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string path = sdltest::TempPath("gallery_run.png");
    // A picture left by an earlier run would otherwise pass for this one's.
    std::filesystem::remove(path);
    SdlBackendOptions options;
    options.spriteFolder = BRX_BUILT_DATA_DIR "/Resources";
    options.fixedStep = true;
    options.screenshotPath = path;
    options.screenshotFrame = 30;
    auto backend = SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    {
        // The world and the loop live in an inner block so that they are gone before the backend
        // they use.
        World world(&backend->GetClock());
        ASSERT_TRUE(UiRoot::ShowLayout(world, BRX_SOURCE_DIR "/content/layouts", "gallery"));
        MainLoop loop(world, *backend);
        // One frame short of the 30 set above, so the picture must not be there yet; the single
        // frame run next completes the count.
        EXPECT_EQ(loop.Run(29), 29);
        EXPECT_FALSE(backend->ScreenshotWritten());
        loop.Run(1);
        // Half a second of game time passed, however long the frames took.
        EXPECT_NEAR(world.Times().frameTime, 0.5, 0.02);
    }
    EXPECT_TRUE(backend->ScreenshotWritten());
    Picture shot(path);
    ASSERT_TRUE(shot.Ok());
    // No window size was set in the options, so this also holds the default to 540 by 960.
    EXPECT_EQ(shot.Width(), 540);
    EXPECT_EQ(shot.Height(), 960);
}

}  // namespace
