#pragma once
// The game as it starts, without a window: the built content (layouts,
// tables), a fresh save folder and preference store, a headless device whose
// languages a test sets, and the game's screens registered. The opening and
// the main screen are stand-ins that only remember being shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../persist/TempDir.h"
#include "app/AppRulesServices.h"
#include "app/Main.h"
#include "app/ScreenDirectory.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "engine/ui/UiRoot.h"
#include "resources/GChangeLanguageSys.h"
#include "resources/RMS.h"
#include "resources/RMSPreLoadMgr.h"
#include "rules/GData.h"
#include "rules/RulesHost.h"
#include "screens/GameScreens.h"

namespace brindlex::test {

// A screen of a later part of the game: visible or not, shown and escaped by count.
struct StandInScreen {
    bool visible = false;
    int shows = 0;
    int escapes = 0;

    void Register(const std::string& name) {
        ScreenDirectory::Register(name, {[this] { return visible; }, [this] { ++escapes; },
                                         [this](bool isShow) {
                                             visible = isShow;
                                             if (isShow) ++shows;
                                         }});
    }
};

class GameWorld : public ::testing::Test {
protected:
    static inline const std::string kBuilt = BRX_BUILT_DATA_DIR;

    void SetUp() override {
        if (!std::filesystem::exists(kBuilt + "/data/ResMagData.txt")) GTEST_SKIP() << "content not built";
        engine::PlatformPaths::SetBuiltInDataPath(kBuilt);
        engine::PlatformPaths::SetPersistentDataPath(saves.Path());
        engine::PrefStore::Instance().Open(saves.File("prefs.json"));
        engine::PrefStore::Instance().DeleteAll();
        GData::ResetAll();
        RMSPreLoadMgr::ClearResObjs();
        RulesHost::Reset();
        rulesServices.Install();
        engine::Device::Install(&device);
        engine::UiRoot::Ensure(world);
        RMS::Inst();
        world.CreateObject("GChangeLanguageSys")->AddComponent<GChangeLanguageSys>();
        RegisterGameScreens();
        // The logo screen has tests of its own: here it is over at once.
        Main::StartupHooks().openLogo = [](std::function<void()> end) { end(); };
        opening.Register("UI000_OP");
        mainScreen.Register("UI001_Main");
    }

    void TearDown() override {
        Main::StartupHooks() = {};
        ScreenDirectory::Unregister("UI000_OP");
        ScreenDirectory::Unregister("UI001_Main");
        engine::Device::Install(nullptr);
        RulesHost::Reset();
    }

    void Frame(double seconds = 1.0 / 60.0) {
        world.Step();
        clock.Advance(seconds);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Main* StartMain() {
        engine::SceneObject* obj = world.CreateObject("Main");
        obj->SetPersistent(true);
        return obj->AddComponent<Main>();
    }
    // The game started and its data loaded.
    void StartAndLoad() {
        StartMain();
        ASSERT_TRUE(RunUntil([] { return GData::LoadingProgress == 5; })) << "progress " << GData::LoadingProgress;
    }

    TempDir saves;
    engine::FakeClock clock;
    engine::World world{&clock};
    engine::HeadlessDevice device;
    AppRulesServices rulesServices;
    StandInScreen opening;
    StandInScreen mainScreen;
};

}  // namespace brindlex::test
