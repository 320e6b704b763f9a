/*
 * Follows a sound effect from the request to the removal of its object. A test asks AudioSys for a
 * sound, steps frames by hand, then compares what the device plays, which named objects exist, how
 * many observers the sound volume has and how often the loader was asked for a clip.
 * Device().Effects() holds what sounds now, while Device().Started() is a history that outlives
 * the playback.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "audio/AudioResources.h"
#include "audio/AudioSys.h"
#include "audio/EffectClipCache.h"
#include "audio/SoundBox.h"
#include "engine/Log.h"
#include "persist/GPrefs.h"

namespace brindlex::test {
namespace {

using engine::AudioLane;

// Lengths are in seconds and 60 frames make one, so Sound005 lasts 15 frames and Sound022 six. Ids
// 98 and 99 are not registered, which makes them the missing sounds of the tests below.
class SoundBoxTest : public AudioWorldTest {
protected:
    void SetUp() override {
        AudioWorldTest::SetUp();
        mLoader.Add("Sound005", 0.25);
        mLoader.Add("Sound019", 1.2);
        mLoader.Add("Sound022", 0.1);
    }
    AudioSys& Sys() { return *AudioSys::Inst(); }
};

TEST_F(SoundBoxTest, SoundPlaysOnItsOwnObjectAndGoesInTheFrameAfterItEnds) {
    SoundBox* box = Sys().PlaySound(5, false);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Owner()->Name(), "Sound005");
    EXPECT_EQ(box->Owner()->Parent(), Sys().Owner());
    ASSERT_TRUE(RunUntil([&] { return !Device().Effects().empty(); }));
    // Timing starts at the frame where the effect appears, so loading time does not count. The
    // 1e-9 below absorbs rounding in the summed frame times; without it the loop could run once
    // more, after the object has gone.
    const double startedAt = engine::Time::FrameTime();
    EXPECT_EQ(Device().Effects().at(0).clipName, "Sound005");
    EXPECT_TRUE(box->IsPlaying());
    // Still there while the clip runs.
    while (engine::Time::FrameTime() - startedAt < 0.25 - 1e-9) {
        EXPECT_EQ(CountObjects("Sound005"), 1);
        Frame();
    }
    // The frame that finds the clip ended removes the object.
    EXPECT_EQ(CountObjects("Sound005"), 0);
    EXPECT_TRUE(Device().Effects().empty());
    // A live player observes the sound volume, so a count of zero shows that it unsubscribed when
    // it went.
    EXPECT_EQ(Sys().SoundOB().ObserverCount(), 0u);
}

TEST_F(SoundBoxTest, PlainPlaySoundByIdMakesTheNamedObject) {
    Sys().PlaySound(22);
    EXPECT_EQ(CountObjects("Sound022"), 1);
    ASSERT_TRUE(RunUntil([&] { return CountObjects("Sound022") == 0; }, 60));
    EXPECT_EQ(Device().Started(AudioLane::Effect), (std::vector<std::string>{"Sound022"}));
}

TEST_F(SoundBoxTest, LoopingSoundLivesUntilTheCallerStopsIt) {
    SoundBox* box = Sys().PlaySound(19, true);
    ASSERT_TRUE(box);
    Frames(300);  // 5 s of a 1.2 s loop
    // Five seconds hold just over four passes of the clip, yet there is one effect: the repeat
    // happens inside a single playback.
    ASSERT_EQ(Device().Effects().size(), 1u);
    EXPECT_TRUE(Device().Effects()[0].loop);
    EXPECT_EQ(CountObjects("Sound019"), 1);
    box->StopSound();
    Frame();
    EXPECT_EQ(CountObjects("Sound019"), 0);
    EXPECT_TRUE(Device().Effects().empty());
}

TEST_F(SoundBoxTest, NothingIsCreatedWhileTheSoundVolumeIsZero) {
    GPrefs::SetSEVol(0.0f);
    // Both the id and the name form answer null at volume zero, so callers that keep the pointer
    // have to check it.
    EXPECT_EQ(Sys().PlaySound(5, false), nullptr);
    Sys().PlaySound(5);
    EXPECT_EQ(Sys().PlaySound("Sound005", true), nullptr);
    Frames(5);
    EXPECT_EQ(CountObjects("Sound005"), 0);
    // No request at all shows that the volume is checked before loading begins.
    EXPECT_EQ(mLoader.Requests("Sound005"), 0);
    EXPECT_TRUE(Device().Started(AudioLane::Effect).empty());
}

TEST_F(SoundBoxTest, SoundsPlayAtTheStoredSoundVolume) {
    GPrefs::SetSEVol(0.35f);
    Sys().PlaySound(22);
    ASSERT_TRUE(RunUntil([&] { return !Device().Effects().empty(); }));
    EXPECT_FLOAT_EQ(Device().Effects()[0].volume, 0.35f);
}

TEST_F(SoundBoxTest, MissingSoundLogsPlaysNothingAndLeavesNothingBehind) {
    engine::LogCapture log;
    SoundBox* box = Sys().PlaySound(99, false);
    // The player is returned although its clip does not exist; the failure shows only in later
    // frames. Null therefore does not mean a missing sound.
    ASSERT_TRUE(box);
    Frames(3);
    EXPECT_TRUE(log.Contains("Sound099"));
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(Device().Started(AudioLane::Effect).empty());
    EXPECT_EQ(CountObjects("Sound099"), 0);
    EXPECT_EQ(Sys().SoundOB().ObserverCount(), 0u);
    // Other sounds are unaffected.
    Sys().PlaySound(5);
    EXPECT_TRUE(RunUntil([&] { return !Device().Effects().empty(); }));
}

TEST_F(SoundBoxTest, MissingLoopingSoundStaysSilentUntilItsCallerStopsIt) {
    engine::LogCapture log;
    // Differs from the missing one-shot only in the loop flag. That one is gone within three
    // frames, while this one is still there after ten.
    SoundBox* box = Sys().PlaySound(98, true);
    ASSERT_TRUE(box);
    Frames(10);
    EXPECT_TRUE(log.Contains("Sound098"));
    // The caller still holds the player: it must stay valid until stopped.
    EXPECT_EQ(CountObjects("Sound098"), 1);
    EXPECT_TRUE(Device().Effects().empty());
    box->StopSound();
    Frame();
    EXPECT_EQ(CountObjects("Sound098"), 0);
}

TEST_F(SoundBoxTest, ManySoundsAtOnceEachGetTheirOwnPlayer) {
    // Odd turns play Sound005 and even turns Sound022, ten of each.
    for (int i = 0; i < 20; ++i) Sys().PlaySound(i % 2 ? 5 : 22);
    Frame();
    Frame();
    EXPECT_EQ(Device().Effects().size(), 20u);
    EXPECT_EQ(Sys().SoundOB().ObserverCount(), 20u);
    // Half a second, twice the length of the longer clip, so all twenty have ended.
    Frames(30);
    EXPECT_TRUE(Device().Effects().empty());
    EXPECT_EQ(CountObjects("Sound005") + CountObjects("Sound022"), 0);
    EXPECT_EQ(Sys().SoundOB().ObserverCount(), 0u);
}

TEST_F(SoundBoxTest, SoundStoppedBeforeItsLoadEndsNeverStarts) {
    SoundBox* box = Sys().PlaySound(5, false);
    // No frame has run yet, so the stop arrives while the load is still pending.
    box->StopSound();
    Frames(5);
    EXPECT_TRUE(Device().Started(AudioLane::Effect).empty());
    EXPECT_EQ(CountObjects("Sound005"), 0);
}

TEST_F(SoundBoxTest, ARepeatedEffectIsLoadedOnceAndLaterPlaysStartAtOnce) {
    Sys().PlaySound(22);
    ASSERT_TRUE(RunUntil([&] { return CountObjects("Sound022") == 0; }, 60));
    for (int tap = 0; tap < 5; ++tap) {
        Sys().PlaySound(22);
        // No frame runs between the request and this check, so the clip has to come from the
        // cache.
        EXPECT_EQ(Device().Effects().size(), 1u) << "tap " << tap << " sounds in the call that asks for it";
        ASSERT_TRUE(RunUntil([&] { return CountObjects("Sound022") == 0; }, 60));
    }
    EXPECT_EQ(mLoader.Requests("Sound022"), 1);
    EXPECT_EQ(Device().Started(AudioLane::Effect), std::vector<std::string>(6, "Sound022"));
}

TEST_F(SoundBoxTest, OnlyTheEffectsPlayedLastAreKept) {
    // One clip more than the cache holds, so exactly one has to go.
    const int many = static_cast<int>(EffectClipCache::kDefaultCapacity) + 1;
    // Gives three digits only for ids below 100: 7 becomes Sound007 and 50 becomes Sound050. The
    // ids used here start at 50, so the capacity must stay below 50.
    auto name = [](int id) { return "Sound" + std::string(id < 10 ? "00" : "0") + std::to_string(id); };
    for (int id = 50; id < 50 + many; ++id) mLoader.Add(name(id), 0.05);
    for (int id = 50; id < 50 + many; ++id) {
        Sys().PlaySound(id);
        Frames(2);
    }
    EXPECT_EQ(AudioResources::KeptEffects(), EffectClipCache::kDefaultCapacity);
    Sys().PlaySound(50 + many - 1);  // the last one is still kept
    Sys().PlaySound(50);             // the first one went
    Frames(2);
    EXPECT_EQ(mLoader.Requests(name(50 + many - 1)), 1);
    // Two requests: the first load and the reload after the clip was dropped. The last clip, still
    // kept, stays at one.
    EXPECT_EQ(mLoader.Requests(name(50)), 2);
}

TEST_F(SoundBoxTest, AFailedLoadIsNotKeptAndIsTriedAgain) {
    engine::LogCapture log;
    Sys().PlaySound(99);
    Frames(3);
    Sys().PlaySound(99);
    Frames(3);
    EXPECT_EQ(mLoader.Requests("Sound099"), 2);
    EXPECT_EQ(AudioResources::KeptEffects(), 0u);
}

TEST_F(SoundBoxTest, MusicIsNotKeptWithTheEffects) {
    mLoader.Add("BGM001", 1.0);
    Sys().PlayMusic(1);
    // Waits until the music plays, because before its load ends the count would be zero anyway.
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM001"; }, 60));
    EXPECT_EQ(AudioResources::KeptEffects(), 0u);
}

}  // namespace
}  // namespace brindlex::test
