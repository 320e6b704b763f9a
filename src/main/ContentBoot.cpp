#include "main/ContentBoot.h"

#include "ads/GADSys.h"
#include "app/CoroutineManager.h"
#include "app/Main.h"
#include "audio/AudioSetup.h"
#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiRoot.h"
#include "engine/video/VideoPlayer.h"
#include "resources/GChangeBGSys.h"
#include "resources/GChangeLanguageSys.h"
#include "resources/PictureSweep.h"
#include "resources/RMS.h"
#include "resources/RMSStartupLoad.h"
#include "resources/ResObj.h"
#include "resources/ResourceLoaders.h"
#include "screens/GameScreens.h"
#include "services/PlayServicesStartup.h"
#include "services/PlayUtil.h"
#include "services/ServiceSettings.h"
#include "engine/Device.h"
#include "engine/FreedMemory.h"
#include "engine/ui/TexturesInUse.h"
#include "gameplay/UI009_Teaching.h"

namespace brindlex {

namespace {

// 256 x 256: smaller pictures (icons, buttons, frames) stay loaded once found.
constexpr long long kUnloadMinPixels = 256 * 256;

void ReleaseUnusedPictures(const engine::World& world, RMSSpriteSource& sprites, int unusedChecks) {
    const std::size_t released =
        sprites.ReleaseUnused(engine::TexturesInUse::Collect(world), kUnloadMinPixels, unusedChecks);
    if (released == 0) return;
    engine::ReturnFreedMemory();
    engine::Log::Debug("Pictures no widget uses let go: ", released);
}

engine::FrameTask Boot(engine::World* world, std::string layout, std::shared_ptr<bool> failed) {
    auto result = std::make_shared<RMSStartupResult>();
    co_yield RMSStartupLoad::LoadMapAndTables(result);
    if (!result->mapLoaded || result->tablesLoaded < 4) {
        engine::Log::Error("Start-up data did not load (map ", result->mapLoaded ? "ok" : "missing", ", ",
                           result->tablesLoaded, " of 4 tables)");
        *failed = true;
        world->RequestQuit();
        co_return;
    }
    if (layout.empty()) co_return;
    auto holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(layout, holder, nullptr, nullptr);
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(holder->loadedObj);
    engine::SceneObject* camera = engine::UiRoot::Ensure(*world);
    if (!prefab || !prefab->Instantiate(camera)) {
        engine::Log::Error("Layout ", layout, " could not be shown");
        *failed = true;
        world->RequestQuit();
    }
}

}  // namespace

void ContentBoot::Start(engine::World& world, const std::string& layout, engine::ImageDecoder decoder) {
    // The build's settings first: the resource map is read with their scramble byte.
    ServiceSettings::SetCurrent(ServiceSettings::LoadForRun());
    engine::UiRoot::Ensure(world);
    // Layout component types of the game's services.
    RegisterAudioComponents();
    engine::VideoPlayer::RegisterLayoutComponent();
    GChangeBGSys::RegisterLayoutComponent();
    GChangeLanguageSys::RegisterLayoutComponent();
    RMS::Inst();  // registers the standard loaders and becomes the screens' layout loader
    if (engine::Renderer* renderer = engine::UiContext::GetRenderer()) {
        ResourceLoaders::RegisterTextures(renderer->Textures(), std::move(decoder));
        mTexturesRegistered = true;
        mSprites = std::make_unique<RMSSpriteSource>();
        engine::UiContext::SetSprites(mSprites.get());
        // A closed screen lets its large pictures go, a story those it showed before.
        RMS::UnloadUnusedAssets() = [w = &world, sprites = mSprites.get()]() -> std::shared_ptr<engine::AsyncOperation> {
            ReleaseUnusedPictures(*w, *sprites, 1);
            return nullptr;
        };
        mUnloadSet = true;
        engine::SceneObject* sweep = world.CreateObject("PictureSweep");
        sweep->SetPersistent(true);
        sweep->AddComponent<PictureSweep>()->SetSweep([w = &world, sprites = mSprites.get()](int unusedChecks) {
            ReleaseUnusedPictures(*w, *sprites, unusedChecks);
        });
    }
    if (!engine::UiRoot::IsPlainName(layout) && !layout.empty()) {
        engine::Log::Error("Layout name ", layout, " refused: letters, digits, '_' and '-' only");
        *mFailed = true;
        world.RequestQuit();
        return;
    }
    if (layout.empty()) {
        StartGame(world);
        return;
    }
    CoroutineManager::StartCoroutineEx(Boot(&world, layout, mFailed), true);
}

void ContentBoot::StartGame(engine::World& world) {
    ServiceHub::Options services;
    services.systemOpener = [](const std::string& url) { return engine::Device::Current().OpenURL(url); };
    mServices = ServiceHub::CreateLocal(ServiceSettings::Current(), std::move(services));
    ServiceHub::SetCurrent(mServices.get());
    ServiceHub::AttachTicker(world);
    // The outside services Main starts: push messages and Play Games (Main
    // itself starts the rewarded video and makes its first request).
    Main::Hooks& hooks = Main::StartupHooks();
    hooks.initPlugin = [] { PlayServicesStartup::InitPlugin(); };
    hooks.libraryInit = [] { PlayServicesStartup::LibraryInit(); };
    hooks.isSignedIn = [] { return PlayUtil::IsSignedIn(); };
    RegisterGameScreens();
    UI009_Teaching::InstallCheck();
    mRulesServices.Install();
    engine::SceneObject* fonts = world.CreateObject("GChangeLanguageSys");
    fonts->SetPersistent(true);
    fonts->AddComponent<GChangeLanguageSys>();
    // The main screen's background service: the main screen hands it its two
    // background widgets when it sets up, the album asks it for a chosen one.
    engine::SceneObject* background = world.CreateObject("GChangeBGSys");
    background->SetPersistent(true);
    background->AddComponent<GChangeBGSys>();
    // Without its data the game cannot be played: say so and end the run.
    Main::StartupHooks().dataLoadError = [failed = mFailed, w = &world] {
        engine::Log::Error("The game data did not load; quitting");
        *failed = true;
        w->RequestQuit();
    };
    // The resource map is read before the first frame, so the logo's layout finds it ready.
    CoroutineManager::StartCoroutineEx(RMS::Inst()->LoadRD(), true);
    // The ad scheduler lives for the whole run, driven every frame.
    engine::SceneObject* ads = world.CreateObject("GADSys");
    ads->SetPersistent(true);
    ads->AddComponent<GADSys>();
    engine::SceneObject* start = world.CreateObject("Main");
    start->SetPersistent(true);
    start->AddComponent<Main>();
}

ContentBoot::~ContentBoot() {
    mRulesServices.Uninstall();
    if (ServiceHub::Current() == mServices.get()) ServiceHub::SetCurrent(nullptr);
    mServices.reset();
    Main::StartupHooks() = {};
    PlayServicesStartup::Shutdown();
    if (mUnloadSet) RMS::UnloadUnusedAssets() = nullptr;
    if (mSprites && engine::UiContext::Sprites() == mSprites.get()) engine::UiContext::SetSprites(nullptr);
    mSprites.reset();
    if (mTexturesRegistered) ResourceLoaders::ReleaseTextures();
}

}  // namespace brindlex
