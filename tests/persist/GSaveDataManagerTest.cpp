/*
 * Drives the save manager through start, load, pause and exit, then inspects what reached the
 * disk. The manager works on the global GData::PlayerData, so the tests set that record, let the
 * manager load or exit, and read the files back through a separate SaveGameStore. Time comes from
 * a fake clock that moves when a test advances it. The order matters: an exit writes the save only
 * after LoadGameData has run and if the player record has a skill list.
 */
#include "persist/GSaveDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "persist/GPrefs.h"
#include "rules/GData.h"

namespace brindlex {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder, preference store and player record. The globals are reset on
// both sides, because the manager, GData and PrefStore outlive a single test.
class GSaveDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformPaths::SetPersistentDataPath(dir.Path());
        engine::PrefStore::Instance().Open(dir.File("prefs.json"));
        GData::PlayerData = TPlayerData(true);
        GData::PlayerData.SkillList[0].Id = 10001;  // as built from the skill table
        GData::GameTotalPauseTime = 0;
    }
    void TearDown() override {
        // Tests that called Exit() come through here again, so destroying a manager that is
        // already gone has to be harmless.
        GSaveDataManager::DestroyInst();
        world.FlushDestroyed();
        GData::PlayerData = TPlayerData();
        GData::GameTotalPauseTime = 0;
    }
    void RunFor(double seconds) {
        // The clock moves first, so the step that follows already sees the new time.
        clock.Advance(seconds);
        world.Step();
    }
    void Exit() {
        GSaveDataManager::DestroyInst();
        world.FlushDestroyed();
    }

    test::TempDir dir;
    engine::LogCapture log;
    engine::FakeClock clock;
    // Holds a pointer to the clock. Members are destroyed in reverse order, so the world must stay
    // declared after the clock.
    engine::World world{&clock};
};

TEST_F(GSaveDataManagerTest, ExitAddsPlayTimeAndWritesBothFiles) {
    GSaveDataManager* mgr = GSaveDataManager::Inst();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->GetSavePath(false), dir.File("data/gamesave.dat"));
    // Finding no file still counts as a finished load, which is what allows the exit below to
    // write.
    EXPECT_EQ(mgr->LoadGameData(), ELoadDataPath::NoData);
    GData::PlayerData.TotalGameTime = 5.0f;
    GData::PlayerData.Money = 77;
    GData::GameTotalPauseTime = 20.0f;
    RunFor(120.0);
    Exit();
    EXPECT_TRUE(fs::exists(dir.File("data/gamesave.dat")));
    EXPECT_TRUE(fs::exists(dir.File("data/skillcooldown.dat")));
    // 5 seconds stored plus 120 played minus 20 paused gives 105.
    EXPECT_FLOAT_EQ(GData::PlayerData.TotalGameTime, 105.0f);

    TPlayerData back(true);
    ASSERT_EQ(SaveGameStore(back).LoadGameData(), ELoadDataPath::Persistent);
    EXPECT_EQ(back.Money, 77);
    EXPECT_FLOAT_EQ(back.TotalGameTime, 105.0f);
}

TEST_F(GSaveDataManagerTest, ExitBeforeTheSaveWasReadLeavesTheFilesAlone) {
    TPlayerData stored(true);
    // A recognisable amount: had the exit written the untouched global record, the bytes compared
    // below would differ.
    stored.Money = 999;
    SaveGameStore(stored).SaveGameData();
    const auto before = test::ReadBytes(dir.File("data/gamesave.dat"));
    GSaveDataManager::Inst();  // started, but quit before the load step
    RunFor(1.0);
    Exit();
    EXPECT_EQ(test::ReadBytes(dir.File("data/gamesave.dat")), before);
    EXPECT_TRUE(log.Contains("exit before the save file was read"));
}

TEST_F(GSaveDataManagerTest, ExitWithoutASkillListWritesNothing) {
    // Built without the true argument, the record has no skill list, so even after a load there is
    // nothing worth writing.
    GData::PlayerData = TPlayerData();
    GSaveDataManager::Inst()->LoadGameData();
    Exit();
    EXPECT_FALSE(fs::exists(dir.File("data/gamesave.dat")));
}

// Whether the exit writes follows what the load found, not the first skill
// record: a skill table without its first starting row leaves that record
// empty while the other 22 are the player's.
TEST_F(GSaveDataManagerTest, ExitSavesARecordWhoseFirstSkillIsEmpty) {
    TPlayerData stored(true);
    stored.SkillList[4].Id = 50003;
    stored.Money = 10;
    SaveGameStore(stored).SaveGameData();
    // The order of the passes matters: the first reads the file stored above, the second removes
    // it to play a new player.
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "read from the save file" : "new player");
        if (!fromFile) {
            fs::remove(dir.File("data/gamesave.dat"));
            // The exit of the first pass may have left a backup, and a load that found it would
            // not report NoData.
            fs::remove(dir.File("data/gamesave.dat.bak"));
        }
        GData::PlayerData = TPlayerData(true);
        // A marker for where the record came from: loading the file replaces 50000 with 50003,
        // while a new player keeps 50000.
        GData::PlayerData.SkillList[4].Id = 50000;  // as built from a table without row 10001
        ASSERT_EQ(GSaveDataManager::Inst()->LoadGameData(),
                  fromFile ? ELoadDataPath::Persistent : ELoadDataPath::NoData);
        GData::PlayerData.Money = 250;
        Exit();
        TPlayerData back(true);
        ASSERT_EQ(SaveGameStore(back).LoadGameData(), ELoadDataPath::Persistent);
        EXPECT_EQ(back.Money, 250);
        EXPECT_EQ(back.SkillList[4].Id, fromFile ? 50003 : 50000);
        EXPECT_TRUE(fs::exists(dir.File("data/skillcooldown.dat")));
    }
}

TEST_F(GSaveDataManagerTest, PauseAndExitFlushThePreferences) {
    GSaveDataManager::Inst();
    GPrefs::SetBGMVol(0.4f);
    world.SetPaused(true);
    EXPECT_FALSE(engine::PrefStore::Instance().HasUnsavedChanges());
    world.SetPaused(false);
    GPrefs::SetSEVol(0.2f);
    Exit();
    // Opening again drops the values in memory, so the two checks below read what the pause and
    // the exit put on disk.
    engine::PrefStore::Instance().Open(dir.File("prefs.json"));
    EXPECT_EQ(GPrefs::BGMVol(), 0.4f);
    EXPECT_EQ(GPrefs::SEVol(), 0.2f);
}

}  // namespace
}  // namespace brindlex
