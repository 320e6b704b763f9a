// What the local ad and store cost on the main thread: a confirmed purchase
// writes the journal (flushed to the device, so the figure depends on the disk
// under BRX_BENCH_DIR, default the system temporary folder), and a frame with
// the video on screen walks and draws the overlay.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRoot.h"
#include "services/PurchaseJournal.h"
#include "services/RewardedVideoStandIn.h"

namespace {

using namespace brindlex;

std::string BenchFolder() {
    const char* base = std::getenv("BRX_BENCH_DIR");
    const auto path = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                      ("brx_bench_purchases_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
}

// One purchase recorded at the confirmation and consumed at the game's answer.
void BM_PurchaseJournalRecordAndConsume(benchmark::State& state) {
    const std::string folder = BenchFolder();
    PurchaseJournal journal(folder);
    journal.Load();
    for (auto _ : state) {
        const std::string id = journal.Record("com.brindlex.office.g.d99", 1'700'000'000);
        benchmark::DoNotOptimize(journal.MarkConsumed(id));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PurchaseJournalRecordAndConsume)->Unit(benchmark::kMicrosecond);

// One frame with the video playing: the stand-in's tick, the overlay's tweens
// and the widget walk (no renderer here: widgets measure and draw nothing).
void BM_FrameWithVideoOnScreen(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::FakeClock clock;
    engine::World world(&clock);
    engine::UiRoot::Ensure(world);
    RewardedVideoSettings settings;
    settings.loadDelay = 0.0;
    settings.videoSeconds = 1e9;  // plays for the whole run
    RewardedVideoStandIn video(settings);
    video.Initialize("ca-app-pub-0000000000000000~0000000000");
    video.LoadAd({}, "ca-app-pub-0000000000000000/0000000000");
    clock.Advance(1.0 / 60);
    world.Step();
    video.Show();
    engine::DrawList list;
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        world.Step();
        list.Clear();
        engine::UiCanvas::Collect(world, list);
        list.Sort();
        benchmark::DoNotOptimize(list.Items().size());
    }
}
BENCHMARK(BM_FrameWithVideoOnScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
