#pragma once
// The game started in a headless world up to its main screen: the built
// content, layouts and tables, a fresh save folder, the real screens, a
// recording ad scheduler and a fixed random seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../screens/GameWorld.h"
#include "app/Main.h"
#include "app/ScreenDirectory.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "gameplay/GADSysLink.h"
#include "gameplay/TeachingHook.h"
#include "gameplay/UI001_Main.h"
#include "persist/GSaveDataManager.h"
#include "persist/PacketData.h"
#include "persist/SaveGameLayout.h"
#include "present/SceneObjectUtil.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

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
    int rewardsGranted = 0;
    void GetADReward() override { ++rewardsGranted; }
    bool manualDue = false;
    int manualAsks = 0;
    bool CheckToShowManualAD() override {
        ++manualAsks;
        return manualDue;
    }
};

// GameWorld with the real main screen instead of its stand-in.
class MainWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        if (IsSkipped()) return;
        if (!std::filesystem::exists(kBuilt + "/Resources/layouts/UI001_Main.json")) GTEST_SKIP() << "no main layout";
        engine::Random::Seed(1234);
        ScreenDirectory::Register<UI001_Main>("UI001_Main");
        GADSysLink::Install(&ads);
    }

    void TearDown() override {
        GADSysLink::Install(nullptr);
        TeachingHook::Check() = nullptr;
        GameWorld::TearDown();
    }

    void RunSeconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Frame();
    }

    // Data loaded, the title gone, the main screen shown and accepting taps.
    UI001_Main* StartToMainScreen(const std::function<void()>& beforeShow = {}) {
        Main* main = StartMain();
        EXPECT_TRUE(RunUntil([] { return GData::LoadingProgress == 5; }));
        ScreenDirectory::Show("UI003_Title", false);
        if (beforeShow) beforeShow();
        main->NormalStart();
        UI001_Main* screen = UI001_Main::Inst();
        EXPECT_TRUE(RunUntil([screen] { return screen->IsLoaded() && screen->isInitDataOK; }));
        EXPECT_TRUE(RunUntil([screen] { return !screen->isWaitToResetData; }));
        return screen;
    }

    // The record as the save file on disk holds it once every save handed in is written:
    // what a crash at this moment would leave the next start.
    static TPlayerData SavedOnDisk() {
        GSaveDataManager* saves = GSaveDataManager::Inst();
        EXPECT_TRUE(saves->Flush());
        TPlayerData saved(true);
        const auto bytes = engine::fs_util::ReadWholeFile(saves->GetSavePath(false));
        EXPECT_TRUE(bytes.has_value()) << "no save file";
        if (!bytes) return saved;
        PacketData packet;
        packet.PushBytes(*bytes);
        std::string why;
        EXPECT_TRUE(SaveGameLayout::DecodeGameSave(packet, saved, why)) << why;
        return saved;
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

    FakeAds ads;
};

}  // namespace brindlex::test
