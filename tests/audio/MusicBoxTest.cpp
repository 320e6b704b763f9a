/*
 * Drives the music player through AudioSys and checks what the audio device reports as frames
 * pass. A change of music is spread over frames: the old one fades, is stopped, and the new one
 * starts at the stored volume once it is loaded. The tests therefore step frames between a request
 * and its check, and vary what happens in between, such as a repeated or newer request, a stop, a
 * pause or a failed load. The device's list of started names shows whether a music went on or was
 * started again.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "audio/AudioSys.h"
#include "audio/MusicBox.h"
#include "engine/Log.h"
#include "engine/audio/SilentAudioDevice.h"
#include "persist/GPrefs.h"

namespace brindlex::test {
namespace {

using engine::AudioLane;

class MusicBoxTest : public AudioWorldTest {
protected:
    void SetUp() override {
        AudioWorldTest::SetUp();
        mLoader.Add("BGM001", 30.0);
        mLoader.Add("BGM002", 30.0);
        mLoader.Add("BGM003", 30.0);
        mLoader.Add("BGM006", 30.0);
        // Short enough to reach its end within a test; the 30 second ones outlast the frames
        // stepped here.
        mLoader.Add("BGM009", 0.5);
    }
    AudioSys& Sys() { return *AudioSys::Inst(); }
    // Waits for the device to report the music, since a request does not start it at once. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void StartOn(int id) {
        Sys().PlayMusic(id);
        ASSERT_TRUE(RunUntil([&] { return MusicName() == GFunctionName(id); }));
    }
    // Pads the id with zeros to three digits, so 9 gives BGM009 and 77 would give BGM077. Ids must
    // have at most three digits, because 3 - s.size() is unsigned and would wrap round.
    static std::string GFunctionName(int id) {
        std::string s = std::to_string(id);
        return "BGM" + std::string(3 - s.size(), '0') + s;
    }
    const std::vector<std::string>& Started() { return Device().Started(AudioLane::Music); }
};

TEST_F(MusicBoxTest, OldMusicFadesOutBeforeTheNewOneStartsAtTheStoredVolume) {
    GPrefs::SetBGMVol(0.8f);
    StartOn(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
    Sys().PlayMusic(2);
    // Each frame the old music gets quieter; the new one starts only after it fell below 0.1.
    std::vector<float> fade;
    while (MusicName() == "BGM001") {
        fade.push_back(MusicVolume());
        Frame();
        // Ends the loop if the fade never finishes.
        ASSERT_LT(fade.size(), 600u);
    }
    ASSERT_GE(fade.size(), 10u);
    for (std::size_t i = 1; i < fade.size(); ++i) EXPECT_LT(fade[i], fade[i - 1]);
    // Volume falls by 2 x (frame time) of what is left each frame.
    EXPECT_NEAR(fade[2], fade[1] * (1.0 - 2.0 * kStep), 1e-4);
    // The last volume heard may lie at most one fade step below 0.1, so the old music is stopped
    // as soon as it crosses that limit.
    EXPECT_GT(fade.back(), 0.1f - 0.1f * 2.0f * static_cast<float>(kStep) - 1e-4f);
    EXPECT_EQ(MusicName(), "");  // stopped, waiting for the load
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM002"; }));
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
    EXPECT_EQ(Started(), (std::vector<std::string>{"BGM001", "BGM002"}));
}

TEST_F(MusicBoxTest, AskingForTheMusicAlreadySetChangesNothing) {
    StartOn(1);
    Frames(30);
    const auto before = Device().Music();
    // The same music asked for by number, by name and directly at the player; each way has to
    // notice that it is already set.
    const std::function<void()> asks[] = {
        [&] { Sys().PlayMusic(1); },
        [&] { Sys().PlayMusic(std::string("BGM001")); },
        [&] { MusicBox::Inst()->PlayMusic("", "BGM001", engine::AudioType::Mpeg); },
    };
    for (const auto& ask : asks) {
        ask();
        Frames(5);
    }
    const auto after = Device().Music();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->id, before->id);  // same voice: not restarted
    // Three requests with 5 frames after each make 15 steps of undisturbed playing.
    EXPECT_NEAR(after->elapsed, before->elapsed + 15 * kStep, 1e-9);
    EXPECT_FLOAT_EQ(after->volume, 1.0f);  // not faded
    EXPECT_EQ(mLoader.Requests("BGM001"), 1);
}

TEST_F(MusicBoxTest, AskingAgainWhileTheMusicLoadsLoadsItOnce) {
    Sys().PlayMusic(1);
    Sys().PlayMusic(1);
    // The requests fall both within one frame and after a frame has run, so a repeat must be
    // recognised at either moment.
    Frame();
    Sys().PlayMusic(1);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM001"; }));
    Frames(10);
    EXPECT_EQ(mLoader.Requests("BGM001"), 1);
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(MusicBoxTest, TheNewestRequestWinsWhateverLoadFinishesLast) {
    mLoader.Add("BGM002", 30.0, 20);  // slow
    StartOn(1);
    Sys().PlayMusic(2);
    // Makes sure the load of BGM002 has begun before BGM006 is asked for, so the older load is
    // still open when the newer request arrives.
    ASSERT_TRUE(RunUntil([&] { return mLoader.Requests("BGM002") == 1; }));
    Sys().PlayMusic(6);  // quick, asked later
    // Leaves time for the slow load to finish as well; its late result must not replace BGM006 or
    // even start briefly.
    Frames(60);
    EXPECT_EQ(MusicName(), "BGM006");
    EXPECT_EQ(Started(), (std::vector<std::string>{"BGM001", "BGM006"}));
}

TEST_F(MusicBoxTest, StopWhileLoadingKeepsTheMusicOff) {
    StartOn(1);
    Sys().PlayMusic(2);
    // After three frames the old music is still fading, so the stop has to silence it at once and
    // also call off the change to BGM002.
    Frames(3);
    Sys().StopMusic();
    EXPECT_EQ(MusicName(), "");
    Frames(120);
    EXPECT_EQ(MusicName(), "");
    EXPECT_FALSE(MusicBox::Inst()->Source()->Clip());
    // Asked for again later, it plays.
    Sys().PlayMusic(2);
    EXPECT_TRUE(RunUntil([&] { return MusicName() == "BGM002"; }));
}

TEST_F(MusicBoxTest, MusicLoopsAndIsKeptGoing) {
    StartOn(9);  // half a second long
    EXPECT_TRUE(Device().Music()->loop);
    // Long enough for the clip to end more than once; looping on the device still counts as one
    // start.
    Frames(90);
    EXPECT_EQ(MusicName(), "BGM009");
    EXPECT_EQ(Started().size(), 1u);
    // A clip set to play once is started again in the frame after it ended.
    MusicBox::Inst()->Loop(false);
    MusicBox::Inst()->Source()->Play();
    Frames(40);
    EXPECT_EQ(MusicName(), "BGM009");
    // One start comes from StartOn, one from the Play above, and at least one more from the
    // restart after the clip ran out.
    EXPECT_GE(Started().size(), 3u);
}

TEST_F(MusicBoxTest, PauseAndResumeKeepThePlace) {
    StartOn(1);
    Frames(10);
    Sys().PauseMusic(true);
    const double at = Device().Music()->elapsed;
    EXPECT_TRUE(Device().Music()->paused);
    Frames(60);  // the per-frame keep-going must not restart a paused music
    EXPECT_TRUE(Device().Music()->paused);
    EXPECT_DOUBLE_EQ(Device().Music()->elapsed, at);
    EXPECT_EQ(Started().size(), 1u);
    Sys().PauseMusic(false);
    Frames(6);
    EXPECT_FALSE(Device().Music()->paused);
    EXPECT_NEAR(Device().Music()->elapsed, at + 6 * kStep, 1e-9);
}

TEST_F(MusicBoxTest, PauseDoesNothingAtVolumeZeroOrWithoutMusic) {
    Sys().PauseMusic(true);  // nothing set: no effect, no crash
    StartOn(1);
    // At volume zero the pause request is ignored, so the music keeps running unheard and the
    // later resume finds nothing to undo.
    Sys().BGMVol(0.0f);
    Sys().PauseMusic(true);
    EXPECT_FALSE(Device().Music()->paused);
    Sys().PauseMusic(false);
    EXPECT_FALSE(Device().Music()->paused);
}

TEST_F(MusicBoxTest, AppPauseAndResumePauseTheMusic) {
    StartOn(1);
    // Takes effect without a frame in between, and resuming continues the same voice, as the
    // single start below shows.
    mWorld->SetPaused(true);
    EXPECT_TRUE(Device().Music()->paused);
    Frames(10);
    mWorld->SetPaused(false);
    EXPECT_FALSE(Device().Music()->paused);
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(MusicBoxTest, MuteSilencesWithoutStopping) {
    StartOn(1);
    Sys().MuteMusic(true);
    // Mute takes the volume to zero on the device and leaves the clip set, so unmuting brings back
    // the full volume without a new load.
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(MusicName(), "BGM001");
    Sys().MuteMusic(false);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
}

TEST_F(MusicBoxTest, MissingMusicLeavesItSilentAndLaterMusicStillPlays) {
    StartOn(1);
    engine::LogCapture log;
    // No clip was added for 77, so its load fails after the old music has already faded out. The
    // old one does not come back, and the log names the missing clip.
    Sys().PlayMusic(77);
    Frames(120);
    EXPECT_EQ(MusicName(), "");
    EXPECT_TRUE(log.Contains("BGM077"));
    Sys().PlayMusic(2);
    EXPECT_TRUE(RunUntil([&] { return MusicName() == "BGM002"; }));
}

TEST_F(MusicBoxTest, MusicPlayerLivesUnderTheAudioSystem) {
    MusicBox* box = MusicBox::Inst();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Owner()->Name(), "MusicBox");
    EXPECT_EQ(box->Owner()->Parent(), AudioSys::Inst()->Owner());
    EXPECT_EQ(MusicBox::Inst(), box);
}

}  // namespace
}  // namespace brindlex::test
