// The mixer device on SDL's dummy audio driver: real decoding and mixing,
// no sound card needed.
#ifdef BRX_HAVE_SDL

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "AudioTestKit.h"
#include "engine/Log.h"
#include "engine/audio/SilentAudioDevice.h"
#include "platform/sdl/audio/SdlMixerDevice.h"

namespace brindlex::test {
namespace {

using engine::AudioLane;
using engine::SdlMixerDevice;
using engine::VoiceState;

// Returns null when the file cannot be opened, which lets the caller skip its test. The clip is
// named after the file without its extension.
std::shared_ptr<engine::AudioClip> ReadClip(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::AudioClip::FromBytes(path.stem().string(), std::move(bytes));
}

// Polls in real time, because the mixer plays on its own clock and not by test frames. The
// condition is checked once more after the deadline, so a change during the last sleep still
// counts.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

class SdlMixerDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before Open, since SDL picks its driver when audio is initialised; the 1
        // overwrites a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mDevice = SdlMixerDevice::Open();
        ASSERT_TRUE(mDevice) << "the mixer did not open on the dummy driver";
    }
    std::unique_ptr<SdlMixerDevice> mDevice;
};

TEST_F(SdlMixerDeviceTest, EffectPlaysToItsEndAndAnswersPauseResumeAndStop) {
    auto clip = MakeClip("tone", 0.2);
    const auto voice = mDevice->Play(AudioLane::Effect, clip, 0.5f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(mDevice->State(voice), VoiceState::Playing);
    // The limit of 5 seconds is generous for a clip of 0.2 seconds, so a slow machine does not
    // fail the test.
    EXPECT_TRUE(WaitFor([&] { return mDevice->State(voice) == VoiceState::Stopped; }, 5.0));

    const auto looped = mDevice->Play(AudioLane::Effect, clip, 1.0f, true);
    ASSERT_NE(looped, 0u);
    mDevice->SetVolume(looped, 0.25f);
    mDevice->Pause(looped);
    EXPECT_EQ(mDevice->State(looped), VoiceState::Paused);
    mDevice->Resume(looped);
    EXPECT_EQ(mDevice->State(looped), VoiceState::Playing);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(mDevice->State(looped), VoiceState::Playing);  // past its length: it loops
    mDevice->Stop(looped);
    EXPECT_EQ(mDevice->State(looped), VoiceState::Stopped);
    EXPECT_EQ(mDevice->State(voice), VoiceState::Stopped);  // ids are not reused
}

TEST_F(SdlMixerDeviceTest, MoreEffectsThanChannelsGetMoreChannels) {
    auto clip = MakeClip("tone", 2.0);
    std::vector<engine::AudioVoice> voices;
    // Two seconds per clip keep the first effects sounding while the last are started, so all 40
    // need a channel at the same time.
    for (int i = 0; i < 40; ++i) voices.push_back(mDevice->Play(AudioLane::Effect, clip, 0.1f, false));
    for (auto v : voices) EXPECT_NE(v, 0u);
    EXPECT_GE(mDevice->EffectChannels(), 40);
    EXPECT_EQ(mDevice->ActiveVoices(AudioLane::Effect), 40);
}

TEST_F(SdlMixerDeviceTest, MusicStreamsLoopsAndIsReplaced) {
    auto first = MakeClip("first", 0.3);
    auto second = MakeClip("second", 0.3);
    const auto a = mDevice->Play(AudioLane::Music, first, 0.8f, true);
    ASSERT_NE(a, 0u);
    // Waits past the 0.3 seconds of the clip, so it can only still be playing because it loops.
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    EXPECT_EQ(mDevice->State(a), VoiceState::Playing);
    mDevice->Pause(a);
    EXPECT_EQ(mDevice->State(a), VoiceState::Paused);
    mDevice->Resume(a);
    // There is one music at a time: starting the second ends the first, even though that one
    // loops. The second does not loop and runs out by itself.
    const auto b = mDevice->Play(AudioLane::Music, second, 0.8f, false);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(mDevice->State(a), VoiceState::Stopped);
    EXPECT_EQ(mDevice->State(b), VoiceState::Playing);
    EXPECT_TRUE(WaitFor([&] { return mDevice->State(b) == VoiceState::Stopped; }, 5.0));
}

TEST_F(SdlMixerDeviceTest, ClipsNobodyHoldsAreFreed) {
    {
        // The block drops the test's own hold on the clip, and waiting for the end makes sure no
        // voice is using it any more.
        auto clip = MakeClip("brief", 0.05);
        const auto v = mDevice->Play(AudioLane::Effect, clip, 1.0f, false);
        ASSERT_NE(v, 0u);
        ASSERT_TRUE(WaitFor([&] { return mDevice->State(v) == VoiceState::Stopped; }, 5.0));
    }
    auto other = MakeClip("other", 0.05);
    mDevice->Play(AudioLane::Effect, other, 1.0f, false);
    // Starting another clip is the moment at which the unheld one is let go, so only the decoded
    // data of "other" remains.
    EXPECT_EQ(mDevice->DecodedClips(), 1u);
}

TEST_F(SdlMixerDeviceTest, BuiltEffectAndMusicPlay) {
    const std::filesystem::path data = BRX_BUILT_DATA_DIR;
    auto effect = ReadClip(data / "Resources/sound/Sound017.wav");
    auto music = ReadClip(data / "Resources/music/BGM001.ogg");
    // The built data may not exist in every build, and its absence is no failure of the device.
    if (!effect || !music) GTEST_SKIP() << "built sounds are absent";
    const auto e = mDevice->Play(AudioLane::Effect, effect, 1.0f, false);
    const auto m = mDevice->Play(AudioLane::Music, music, 1.0f, true);
    ASSERT_NE(e, 0u);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(mDevice->State(m), VoiceState::Playing);
    EXPECT_TRUE(WaitFor([&] { return mDevice->State(e) == VoiceState::Stopped; }, effect->Length() + 5.0));
    // The end of the effect must not touch the music, which runs beside it.
    EXPECT_EQ(mDevice->State(m), VoiceState::Playing);
    mDevice->Stop(m);
    EXPECT_EQ(mDevice->State(m), VoiceState::Stopped);
}

TEST_F(SdlMixerDeviceTest, AClipWithAGoodHeaderButNoSoundIsRefusedNotPlayed) {
    // Header pages only: readable facts, nothing the decoder can play.
    auto hollow = engine::AudioClip::FromBytes("hollow", MakeOggSkeleton(3.0));
    ASSERT_TRUE(hollow);
    engine::LogCapture log;
    // Voice 0 stands for a refused play. Both lanes are tried, and neither may leave an active
    // voice behind.
    EXPECT_EQ(mDevice->Play(AudioLane::Effect, hollow, 1.0f, false), 0u);
    EXPECT_EQ(mDevice->Play(AudioLane::Music, hollow, 1.0f, true), 0u);
    EXPECT_TRUE(log.Contains("hollow"));
    EXPECT_EQ(mDevice->ActiveVoices(AudioLane::Effect), 0);
    EXPECT_EQ(mDevice->ActiveVoices(AudioLane::Music), 0);
    // The device still plays good clips afterwards.
    EXPECT_NE(mDevice->Play(AudioLane::Effect, MakeClip("tone", 0.1), 1.0f, false), 0u);
}

TEST_F(SdlMixerDeviceTest, ClosesCleanlyAndOpensAgain) {
    // Both voices loop, so they are certainly still sounding when the device is destroyed.
    mDevice->Play(AudioLane::Music, MakeClip("m", 1.0), 1.0f, true);
    mDevice->Play(AudioLane::Effect, MakeClip("e", 1.0), 1.0f, true);
    // The old device has to go before the new one is opened. Assigning the result of Open directly
    // would call it while the old one still exists, and a second open is refused.
    mDevice.reset();
    mDevice = SdlMixerDevice::Open();
    ASSERT_TRUE(mDevice);
    EXPECT_EQ(mDevice->ActiveVoices(AudioLane::Music), 0);
}

TEST_F(SdlMixerDeviceTest, ASecondOpenFallsBackToSilence) {
    engine::LogCapture log;
    // The fixture's device is still open, so Open gives null, while OpenOrSilent always has to
    // hand back something usable.
    EXPECT_FALSE(SdlMixerDevice::Open());
    auto fallback = SdlMixerDevice::OpenOrSilent();
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(dynamic_cast<engine::SilentAudioDevice*>(fallback.get()));
    EXPECT_TRUE(log.Contains("already open"));
}

// Runs without the fixture, which would already have opened a device on the dummy driver.
TEST(SdlMixerDeviceOpenTest, NoUsableDriverMeansSilenceNotACrash) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto device = SdlMixerDevice::OpenOrSilent();
    // Restored before the assertions, because a failing ASSERT would return early and leave the
    // unusable driver set for later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Name(), "silent");
    EXPECT_TRUE(log.Contains("playing silently"));
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 2);
}

}  // namespace
}  // namespace brindlex::test

#endif
