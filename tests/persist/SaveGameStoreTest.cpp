/*
 * Checks how a save store writes a player record to disk and reads it back, for a main save file
 * and a separate cool-down file. The tests go from plain round trips and byte layout, through
 * damaged, truncated and interrupted files, to background writing and sample files. Expected bytes
 * are assembled by a small writer of its own and compared with what the store leaves in the test's
 * folder. Many cases place files by hand at the save path, its ".bak" backup or its ".tmp"
 * temporary, then load and look at which copy won. A file that fails to load must end up renamed
 * with ".bad-" in its name, not deleted.
 */
#include "persist/SaveGameStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "persist/DateTimeBinary.h"
#include "persist/SaveGameLayout.h"

namespace brindlex {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Independent little-endian writer: the expected files are built without the
// packet buffer so a fault there cannot hide in both sides.
struct LE {
    Bytes b;
    // The width written is that of the argument's own type, so a struct field passed without an
    // explicit type puts its declared size into the expected file. Changing a field's type in the
    // player data therefore changes these bytes too.
    template <class T>
    LE& put(T v) {
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));  // the test machine is little-endian
        b.insert(b.end(), raw, raw + sizeof(T));
        return *this;
    }
    // A string is a 16-bit count of code units followed by the units, with no terminator. An empty
    // string still takes two bytes, and "B" takes four.
    LE& utf16(const std::u16string& s) {
        put<std::uint16_t>(static_cast<std::uint16_t>(s.size()));
        for (char16_t c : s) put<std::uint16_t>(c);
        return *this;
    }
};

// Builds a record whose fields mostly differ from each other and from skill to skill, so swapped
// or skipped fields show up in a comparison. Skill 22, for example, gets Id 10023, Idx 23,
// DisplayLv 22 and Para1 33.0. Icon names are not set here; tests that need them fill them in.
TPlayerData SamplePlayer() {
    TPlayerData p(true);
    p.Money = 12345;
    p.Diamond = 67;
    for (int k = 0; k < TPlayerData::kSkillCount; ++k) {
        TSkillData& s = p.SkillList[static_cast<std::size_t>(k)];
        s.Id = 10001 + k;
        s.Idx = static_cast<std::uint16_t>(k + 1);
        s.DisplayLv = static_cast<std::uint16_t>(k);
        // These fractions have exact binary forms, so the comparisons after a round trip can ask
        // for equality instead of closeness.
        s.Para1 = 1.5 * k;
        s.Para2 = -2.0;
        s.Para3 = 0.125;
        s.NextLvId = 20000 + k;
        s.UpdateResourceKind = 3;
        s.HowMuchToUpdate = 1000.0 * k;
    }
    p.CurrentStageId = 57;
    p.CurrentBGIdx = 2;
    p.EquipSuitSkillIdx = 9;
    for (int i = 0; i < 9; ++i) p.CountOfAchievements[static_cast<std::size_t>(i)] = i * 10.0;
    p.IsFirstTimePlay = false;
    p.GotCGList[0] = p.GotCGList[11] = true;
    p.IsNewList[32] = true;
    p.IsTeachList[4] = true;
    // Still exact as a double, being below 2^53, but it would change if it ever passed through a
    // float.
    p.TotalMoney = 9e15;
    p.TotalDiamond = 420;
    p.TotalGameTime = 3600.5f;
    p.ShowADTimesByStage = 17;
    p.IsGoToAppStore = true;
    return p;
}

// Spells out the save layout field by field; the order of the put calls is the file order. The
// stage is a separate argument because the stored value can differ from p.CurrentStageId.
// Cool-downs are absent, since they belong to the other file.
Bytes ExpectedSave(const TPlayerData& p, std::int32_t savedStage) {
    LE w;
    // The leading 1 is the version word. With Money and Diamond it makes the 20 bytes that come
    // before the skills.
    w.put<std::int32_t>(1).put(p.Money).put(p.Diamond);
    for (const auto& s : p.SkillList) {
        w.put(s.Id).put(s.Idx).put(s.DisplayLv).put(s.Para1).put(s.Para2).put(s.Para3).put(s.NextLvId);
        w.put(s.UpdateResourceKind).put(s.HowMuchToUpdate);
        std::u16string icon(s.IconName.begin(), s.IconName.end());  // ASCII names in these tests
        w.utf16(icon);
    }
    w.put(savedStage).put(p.CurrentBGIdx).put(p.EquipSuitSkillIdx);
    for (double v : p.CountOfAchievements) w.put(v);
    // Flags take one byte each, written as 0 or 1, and are not packed into bits.
    w.put<std::uint8_t>(p.IsFirstTimePlay);
    for (bool v : p.GotCGList) w.put<std::uint8_t>(v);
    for (bool v : p.IsNewList) w.put<std::uint8_t>(v);
    for (bool v : p.IsTeachList) w.put<std::uint8_t>(v);
    w.put(p.TotalMoney).put(p.TotalDiamond).put(p.TotalGameTime).put(p.ShowADTimesByStage);
    w.put<std::uint8_t>(p.IsGoToAppStore);
    return w.b;
}

