#pragma once
// The game started in a headless world up to its main screen: the built
// content and tables, a fresh save folder, the real screens, a recording ad
// scheduler and a fixed random seed. The main screen uses the game's own
// layout once it is built, else a plain layout with the same children.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../persist/TempDir.h"
#include "ContractLayout.h"
#include "app/AppRulesServices.h"
#include "app/Main.h"
#include "app/ScreenDirectory.h"
#include "app/ScreenHooks.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/assets/LayoutPrefab.h"
#include "engine/ui/UiRoot.h"
#include "gameplay/GADSysLink.h"
#include "gameplay/TeachingHook.h"
#include "gameplay/UI001_Main.h"
#include "persist/GSaveDataManager.h"
#include "present/SceneObjectUtil.h"
#include "resources/RMS.h"
#include "resources/RMSPreLoadMgr.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"
#include "screens/GameScreens.h"

namespace brindlex::test {

// Records what the main screen asks of the ad scheduler; a test plays the
// scheduler's answers by calling back into the screen.
struct FakeAds final : IGADSys {
    std::vector<EADKind> offers;  // ReadyToShowAD
    std::vector<EADKind> loads;   // RequestToLoadAD
    std::vector<bool> pauses;
    int timeOuts = 0;
    EADKind kind = EADKind::Time;
    TADRewardData reward;

    void PauseAD(bool isPause) override { pauses.push_back(isPause); }
    void ReadyToShowAD(EADKind k) override {
        kind = k;
        offers.push_back(k);
    }
    void RequestToLoadAD(EADKind k, bool) override {
        kind = k;
        loads.push_back(k);
    }
    void LoadADTimeOut() override { ++timeOuts; }
    EADKind ADKind() const override { return kind; }
    TADRewardData ADReward() const override { return reward; }
    void SetADReward(const TADRewardData& r) override { reward = r; }
    bool manualDue = false;
    int manualAsks = 0;
    bool CheckToShowManualAD() override {
        ++manualAsks;
        return manualDue;
    }
};

class MainWorld : public ::testing::Test {
protected:
    static inline const std::string kBuilt = BRX_BUILT_DATA_DIR;

    static bool GameLayoutBuilt() {
        return std::filesystem::exists(kBuilt + "/Resources/layouts/UI001_Main.json");
    }

    void SetUp() override {
        if (!std::filesystem::exists(kBuilt + "/data/ResMagData.txt")) GTEST_SKIP() << "content not built";
        engine::Random::Seed(1234);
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
        if (!GameLayoutBuilt()) {
            auto rmsLoader = ScreenHooks::Loader();
            ScreenHooks::Loader() = [rmsLoader](const std::string& name, std::shared_ptr<ResObj> holder) {
                if (name == "UI001_Main") return ContractLoad(std::move(holder));
                return rmsLoader(name, std::move(holder));
            };
        }
        RegisterGameScreens();
        Main::StartupHooks().openLogo = [](std::function<void()> end) { end(); };
        // The opening sequence is not part of these flows.
        ScreenDirectory::Register("UI000_OP", {[] { return false; }, [] {}, [](bool) {}});
        GADSysLink::Install(&ads);
    }

    void TearDown() override {
        GADSysLink::Install(nullptr);
        TeachingHook::Check() = nullptr;
        Main::StartupHooks() = {};
        ScreenDirectory::Unregister("UI000_OP");
        engine::Device::Install(nullptr);
        RulesHost::Reset();
    }

    static engine::FrameTask ContractLoad(std::shared_ptr<ResObj> holder) {
        co_yield engine::NextFrame{};
        holder->loadedObj = std::make_shared<engine::LayoutPrefab>(MainScreenContractLayout(), "UI001_Main");
    }

    void Frame(double seconds = 1.0 / 60.0) {
        world.Step();
        clock.Advance(seconds);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void RunSeconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Frame();
    }

    // Data loaded, the title gone, the main screen shown and accepting taps.
    UI001_Main* StartToMainScreen(const std::function<void()>& beforeShow = {}) {
        engine::SceneObject* obj = world.CreateObject("Main");
        obj->SetPersistent(true);
        Main* main = obj->AddComponent<Main>();
        EXPECT_TRUE(RunUntil([] { return GData::LoadingProgress == 5; }));
        ScreenDirectory::Show("UI003_Title", false);
        if (beforeShow) beforeShow();
        main->NormalStart();
        UI001_Main* screen = UI001_Main::Inst();
        EXPECT_TRUE(RunUntil([screen] { return screen->IsLoaded() && screen->isInitDataOK; }));
        EXPECT_TRUE(RunUntil([screen] { return !screen->isWaitToResetData; }));
        return screen;
    }

    // A path of names, each found among the descendants of the one before ("fail/BTN_AD").
    engine::SceneObject* Find(UI001_Main* screen, const std::string& path) const {
        engine::SceneObject* at = screen->Owner();
        std::size_t start = 0;
        while (at) {
            const std::size_t slash = path.find('/', start);
            at = SceneObjectUtil::FindChildSceneObjectByName(at, path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }
    // A touch pressed and let go on the centre of a named object.
    void Touch(UI001_Main* screen, const std::string& name) {
        engine::SceneObject* target = Find(screen, name);
        ASSERT_NE(target, nullptr) << name;
        const engine::Vec3 p = target->Position();
        world.Input().Push(engine::InputEvent::PointerDown({p.x, p.y}));
        world.Input().Push(engine::InputEvent::PointerUp({p.x, p.y}));
        Frame();
    }
    void Key(engine::InputKind key) {
        world.Input().Push(engine::InputEvent::Key(key));
        Frame();
    }
    // Manual taps far enough apart to pass the throttle.
    void TapWork(UI001_Main* screen, int times) {
        for (int i = 0; i < times; ++i) {
            Touch(screen, "Btn_ClickMask");
            RunSeconds(0.05);
        }
    }
    // Buys skill levels with the real rules until each of the four active skills is learned.
    static void LearnActiveSkills() {
        GData::PlayerData.Money = 1e12;
        GData::PlayerData.Diamond = 1e6;
        for (int idx = 1; idx <= 4; ++idx) GFunction::SetSkillToUpdate(idx);
    }

    TempDir saves;
    engine::FakeClock clock;
    engine::World world{&clock};
    engine::HeadlessDevice device;
    AppRulesServices rulesServices;
    FakeAds ads;
};

}  // namespace brindlex::test
