// The game's start-up without a window: Main's chain from the logo's end to
// the loaded data, with the title's layout built and its bar at 100%. The
// frames it takes count the most (each is a sixtieth of a second on a phone);
// the time per run is what those frames cost the processor.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/AppRulesServices.h"
#include "app/Main.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "engine/ui/UiRoot.h"
#include "resources/GChangeLanguageSys.h"
#include "resources/RMS.h"
#include "resources/RMSPreLoadMgr.h"
#include "rules/GData.h"
#include "screens/GameScreens.h"
#include "screens/UI003_Title.h"

namespace {

const std::string kBuilt = BRX_BUILT_DATA_DIR;

void BM_StartupToTitleReady(benchmark::State& state) {
    if (!std::filesystem::exists(kBuilt + "/data/ResMagData.txt")) {
        state.SkipWithError("content not built");
        return;
    }
    const auto saves = std::filesystem::temp_directory_path() / "brx_bench_startup";
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    brindlex::RegisterGameScreens();
    brindlex::Main::StartupHooks().openLogo = [](std::function<void()> end) { end(); };
    brindlex::AppRulesServices rules;
    rules.Install();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        engine::PlatformPaths::SetBuiltInDataPath(kBuilt);
        engine::PlatformPaths::SetPersistentDataPath(saves.string());
        engine::PrefStore::Instance().Open((saves / "prefs.json").string());
        brindlex::GData::ResetAll();
        brindlex::RMSPreLoadMgr::ClearResObjs();
        state.ResumeTiming();
        {
            engine::FakeClock clock;
            engine::World world(&clock);
            engine::UiRoot::Ensure(world);
            brindlex::RMS::Inst();
            world.CreateObject("GChangeLanguageSys")->AddComponent<brindlex::GChangeLanguageSys>();
            world.CreateObject("Main")->AddComponent<brindlex::Main>();
            frames = 0;
            auto ready = [] {
                return brindlex::UI003_Title::IsExist() && brindlex::UI003_Title::Inst()->IsLoadOK();
            };
            while (!ready() && frames < 1000) {
                world.Step();
                clock.Advance(1.0 / 60.0);
                ++frames;
            }
            if (!ready()) state.SkipWithError("the title never got ready");
        }
    }
    rules.Uninstall();
    brindlex::Main::StartupHooks() = {};
    std::filesystem::remove_all(saves);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToTitleReady)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
