// Costs of the audio code: reading clip headers (the Ogg length needs a scan
// from the end), a frame of the silent device with many live voices, and a
// frame of the game with a burst of effects and a running music.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/AudioResources.h"
#include "audio/AudioSys.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> Wav(double seconds) {
    const int rate = 44100;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                   16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0,
                                   2, 0, 16, 0, 'd', 'a', 't', 'a'};
    const std::uint32_t bytes = frames * 2;
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(bytes >> (8 * i)));
    b.resize(b.size() + bytes, 0);
    return b;
}

void BM_ProbeFile(benchmark::State& state, const char* relative) {
    const auto bytes = ReadFile(std::filesystem::path(BRX_BUILT_DATA_DIR) / relative);
    if (bytes.empty()) {
        state.SkipWithError("built data absent");
        return;
    }
    std::string problem;
    for (auto _ : state) benchmark::DoNotOptimize(engine::ProbeAudio(bytes, problem));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_ProbeFile, music_ogg, "Resources/music/BGM001.ogg");
BENCHMARK_CAPTURE(BM_ProbeFile, effect_wav, "Resources/sound/Sound017.wav");

void BM_SilentDeviceFrame(benchmark::State& state) {
    double now = 0.0;
    engine::SilentAudioDevice device([&now] { return now; });
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::FromBytes("loop", Wav(0.5));
    std::vector<engine::AudioVoice> voices;
    for (int i = 0; i < state.range(0); ++i) voices.push_back(device.Play(engine::AudioLane::Effect, clip, 1, true));
    for (auto _ : state) {
        now += 1.0 / 60.0;
        // What one frame of sound players asks: each checks its own voice.
        for (auto v : voices) benchmark::DoNotOptimize(device.State(v));
    }
}
BENCHMARK(BM_SilentDeviceFrame)->Arg(1)->Arg(16)->Arg(64);

void BM_GameFrameWithEffects(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::Audio::UseSilent();
    auto clip = std::shared_ptr<engine::Asset>(engine::AudioClip::FromBytes("fx", Wav(0.3)));
    brindlex::AudioResources::SetLoader(
        [clip](const std::string&, brindlex::EndEvent end, brindlex::ErrorEvent) { end(clip); });
    engine::FakeClock clock;
    engine::World world(&clock);
    brindlex::AudioSys* sys = brindlex::AudioSys::Inst();
    sys->PlayMusic(1);
    int frame = 0;
    for (auto _ : state) {
        // A tap sound every frame, as when the player drums on the pile.
        sys->PlaySound(17);
        clock.Advance(1.0 / 60.0);
        world.Step();
        ++frame;
    }
    state.counters["live_sounds"] = static_cast<double>(engine::Audio::Device().ActiveVoices(engine::AudioLane::Effect));
    brindlex::AudioResources::SetLoader(nullptr);
}
BENCHMARK(BM_GameFrameWithEffects);

}  // namespace

BENCHMARK_MAIN();
