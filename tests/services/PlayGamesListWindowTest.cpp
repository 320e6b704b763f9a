// The achievements list drawn in a real (offscreen) window: a cream plate over
// a dark veil, ink text, the completed rows ticked.
#ifdef BRX_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "../persist/TempDir.h"
#include "engine/MainLoop.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "platform/sdl/SdlBackend.h"
#include "services/LocalPlayGames.h"
#include "services/ServiceHub.h"

namespace brindlex {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb PixelAt(SDL_Surface* s, int x, int y) {
    // A row starts at y times the pitch, which is in bytes and may be longer than the visible
    // pixels. Each pixel takes 4 bytes, so x = 3 starts 12 bytes into its row. The point must lie
    // inside the surface, and the surface must be in the format named below.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};  // ABGR8888 in memory: R, G, B, A
}

TEST(PlayGamesListWindow, DrawsACreamPlateOverADarkVeil) {
    // The last argument, 0, keeps a video driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string sprites = BRX_BUILT_DATA_DIR "/Resources";
    ASSERT_TRUE(std::filesystem::exists(sprites + "/ui/btn_x.png"));
    engine::SdlBackendOptions options;
    options.window.width = 540;
    options.window.height = 960;
    options.window.software = true;
    options.spriteFolder = sprites;
    options.fixedStep = true;
    auto backend = engine::SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    test::TempDir dir;
    engine::PrefStore prefs;
    prefs.Open(dir.File("prefs.json"));
    {
        // The world uses the backend's clock, so it lives in an inner block that ends before the
        // backend does.
        engine::World world(&backend->GetClock());
        ServiceHub::AttachTicker(world);
        ServiceHub::Options hubOptions;
        hubOptions.dataFolder = dir.Path();
        hubOptions.prefs = &prefs;
        auto hub = ServiceHub::CreateLocal(ServiceSettings{}, hubOptions);
        ServiceHub::SetCurrent(hub.get());
        auto& games = static_cast<LocalPlayGames&>(*hub->playGames);
        games.Initialize();
        games.Authenticate(nullptr);
        engine::MainLoop loop(world, *backend);
        // These frames let the sign-in answer; a signed-out service would refuse the two reports
        // that follow.
        for (int i = 0; i < 30; ++i) loop.RunFrame();
        const auto& ids = ServiceSettings{}.playGames.achievementIds;
        games.ReportProgress(ids[0], 100.0, nullptr);
        games.ReportProgress(ids[4], 100.0, nullptr);
        for (int i = 0; i < 30; ++i) loop.RunFrame();
        games.ShowAchievementsUI();
        for (int i = 0; i < 5; ++i) loop.RunFrame();

        const std::string path = dir.File("playgames_list.png");
        ASSERT_TRUE(backend->GetRenderer().SaveScreenshot(path));
        // The current hub is set as a plain pointer, so it is cleared before the hub is destroyed.
        ServiceHub::SetCurrent(nullptr);
        hub.reset();
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        // The conversion gives the byte order PixelAt reads. It makes a new surface, so the loaded
        // one can be freed straight away.
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        // 0.75 window pixels per canvas unit: the plate spans x 22..517, y 105..855.
        const Rgb veil = PixelAt(shot, 270, 40);
        const Rgb cream = PixelAt(shot, 40, 700);
        // Doubling the veil's sum asks for less than half the plate's brightness, so a veil that
        // is only slightly darker fails.
        EXPECT_LT(2 * (veil.r + veil.g + veil.b), cream.r + cream.g + cream.b) << "a dark veil around the plate";
        EXPECT_GT(cream.r, 240);
        EXPECT_GT(cream.g, 230);
        EXPECT_GT(cream.b, 200);
        EXPECT_LT(cream.b, cream.r) << "cream, not white";
        int ink = 0;  // dark text pixels on the title line
        for (int x = 150; x < 390; ++x)
            for (int y = 150; y < 180; ++y) {
                const Rgb p = PixelAt(shot, x, y);
                // A sum below 250 out of 765 is dark. The plate's own colour adds up to more than
                // 670, so bare plate is not counted. The area has 240 x 30 = 7200 pixels, and a
                // little under 3 percent of them must be ink.
                ink += p.r + p.g + p.b < 250 ? 1 : 0;
            }
        EXPECT_GT(ink, 200) << "the title is drawn in ink";
        SDL_FreeSurface(shot);
    }
}

}  // namespace
}  // namespace brindlex

#endif
