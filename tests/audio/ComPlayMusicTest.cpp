/*
 * Loads small screen layouts from text and checks that the music component starts its track when
 * its screen is shown. Showing a screen sends a request through the audio system to the fake
 * loader, so the tests run frames until the device reports the expected music. They cover
 * switching between two screens, showing a screen again while its own track plays, and a layout
 * whose id is not a number.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "audio/AudioSetup.h"
#include "audio/AudioSys.h"
#include "audio/Com_PlayMusic.h"
#include "engine/ui/LayoutLoader.h"

namespace brindlex::test {
namespace {

using engine::AudioLane;

class ComPlayMusicTest : public AudioWorldTest {
protected:
    void SetUp() override {
        AudioWorldTest::SetUp();
        mLoader.Add("BGM001", 30.0);
        mLoader.Add("BGM003", 30.0);
        // The layout loader has to know the component type before a layout that names it is read.
        RegisterAudioComponents();
    }
    // A screen layout carrying the music component, loaded hidden.
    engine::SceneObject* LoadScreen(const std::string& name, int bgmId) {
        // The name is pasted into the JSON without escaping, so it must not contain quotes or
        // backslashes.
        const std::string text = R"({ "root": { "name": ")" + name +
                                 R"(", "active": false, "components": [ { "type": "Com_PlayMusic", "mBgmId": )" +
                                 std::to_string(bgmId) + R"( } ] } })";
        auto result = engine::LayoutLoader::LoadText(text, name + ".json", *mWorld);
        EXPECT_TRUE(result) << result.error;
        return result.root;
    }
};

TEST_F(ComPlayMusicTest, ShowingTheScreenSwitchesToItsMusicEveryTime) {
    engine::SceneObject* main = LoadScreen("UI001_Main", 1);
    engine::SceneObject* album = LoadScreen("UI005_Album", 3);
    ASSERT_TRUE(main && album);
    auto* com = album->GetComponent<Com_PlayMusic>();
    ASSERT_TRUE(com);
    EXPECT_EQ(com->mBgmId, 3);
    // Five frames are more than the one-frame load delay, so a track requested by a hidden screen
    // would have started by now.
    Frames(5);
    EXPECT_TRUE(Device().Started(AudioLane::Music).empty());  // hidden screens play nothing

    main->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM001"; }));
    album->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM003"; }));
    album->SetActive(false);
    // The main screen stayed active while the album was shown, so it has to be hidden first for
    // the next line to count as showing it.
    main->SetActive(false);
    main->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM001"; }));
    album->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM003"; }));
    // The record must hold exactly four starts, which also rules out a track being started twice
    // for one showing.
    EXPECT_EQ(Device().Started(AudioLane::Music),
              (std::vector<std::string>{"BGM001", "BGM003", "BGM001", "BGM003"}));
}

TEST_F(ComPlayMusicTest, ReShowingAScreenWhoseMusicPlaysKeepsItRunning) {
    engine::SceneObject* screen = LoadScreen("UI001_Main", 1);
    screen->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM001"; }));
    // The voice id identifies this one playback; comparing names could not tell a restart from the
    // same track playing on.
    const auto voice = Device().Music()->id;
    screen->SetActive(false);
    screen->SetActive(true);
    screen->GetComponent<Com_PlayMusic>()->RePlay();
    // One second of frames gives an unwanted restart time to load and begin, and stays well inside
    // the 30 s clip.
    Frames(60);
    EXPECT_EQ(Device().Music()->id, voice);
}

TEST_F(ComPlayMusicTest, ALayoutWithABadIdIsReported) {
    const std::string text =
        R"({ "root": { "name": "X", "components": [ { "type": "Com_PlayMusic", "mBgmId": "three" } ] } })";
    auto result = engine::LayoutLoader::LoadText(text, "X.json", *mWorld);
    EXPECT_FALSE(result);
    // The message must name the field, so that whoever edits the layout can find the bad value.
    EXPECT_NE(result.error.find("mBgmId"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace brindlex::test
