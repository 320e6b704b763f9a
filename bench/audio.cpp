// Costs of the audio code: reading clip headers (the Ogg length needs a scan
// from the end), a frame of the silent device with many live voices, a frame
// of the game with a burst of effects and a running music, and a tap sound
// played again and again from the built files through the resource manager.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/AudioResources.h"
#include "audio/AudioSys.h"
#include "audio/SoundBox.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "platform/sdl/audio/SdlMixerDevice.h"
#include "resources/RMS.h"
#include "resources/ResourceLoaders.h"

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

// One tap sound, from the call until it sounds, read from the built files as
// the game reads it. Arg 0: the silent device; 1: the SDL mixer on its dummy
// driver, which decodes each clip it has not seen.
void BM_TapSoundFromFiles(benchmark::State& state) {
    const std::string built = BRX_BUILT_DATA_DIR;
    if (!std::filesystem::exists(built + "/Resources/sound/Sound017.wav")) {
        state.SkipWithError("built data absent");
        return;
    }
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::PlatformPaths::SetBuiltInDataPath(built);
    brindlex::ResourceLoaders::RegisterStandard();
    if (state.range(0) == 1) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto mixer = engine::SdlMixerDevice::Open();
        if (!mixer) {
            state.SkipWithError("the mixer did not open");
            return;
        }
        engine::Audio::SetDevice(std::move(mixer));
    } else {
        engine::Audio::UseSilent();
    }
    {
        engine::FakeClock clock;
        engine::World world(&clock);
        brindlex::RMS::Inst();
        brindlex::AudioSys* sys = brindlex::AudioSys::Inst();
        auto playOnce = [&] {
            engine::Handle<brindlex::SoundBox> box(sys->PlaySound(17, false));
            int frames = 0;
            do {
                clock.Advance(1.0 / 60.0);
                world.Step();
                ++frames;
            } while (box.Get() && !box.Get()->IsPlaying() && frames < 600);
            // Stopped at once, so the mixer's channels do not all fill up with
            // taps that last longer than the loop takes.
            if (box.Get()) box.Get()->StopSound();
            return frames;
        };
        playOnce();  // the resource map is read by the first load
        long frames = 0;
        for (auto _ : state) frames += playOnce();
        state.counters["frames_per_sound"] =
            benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
        state.counters["live_clips"] = static_cast<double>(engine::AudioClip::LiveCount());
    }
    engine::Audio::SetDevice(nullptr);
}
BENCHMARK(BM_TapSoundFromFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
