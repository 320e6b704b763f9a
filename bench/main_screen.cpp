// Cost of one main-screen frame in the middle of play: a manual tap every few
// frames with its floating number, hand swing and attack effect, a power
// boost running (table shake, power-hit effect) and the stage's hit points
// high enough that the stage never ends. Measured twice: without a window
// (the world's update, tasks and timers alone) and with the software renderer
// at 540 x 960 (update plus drawing the frame).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppRulesServices.h"
#include "app/Main.h"
#include "app/ScreenDirectory.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiRoot.h"
#include "gameplay/UI001_Main.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlWindow.h"
#include "resources/RMS.h"
#include "resources/RMSSpriteSource.h"
#include "resources/ResourceLoaders.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GEnums.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"
#include "screens/GameScreens.h"

using namespace brindlex;

namespace {

constexpr double kStep = 1.0 / 60.0;

struct MainScreenRun {
    explicit MainScreenRun(bool withWindow) {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        saves = std::filesystem::temp_directory_path() / ("brx_bench_main_" + std::to_string(::getpid()));
        std::filesystem::create_directories(saves);
        engine::PlatformPaths::SetBuiltInDataPath(BRX_BUILT_DATA_DIR);
        engine::PlatformPaths::SetPersistentDataPath(saves.string());
        engine::PrefStore::Instance().Open((saves / "prefs.json").string());
        if (withWindow) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            engine::SdlWindowOptions options;
            options.width = 540;
            options.height = 960;
            options.software = true;
            window = engine::SdlWindow::Open(options);
            if (!window) return;
            engine::UiContext::SetRenderer(&window->Renderer());
        }
        world = std::make_unique<engine::World>(&clock);
        engine::Random::Seed(7);
        GData::ResetAll();
        RulesHost::Reset();
        rules.Install();
        engine::Device::Install(&device);
        engine::UiRoot::Ensure(*world);
        RMS::Inst();
        if (window) {
            ResourceLoaders::RegisterTextures(window->Renderer().Textures(), engine::DecodeImageWithSdl);
            engine::UiContext::SetSprites(&sprites);
        }
        RegisterGameScreens();
        Main::StartupHooks().openLogo = [](std::function<void()> end) { end(); };
        ScreenDirectory::Register("UI000_OP", {[] { return false; }, [] {}, [](bool) {}});
        engine::SceneObject* start = world->CreateObject("Main");
        start->SetPersistent(true);
        Main* main = start->AddComponent<Main>();
        for (int i = 0; i < 600 && GData::LoadingProgress < 5; ++i) Frame();
        ScreenDirectory::Show("UI003_Title", false);
        // Everything learned, so the skill bar is full.
        GData::PlayerData.Money = 1e12;
        for (int idx = 1; idx <= 4; ++idx) GFunction::SetSkillToUpdate(idx);
        TSkillData boost = GFunction::GetSkillDataBySkillIdx(2);
        boost.Para1 = 1e6;  // the power boost runs for the whole measurement
        GFunction::SetSkillDataBySkillIdx(2, boost);
        main->NormalStart();
        screen = UI001_Main::Inst();
        for (int i = 0; i < 600 && !(screen->isInitDataOK && !screen->isWaitToResetData); ++i) Frame();
        screen->Btn_Click_Skill02(nullptr);
        screen->fullHp = screen->nowHp = 1e300;
        // Every tap star already earned: otherwise the tap achievement's dialog opens after some
        // thousand frames and stays, and the figure would depend on how long the run is.
        const auto taps = static_cast<std::size_t>(EAchievementKind::ClickTimes);
        GData::PlayerData.CountOfAchievements[taps] = GConst::COUNT_ACHIEVEMENT_VALUE[taps][2];
        for (int i = 0; i < 240; ++i) PlayFrame();  // floating texts and effect copies in their steady state
    }
    ~MainScreenRun() {
        world.reset();
        if (window) {
            engine::UiContext::SetSprites(nullptr);
            ResourceLoaders::ReleaseTextures();
            engine::UiContext::SetRenderer(nullptr);
        }
        ScreenDirectory::Unregister("UI000_OP");
        Main::StartupHooks() = {};
        engine::Device::Install(nullptr);
        RulesHost::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    void Frame() {
        world->Step();
        if (window) {
            list.Clear();
            engine::UiCanvas::Collect(*world, list);
            window->Renderer().Render(list);
        }
        clock.Advance(kStep);
    }
    // One frame of play: a tap each frame, which the throttle lets through every third.
    void PlayFrame() {
        screen->ClickScreen(nullptr);
        Frame();
    }
    bool Ready() const { return world && screen && screen->isInitDataOK; }

    std::filesystem::path saves;
    engine::FakeClock clock;
    engine::HeadlessDevice device;
    AppRulesServices rules;
    RMSSpriteSource sprites;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::World> world;
    engine::DrawList list;
    UI001_Main* screen = nullptr;
};

std::unique_ptr<MainScreenRun> gRun;

MainScreenRun& RunWith(bool withWindow) {
    if (!gRun || static_cast<bool>(gRun->window) != withWindow) {
        gRun.reset();
        gRun = std::make_unique<MainScreenRun>(withWindow);
    }
    return *gRun;
}

void Measure(benchmark::State& state, bool withWindow) {
    if (!std::filesystem::exists(std::string(BRX_BUILT_DATA_DIR) + "/data/ResMagData.txt")) {
        state.SkipWithError("content not built");
        return;
    }
    MainScreenRun& run = RunWith(withWindow);
    if (!run.Ready() || (withWindow && !run.window)) {
        state.SkipWithError("main screen did not come up");
        return;
    }
    const int copiesBefore = run.screen->CopiesBuilt();
    for (auto _ : state) run.PlayFrame();
    state.counters["boost"] = run.screen->isIncreaseDamage ? 1 : 0;
    state.counters["copies_built"] = run.screen->CopiesBuilt() - copiesBefore;
    if (withWindow) state.counters["draws"] = static_cast<double>(run.list.Size());
}

void BM_MainScreenFrameHeadless(benchmark::State& state) { Measure(state, false); }
BENCHMARK(BM_MainScreenFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_MainScreenFrameSoftware540x960(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_MainScreenFrameSoftware540x960)->Unit(benchmark::kMillisecond);

// The drawing alone (the scene walked into a draw list and painted), to tell
// the screen's own cost from the renderer's.
void BM_MainScreenDrawOnlySoftware540x960(benchmark::State& state) {
    MainScreenRun& run = RunWith(true);
    if (!run.Ready() || !run.window) {
        state.SkipWithError("main screen did not come up");
        return;
    }
    for (auto _ : state) {
        run.list.Clear();
        engine::UiCanvas::Collect(*run.world, run.list);
        run.window->Renderer().Render(run.list);
    }
    state.counters["draws"] = static_cast<double>(run.list.Size());
}
BENCHMARK(BM_MainScreenDrawOnlySoftware540x960)->Unit(benchmark::kMillisecond);

// The same play under an achievement's dialog (a dimmed screen and a panel on
// top). Measured last: the dialog stays open.
void BM_MainScreenDialogSoftware540x960(benchmark::State& state) {
    MainScreenRun& run = RunWith(true);
    if (!run.Ready() || !run.window) {
        state.SkipWithError("main screen did not come up");
        return;
    }
    GFunction::ShowMsgForGetNewArchievement(EAchievementKind::ClickTimes);
    for (int i = 0; i < 60; ++i) run.PlayFrame();  // the dialog's opening animation
    for (auto _ : state) run.PlayFrame();
    state.counters["draws"] = static_cast<double>(run.list.Size());
}
BENCHMARK(BM_MainScreenDialogSoftware540x960)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gRun.reset();
    benchmark::Shutdown();
    return 0;
}
