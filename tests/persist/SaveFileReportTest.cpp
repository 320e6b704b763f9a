/*
 * Runs the save-file command line tool in-process and checks its exit code and its text. Inputs
 * are made by the game's own layout encoders, then used whole, cut short or altered, and written
 * under chosen names, because the name or the --kind option decides how the tool reads them. Exit
 * code 0 stands for a good file, 1 for one that is invalid or unreadable, and 2 for arguments the
 * tool cannot act on. Dumps are parsed as JSON, so the tests do not depend on spacing or key
 * order.
 */
#include "persist/SaveFileReport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "TempDir.h"
#include "persist/PacketData.h"
#include "persist/SaveGameLayout.h"

namespace brindlex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What one run of the tool left behind, with its two output streams kept apart.
struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// Puts a program name in front, since Run expects arguments laid out like those of main, and gives
// the tool string streams in place of the console.
RunResult RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), "brindlex-save");
    std::vector<const char*> argv;
    // The pointers refer to the strings in args, so args must not grow or change once this loop
    // has started.
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = SaveFileReport::Run(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

// Takes the encoder as a function pointer, so the same helper makes save bytes and cool-down
// bytes. It returns a copy because the packet ends with the call.
Bytes Encoded(void (*encode)(const TPlayerData&, PacketData&), const TPlayerData& p) {
    PacketData packet;
    encode(p, packet);
    return {packet.Bytes().begin(), packet.Bytes().end()};
}

class SaveFileReportTest : public ::testing::Test {
protected:
    // Returns the full path, so that a file can be created right inside an argument list or a
    // table row.
    std::string Write(const std::string& name, const Bytes& bytes) {
        test::WriteBytes(dir.File(name), bytes);
        return dir.File(name);
    }
    test::TempDir dir;
};

TEST_F(SaveFileReportTest, DumpShowsTheSaveUnderItsFieldNames) {
    TPlayerData p(true);
    p.Money = 1234;
    p.CurrentStageId = 40;
    p.SkillList[4].IconName = "Icon_Normal";
    p.GotCGList[3] = true;
    const auto r = RunTool({"dump", Write("gamesave.dat", Encoded(&SaveGameLayout::EncodeGameSave, p))});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["Money"], 1234);
    // 40 in memory becomes 39 on disk, and the dump shows the file's value, not the one the game
    // works with.
    EXPECT_EQ(json["CurrentStageId"], 39);  // the saved form
    EXPECT_EQ(json["SkillList"].size(), 23u);
    EXPECT_EQ(json["SkillList"][4]["IconName"], "Icon_Normal");
    EXPECT_EQ(json["GotCGList"][3], true);
    EXPECT_EQ(json["IsFirstTimePlay"], true);
    // These fields are checked for presence alone; the names are what readers of a dump rely on.
    for (const char* key : {"Diamond", "CurrentBGIdx", "EquipSuitSkillIdx", "CountOfAchievements", "IsNewList",
                            "IsTeachList", "TotalMoney", "TotalDiamond", "TotalGameTime", "ShowADTimesByStage",
                            "IsGoToAppStore"})
        EXPECT_TRUE(json.contains(key)) << key;
    for (const char* key : {"Id", "Idx", "DisplayLv", "Para1", "Para2", "Para3", "NextLvId", "UpdateResourceKind",
                            "HowMuchToUpdate"})
        EXPECT_TRUE(json["SkillList"][0].contains(key)) << key;
}

TEST_F(SaveFileReportTest, DumpShowsCoolDownsWithTheirDateKind) {
    TPlayerData p(true);
    p.SkillList[0].CoolDown = 60.0f;
    // A tick is 100 nanoseconds, so 15 ticks are 1.5 microseconds, shown below as .0000015 with
    // all seven digits.
    p.SkillList[0].CoolDownOver = {DateTime::UnixEpochTicks + 15, DateTimeKind::Utc};
    const auto r = RunTool({"dump", Write("skillcooldown.dat", Encoded(&SaveGameLayout::EncodeSkillCoolDown, p))});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["SkillList"][0]["CoolDown"], 60.0);
    EXPECT_EQ(json["SkillList"][0]["CoolDownOver"]["Kind"], "Utc");
    EXPECT_EQ(json["SkillList"][0]["CoolDownOver"]["Text"], "1970-01-01T00:00:00.0000015");
    // The second skill was never given a date, and its empty date is still written out, as zero
    // ticks.
    EXPECT_EQ(json["SkillList"][1]["CoolDownOver"]["Ticks"], 0);
}

