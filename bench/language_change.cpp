// Cost of a language change from the option screen while the main screen, the
// album and the options are loaded: every loaded screen's layout is read again
// for its "@id@" labels, its texts set and its fonts swapped (headless: no
// text is measured or drawn). Also the album's page fill, run on every page
// and tab change.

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
#include "engine/World.h"
#include "engine/ui/UiRoot.h"
#include "gameplay/UI001_Main.h"
#include "resources/GChangeLanguageSys.h"
#include "resources/RMS.h"
#include "rules/GData.h"
#include "rules/RulesHost.h"
#include "screens/GameScreens.h"
#include "screens/LanguageRefresh.h"
#include "screens/UI005_Achievement.h"
#include "screens/UI010_Option.h"

using namespace brindlex;

namespace {

// Starts the game without a window, from preferences and rules through the startup object to the
// main screen, then loads the album and the options. Run() builds this once, on first use, and
// both benchmarks work on the same instance, so each must leave it usable for the next. The
// constructor does not report a screen that fails to load; Ready() does, and Run() then skips the
// benchmark. main() destroys the instance after the last benchmark.
struct ScreensRun {
    ScreensRun() {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        saves = std::filesystem::temp_directory_path() / ("brx_bench_lang_" + std::to_string(::getpid()));
        std::filesystem::create_directories(saves);
        engine::PlatformPaths::SetBuiltInDataPath(BRX_BUILT_DATA_DIR);
        engine::PlatformPaths::SetPersistentDataPath(saves.string());
        engine::PrefStore::Instance().Open((saves / "prefs.json").string());
        world = std::make_unique<engine::World>(&clock);
        // Static game data and rule services outlive any single run, so both are reset before this
        // run's services are installed.
        GData::ResetAll();
        RulesHost::Reset();
        rules.Install();
        engine::Device::Install(&device);
        engine::UiRoot::Ensure(*world);
        RMS::Inst();
        world->CreateObject("GChangeLanguageSys")->AddComponent<GChangeLanguageSys>();
        RegisterGameScreens();
        // Calls the end callback at once, so startup does not wait for a logo to play.
        Main::StartupHooks().openLogo = [](std::function<void()> end) { end(); };
        // The opening screen is replaced by callbacks that do nothing.
        ScreenDirectory::Register("UI000_OP", {[] { return false; }, [] {}, [](bool) {}});
        engine::SceneObject* start = world->CreateObject("Main");
        start->SetPersistent(true);
        Main* main = start->AddComponent<Main>();
        // Each wait has a frame limit, so a failed load cannot hang the program: 600 frames are 10
        // s on the fake clock.
        for (int i = 0; i < 600 && GData::LoadingProgress < 5; ++i) Frame();
        ScreenDirectory::Show("UI003_Title", false);
        main->NormalStart();
        UI001_Main* screen = UI001_Main::Inst();
        // Both conditions matter: the data must be set up and no reset may be pending.
        for (int i = 0; i < 600 && !(screen->isInitDataOK && !screen->isWaitToResetData); ++i) Frame();
        album = UI005_Achievement::Inst();
        // Shown only until it has loaded, then hidden; the options opened next stay shown, as when
        // a player changes the language there.
        album->Show(true);
        for (int i = 0; i < 120 && !album->IsLoaded(); ++i) Frame();
        album->Show(false);
        option = UI010_Option::Inst();
        option->Show(true);
        for (int i = 0; i < 120 && !option->IsLoaded(); ++i) Frame();
    }
    ~ScreensRun() {
        // The world goes first, while the device and rules its objects may use are still
        // installed. The global hooks and pointers are cleared after it, since the device is a
        // member of this object.
        world.reset();
        ScreenDirectory::Unregister("UI000_OP");
        Main::StartupHooks() = {};
        engine::Device::Install(nullptr);
        RulesHost::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }
    void Frame() {
        world->Step();
        clock.Advance(1.0 / 60.0);
    }
    bool Ready() const { return album && album->IsLoaded() && option && option->IsLoaded(); }

    std::filesystem::path saves;
    engine::FakeClock clock;
    engine::HeadlessDevice device;
    AppRulesServices rules;
    // Declared after the clock, whose address it holds, so it is also destroyed before it if the
    // constructor throws.
    std::unique_ptr<engine::World> world;
    UI005_Achievement* album = nullptr;
    UI010_Option* option = nullptr;
};

// Kept between calls because the library may call a benchmark function several times while it
// looks for an iteration count; startup is then paid once.
std::unique_ptr<ScreensRun> gRun;

ScreensRun* Run(benchmark::State& state) {
    if (!std::filesystem::exists(std::string(BRX_BUILT_DATA_DIR) + "/data/ResMagData.txt")) {
        state.SkipWithError("content not built");
        return nullptr;
    }
    if (!gRun) gRun = std::make_unique<ScreensRun>();
    // A run that did not come up is kept, so later benchmarks skip at once instead of repeating
    // the long waits.
    if (!gRun->Ready()) {
        state.SkipWithError("the screens did not load");
        return nullptr;
    }
    return gRun.get();
}

void BM_LanguageChangeOfLoadedScreens(benchmark::State& state) {
    if (!Run(state)) return;
    bool japanese = false;
    for (auto _ : state) {
        // Flipped on every pass, so each call changes to the other language and never sets the
        // same one twice in a row.
        japanese = !japanese;
        ChangeLanguageOfOpenScreens(japanese ? ELanguage::Japan : ELanguage::English);
    }
}
BENCHMARK(BM_LanguageChangeOfLoadedScreens)->Unit(benchmark::kMillisecond);

void BM_AlbumAchievementPageFill(benchmark::State& state) {
    ScreensRun* run = Run(state);
    if (!run) return;
    run->album->Show(true);
    // The tab is chosen before timing starts, so the loop measures the page fill alone.
    run->album->ClickAchievement(nullptr);
    for (auto _ : state) run->album->SetPageData();
    run->album->Show(false);
}
BENCHMARK(BM_AlbumAchievementPageFill)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Destroyed here rather than at static destruction, when other static objects the teardown
    // needs might already be gone.
    gRun.reset();
    benchmark::Shutdown();
    return 0;
}
