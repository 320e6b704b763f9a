// The video and the store's sheet drawn in a real (offscreen) window, over a
// white game screen: what a player sees, checked by its colours.
#ifdef BRX_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "../persist/TempDir.h"
#include "engine/MainLoop.h"
#include "engine/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRoot.h"
#include "platform/sdl/SdlBackend.h"
#include "services/PurchaseStandIn.h"
#include "services/RewardedVideoStandIn.h"

namespace brindlex {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class Shot {
public:
    explicit Shot(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            mSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(mSurface); }
    bool Ok() const { return mSurface != nullptr; }
    // A canvas point: 0.75 window pixels per unit in a 540 x 960 window, y up.
    Rgb At(float x, float y) const {
        const int px = static_cast<int>(270 + 0.75f * x);
        const int py = static_cast<int>(480 - 0.75f * y);
        const Uint8* p = static_cast<const Uint8*>(mSurface->pixels) + py * mSurface->pitch + px * 4;
        return {p[0], p[1], p[2]};  // ABGR8888 in memory: R, G, B, A
    }

private:
    SDL_Surface* mSurface = nullptr;
};

class AdAndStoreWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const std::string sprites = BRX_BUILT_DATA_DIR "/Resources";
        ASSERT_TRUE(std::filesystem::exists(sprites + "/ui/btn_green_s.png"));
        engine::SdlBackendOptions options;
        options.window.width = 540;
        options.window.height = 960;
        options.window.software = true;
        options.spriteFolder = sprites;
        options.fixedStep = true;
        backend = engine::SdlBackend::Create(options);
        ASSERT_NE(backend, nullptr);
        world = std::make_unique<engine::World>(&backend->GetClock());
        loop = std::make_unique<engine::MainLoop>(*world, *backend);
        // The game below: a white screen.
        engine::SceneObject* screen = engine::UiRoot::Ensure(*world)->CreateChild("GameScreen");
        screen->AddComponent<engine::Panel>()->SetDepth(10);
        auto* white = screen->AddComponent<engine::Sprite>();
        white->SetSpriteName("white");
        white->SetSize(720, 1280);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop->RunFrame();
    }
    std::string Screenshot(const std::string& name) {
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        EXPECT_TRUE(backend->GetRenderer().SaveScreenshot(path));
        return path;
    }

    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::MainLoop> loop;
};

bool IsCream(Rgb p) { return p.r > 240 && p.g > 230 && p.b > 200 && p.b < p.r; }

TEST_F(AdAndStoreWindow, TheVideoCoversTheGameAndFillsItsBarAsItPlays) {
    RewardedVideoSettings s;
    s.loadDelay = 0.0;
    s.videoSeconds = 5.0;
    RewardedVideoStandIn video(s);
    video.Initialize("ca-app-pub-0000000000000000~0000000000");
    video.LoadAd({}, "ca-app-pub-0000000000000000/0000000000");
    Frames(3);
    ASSERT_TRUE(video.Show());
    Frames(152);  // opening, started, then 2.5 s of the video
    Shot shot(Screenshot("brx_rewarded_video.png"));
    ASSERT_TRUE(shot.Ok());
    const Rgb corner = shot.At(-340, -620);
    EXPECT_LT(corner.r + corner.g + corner.b, 200) << "the white game does not show through";
    EXPECT_TRUE(IsCream(shot.At(-280, -150))) << "the advert's cream plate";
    const Rgb played = shot.At(-200, -345);
    const Rgb ahead = shot.At(200, -345);
    EXPECT_GT(played.r, 200);
    EXPECT_GT(played.g, 150);
    EXPECT_LT(played.b, 120) << "gold where the bar has filled";
    EXPECT_LT(ahead.r, 180) << "the border brown where it has not";
    video.CloseVideo();
    Frames(2);
    Shot closed(Screenshot("brx_rewarded_video_closed.png"));
    ASSERT_TRUE(closed.Ok());
    EXPECT_GT(closed.At(-340, -620).r, 240) << "the game is back";
}

// Answers the store's questions without doing anything.
class QuietListener : public IPurchaseListener {
public:
    void OnInitialized(const std::vector<Product>&) override {}
    void OnInitializeFailed(InitializationFailureReason) override {}
    ProcessingResult ProcessPurchase(const PurchaseEventArgs&) override { return ProcessingResult::Complete; }
    void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}
};

TEST_F(AdAndStoreWindow, TheSheetIsACreamPlateWithRedAndGreenButtonsOverADimmedGame) {
    test::TempDir dir;
    QuietListener listener;
    const StoreSettings store;
    PurchaseStandIn purchases(store, PurchaseSettings{}, dir.Path());
    purchases.Initialize({store.productIds[0]}, &listener);
    Frames(30);
    purchases.InitiatePurchase(store.productIds[0]);
    Frames(3);
    Shot shot(Screenshot("brx_purchase_sheet.png"));
    ASSERT_TRUE(shot.Ok());
    const Rgb veil = shot.At(0, 500);
    EXPECT_LT(veil.r, 140) << "the game is dimmed around the sheet";
    EXPECT_GT(veil.r, 40) << "dimmed, not hidden";
    EXPECT_TRUE(IsCream(shot.At(-250, 150)));
    const Rgb buy = shot.At(190, -180);
    const Rgb cancel = shot.At(-190, -180);
    EXPECT_GT(buy.g, buy.r + 30) << "Buy is green";
    EXPECT_GT(cancel.r, cancel.g + 60) << "Cancel is red";
    int ink = 0;  // dark pixels of the title
    for (float x = -160; x < 160; x += 2)
        for (float y = 195; y < 225; y += 2) {
            const Rgb p = shot.At(x, y);
            ink += p.r + p.g + p.b < 250 ? 1 : 0;
        }
    EXPECT_GT(ink, 60) << "the title is drawn in ink";
}

}  // namespace
}  // namespace brindlex

#endif
