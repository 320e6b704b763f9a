// Cost of the stage formula and the short number form, the two rules the main
// screen calls every stage and every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "rules/GData.h"
#include "rules/GFunction.h"

namespace {

using brindlex::GData;
using brindlex::GFunction;
using brindlex::TPlayerData;

void PrepareBossSuit() {
    GData::PlayerData = TPlayerData(true);
    GData::PlayerData.SkillList[21].Para1 = 95;  // boss hit points suit
}

// Every stage from 1 to 100000 once per iteration.
void BM_GetHPOfStage_1_to_100000(benchmark::State& state) {
    PrepareBossSuit();
    for (auto _ : state) {
        double sum = 0;
        for (int stage = 1; stage <= 100000; ++stage) sum += GFunction::GetHPOfStage(stage);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_GetHPOfStage_1_to_100000)->Unit(benchmark::kMillisecond);

// A spread of magnitudes: small, thousands, millions and the two-letter range.
void BM_ShowDoubleInShortString(benchmark::State& state) {
    double values[64];
    for (int i = 0; i < 64; ++i) values[i] = std::pow(10.0, i * 0.5) * 1.2345;
    std::size_t n = 0;
    for (auto _ : state) {
        std::string text = GFunction::ShowDoubleInShortString(values[n++ & 63]);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShowDoubleInShortString);

void BM_GetDisplayStrOfValue(benchmark::State& state) {
    double v = 0.1234;
    for (auto _ : state) {
        std::string text = GFunction::GetDisplayStrOfValue(v, 2);
        benchmark::DoNotOptimize(text);
        v = v * 1.7 + 0.01;
        if (v > 1e6) v = 0.1234;
    }
}
BENCHMARK(BM_GetDisplayStrOfValue);

}  // namespace

BENCHMARK_MAIN();
