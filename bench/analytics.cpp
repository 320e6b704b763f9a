// Main-thread cost of a frame in which ten analytics events are logged (five
// game events to each service, values read from the player record), with the
// file appends on the store's writer thread. The writer's disk work lands in
// BRX_BENCH_DIR (default: the system temporary folder).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "rules/GData.h"
#include "services/AnalyticsGameEvents.h"
#include "services/PlayUtil.h"
#include "services/AnalyticsSink.h"
#include "services/AnalyticsStandIns.h"
#include "services/EventAnalysis.h"
#include "services/ServiceHub.h"

namespace {

using namespace brindlex;

// Two benchmarks share the player record that SamplePlayer fills. The first builds a hub around a
// sink writing into its own folder, makes that hub current, and times five rounds of two event
// calls plus one hub tick. The second times only turning a ready event into text. The folder
// object clears its directory when made and deletes it when destroyed.
class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("BRX_BENCH_DIR");
        mPath = (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                 ("brx_bench_analytics_" + std::to_string(::getpid())))
                    .string();
        // Process ids are reused, so a folder left by an earlier run may have the same name;
        // emptying it starts each run without old files.
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal instead of throwing, which would end
        // the program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

void SamplePlayer() {
    // The whole record is replaced first, so nothing set by an earlier benchmark remains.
    GData::PlayerData = TPlayerData(true);
    GData::PlayerData.CurrentStageId = 120;
    GData::PlayerData.TotalMoney = 123456789.0;
    GData::PlayerData.TotalDiamond = 4321.0;
    GData::PlayerData.TotalGameTime = 98765.5f;
    for (int k = 0; k < TPlayerData::kSkillCount; ++k) {
        auto& s = GData::PlayerData.SkillList[static_cast<std::size_t>(k)];
        // Idx counts from 1: slot 0 gets Idx 1 and level 10, slot 1 gets Idx 2 and level 11.
        s.Idx = static_cast<std::uint16_t>(k + 1);
        s.DisplayLv = static_cast<std::uint16_t>(10 + k);
    }
}

void BM_FrameWithTenAnalyticsEvents(benchmark::State& state) {
    // Declared before the hub, so it is destroyed after it: the sink is gone before its folder is
    // deleted.
    BenchFolder folder;
    SamplePlayer();
    ServiceHub hub;
    hub.analytics = std::make_unique<AnalyticsSink>(folder.Path(), AnalyticsSettings{});
    hub.analytics->SetUserId("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    // Both services are built on the one sink, which therefore has to exist before them.
    hub.firebaseAnalytics = std::make_unique<LocalFirebaseAnalytics>(*hub.analytics);
    hub.customAnalytics = std::make_unique<LocalCustomEventAnalytics>(*hub.analytics);
    ServiceHub::SetCurrent(&hub);
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            EventAnalysis::FirebaseEnterBossStageEvent();
            PlayUtil::SendEnterBossStageAnalyticst();
        }
        hub.Tick(1.0 / 60.0);
    }
    state.counters["events/frame"] = 10;
    // The hub is a local, so the global pointer is cleared before it goes out of scope.
    ServiceHub::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameWithTenAnalyticsEvents)->Unit(benchmark::kMicrosecond);

// The JSON line alone, for one boss-stage event.
void BM_EventToJsonLine(benchmark::State& state) {
    SamplePlayer();
    // Built once outside the loop, so gathering the event's values is not timed.
    AnalyticsEvent event{AnalyticsService::Custom, "NewEnterBossStage", game_analytics::EnterBossStage(),
                         "2026-12-25T04:22:53.123Z", "0f1e2d3c4b5a69788796a5b4c3d2e1f0", ""};
    for (auto _ : state) benchmark::DoNotOptimize(AnalyticsEventToJsonLine(event));
}
BENCHMARK(BM_EventToJsonLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