TEST_F(SaveFileReportTest, CheckGivesAVerdictAndAReason) {
    const Bytes good = Encoded(&SaveGameLayout::EncodeGameSave, TPlayerData(true));
    Bytes version = good;
    // The version word comes first with its low byte leading, so changing byte 0 alone turns the
    // version into 2.
    version[0] = 2;
    struct Case {
        std::string file;
        int code;
        std::string says;
    };
    // The files sit in separate folders because the tool goes by the file name: each must be
    // called gamesave.dat or skillcooldown.dat to be recognised.
    const Case cases[] = {
        {Write("good/gamesave.dat", good), 0, "valid save file (1284 bytes"},
        {Write("cut/gamesave.dat", Bytes(good.begin(), good.end() - 1)), 1, "file ends at byte 1283"},
        {Write("v2/gamesave.dat", version), 1, "version word 2"},
        {Write("cd/skillcooldown.dat", Encoded(&SaveGameLayout::EncodeSkillCoolDown, TPlayerData(true))), 0,
         "valid cool-down"},
        {dir.File("absent/gamesave.dat"), 1, "cannot read"},
    };
    for (const auto& c : cases) {
        const auto r = RunTool({"check", c.file});
        EXPECT_EQ(r.code, c.code) << c.file;
        // The verdict may arrive on either stream, so both are searched together.
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    }
    // Dump refuses the cut file that the table above wrote, so half a save is not printed as if it
    // were whole.
    EXPECT_EQ(RunTool({"dump", dir.File("cut/gamesave.dat")}).code, 1);
}

// A save cut to the cool-down file's length is still a cut save.
TEST_F(SaveFileReportTest, ASaveCutToTheCoolDownLengthFailsTheCheck) {
    const Bytes good = Encoded(&SaveGameLayout::EncodeGameSave, TPlayerData(true));
    // Exactly 280 bytes, the full length of a cool-down file. A tool that guessed the kind from
    // the length would accept it.
    const Bytes cut(good.begin(), good.begin() + SaveGameLayout::kCoolDownFileBytes);
    const auto r = RunTool({"check", Write("gamesave.dat", cut)});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("invalid save file (280 bytes): file ends at byte 280"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(RunTool({"dump", dir.File("gamesave.dat")}).code, 1);
}

// The game's names (and their backups) say the kind; --kind says it for any
// other name and wins over the name; the length of the file never decides.
TEST_F(SaveFileReportTest, TheKindComesFromTheNameOrFromKindNeverFromTheLength) {
    const Bytes save = Encoded(&SaveGameLayout::EncodeGameSave, TPlayerData(true));
    const Bytes coolDown = Encoded(&SaveGameLayout::EncodeSkillCoolDown, TPlayerData(true));
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    // Rows depend on earlier ones: initializers run from top to bottom, so cd.dat and
    // gamesave.dat.bak exist by the time later rows name them by path. Moving a Write row below
    // its users would turn their results into read failures. The last row shows that a name merely
    // beginning like the game's is not enough.
    const Case cases[] = {
        {{"check", Write("gamesave.dat.bak", save)}, 0, "valid save file"},
        {{"check", Write("skillcooldown.dat.bak", coolDown)}, 0, "valid cool-down file"},
        {{"check", Write("copy/gamesave.dat.bad-20261225T040000Z", save)}, 0, "valid save file"},
        {{"check", Write("cd.dat", coolDown)}, 2, "give --kind save or --kind cooldown"},
        {{"--kind", "cooldown", "check", dir.File("cd.dat")}, 0, "valid cool-down file"},
        {{"check", "--kind=cooldown", dir.File("cd.dat")}, 0, "valid cool-down file"},
        {{"--kind", "save", "check", dir.File("cd.dat")}, 1, "invalid save file (280 bytes)"},
        {{"--kind", "cooldown", "check", dir.File("gamesave.dat.bak")}, 1, "invalid cool-down file (1284 bytes)"},
        {{"--kind", "backup", "check", dir.File("cd.dat")}, 2, "unknown kind \"backup\""},
        {{"check", Write("gamesaves.dat", save)}, 2, "give --kind"},
    };
    for (const auto& c : cases) {
        const auto r = RunTool(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back();
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    }
}

TEST_F(SaveFileReportTest, BadUsageIsExitCodeTwo) {
    // The files named in this test do not exist, and an unreadable file gives 1. Getting 2 shows
    // that the arguments are judged before a file is opened.
    EXPECT_EQ(RunTool({}).code, 2);
    EXPECT_EQ(RunTool({"dump"}).code, 2);
    EXPECT_EQ(RunTool({"peek", "x"}).code, 2);
    EXPECT_EQ(RunTool({"check", "a", "b"}).code, 2);
    // The option stands last and has no value after it.
    EXPECT_EQ(RunTool({"check", "gamesave.dat", "--kind"}).code, 2);
    // Giving the option twice is refused even when both values agree.
    EXPECT_EQ(RunTool({"--kind", "save", "--kind", "save", "check", "gamesave.dat"}).code, 2);
    EXPECT_EQ(RunTool({"--verbose", "check", "gamesave.dat"}).code, 2);
}

}  // namespace
}  // namespace brindlex
