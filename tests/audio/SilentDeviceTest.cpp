/*
 * Checks the device that plays no sound but keeps track of voices, their elapsed time, volume and
 * end. The device reads time from a function passed to it, so the first tests move a plain number
 * forward and get exact results without waiting. The AudioSource tests then run in a world whose
 * frames supply the time, and cover what a source passes on to its device: volume, mute, app pause
 * and the removal of its object.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"

namespace brindlex::test {
namespace {

using engine::AudioLane;
using engine::SilentAudioDevice;
using engine::VoiceState;

// The function returned by Source refers to this object, so it must outlive the device; the tests
// declare it first for that reason.
struct ManualTime {
    double now = 0.0;
    SilentAudioDevice::TimeSource Source() {
        return [this] { return now; };
    }
};

TEST(SilentDeviceTest, VoicesKeepExactTimeAndEndWithTheirClip) {
    ManualTime t;
    SilentAudioDevice device(t.Source());
    auto clip = MakeClip("Sound017", 0.5);
    const auto once = device.Play(AudioLane::Effect, clip, 0.7f, false);
    const auto looped = device.Play(AudioLane::Effect, clip, 0.7f, true);
    t.now = 0.3;
    ASSERT_TRUE(device.Find(once));
    EXPECT_NEAR(device.Find(once)->elapsed, 0.3, 1e-9);
    EXPECT_EQ(device.State(once), VoiceState::Playing);
    // Exactly at the clip's length the voice already counts as stopped.
    t.now = 0.5;
    EXPECT_EQ(device.State(once), VoiceState::Stopped);
    EXPECT_EQ(device.State(looped), VoiceState::Playing);
    t.now = 1.2;
    // The elapsed time of a loop starts over with each round: 1.2 seconds less two rounds of 0.5
    // leaves 0.2.
    EXPECT_NEAR(device.Find(looped)->elapsed, 0.2, 1e-9);
    EXPECT_EQ(device.ActiveVoices(AudioLane::Effect), 1);
}

TEST(SilentDeviceTest, PausedVoicesStandStill) {
    ManualTime t;
    SilentAudioDevice device(t.Source());
    const auto v = device.Play(AudioLane::Effect, MakeClip("a", 1.0), 1.0f, false);
    t.now = 0.25;
    device.Pause(v);
    t.now = 5.0;
    EXPECT_EQ(device.State(v), VoiceState::Paused);
    EXPECT_NEAR(device.Find(v)->elapsed, 0.25, 1e-9);
    device.Resume(v);
    // Only unpaused time counts: 0.25 before the pause and 0.5 after it give 0.75, and at 6.0 the
    // full second is reached.
    t.now = 5.5;
    EXPECT_NEAR(device.Find(v)->elapsed, 0.75, 1e-9);
    t.now = 6.0;
    EXPECT_EQ(device.State(v), VoiceState::Stopped);
}

TEST(SilentDeviceTest, NewMusicReplacesTheOldAndIdsAreNeverReused) {
    ManualTime t;
    SilentAudioDevice device(t.Source());
    const auto first = device.Play(AudioLane::Music, MakeClip("BGM001", 10.0), 1.0f, true);
    const auto second = device.Play(AudioLane::Music, MakeClip("BGM006", 10.0), 1.0f, true);
    EXPECT_NE(first, second);
    EXPECT_EQ(device.State(first), VoiceState::Stopped);
    EXPECT_EQ(device.Music()->clipName, "BGM006");
    EXPECT_EQ(device.ActiveVoices(AudioLane::Music), 1);
    // Commands for a voice that is gone do nothing.
    device.SetVolume(first, 0.1f);
    device.Stop(first);
    // The voice now playing keeps its volume, so the old id did not reach its successor.
    EXPECT_EQ(device.Music()->volume, 1.0f);
    EXPECT_EQ(device.Started(AudioLane::Music), (std::vector<std::string>{"BGM001", "BGM006"}));
}

TEST(SilentDeviceTest, VolumesAreClampedToWhatAnOutputCanDo) {
    SilentAudioDevice device([] { return 0.0; });
    // Each pair is the volume asked for and the one kept. Not-a-number has no nearest value and
    // becomes silence. Play and SetVolume must clamp alike.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}, {1e30f, 1.0f}};
    for (const auto& [in, out] : cases) {
        const auto v = device.Play(AudioLane::Effect, MakeClip("a", 1.0), in, false);
        EXPECT_EQ(device.Find(v)->volume, out) << in;
        device.SetVolume(v, in);
        EXPECT_EQ(device.Find(v)->volume, out) << in;
    }
}

// A long run plays sounds without end: the record of started names keeps the
// latest ones in order, not every name since the start.
TEST(SilentDeviceTest, StartedNamesKeepTheLatestInOrderWithoutGrowingForever) {
    ManualTime t;
    SilentAudioDevice device(t.Source());
    auto tap = MakeClip("SE001", 0.1);
    // Ten times the kept amount, so old names must have been dropped several times over by the
    // end.
    const std::size_t plays = 10 * SilentAudioDevice::kStartedKept;
    for (std::size_t i = 0; i < plays; ++i) {
        device.Play(AudioLane::Effect, tap, 1.0f, false);
        t.now += 0.2;  // each ends before the next
    }
    auto last = MakeClip("SE099", 0.1);
    device.Play(AudioLane::Effect, last, 1.0f, false);
    const auto& started = device.Started(AudioLane::Effect);
    EXPECT_GE(started.size(), SilentAudioDevice::kStartedKept);
    // The record may exceed kStartedKept for a while but has to stay below twice that number.
    EXPECT_LT(started.size(), 2 * SilentAudioDevice::kStartedKept);
    EXPECT_EQ(started.back(), "SE099");
    EXPECT_EQ(started[started.size() - 2], "SE001");
    EXPECT_EQ(device.ActiveVoices(AudioLane::Effect), 1);
}

// Clips are counted while anything holds them, so a cache that never lets go shows.
TEST(SilentDeviceTest, LiveClipCountFollowsTheHolders) {
    // Other clips may be alive already, so the counts are compared with this starting value.
    const std::size_t before = engine::AudioClip::LiveCount();
    {
        auto a = MakeClip("a", 1.0);
        auto b = MakeClip("b", 1.0);
        EXPECT_EQ(engine::AudioClip::LiveCount(), before + 2);
        SilentAudioDevice device([] { return 0.0; });
        device.Play(AudioLane::Effect, a, 1.0f, true);
        a.reset();
        EXPECT_EQ(engine::AudioClip::LiveCount(), before + 2);  // the voice still holds it
    }
    // Leaving the block destroyed the device with its looping voice, the last holder of the first
    // clip, and the second clip as well.
    EXPECT_EQ(engine::AudioClip::LiveCount(), before);
}

class AudioSourceTest : public AudioWorldTest {};

TEST_F(AudioSourceTest, FollowsFrameTimeAndStopsWithItsObject) {
    auto* object = mWorld->CreateObject("speaker");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetClip(MakeClip("Sound022", 0.25));
    source->SetVolume(0.4f);
    ASSERT_TRUE(source->Play());
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(true);
    // Mute changes what the device plays at, not the volume set on the source, which is why 0.4
    // returns afterwards.
    EXPECT_EQ(Device().Effects().at(0).volume, 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Device().Effects().at(0).volume, 0.4f);
    Frames(10);
    EXPECT_NEAR(Device().Effects().at(0).elapsed, 10 * kStep, 1e-9);
    // Frame time stands still while the app is paused.
    mWorld->SetPaused(true);
    Frames(30);
    EXPECT_NEAR(Device().Effects().at(0).elapsed, 10 * kStep, 1e-9);
    mWorld->SetPaused(false);
    Frames(6);
    // Ten frames before the pause and six after it use up the 0.25 seconds; the thirty paused
    // frames add nothing.
    EXPECT_FALSE(source->IsPlaying());

    ASSERT_TRUE(source->Play());
    // The source is not stopped by hand: removing its object has to end the voice. FlushDestroyed
    // carries out the removal now, so the check needs no further frame.
    mWorld->Destroy(object);
    mWorld->FlushDestroyed();
    EXPECT_TRUE(Device().Effects().empty());
}

TEST_F(AudioSourceTest, PlayWithoutClipPlaysNothing) {
    auto* source = mWorld->CreateObject("speaker")->AddComponent<engine::AudioSource>();
    // Without a clip, Play reports false and the device never gets a voice.
    EXPECT_FALSE(source->Play());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Device().Effects().empty());
}

}  // namespace
}  // namespace brindlex::test
