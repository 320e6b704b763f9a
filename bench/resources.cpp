// Start-up cost of the resource manager: reading the resource map, and a cold
// load of the map and the four data tables through the resource manager.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/CoroutineManager.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "resources/RMS.h"
#include "resources/RMSData.h"
#include "resources/RMSStartupLoad.h"
#include "resources/ResourceLoaders.h"
#include "rules/GData.h"

namespace {

const std::string kBuilt = BRX_BUILT_DATA_DIR;
const std::string kMap = kBuilt + "/data/ResMagData.txt";

bool HaveContent(benchmark::State& state) {
    if (std::filesystem::exists(kMap)) return true;
    state.SkipWithError("content not built");
    return false;
}

void BM_ResourceMapLoad(benchmark::State& state) {
    if (!HaveContent(state)) return;
    std::size_t entries = 0;
    for (auto _ : state) {
        brindlex::RMSData data;
        data.Load(kMap);
        entries = data.ResDataAy().size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_ResourceMapLoad)->Unit(benchmark::kMillisecond);

// A fresh world and resource manager each time: nothing cached between runs
// except what the operating system keeps of the files.
void BM_ColdStartMapAndTables(benchmark::State& state) {
    if (!HaveContent(state)) return;
    engine::PlatformPaths::SetBuiltInDataPath(kBuilt);
    brindlex::ResourceLoaders::RegisterStandard();
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    int frames = 0;
    bool loaded = false;
    for (auto _ : state) {
        brindlex::GData::ResetAll();
        engine::FakeClock clock;
        engine::World world(&clock);
        auto task = brindlex::CoroutineManager::StartCoroutineEx(brindlex::RMSStartupLoad::LoadMapAndTables(), false);
        frames = 0;
        while (task->IsRunning() && frames < 1000) {
            world.Step();
            clock.Advance(1.0 / 60.0);
            ++frames;
        }
        loaded = brindlex::GData::mIsLoaded;
    }
    if (!loaded) state.SkipWithError("tables did not load");
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartMapAndTables)->Unit(benchmark::kMillisecond);

// The same four tables read straight from their files, for comparison.
void BM_TablesFromFilesDirectly(benchmark::State& state) {
    if (!HaveContent(state)) return;
    int loaded = 0;
    for (auto _ : state) {
        brindlex::GData::ResetAll();
        loaded = brindlex::GData::LoadAllTablesFromDirectory(kBuilt + "/Resources/data");
    }
    state.counters["tables"] = loaded;
}
BENCHMARK(BM_TablesFromFilesDirectly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