// Gives a test its own data folder and captured log, plus the paths of the two files. The store
// takes its location from the platform path, so SetUp has to redirect that before a test touches
// the store.
class SaveGameStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlatformPaths::SetPersistentDataPath(dir.Path()); }
    std::string SavePath() const { return dir.File("data/gamesave.dat"); }
    std::string CoolDownPath() const { return dir.File("data/skillcooldown.dat"); }
    // Files set aside as damaged, next to the save file.
    std::vector<std::string> SetAsideFiles() const {
        std::vector<std::string> out;
        // The folder does not exist until something is written, and directory_iterator would throw
        // on a missing one.
        if (!fs::exists(dir.File("data"))) return out;
        for (const auto& e : fs::directory_iterator(dir.File("data")))
            if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path().string());
        return out;
    }
    // The list is complete before the first removal, so the folder is not changed while it is
    // being iterated.
    void RemoveSetAside() {
        for (const auto& f : SetAsideFiles()) fs::remove(f);
    }

    test::TempDir dir;
    engine::LogCapture log;
};

// The size is 4 + 8 + 8 = 20 bytes of header, 23 skills of 48 bytes (1104) and 160 bytes after
// them, 1284 in all. Stage 57 is stored unchanged.
TEST_F(SaveGameStoreTest, SaveFileMatchesTheLayoutByteForByte) {
    TPlayerData p = SamplePlayer();
    SaveGameStore store(p);
    ASSERT_TRUE(store.SaveGameData());
    EXPECT_EQ(SaveGameStore::GetSavePath(false), SavePath());
    const Bytes file = test::ReadBytes(SavePath());
    EXPECT_EQ(file.size(), 1284u);  // 20 + 23 * 48 + 160 with empty icon names
    EXPECT_EQ(file, ExpectedSave(p, 57));
}

// "Icon_Auto" has 9 units and "B" has 1, so the file grows by 18 + 2 bytes to 1304. The named
// skills are the first and the last, so a wrong length would also shift everything behind them.
TEST_F(SaveGameStoreTest, IconNamesAddTwoBytesPerCodeUnit) {
    TPlayerData p = SamplePlayer();
    p.SkillList[0].IconName = "Icon_Auto";
    p.SkillList[22].IconName = "B";
    SaveGameStore store(p);
    ASSERT_TRUE(store.SaveGameData());
    const Bytes file = test::ReadBytes(SavePath());
    EXPECT_EQ(file.size(), 1284u + 2 * 9 + 2 * 1);
    EXPECT_EQ(file, ExpectedSave(p, 57));
}

TEST_F(SaveGameStoreTest, BossStagesAreSavedAsTheStageBefore) {
    // Stages 10, 30 and 1000 are stored one lower, while 1 and 31 stay. Zero is also divisible by
    // ten but has to stay 0, because there is no stage before it.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{30, 29}, {31, 31}, {0, 0}, {10, 9}, {1, 1}, {1000, 999}};
    for (const auto& [stage, saved] : cases) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(SaveGameLayout::SavedStageId(stage), saved);
        TPlayerData p(true);
        p.CurrentStageId = stage;
        SaveGameStore store(p);
        ASSERT_TRUE(store.SaveGameData());
        // The reader is a second store with its own record, so the stage it reports can only have
        // come from the file.
        TPlayerData back(true);
        SaveGameStore reader(back);
        ASSERT_EQ(reader.LoadGameData(), ELoadDataPath::Persistent);
        EXPECT_EQ(back.CurrentStageId, saved);
    }
}

