// The kill test's judge: each kind of loss or damage a kill could leave must be
// reported, and what a kill leaves without loss must pass.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "crash/ProgressFiles.h"
#include "engine/FileSystem.h"
#include "engine/PrefStore.h"
#include "persist/PacketData.h"
#include "persist/SaveGameLayout.h"
#include "persist/SaveGameStore.h"
#include "persist/TempDir.h"
#include "rules/GEnums.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsStore.h"
#include "services/DeviceId.h"
#include "services/PlayGamesRecord.h"

namespace brindlex::test {
namespace {

namespace fs = std::filesystem;

// Serves both as the stored device id and as the user id of the events.
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
constexpr const char* kAchievement = "CgkIb3JpbmRsZXgQ01";

// Stage and highest stage get the same number, so one argument fixes both values the reader must
// return.
std::vector<std::uint8_t> SaveBytes(int stage) {
    TPlayerData player(true);
    player.CurrentStageId = stage;
    player.CountOfAchievements[static_cast<std::size_t>(EAchievementKind::MaxOfStage)] = stage;
    PacketData packet;
    SaveGameLayout::EncodeGameSave(player, packet);
    const auto bytes = packet.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Cool-downs of a newly made player: the tests need a layout that loads, not particular values.
std::vector<std::uint8_t> CoolDownBytes() {
    TPlayerData player(true);
    PacketData packet;
    SaveGameLayout::EncodeSkillCoolDown(player, packet);
    const auto bytes = packet.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Only the id varies with `n`, as "run-1" or "run-2"; ids are what the reader collects to notice
// missing events.
std::string EventLine(int n) {
    AnalyticsEvent event;
    event.name = "StageClear";
    event.time = "2026-12-25T04:00:00.000Z";
    event.userId = kDevice;
    event.id = "run-" + std::to_string(n);
    return AnalyticsEventToJsonLine(event);
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the text is written out before a reader opens the file.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Rounds down, so 101 bytes become 50. The file must exist, as `file_size` throws otherwise.
void CutInHalf(const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }

// A folder as a game at stage 17 leaves it, every file written by its own writer.
void WriteGoodFolder(const std::string& folder) {
    WriteBytes(folder + "/data/" + SaveGameStore::GAME_SAVE_FILENAME, SaveBytes(17));
    WriteBytes(folder + "/data/" + SaveGameStore::SKILLCOOLDOWN_SAVE_FILENAME, CoolDownBytes());
    engine::PrefStore prefs;
    prefs.Open(folder + "/" + engine::PrefStore::kDefaultFileName);
    prefs.SetString(DeviceId::kPrefKey, kDevice);
    // ASSERT macros need a void function and leave only this helper: after a failure here the
    // calling test still goes on.
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(PlayGamesRecord(folder + "/" + PlayGamesRecord::kFileName).Complete(kAchievement));
    // Two events, run-1 and run-2, are the baseline that later tests count against.
    AnalyticsStore store(folder);
    store.Append(EventLine(1));
    store.Append(EventLine(2));
    store.Flush();
}

class ProgressFilesTest : public ::testing::Test {
public:  // the cases below damage the folder through these
    TempDir folder, scratch;
    // Declared after `scratch`, whose path it uses. The reader deletes and remakes its scratch
    // folder, so it gets a subfolder and the temporary folder itself stays.
    const ProgressReader reader{BRX_SAVE_TOOL_EXE, scratch.Path() + "/copy"};
    std::string Data(const std::string& name) const { return folder.Path() + "/data/" + name; }
    std::string Top(const std::string& name) const { return folder.Path() + "/" + name; }
};

// The baseline for the damage cases: unless an intact folder reads without problems, a reported
// problem would prove nothing about the damage.
TEST_F(ProgressFilesTest, AGoodFolderReadsWhole) {
    WriteGoodFolder(folder.Path());
    const ProgressRecord record = reader.Read(folder.Path());
    EXPECT_TRUE(record.problems.empty()) << ::testing::PrintToString(record.problems);
    EXPECT_TRUE(record.saveLoaded);
    EXPECT_EQ(record.stage, 17);
    EXPECT_EQ(record.highestStage, 17);
    EXPECT_EQ(record.deviceId, kDevice);
    EXPECT_EQ(record.achievements, std::set<std::string>{kAchievement});
    EXPECT_EQ(record.eventIds, (std::set<std::string>{"run-1", "run-2"}));
    EXPECT_FALSE(record.unfinishedSaveCompleted);
}

TEST_F(ProgressFilesTest, EachDamagedFileIsReportedAndTheFolderLeftAsItWas) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and receive the fixture as an
        // argument instead.
        void (*damage)(const ProgressFilesTest&);
    };
    const Case cases[] = {
        {"save cut short", [](const ProgressFilesTest& t) { CutInHalf(t.Data("gamesave.dat")); }},
        {"save cut short, a good backup beside it",
         [](const ProgressFilesTest& t) {
             // The backup is one stage older than the save (16 against 17). Falling back to it
             // must be reported even if it loads well, because progress was lost.
             WriteBytes(t.Data("gamesave.dat.bak"), SaveBytes(16));
             CutInHalf(t.Data("gamesave.dat"));
         }},
        {"save gone, only its backup left",
         [](const ProgressFilesTest& t) { fs::rename(t.Data("gamesave.dat"), t.Data("gamesave.dat.bak")); }},
        {"cool-downs cut short", [](const ProgressFilesTest& t) { CutInHalf(t.Data("skillcooldown.dat")); }},
        {"preferences not JSON", [](const ProgressFilesTest& t) { CutInHalf(t.Top("prefs.json")); }},
        {"Play Games record cut short", [](const ProgressFilesTest& t) { CutInHalf(t.Top("playgames.json")); }},
        {"analytics line damaged before the last",
         [](const ProgressFilesTest& t) {
             // The broken line ends in a newline and another event follows, so it cannot pass for
             // a last line cut by a kill.
             WriteText(t.Top("analytics.jsonl"), "{\"event\": \n" + EventLine(2));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh folder, so the damage of one does not carry over into the
        // next.
        fs::remove_all(folder.Path());
        WriteGoodFolder(folder.Path());
        c.damage(*this);
        // Paths with sizes, taken after the damage and again after the read: a file the reader
        // added, removed, renamed or resized in the original would show up as a difference.
        std::map<std::string, std::uintmax_t> before;
        for (const auto& e : fs::recursive_directory_iterator(folder.Path()))
            if (e.is_regular_file()) before[e.path().string()] = e.file_size();
        const ProgressRecord record = reader.Read(folder.Path());
        EXPECT_FALSE(record.problems.empty());
        std::map<std::string, std::uintmax_t> after;
        for (const auto& e : fs::recursive_directory_iterator(folder.Path()))
            if (e.is_regular_file()) after[e.path().string()] = e.file_size();
        EXPECT_EQ(before, after) << "the reader changed the folder it read";
    }
}

// The counterpart of the damage cases: leftovers of an interrupted write must give no problem at
// all, while the record still shows which save won. A whole temporary save carries stage 18 and
// takes over; an empty or cut one leaves the stage at 17.
TEST_F(ProgressFilesTest, WhatAKillLeavesWithoutLossPasses) {
    struct Case {
        const char* what;
        void (*leave)(const ProgressFilesTest&);
        int stage;
        // True where a whole temporary file is put in place, be it the save or the Play Games
        // record; in the latter case the stage stays 17.
        bool completed;
        int torn;
    };
    const Case cases[] = {
        {"a whole temporary save (flushed, not yet renamed)",
         [](const ProgressFilesTest& t) { WriteBytes(t.Data("gamesave.dat.tmp"), SaveBytes(18)); }, 18, true, 0},
        {"a whole temporary save between the renames",
         [](const ProgressFilesTest& t) {
             // The moment when the old save has become the backup and the new one still has its
             // temporary name. No gamesave.dat exists, yet nothing is lost, unlike the damage case
             // where only a backup is left.
             fs::rename(t.Data("gamesave.dat"), t.Data("gamesave.dat.bak"));
             WriteBytes(t.Data("gamesave.dat.tmp"), SaveBytes(18));
         },
         18, true, 0},
        {"an empty temporary save (opened, nothing written)",
         [](const ProgressFilesTest& t) { WriteText(t.Data("gamesave.dat.tmp"), ""); }, 17, false, 0},
        {"a temporary save cut short",
         [](const ProgressFilesTest& t) {
             auto bytes = SaveBytes(18);
             // A third of the bytes is no whole save, so the loader has to stay with the existing
             // stage 17 and do so without a warning.
             bytes.resize(bytes.size() / 3);
             WriteBytes(t.Data("gamesave.dat.tmp"), bytes);
         },
         17, false, 0},
        {"a whole temporary Play Games record",
         [](const ProgressFilesTest& t) { WriteText(t.Top("playgames.json.tmp"), "{\"completed\": [\"x\"]}"); },
         17, true, 0},
        {"an empty temporary preference file",
         [](const ProgressFilesTest& t) { WriteText(t.Top("prefs.json.tmp"), ""); }, 17, false, 0},
        {"an analytics line torn at the end",
         [](const ProgressFilesTest& t) {
             // Appends the first 20 characters of a third event with no newline, as a write
             // stopped midway would. The record should count one torn line and still hold two
             // events.
             std::ofstream(t.Top("analytics.jsonl"), std::ios::app) << EventLine(3).substr(0, 20);
         },
         17, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.Path());
        WriteGoodFolder(folder.Path());
        c.leave(*this);
        const ProgressRecord record = reader.Read(folder.Path());
        EXPECT_TRUE(record.problems.empty()) << ::testing::PrintToString(record.problems);
        EXPECT_EQ(record.stage, c.stage);
        EXPECT_EQ(record.unfinishedSaveCompleted, c.completed);
        EXPECT_EQ(record.tornEventLines, c.torn);
        // Holds for every case, the torn one included: a partial line must not add an id, nor cost
        // the two whole ones.
        EXPECT_EQ(record.eventIds.size(), 2u);
    }
}

// Stage and highest stage differ (20 and 21) so that either can go back alone, which shows that
// each comparison reports only its own loss.
TEST(ProgressLost, EveryLossIsNamed) {
    ProgressRecord before;
    before.saveLoaded = true;
    before.stage = 20;
    before.highestStage = 21;
    before.deviceId = kDevice;
    before.achievements = {"a", "b"};
    before.eventIds = {"e1", "e2", "e3"};
    before.lifetimeCoins = 5000;
    struct Case {
        const char* what;
        void (*change)(ProgressRecord&);
        const char* said;
    };
    const Case cases[] = {
        {"save gone",
         [](ProgressRecord& r) {
             // Mirrors what the reader leaves when no save loads: the flag false and the numbers
             // zero. It must still give a single sentence, not one for each number that dropped.
             r.saveLoaded = false;
             r.stage = r.highestStage = 0;
             r.lifetimeCoins = 0;
         },
         "no longer loads"},
        {"stage back", [](ProgressRecord& r) { r.stage = 19; }, "stage went back"},
        {"coins back", [](ProgressRecord& r) { r.lifetimeCoins = 4000; }, "coins earned in all went back"},
        {"highest stage back", [](ProgressRecord& r) { r.highestStage = 20; }, "highest stage went back"},
        {"new device id", [](ProgressRecord& r) { r.deviceId = "ffff"; }, "device id changed"},
        {"achievement gone", [](ProgressRecord& r) { r.achievements.erase("b"); }, "achievement b is gone"},
        {"events gone", [](ProgressRecord& r) { r.eventIds = {"e3"}; }, "2 analytics events are gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so exactly one thing differs from `before`.
        ProgressRecord after = before;
        c.change(after);
        const auto lost = LostSince(before, after);
        // Exactly one sentence also proves that no other check fired. It is an ASSERT because
        // `lost[0]` below needs an element.
        ASSERT_EQ(lost.size(), 1u) << ::testing::PrintToString(lost);
        EXPECT_NE(lost[0].find(c.said), std::string::npos) << lost[0];
    }
    // Growth in stages, coins, achievements and events must not be taken for loss, so only what is
    // missing or lower may be reported.
    ProgressRecord further = before;
    further.stage = 25;
    further.highestStage = 25;
    further.achievements.insert("c");
    further.eventIds.insert("e4");
    further.lifetimeCoins = 9000;
    EXPECT_TRUE(LostSince(before, further).empty());
    // An empty earlier record has zeros, no device id and empty sets, so no comparison can find
    // anything lost.
    EXPECT_TRUE(LostSince(ProgressRecord{}, before).empty()) << "a first save loses nothing";
}

TEST(ProgressLog, LoadTroubleIsPickedOutOfAGameLog) {
    // Each line tries one rule. The resource warning has none of the words sought, the next two
    // warnings are excused as harmless, the last error is reported without any such word, and the
    // closing info line is skipped although it says "progress".
    const std::string log =
        "[info] Game data loaded 16 frames and 266 ms after the logo\n"
        "[warning] ResourceFolder: no resource bg/BG_1 in /data/Resources\n"
        "[warning] unfinished save completed as /s/data/gamesave.dat\n"
        "[warning] Analytics: /s/analytics.jsonl ended in a torn line (12 bytes); it is dropped\n"
        "[warning] progress restored from the backup /s/data/gamesave.dat.bak\n"
        "[warning] Play Games record taken from its backup: /s/playgames.json.bak\n"
        "[warning] device id in the preferences is malformed; a new one is made\n"
        "[error] damaged file /s/data/gamesave.dat (cut short) kept as /s/data/gamesave.dat.bad-1\n"
        "[error] something else went wrong\n"
        "[info] progress is fine\n";
    // Comparing whole vectors also checks that the lines keep their order and their capitals, as
    // in "Play Games", though the search ignores case.
    EXPECT_EQ(LoadProblemsInLog(log),
              (std::vector<std::string>{
                  "[warning] progress restored from the backup /s/data/gamesave.dat.bak",
                  "[warning] Play Games record taken from its backup: /s/playgames.json.bak",
                  "[warning] device id in the preferences is malformed; a new one is made",
                  "[error] damaged file /s/data/gamesave.dat (cut short) kept as /s/data/gamesave.dat.bad-1",
                  "[error] something else went wrong",
              }));
}

}  // namespace
}  // namespace brindlex::test
