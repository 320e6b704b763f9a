#include "main/ContentBoot.h"

#include "app/CoroutineManager.h"
#include "audio/AudioSetup.h"
#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiRoot.h"
#include "resources/GChangeBGSys.h"
#include "resources/GChangeLanguageSys.h"
#include "resources/RMS.h"
#include "resources/RMSStartupLoad.h"
#include "resources/ResObj.h"
#include "resources/ResourceLoaders.h"

namespace brindlex {

namespace {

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
    engine::UiRoot::Ensure(world);
    // Layout component types of the game's services.
    RegisterAudioComponents();
    GChangeBGSys::RegisterLayoutComponent();
    GChangeLanguageSys::RegisterLayoutComponent();
    RMS::Inst();  // registers the standard loaders and becomes the screens' layout loader
    if (engine::Renderer* renderer = engine::UiContext::GetRenderer()) {
        ResourceLoaders::RegisterTextures(renderer->Textures(), std::move(decoder));
        mTexturesRegistered = true;
        mSprites = std::make_unique<RMSSpriteSource>();
        engine::UiContext::SetSprites(mSprites.get());
    }
    if (!engine::UiRoot::IsPlainName(layout) && !layout.empty()) {
        engine::Log::Error("Layout name ", layout, " refused: letters, digits, '_' and '-' only");
        *mFailed = true;
        world.RequestQuit();
        return;
    }
    CoroutineManager::StartCoroutineEx(Boot(&world, layout, mFailed), true);
}

ContentBoot::~ContentBoot() {
    if (mSprites && engine::UiContext::Sprites() == mSprites.get()) engine::UiContext::SetSprites(nullptr);
    mSprites.reset();
    if (mTexturesRegistered) ResourceLoaders::ReleaseTextures();
}

}  // namespace brindlex