TEST_F(SaveGameStoreTest, LoadRestoresEverySavedFieldAndKeepsCoolDowns) {
    TPlayerData p = SamplePlayer();
    // A non-ASCII name exercises the conversion to UTF-16 and back. ExpectedSave widens names byte
    // by byte and could not describe it, so this test compares records instead of bytes.
    p.SkillList[3].IconName = "技能";
    SaveGameStore(p).SaveGameData();

    TPlayerData back(true);
    // Cool-downs are not part of the main file. Values already in the record before the load must
    // still be there afterwards, so they are copied into the expected record below.
    back.SkillList[2].CoolDown = 42.0f;
    back.SkillList[2].CoolDownOver = {637'000'000'000'000'000, DateTimeKind::Local};
    ASSERT_EQ(SaveGameStore(back).LoadGameData(), ELoadDataPath::Persistent);
    TPlayerData expected = p;
    expected.SkillList[2].CoolDown = 42.0f;
    expected.SkillList[2].CoolDownOver = back.SkillList[2].CoolDownOver;
    EXPECT_EQ(back, expected);
    EXPECT_EQ(back.SkillList[2].CoolDownOver.Kind, DateTimeKind::Local);
}

// A missing file is the normal first start: both loads report no data, leave the new-player record
// as it was and log no error.
TEST_F(SaveGameStoreTest, NoFileIsNoDataAndTheNewPlayerStays) {
    TPlayerData p(true);
    SaveGameStore store(p);
    EXPECT_EQ(store.LoadGameData(), ELoadDataPath::NoData);
    EXPECT_EQ(store.LoadSkillCDData(), ELoadDataPath::NoData);
    EXPECT_EQ(p, TPlayerData(true));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SaveGameStoreTest, OtherVersionIsNoDataAndTheFileIsKeptAside) {
    Bytes file = ExpectedSave(SamplePlayer(), 57);
    // The version word is little-endian, so changing its first byte turns 1 into 2 while the rest
    // of the file stays well formed.
    file[0] = 2;
    test::WriteBytes(SavePath(), file);
    TPlayerData p(true);
    SaveGameStore store(p);
    EXPECT_EQ(store.LoadGameData(), ELoadDataPath::NoData);
    EXPECT_EQ(p, TPlayerData(true));
    ASSERT_EQ(SetAsideFiles().size(), 1u);
    // The file set aside has to be identical to the one found, so that data in another format can
    // still be recovered.
    EXPECT_EQ(test::ReadBytes(SetAsideFiles()[0]), file);
    EXPECT_TRUE(log.Contains("version word 2"));
    // The next save does not destroy the unknown file.
    ASSERT_TRUE(store.SaveGameData());
    EXPECT_EQ(test::ReadBytes(SetAsideFiles()[0]), file);
}

// Cutting any number of bytes off the end: the damaged file is never taken,
// never lost, and the previous good save comes back.
TEST_F(SaveGameStoreTest, EveryTruncationFallsBackToTheLastGoodSave) {
    TPlayerData older = SamplePlayer();
    older.Money = 111;
    TPlayerData newer = SamplePlayer();
    newer.Money = 222;
    newer.SkillList[5].IconName = "Suit";
    // Two saves are needed: the second one moves the first into the backup. Money tells them apart
    // afterwards, 111 for the backup and 222 for the main file.
    SaveGameStore(older).SaveGameData();
    SaveGameStore(newer).SaveGameData();
    const Bytes good = test::ReadBytes(SavePath());
    const Bytes backup = test::ReadBytes(SavePath() + ".bak");
    ASSERT_EQ(backup, ExpectedSave(older, 57));

    // The four-letter icon name makes the good file 1284 + 8 = 1292 bytes, so the cut lengths run
    // from 0 to 1291 and hit the middle of each field, the string included.
    for (std::size_t len = 0; len < good.size(); ++len) {
        SCOPED_TRACE(len);
        test::WriteBytes(SavePath(), Bytes(good.begin(), good.begin() + static_cast<long>(len)));
        TPlayerData p(true);
        ASSERT_EQ(SaveGameStore(p).LoadGameData(), ELoadDataPath::Persistent);
        ASSERT_EQ(p.Money, 111);
        ASSERT_EQ(SetAsideFiles().size(), 1u);
        ASSERT_EQ(test::ReadBytes(SetAsideFiles()[0]).size(), len);
        // Falling back must read the backup without using it up, otherwise the next round would
        // have nothing to load.
        ASSERT_EQ(test::ReadBytes(SavePath() + ".bak"), backup);
        // Each round expects exactly one file set aside, so the one from this round has to go
        // first.
        RemoveSetAside();
    }
}

TEST_F(SaveGameStoreTest, TruncatedFileWithoutBackupLoadsAsMissingAndSurvivesTheNextSave) {
    TPlayerData p = SamplePlayer();
    SaveGameStore(p).SaveGameData();
    const Bytes good = test::ReadBytes(SavePath());
    // The lengths stand for an empty file, one cut inside the version word, one ending right after
    // the 20-byte header and one missing only its last byte.
    for (std::size_t len : {std::size_t{0}, std::size_t{3}, std::size_t{20}, good.size() - 1}) {
        SCOPED_TRACE(len);
        // Clears the folder so that neither a backup nor a file set aside in the previous round
        // can affect this one.
        fs::remove_all(dir.File("data"));
        const Bytes cut(good.begin(), good.begin() + static_cast<long>(len));
        test::WriteBytes(SavePath(), cut);
        TPlayerData fresh(true);
        SaveGameStore store(fresh);
        EXPECT_EQ(store.LoadGameData(), ELoadDataPath::NoData);
        EXPECT_EQ(fresh, TPlayerData(true));
        ASSERT_TRUE(store.SaveGameData());  // the new-player record
        ASSERT_EQ(SetAsideFiles().size(), 1u);
        EXPECT_EQ(test::ReadBytes(SetAsideFiles()[0]), cut);
    }
}

// A file that parses to the end but has one byte left over counts as damaged. The reader must
// therefore check that it used up the whole file, not only that it had enough bytes.
TEST_F(SaveGameStoreTest, TrailingBytesMakeAFileDamaged) {
    Bytes file = ExpectedSave(SamplePlayer(), 57);
    file.push_back(0);
    test::WriteBytes(SavePath(), file);
    TPlayerData p(true);
    EXPECT_EQ(SaveGameStore(p).LoadGameData(), ELoadDataPath::NoData);
    EXPECT_TRUE(log.Contains("unexpected bytes"));
}

// An incomplete ".tmp" must be ignored while the main file is good. The following save writes over
// it and turns the untouched main file into the backup.
TEST_F(SaveGameStoreTest, CrashAfterTheTemporaryWriteLeavesTheOldFile) {
    TPlayerData p = SamplePlayer();
    SaveGameStore(p).SaveGameData();
    const Bytes good = test::ReadBytes(SavePath());
    // What a crash before the rename leaves: a half-written temporary file.
    test::WriteBytes(SavePath() + ".tmp", Bytes(good.begin(), good.begin() + 100));
    TPlayerData back(true);
    ASSERT_EQ(SaveGameStore(back).LoadGameData(), ELoadDataPath::Persistent);
    EXPECT_EQ(back.Money, p.Money);
    EXPECT_EQ(test::ReadBytes(SavePath()), good);
    // The next save replaces the left-over.
    back.Money = 5;
    ASSERT_TRUE(SaveGameStore(back).SaveGameData());
    EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
    EXPECT_EQ(test::ReadBytes(SavePath() + ".bak"), good);
}

// A temporary file that is complete is newer than the main file, so loading finishes the
// interrupted save: the temporary becomes the main file and the old data ends up as the backup. In
// the second round the old file had already been moved to ".bak", and the result must be the same.
TEST_F(SaveGameStoreTest, CompleteLeftOverSaveIsFinishedOnLoad) {
    TPlayerData older = SamplePlayer();
    older.Money = 10;
    SaveGameStore(older).SaveGameData();
    const Bytes oldFile = test::ReadBytes(SavePath());
    TPlayerData newer = SamplePlayer();
    newer.Money = 20;
    const Bytes newFile = ExpectedSave(newer, 57);
    // Flushed but not renamed when the app died, with and without the old file in place.
    for (bool oldInPlace : {true, false}) {
        SCOPED_TRACE(oldInPlace);
        fs::remove_all(dir.File("data"));
        if (oldInPlace) test::WriteBytes(SavePath(), oldFile);
        else test::WriteBytes(SavePath() + ".bak", oldFile);
        test::WriteBytes(SavePath() + ".tmp", newFile);
        TPlayerData back(true);
        ASSERT_EQ(SaveGameStore(back).LoadGameData(), ELoadDataPath::Persistent);
        EXPECT_EQ(back.Money, 20);
        EXPECT_EQ(test::ReadBytes(SavePath()), newFile);
        EXPECT_EQ(test::ReadBytes(SavePath() + ".bak"), oldFile);
        EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
    }
}

// A real crash: a child process saving in a loop is killed at a random moment;
// what it leaves always loads, as one of its complete saves.
TEST_F(SaveGameStoreTest, KilledWhileSavingAlwaysLeavesALoadableSave) {
    // The fixed seed repeats the same list of delays in each run; where the kill lands in a save
    // still depends on the machine's timing.
    std::mt19937 rng(5);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(dir.File("data"));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child's loop has no exit, so it never returns into the test framework and never runs
        // the destructor that removes the shared folder. Only the kill ends it.
        if (child == 0) {
            TPlayerData p = SamplePlayer();
            SaveGameStore store(p);
            for (int i = 1;; ++i) {
                p.Money = i;
                // Name lengths run from 0 to 6 and move through the 23 skills, so successive saves
                // differ in size and a mix of two saves would not parse as one.
                p.SkillList[i % 23].IconName = std::string(static_cast<std::size_t>(i % 7), 'x');
                store.SaveGameData();
                store.SaveSkillCDData();
            }
        }
        // The child gets between 20 and 59 milliseconds before it is killed.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 40));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone; before that it could still be changing the files
        // being checked.
        waitpid(child, &status, 0);
        TPlayerData back(true);
        SaveGameStore store(back);
        if (!fs::exists(SavePath()) && !fs::exists(SavePath() + ".bak") && !fs::exists(SavePath() + ".tmp"))
            continue;  // killed before the first save
        ASSERT_EQ(store.LoadGameData(), ELoadDataPath::Persistent);
        // The child sets Money to 1 before its first save, so a loaded value is at least 1.
        EXPECT_GE(back.Money, 1);
        // Being interrupted must not look like damage: nothing may have been set aside.
        EXPECT_TRUE(SetAsideFiles().empty());
    }
}

