// The audio system on the real resource manager and the built sounds.
#include <gtest/gtest.h>

#include <filesystem>

#include "AudioTestKit.h"
#include "app/CoroutineManager.h"
#include "audio/AudioSys.h"
#include "resources/RMS.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace brindlex::test {
namespace {

using engine::AudioLane;

class BuiltSoundsTest : public AudioWorldTest {
protected:
    void SetUp() override {
        const std::filesystem::path data = BRX_BUILT_DATA_DIR;
        // This check runs before the base SetUp, so a skipped test has no world, folder or device
        // to clean up.
        if (!std::filesystem::exists(data / "data/ResMagData.txt") ||
            !std::filesystem::exists(data / "Resources/sound/Sound017.wav") ||
            !std::filesystem::exists(data / "Resources/music/BGM001.ogg"))
            GTEST_SKIP() << "built data is absent";
        AudioWorldTest::SetUp();
        // The base SetUp installed the fake loader; taking it out lets requests reach the real
        // resource manager.
        mLoader.Uninstall();  // through the resource manager
        // The path is shared by the whole process, so the old value is kept for TearDown to put
        // back.
        mOldBuiltIn = engine::PlatformPaths::BuiltInDataPath();
        engine::PlatformPaths::SetBuiltInDataPath(data.string());
    }
    void TearDown() override {
        // TearDown runs even after a skip. A null world means that the base SetUp never ran, so
        // there is nothing to undo.
        if (!mWorld) return;
        engine::PlatformPaths::SetBuiltInDataPath(mOldBuiltIn);
        AudioWorldTest::TearDown();
    }
    std::string mOldBuiltIn;
};

TEST_F(BuiltSoundsTest, EffectsAndMusicComeFromTheBuiltResources) {
    AudioSys* sys = AudioSys::Inst();
    sys->PlayMusic(1);
    sys->PlaySound(17);
    // Music and effect must be present in the same frame, within 120 frames or 2 s. The short
    // effect is checked before it ends and its object disappears.
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM001" && !Device().Effects().empty(); }, 120));
    EXPECT_NEAR(Device().Music()->clip->Length(), 106.7, 0.1);
    EXPECT_EQ(Device().Effects()[0].clipName, "Sound017");
    ASSERT_TRUE(RunUntil([&] { return CountObjects("Sound017") == 0; }, 120));

    sys->PlayMusic(6);
    ASSERT_TRUE(RunUntil([&] { return MusicName() == "BGM006"; }, 600));
    EXPECT_NEAR(Device().Music()->clip->Length(), 76.8, 0.1);
}

TEST_F(BuiltSoundsTest, EveryNumberedSoundTheScreensUseLoads) {
    AudioSys* sys = AudioSys::Inst();
    const int ids[] = {2, 6, 9, 10, 11, 12, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                       31, 32, 33, 34, 35, 36, 37, 38, 41, 42, 43, 44};
    // Capturing starts before the first request, so a warning from any of the loads is counted.
    engine::LogCapture log;
    for (int id : ids) sys->PlaySound(id, false);
    Frames(3);
    // Started keeps a record of what was begun, so sounds that have already ended still count.
    // There must be one start for each of the 32 ids.
    EXPECT_EQ(Device().Started(AudioLane::Effect).size(), std::size(ids));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BuiltSoundsTest, ASoundTheMapLacksIsReportedAndPlaysNothing) {
    engine::LogCapture log;
    // The number is padded to three digits, so 99 is looked up as Sound099.
    AudioSys::Inst()->PlaySound(99);
    Frames(5);
    EXPECT_TRUE(log.Contains("FindResPath Error Not Find : Sound099"));
    EXPECT_TRUE(Device().Started(AudioLane::Effect).empty());
    EXPECT_EQ(CountObjects("Sound099"), 0);
}

// A tap played again comes from the kept clip, not from its file; once the
// resource map has been loaded again it is read anew.
TEST_F(BuiltSoundsTest, ATapPlayedAgainStartsAtOnceUntilTheMapIsLoadedAgain) {
    AudioSys* sys = AudioSys::Inst();
    sys->PlaySound(17);
    EXPECT_TRUE(Device().Effects().empty()) << "the first play waits for its file";
    ASSERT_TRUE(RunUntil([&] { return !Device().Effects().empty(); }, 120));
    // Waits for the first play to be gone; otherwise the count of one below could be the old voice
    // or come out as two.
    ASSERT_TRUE(RunUntil([&] { return CountObjects("Sound017") == 0; }, 120));

    sys->PlaySound(17);
    // No frame runs between the call and this check, so the clip can't have come through a load
    // that finishes later.
    ASSERT_EQ(Device().Effects().size(), 1u) << "played again, it sounds in the same call";
    EXPECT_EQ(Device().Effects()[0].clipName, "Sound017");
    ASSERT_TRUE(RunUntil([&] { return CountObjects("Sound017") == 0; }, 120));

    auto reload = CoroutineManager::StartCoroutineEx(RMS::Inst()->ReLoadRD(), false);
    // The reload is a coroutine, so frames have to run until it ends. Playing earlier could still
    // find the kept clip.
    ASSERT_TRUE(RunUntil([&] { return !reload->IsRunning(); }, 120));
    sys->PlaySound(17);
    EXPECT_TRUE(Device().Effects().empty()) << "after a new map the file is read again";
    EXPECT_TRUE(RunUntil([&] { return !Device().Effects().empty(); }, 120));
}

}  // namespace
}  // namespace brindlex::test
