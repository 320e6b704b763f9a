// Cost of writing and reading the player's progress files. The save includes
// the flush to the device, so the figure depends on the disk under
// BRX_BENCH_DIR (default: the system temporary folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/FileSystem.h"
#include "persist/PacketData.h"
#include "persist/SaveGameLayout.h"
#include "persist/SaveGameStore.h"

namespace {

using namespace brindlex;

// Measures the progress files at two levels. Encoding and decoding work on a packet in memory; the
// other benchmarks go through SaveGameStore and reach the disk. All start from this fixed record,
// so their figures describe the same data. The disk benchmarks create a BenchFolder first, because
// it points the global persistent path at its directory, and being the first local it is removed
// after the store is destroyed.
TPlayerData SamplePlayer() {
    TPlayerData p(true);
    p.Money = 123456789;
    p.CurrentStageId = 321;
    for (int k = 0; k < TPlayerData::kSkillCount; ++k) {
        auto& s = p.SkillList[static_cast<std::size_t>(k)];
        // Slot 0 gets Id 10001, Idx 1 and Icon_Skill_1: the ids and names count from 1, the array
        // from 0.
        s.Id = 10001 + k;
        s.Idx = static_cast<std::uint16_t>(k + 1);
        s.DisplayLv = 12;
        s.Para1 = 1.25;
        s.HowMuchToUpdate = 5000;
        s.IconName = "Icon_Skill_" + std::to_string(k + 1);
    }
    return p;
}

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("BRX_BENCH_DIR");
        mPath = (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                 ("brx_bench_persist_" + std::to_string(::getpid())))
                    .string();
        std::filesystem::create_directories(mPath);
        // Set after the directory exists and before a benchmark builds its store.
        engine::PlatformPaths::SetPersistentDataPath(mPath);
    }
    ~BenchFolder() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }

private:
    std::string mPath;
};

void BM_EncodeGameSave(benchmark::State& state) {
    const TPlayerData player = SamplePlayer();
    PacketData packet;
    for (auto _ : state) {
        // Emptied on each pass so that the packet holds one save, not all of them in a row; the
        // byte count after the loop relies on this.
        packet.Clear();
        SaveGameLayout::EncodeGameSave(player, packet);
        benchmark::DoNotOptimize(packet.Bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * packet.Size());
}
BENCHMARK(BM_EncodeGameSave);

void BM_DecodeGameSave(benchmark::State& state) {
    PacketData packet;
    SaveGameLayout::EncodeGameSave(SamplePlayer(), packet);
    TPlayerData into(true);
    std::string why;
    for (auto _ : state) {
        // Each pass decodes a fresh copy and leaves the source packet untouched. The copying is
        // therefore part of the figure.
        PacketData copy;
        copy.PushBytes(packet.Bytes());
        benchmark::DoNotOptimize(SaveGameLayout::DecodeGameSave(copy, into, why));
    }
}
BENCHMARK(BM_DecodeGameSave);

void BM_SaveGameData(benchmark::State& state) {
    BenchFolder folder;
    TPlayerData player = SamplePlayer();
    SaveGameStore store(player);
    // An untimed first save, so the loop does not include the one into an empty folder.
    store.SaveGameData();
    for (auto _ : state) benchmark::DoNotOptimize(store.SaveGameData());
}
BENCHMARK(BM_SaveGameData)->Unit(benchmark::kMicrosecond);

// What the game's main thread pays: encode and hand over to the writer.
void BM_SaveGameDataBackground(benchmark::State& state) {
    BenchFolder folder;
    TPlayerData player = SamplePlayer();
    SaveGameStore store(player, SaveGameStore::WriteMode::Background);
    for (auto _ : state) benchmark::DoNotOptimize(store.SaveGameData());
    // Pending writes are finished before the store and then the folder go away, and their cost
    // stays out of the figure.
    store.Flush();  // after the timed loop
}
BENCHMARK(BM_SaveGameDataBackground)->Unit(benchmark::kMicrosecond);

void BM_LoadGameData(benchmark::State& state) {
    BenchFolder folder;
    TPlayerData player = SamplePlayer();
    SaveGameStore store(player);
    // Saved twice, so the timed loads read what a repeated save leaves behind, not just a first
    // one.
    store.SaveGameData();
    store.SaveGameData();
    for (auto _ : state) benchmark::DoNotOptimize(store.LoadGameData());
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);

void BM_SaveSkillCDData(benchmark::State& state) {
    BenchFolder folder;
    TPlayerData player = SamplePlayer();
    SaveGameStore store(player);
    // There is no save before the loop, so the first timed pass writes into an empty folder.
    for (auto _ : state) benchmark::DoNotOptimize(store.SaveSkillCDData());
}
BENCHMARK(BM_SaveSkillCDData)->Unit(benchmark::kMicrosecond);

void BM_LoadSkillCDData(benchmark::State& state) {
    BenchFolder folder;
    TPlayerData player = SamplePlayer();
    SaveGameStore store(player);
    // Written once beforehand, so that the loads have data to read.
    store.SaveSkillCDData();
    for (auto _ : state) benchmark::DoNotOptimize(store.LoadSkillCDData());
}
BENCHMARK(BM_LoadSkillCDData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