// Between moving the old file to ".bak" and moving the new one into place there is no main file at
// all. Loading has to take the backup then and say so in the log.
TEST_F(SaveGameStoreTest, CrashBetweenTheRenamesLoadsTheBackup) {
    TPlayerData p = SamplePlayer();
    SaveGameStore(p).SaveGameData();
    // The old file was moved to the backup and the new one not yet in place.
    fs::rename(SavePath(), SavePath() + ".bak");
    TPlayerData back(true);
    ASSERT_EQ(SaveGameStore(back).LoadGameData(), ELoadDataPath::Persistent);
    EXPECT_EQ(back.Money, p.Money);
    EXPECT_TRUE(log.Contains("backup"));
}

// After two saves the main file has Money 2 and the backup Money 1. The main file is then
// overwritten with five bytes: a valid version word and one more byte. The third save must check
// the main file before rotating it, because moving it to ".bak" would destroy the last good copy.
TEST_F(SaveGameStoreTest, DamagedMainIsNotRotatedOverAGoodBackup) {
    TPlayerData a = SamplePlayer();
    a.Money = 1;
    SaveGameStore(a).SaveGameData();
    a.Money = 2;
    SaveGameStore(a).SaveGameData();
    const Bytes backup = test::ReadBytes(SavePath() + ".bak");
    test::WriteBytes(SavePath(), {1, 0, 0, 0, 9});  // damaged after it was loaded
    a.Money = 3;
    ASSERT_TRUE(SaveGameStore(a).SaveGameData());
    EXPECT_EQ(test::ReadBytes(SavePath() + ".bak"), backup);
    EXPECT_EQ(SetAsideFiles().size(), 1u);
}

