/*
 * Feeds WAV and Ogg bytes made in memory to AudioClip::FromBytes and checks the facts it reads,
 * the input it refuses and the messages it logs. The damage cases overwrite or cut bytes at fixed
 * offsets, so they depend on the exact layout that MakeWav and MakeOggSkeleton write. Random
 * damage then checks that whatever is still accepted has a usable length. The last test takes the
 * same kinds of bytes through the loader registry, where the file extension comes into play.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestKit.h"
#include "engine/Log.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"

namespace brindlex::test {
namespace {

using engine::AudioClip;
using engine::AudioType;

TEST(AudioClipTest, HeaderFactsOfWavAndOgg) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        AudioType type;
        int channels;
        int rate;
        double seconds;
    };
    const Case cases[] = {
        {"mono wav", MakeWav(0.5, 44100, 1), AudioType::Wav, 1, 44100, 0.5},
        {"stereo wav", MakeWav(1.25, 22050, 2), AudioType::Wav, 2, 22050, 1.25},
        {"ogg", MakeOggSkeleton(106.7, 44100, 2), AudioType::OggVorbis, 2, 44100, 106.7},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::FromBytes("clip", c.bytes);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->Type(), c.type) << c.what;
        EXPECT_EQ(clip->Info().channels, c.channels) << c.what;
        EXPECT_EQ(clip->Info().sampleRate, c.rate) << c.what;
        // The makers round to whole frames: 1.25 s at 22050 Hz is 27562.5 frames, written as
        // 27563, about 0.00002 s too long. The tolerance leaves room for that.
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-4) << c.what;
        EXPECT_EQ(clip->AssetName(), "clip");
        EXPECT_EQ(clip->Bytes(), c.bytes) << c.what;
    }
}

TEST(AudioClipTest, DamagedBytesAreRefusedWithAReason) {
    auto wav = MakeWav(0.1);
    auto ogg = MakeOggSkeleton(1.0);
    // Both helpers take the bytes by value, so wav and ogg stay intact for the next case.
    auto cut = [](std::vector<std::uint8_t> b, std::size_t n) {
        b.resize(n);
        return b;
    };
    auto poke = [](std::vector<std::uint8_t> b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    // In the WAV, the format body starts at 20 with the codec, channels are at 22, block size at
    // 32 and the data chunk at 36. In the Ogg, 28 header bytes precede the packet, so the codec
    // name starts at 29 and the rate at 40. The first page ends at 58, so that cut leaves only a
    // page with position 0.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"riff without wave", poke(wav, 8, 'X')},
        {"wav cut inside its format", cut(wav, 30)},
        {"wav without data", cut(wav, 36)},
        {"wav of adpcm", poke(wav, 20, 2)},
        {"wav with no channels", poke(wav, 22, 0)},
        {"wav with zero block size", poke(poke(wav, 32, 0), 33, 0)},
        {"ogg cut in its first page", cut(ogg, 20)},
        {"ogg of another codec", poke(ogg, 29, 'x')},
        {"ogg with zero rate", poke(poke(poke(ogg, 40, 0), 41, 0), 42, 0)},
        {"ogg with no end position", cut(ogg, 58)},
    };
    for (const auto& [what, bytes] : cases) {
        // A new capture for each case, so a message from an earlier one can't satisfy the check.
        engine::LogCapture log;
        EXPECT_FALSE(AudioClip::FromBytes("bad", bytes)) << what;
        EXPECT_TRUE(log.Contains("Audio clip bad: ")) << what;
    }
}

TEST(AudioClipTest, CutOffWavPlaysWhatItHas) {
    auto wav = MakeWav(1.0, 8000, 1);
    // The header still claims 16000 data bytes, but 8000 remain: 4000 two-byte frames at 8000 Hz,
    // or 0.5 s. The length must follow the bytes present.
    wav.resize(44 + 8000);  // half of the samples
    auto clip = AudioClip::FromBytes("half", wav);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.5, 1e-6);
}

TEST(AudioClipTest, RandomDamageNeverCrashes) {
    // A fixed seed repeats the same damage on every run, so a failure can be reproduced. Unsigned
    // arithmetic wraps by definition.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const std::vector<std::uint8_t> sources[] = {MakeWav(0.05, 8000), MakeOggSkeleton(2.0)};
    engine::LogCapture quiet;
    for (const auto& source : sources) {
        for (int i = 0; i < 2000; ++i) {
            auto bytes = source;
            const int hits = 1 + static_cast<int>(next() % 6);
            for (int h = 0; h < hits; ++h) bytes[next() % bytes.size()] = static_cast<std::uint8_t>(next());
            // Cutting comes after the overwrites because it can leave no bytes at all, and a
            // remainder by a size of zero is undefined.
            if (next() % 4 == 0) bytes.resize(next() % bytes.size());
            // Refusing the bytes is a good result too; only a clip that was accepted has to have a
            // finite length of zero or more.
            if (auto clip = AudioClip::FromBytes("x", bytes)) {
                EXPECT_GE(clip->Length(), 0.0);
                EXPECT_TRUE(std::isfinite(clip->Length()));
            }
        }
    }
}

TEST(AudioClipTest, LoaderRegistryTurnsWavAndOggFilesIntoClips) {
    engine::AssetLoaders loaders;
    engine::RegisterAudioClipLoaders(loaders);
    auto wav = loaders.Load(engine::AssetSource::FromBytes("Sound005", ".wav", MakeWav(0.2)));
    // The upper-case extension checks that loaders are matched without regard to case.
    auto ogg = loaders.Load(engine::AssetSource::FromBytes("BGM001", ".OGG", MakeOggSkeleton(3.0)));
    auto clipW = std::dynamic_pointer_cast<AudioClip>(wav);
    auto clipO = std::dynamic_pointer_cast<AudioClip>(ogg);
    ASSERT_TRUE(clipW);
    ASSERT_TRUE(clipO);
    EXPECT_EQ(clipW->AssetName(), "Sound005");
    EXPECT_EQ(clipO->Type(), AudioType::OggVorbis);
    engine::LogCapture log;
    EXPECT_FALSE(loaders.Load(engine::AssetSource::FromBytes("Broken", ".wav", {1, 2, 3})));
    EXPECT_TRUE(log.Contains("Broken"));
}

}  // namespace
}  // namespace brindlex::test
