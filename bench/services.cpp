// Start-up cost of reading the build's settings file, and the per-frame cost
// of the service hub's answer queue: idle, and with a batch of reports in
// flight as when many achievements are unlocked at once.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "services/AnswerQueue.h"
#include "services/ServiceSettings.h"

namespace {

using namespace brindlex;

void BM_SettingsParse(benchmark::State& state) {
    std::ifstream in(BRX_BUILT_DATA_DIR "/settings.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (text.empty()) {
        state.SkipWithError("settings.json not built");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ServiceSettings::Parse(text, "settings.json"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SettingsParse);

// One frame of the queue with nothing due.
void BM_AnswerQueueIdleFrame(benchmark::State& state) {
    AnswerQueue q;
    for (int i = 0; i < state.range(0); ++i) q.After(1e9, [] {});
    for (auto _ : state) q.Advance(1.0 / 60.0);
}
BENCHMARK(BM_AnswerQueueIdleFrame)->Arg(0)->Arg(25);

// 25 answers queued and all answered in one frame (every achievement at once).
void BM_AnswerQueueBurst(benchmark::State& state) {
    AnswerQueue q;
    int answered = 0;
    for (auto _ : state) {
        for (int i = 0; i < 25; ++i) q.After(0.2, [&answered] { ++answered; });
        q.Advance(0.25);
    }
    benchmark::DoNotOptimize(answered);
}
BENCHMARK(BM_AnswerQueueBurst);

}  // namespace

BENCHMARK_MAIN();