// Two and three bytes are too short even for the version word. With no good copy left the load
// reports no data, and both files are set aside under separate names.
TEST_F(SaveGameStoreTest, BothCopiesDamagedIsNoDataWithBothKept) {
    test::WriteBytes(SavePath(), {1, 0});
    test::WriteBytes(SavePath() + ".bak", {1, 0, 0});
    TPlayerData p(true);
    EXPECT_EQ(SaveGameStore(p).LoadGameData(), ELoadDataPath::NoData);
    EXPECT_EQ(SetAsideFiles().size(), 2u);
}

TEST_F(SaveGameStoreTest, UnwritableFolderFailsCleanlyAndKeepsNothingHalfDone) {
    test::WriteBytes(dir.File("data"), {0});  // a file where the folder should be
    TPlayerData p(true);
    SaveGameStore store(p);
    EXPECT_FALSE(store.SaveGameData());
    EXPECT_FALSE(store.SaveSkillCDData());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(store.LoadGameData(), ELoadDataPath::NoData);
}

// The file is a 4-byte version word and 23 entries of 12 bytes, a float and a 64-bit date: 4 + 276
// = 280. The date keeps its kind in the top two bits, so UTC sets bit 62 and Unspecified leaves
// the ticks as they are.
TEST_F(SaveGameStoreTest, CoolDownFileIs280BytesWithTheStoredDateForm) {
    TPlayerData p(true);
    p.SkillList[0].CoolDown = 30.0f;
    p.SkillList[0].CoolDownOver = {DateTime::UnixEpochTicks + 5, DateTimeKind::Utc};
    p.SkillList[1].CoolDown = 1.0f;
    p.SkillList[1].CoolDownOver = {DateTime::UnixEpochTicks, DateTimeKind::Unspecified};
    SaveGameStore store(p);
    ASSERT_TRUE(store.SaveSkillCDData());
    const Bytes file = test::ReadBytes(CoolDownPath());
    ASSERT_EQ(file.size(), 280u);
    LE expected;
    expected.put<std::int32_t>(1);
    expected.put(30.0f).put<std::int64_t>(static_cast<std::int64_t>((1ull << 62) | (DateTime::UnixEpochTicks + 5)));
    expected.put(1.0f).put<std::int64_t>(DateTime::UnixEpochTicks);
    // Skills 2 to 22 were never given a cool-down, and a default date is stored as plain zero.
    for (int k = 2; k < 23; ++k) expected.put(0.0f).put<std::int64_t>(0);
    EXPECT_EQ(file, expected.b);

    TPlayerData back(true);
    ASSERT_EQ(SaveGameStore(back).LoadSkillCDData(), ELoadDataPath::Persistent);
    EXPECT_EQ(back.SkillList[0].CoolDownOver.Kind, DateTimeKind::Utc);
    EXPECT_EQ(back.SkillList[0].CoolDownOver.Ticks, DateTime::UnixEpochTicks + 5);
    EXPECT_EQ(back.SkillList[1].CoolDownOver.Kind, DateTimeKind::Unspecified);
    EXPECT_EQ(back.SkillList[5].CoolDownOver.Ticks, 0);
}

