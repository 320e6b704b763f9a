/*
 * Checks how volumes travel from AudioSys to the stored preferences, the observers and the sounds
 * already playing. Music and effects have separate volumes, and a change has to be heard in the
 * same call, so many checks follow the setter with no frame between. Other tests write to the
 * preference store directly, to see how values the setters would ignore are handled at playback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestKit.h"
#include "audio/AudioSys.h"
#include "audio/MusicBox.h"
#include "audio/Observer.h"
#include "audio/SoundBox.h"
#include "engine/PrefStore.h"
#include "persist/GPrefs.h"

namespace brindlex::test {
namespace {

class VolumeTest : public AudioWorldTest {
protected:
    void SetUp() override {
        AudioWorldTest::SetUp();
        mLoader.Add("BGM001", 30.0);
        // Long enough to stay alive through a test: Sound022 lasts two seconds here, so it is
        // still sounding when volumes change.
        mLoader.Add("Sound019", 1.2);
        mLoader.Add("Sound022", 2.0);
    }
    // Looked up on every call because one test replaces the world midway, and a kept reference
    // would outlive its object.
    AudioSys& Sys() { return *AudioSys::Inst(); }
    // Music and three live sounds, two of them looping.
    void StartEverything() {
        Sys().PlayMusic(1);
        Sys().PlaySound(19, true);
        Sys().PlaySound(19, true);
        Sys().PlaySound(22, false);
        // Both conditions have to hold in the same frame. ASSERT_TRUE needs a function that
        // returns void, as this helper does.
        ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM001" && Device().Effects().size() == 3; }));
    }
};

TEST_F(VolumeTest, NewVolumesReachTheMusicAndEveryLiveSoundAtOnce) {
    StartEverything();
    Sys().BGMVol(0.5f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
    // The effects stay at 1.0, which shows that the music volume does not leak into them.
    for (const auto& v : Device().Effects()) EXPECT_FLOAT_EQ(v.volume, 1.0f);
    Sys().SEVol(0.3f);
    ASSERT_EQ(Device().Effects().size(), 3u);
    for (const auto& v : Device().Effects()) EXPECT_FLOAT_EQ(v.volume, 0.3f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(GPrefs::BGMVol(), 0.5f);
    EXPECT_FLOAT_EQ(GPrefs::SEVol(), 0.3f);
    // A sound started later takes the new volume.
    Sys().PlaySound(22);
    ASSERT_TRUE(RunUntil([&] { return Device().Effects().size() == 4; }));
    for (const auto& v : Device().Effects()) EXPECT_FLOAT_EQ(v.volume, 0.3f);
}

TEST_F(VolumeTest, OnlyARealChangeIsStoredAndNotified) {
    StartEverything();
    int musicCalls = 0, soundCalls = 0;
    Observer<float> musicSpy, soundSpy;
    musicSpy.Subscribe(&Sys().BGMusicOB(), [&](const float&) { ++musicCalls; });
    soundSpy.Subscribe(&Sys().SoundOB(), [&](const float&) { ++soundCalls; });
    // The cases build on one another: each starts from the volume the previous one left, and calls
    // is a running total. A rejected value keeps the old volume instead of being clamped, so -1
    // leaves 1.0 and not 0. NaN needs its own case because it compares unequal to everything and
    // would pass a plain test for change.
    struct Case {
        float value;
        float stored;
        int calls;
    };
    // Starting from 1.0: same value, negative, not a number, then real changes.
    const Case cases[] = {
        {1.0f, 1.0f, 0}, {-1.0f, 1.0f, 0}, {std::nanf(""), 1.0f, 0}, {0.25f, 0.25f, 1},
        {0.25f, 0.25f, 1}, {0.0f, 0.0f, 2}, {-0.5f, 0.0f, 2}, {1.0f, 1.0f, 3},
    };
    for (const auto& c : cases) {
        Sys().BGMVol(c.value);
        Sys().SEVol(c.value);
        EXPECT_FLOAT_EQ(Sys().BGMVol(), c.stored) << c.value;
        EXPECT_FLOAT_EQ(Sys().SEVol(), c.stored) << c.value;
        EXPECT_EQ(musicCalls, c.calls) << c.value;
        EXPECT_EQ(soundCalls, c.calls) << c.value;
    }
}

TEST_F(VolumeTest, ZeroMusicVolumeSilencesAtOnceButKeepsPlaying) {
    StartEverything();
    Sys().BGMVol(0.0f);
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(MusicName(), "BGM001");
    // The fallback of -1 tells a stored zero from a value that was never stored.
    EXPECT_EQ(engine::PrefStore::Instance().GetFloat(GPrefs::BGMVOL_PREF_STR, -1.0f), 0.0f);
    // Music asked for at volume 0 still loads and plays, silently.
    mLoader.Add("BGM006", 30.0);
    // Unlike an effect, which is not created at volume zero, music is started so that raising the
    // volume later makes it heard.
    Sys().PlayMusic(6);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM006"; }));
    EXPECT_EQ(MusicVolume(), 0.0f);
    Sys().BGMVol(1.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
}

TEST_F(VolumeTest, StoredVolumesAreUsedAndDamagedOnesCannotOverdriveTheOutput) {
    struct Case {
        float stored;
        float heard;
    };
    const Case cases[] = {{0.6f, 0.6f}, {1.0f, 1.0f}, {4.0f, 1.0f}, {1e9f, 1.0f}};
    for (const auto& c : cases) {
        // Written before the new world is built, since the stored values have to be in place when
        // it starts.
        engine::PrefStore::Instance().SetFloat(GPrefs::BGMVOL_PREF_STR, c.stored);
        engine::PrefStore::Instance().SetFloat(GPrefs::SEVOL_PREF_STR, c.stored);
        // A fresh start reads the stored values.
        mWorld = std::make_unique<engine::World>(&mClock);
        Sys().PlayMusic(1);
        Sys().PlaySound(22);
        ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM001" && !Device().Effects().empty(); }));
        EXPECT_FLOAT_EQ(MusicVolume(), c.heard) << c.stored;
        EXPECT_FLOAT_EQ(Device().Effects().back().volume, c.heard) << c.stored;
        // The limit applies to the output only: with 4.0 stored the device gets 1.0, while the
        // getter still reports 4.0.
        EXPECT_FLOAT_EQ(Sys().BGMVol(), c.stored) << c.stored;
    }
}

TEST_F(VolumeTest, NegativeStoredSoundVolumeCreatesNoSound) {
    // Put straight into the store because the AudioSys setter ignores negative values. It has the
    // same effect as zero.
    engine::PrefStore::Instance().SetFloat(GPrefs::SEVOL_PREF_STR, -3.0f);
    EXPECT_EQ(Sys().PlaySound(22, false), nullptr);
}

TEST_F(VolumeTest, VolumeChangeDuringAFadeSetsTheFadingMusicToIt) {
    Sys().PlayMusic(1);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM001"; }));
    mLoader.Add("BGM006", 30.0);
    Sys().PlayMusic(6);
    Frames(10);
    // Set in the middle of the change from BGM001 to BGM006; the new level replaces the faded one
    // at once, and the music that follows takes it too.
    Sys().BGMVol(0.9f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.9f);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM006"; }));
    EXPECT_FLOAT_EQ(MusicVolume(), 0.9f);
}

}  // namespace
}  // namespace brindlex::test