// A time zone east of UTC (POSIX form, no time-zone database needed).
class ZoneGuard {
public:
    // Changes the zone for the whole process until the guard goes out of scope. tzset makes the C
    // library pick up the new value. In the POSIX form the sign is reversed: "XST-8" means local
    // time is UTC plus 8 hours.
    explicit ZoneGuard(const char* tz) {
        if (const char* old = std::getenv("TZ")) mOld = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (mOld.empty()) unsetenv("TZ"); else setenv("TZ", mOld.c_str(), 1);
        tzset();
    }

private:
    // The TZ value found at construction; empty when the variable was not set.
    std::string mOld;
};

TEST_F(SaveGameStoreTest, LocalCoolDownEndSurvivesAsTheSameLocalTime) {
    ZoneGuard zone("XST-8");
    // The extra 1234567 ticks show that the conversion to UTC and back does not round the time to
    // whole seconds.
    const std::int64_t localTicks = DateTime::UnixEpochTicks + 1'700'000'000ll * DateTime::TicksPerSecond + 1234567;
    TPlayerData p(true);
    p.SkillList[2].CoolDown = 12.5f;
    p.SkillList[2].CoolDownOver = {localTicks, DateTimeKind::Local};
    ASSERT_TRUE(SaveGameStore(p).SaveSkillCDData());

    // Stored as UTC ticks (8 hours earlier) with bit 63 set.
    const Bytes file = test::ReadBytes(CoolDownPath());
    std::int64_t stored = 0;
    // Skill 2's date starts at byte 32: 4 for the version word, 24 for two earlier entries and 4
    // for its own float.
    std::memcpy(&stored, file.data() + 8 + 12 * 2, 8);
    // The top two bits must read binary 10, the mark for a local time; the mask on the next line
    // strips them to leave the UTC ticks.
    EXPECT_EQ(static_cast<std::uint64_t>(stored) >> 62, 2u);
    EXPECT_EQ(stored & 0x3FFFFFFFFFFFFFFFll, localTicks - 8ll * 3600 * DateTime::TicksPerSecond);

    TPlayerData back(true);
    back.Money = 77;
    ASSERT_EQ(SaveGameStore(back).LoadSkillCDData(), ELoadDataPath::Persistent);
    EXPECT_EQ(back.SkillList[2].CoolDownOver.Ticks, localTicks);
    EXPECT_EQ(back.SkillList[2].CoolDownOver.Kind, DateTimeKind::Local);
    EXPECT_EQ(back.SkillList[2].CoolDown, 12.5f);
    EXPECT_EQ(back.Money, 77);  // only cool-downs come from this file
}

// With both top bits set the value is still treated as local, so reading adds the 8 hours of the
// zone. A default date must encode to 0, which the cool-down layout relies on for unused skills.
TEST_F(SaveGameStoreTest, StoredKindThreeReadsAsLocal) {
    ZoneGuard zone("XST-8");
    const std::int64_t utc = DateTime::UnixEpochTicks;
    const DateTime d = DateTimeFromBinary(static_cast<std::int64_t>((3ull << 62) | static_cast<std::uint64_t>(utc)));
    EXPECT_EQ(d.Kind, DateTimeKind::Local);
    EXPECT_EQ(d.Ticks, utc + 8ll * 3600 * DateTime::TicksPerSecond);
    EXPECT_EQ(DateTimeToBinary(DateTime{}), 0);
}

// There was only one save, so no earlier copy can step in. With 279 of 280 bytes present the load
// must reject the file before touching the record, and the preset 99 stays.
TEST_F(SaveGameStoreTest, ShortCoolDownFileChangesNothing) {
    TPlayerData p(true);
    p.SkillList[0].CoolDown = 5.0f;
    ASSERT_TRUE(SaveGameStore(p).SaveSkillCDData());
    Bytes file = test::ReadBytes(CoolDownPath());
    file.pop_back();
    test::WriteBytes(CoolDownPath(), file);
    TPlayerData back(true);
    back.SkillList[0].CoolDown = 99.0f;
    EXPECT_EQ(SaveGameStore(back).LoadSkillCDData(), ELoadDataPath::NoData);
    EXPECT_EQ(back.SkillList[0].CoolDown, 99.0f);
}

TEST_F(SaveGameStoreTest, ClearGameDataRemovesFilesAndBackups) {
    TPlayerData p(true);
    SaveGameStore store(p);
    store.ClearGameData();  // nothing there: nothing happens
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Saving twice produces a backup, so the check that clearing removes it is not passed by
    // default.
    store.SaveGameData();
    store.SaveGameData();
    store.SaveSkillCDData();
    store.ClearGameData();
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_FALSE(fs::exists(SavePath() + ".bak"));
    EXPECT_FALSE(fs::exists(CoolDownPath()));
    EXPECT_EQ(store.LoadGameData(), ELoadDataPath::NoData);
    // Deleting a path that does not exist must return without throwing.
    SaveGameStore::DeleteFile(dir.File("never-there"));
}

TEST_F(SaveGameStoreTest, BackgroundSavesCoalesceAndLoadsWaitForThem) {
    TPlayerData p = SamplePlayer();
    SaveGameStore store(p, SaveGameStore::WriteMode::Background);
    p.Money = 0;
    store.SaveGameData();
    // Forces the record with Money 0 onto the disk. Even if all fifty following saves are merged
    // into one write, an earlier file then exists to become the backup.
    ASSERT_TRUE(store.Flush());
    for (int i = 1; i <= 50; ++i) {
        p.Money = i;
        ASSERT_TRUE(store.SaveGameData());
        p.SkillList[0].CoolDown = static_cast<float>(i);
        ASSERT_TRUE(store.SaveSkillCDData());
    }
    TPlayerData back(true);
    ASSERT_EQ(store.LoadGameData(), ELoadDataPath::Persistent);  // waits for the writer
    // The load has just refilled p from disk, so the expected Money is set to 50 explicitly
    // instead of being taken from the value under test.
    EXPECT_EQ(test::ReadBytes(SavePath()), ExpectedSave([&] {
                  TPlayerData last = p;
                  last.Money = 50;
                  return last;
              }(), 57));
    TPlayerData fresh(true);
    SaveGameStore reader(fresh);
    ASSERT_EQ(reader.LoadGameData(), ELoadDataPath::Persistent);
    ASSERT_EQ(reader.LoadSkillCDData(), ELoadDataPath::Persistent);
    EXPECT_EQ(fresh.Money, 50);
    EXPECT_EQ(fresh.SkillList[0].CoolDown, 50.0f);
    // The backup is an earlier complete save (how many writes were merged
    // depends on the writer's pace), never a torn one.
    TPlayerData older(true);
    // Without the main file the load has to use the backup, which shows an earlier Money value,
    // from 0 to 49.
    fs::remove(SavePath());
    ASSERT_EQ(SaveGameStore(older).LoadGameData(), ELoadDataPath::Persistent);
    EXPECT_LT(older.Money, 50);
}

// In background mode a true result from saving only means the data was accepted. The write error
// appears at the next Flush, which also clears it, so a second Flush succeeds.
TEST_F(SaveGameStoreTest, BackgroundWriteFailureIsReportedByFlush) {
    test::WriteBytes(dir.File("data"), {0});  // a file where the folder should be
    TPlayerData p(true);
    SaveGameStore store(p, SaveGameStore::WriteMode::Background);
    EXPECT_TRUE(store.SaveGameData());  // handed over
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.Flush());  // reported once
    EXPECT_TRUE(log.Contains("progress not saved"));
}

}  // namespace
}  // namespace brindlex

namespace brindlex {
namespace {

// Files written from the layouts by hand (see tests/data/persist/README.md).
TEST_F(SaveGameStoreTest, HandWrittenSampleFilesLoadAndSaveBackIdentically) {
    // The sample holds a local cool-down end, so both the expected ticks and the bytes written
    // back depend on a fixed zone.
    ZoneGuard zone("XST-8");
    const Bytes save = test::ReadBytes(std::string(BRX_TEST_DATA_DIR) + "/persist/gamesave_sample.dat");
    const Bytes cool = test::ReadBytes(std::string(BRX_TEST_DATA_DIR) + "/persist/skillcooldown_sample.dat");
    // This is 312 bytes more than a save with empty icon names, which makes 156 UTF-16 code units
    // of names.
    ASSERT_EQ(save.size(), 1596u);
    ASSERT_EQ(cool.size(), 280u);
    test::WriteBytes(SavePath(), save);
    test::WriteBytes(CoolDownPath(), cool);

    TPlayerData p(true);
    SaveGameStore store(p);
    ASSERT_EQ(store.LoadGameData(), ELoadDataPath::Persistent);
    ASSERT_EQ(store.LoadSkillCDData(), ELoadDataPath::Persistent);
    EXPECT_EQ(p.Money, 987654321.0);
    EXPECT_EQ(p.Diamond, 42.0);
    EXPECT_EQ(p.CurrentStageId, 129);
    EXPECT_EQ(p.CurrentBGIdx, 2);
    EXPECT_EQ(p.EquipSuitSkillIdx, 9);
    EXPECT_EQ(p.SkillList[22].Id, 10001 + 2200);
    EXPECT_EQ(p.SkillList[22].NextLvId, 10002 + 2200);
    EXPECT_EQ(p.SkillList[3].DisplayLv, 3);
    EXPECT_EQ(p.SkillList[5].IconName, "套裝");
    EXPECT_EQ(p.SkillList[9].IconName, "Icon_10");
    EXPECT_EQ(p.SkillList[2].HowMuchToUpdate, 3000.0);
    EXPECT_EQ(p.CountOfAchievements[8], 24.0);
    EXPECT_FALSE(p.IsFirstTimePlay);
    EXPECT_TRUE(p.GotCGList[11]);
    EXPECT_FALSE(p.GotCGList[2]);
    EXPECT_TRUE(p.IsNewList[21]);
    EXPECT_TRUE(p.IsTeachList[2]);
    EXPECT_FALSE(p.IsTeachList[3]);
    EXPECT_EQ(p.TotalMoney, 5e9);
    EXPECT_EQ(p.TotalGameTime, 7200.5f);
    EXPECT_EQ(p.ShowADTimesByStage, 14);
    EXPECT_TRUE(p.IsGoToAppStore);
    const std::int64_t utc = DateTime::UnixEpochTicks + 1'700'000'000ll * DateTime::TicksPerSecond;
    EXPECT_EQ(p.SkillList[0].CoolDownOver.Kind, DateTimeKind::Local);
    EXPECT_EQ(p.SkillList[0].CoolDownOver.Ticks, utc + 8ll * 3600 * DateTime::TicksPerSecond);
    EXPECT_EQ(p.SkillList[1].CoolDownOver.Kind, DateTimeKind::Utc);
    EXPECT_EQ(p.SkillList[1].CoolDown, 12.5f);

    ASSERT_TRUE(store.SaveGameData());
    ASSERT_TRUE(store.SaveSkillCDData());
    // Identical bytes are possible because stage 129 is stored unchanged and the zone is the same
    // for loading and saving.
    EXPECT_EQ(test::ReadBytes(SavePath()), save);
    EXPECT_EQ(test::ReadBytes(CoolDownPath()), cool);
}

}  // namespace
}  // namespace brindlex
