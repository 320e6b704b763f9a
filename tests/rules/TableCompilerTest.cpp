/*
 * Compiles tab-separated source tables into the binary form the game loads and checks both
 * directions. Good samples are compiled, passed to the GData loaders and compared field by field,
 * so compiler and loader must agree on the layout. Broken input must yield no success and an error
 * that names the file, line and column. The last test runs the command-line tools as separate
 * processes, because their exit status and output files cannot be seen through the library calls.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "RulesFixture.h"
#include "rules/TableCompiler.h"

namespace brindlex::testing {
namespace {

// A file that cannot be read marks the test as failed but still returns, so the caller's own
// checks then report on whatever text was read.
std::string SampleText(const std::string& name) {
    std::string text;
    EXPECT_TRUE(ReadTextFile(std::string(BRX_TEST_DATA_DIR) + "/rules/" + name, text)) << name;
    return text;
}

class TableCompilerTest : public RulesTest {};

TEST_F(TableCompilerTest, SkillTableRoundTripsThroughTheLoader) {
    const CompileResult r = CompileTable(TableKind::Skill, SampleText("skill_sample.tsv"), "skill_sample.tsv");
    // Stops here on a compile error, since the checks below would only repeat it in a less
    // readable form.
    ASSERT_TRUE(r.ok) << r.error.ToString();
    EXPECT_EQ(r.records, 3);
    ASSERT_TRUE(GData::LoadSkillData(r.bytes));
    const TSkillData a = GData::GetSkillData(10001);
    EXPECT_EQ(a.Idx, 1);
    EXPECT_EQ(a.DisplayLv, 0);
    EXPECT_EQ(a.Para1, 10);
    EXPECT_EQ(a.Para2, 60);
    EXPECT_EQ(a.Para3, 8);
    EXPECT_EQ(a.NextLvId, 10002);
    EXPECT_EQ(a.HowMuchToUpdate, 30000);
    EXPECT_EQ(a.IconName, "icon_skill_01");
    // A negative number and the largest int32 pass through the file's 32-bit fields and come back
    // as exact doubles.
    EXPECT_EQ(GData::GetSkillData(10002).Para3, -8);
    EXPECT_EQ(GData::GetSkillData(10002).HowMuchToUpdate, 2147483647.0);
    // An icon name may be empty; the number columns may not, as the broken rows further down show.
    EXPECT_EQ(GData::GetSkillData(50000).IconName, "");
}

TEST_F(TableCompilerTest, ColumnsMayComeInAnyOrderWithCrlfAndBlankLines) {
    // The last argument is only the name to put into errors, so it need not match the sample file
    // that was read.
    const CompileResult r = CompileTable(TableKind::MaxSkill, SampleText("maxskill_reordered.tsv"), "m.tsv");
    ASSERT_TRUE(r.ok) << r.error.ToString();
    ASSERT_TRUE(GData::LoadMaxSkillData(r.bytes));
    // Values are placed by the column names in the header, not by their position in the row.
    EXPECT_EQ(GData::GetMaxSkillData(1).Para3, 104);
    EXPECT_EQ(GData::GetMaxSkillData(1).HowMuchToUpdate, 110);
    EXPECT_EQ(GData::GetMaxSkillData(23).Para1, 101);
}

TEST_F(TableCompilerTest, AdRewardTableRoundTrips) {
    const CompileResult r = CompileTable(TableKind::ADReward, SampleText("adreward_sample.tsv"), "a.tsv");
    ASSERT_TRUE(r.ok) << r.error.ToString();
    ASSERT_TRUE(GData::LoadADRewardData(r.bytes));
    const TADRewardData row = GData::GetADRewardData(301);
    EXPECT_EQ(row.Kind, 3);
    EXPECT_EQ(row.RewardIdx, 24);
    EXPECT_EQ(row.Probability, 100);
    EXPECT_EQ(row.Para1, 5);
}

TEST_F(TableCompilerTest, TextTableRoundTripsWithEscapesAndAllLanguages) {
    const CompileResult r = CompileCommonStr(SampleText("CommonStr_sample.tsv"), "CommonStr_sample.tsv");
    ASSERT_TRUE(r.ok) << r.error.ToString();
    EXPECT_EQ(r.records, 3);
    ASSERT_TRUE(GData::LoadCommonStrData(r.bytes));
    // The language is asked for at lookup time, so one loaded table serves all the checks below.
    host.language = ELanguage::English;
    // The escape in the cell has become a real line break, while the placeholders stay for
    // FormatText to fill in later.
    EXPECT_EQ(GFunction::GetCommStr(10001), "Taps {0} a second\nCool-down {2} s");
    EXPECT_EQ(GFunction::GetCommStr(30004), "Backslash \\ and\ttab");
    host.language = ELanguage::Taiwan;
    EXPECT_EQ(GFunction::GetCommStr(30003), "企劃");
    host.language = ELanguage::China;
    EXPECT_EQ(GFunction::GetCommStr(30003), "策划");
    host.language = ELanguage::Japan;
    EXPECT_EQ(GFunction::GetCommStr(30003), "企画");
    // An empty cell does not fall back to another language.
    EXPECT_EQ(GFunction::GetCommStr(30004), "") << "an empty cell is an empty text";
}

struct BrokenCase {
    const char* what;
    std::string tsv;
    int line;
    int column;
    const char* fragment;
};

TEST_F(TableCompilerTest, BrokenSkillRowsNameFileLineAndColumn) {
    const std::string header = "Id\tIdx\tDisplayLv\tPara1\tPara2\tPara3\tNextLvId\tHowMuchToUpdate\tIconName\n";
    const std::string good = "10001\t1\t0\t10\t60\t8\t10002\t300\ticon\n";
    // A wrong cell count points at the first cell that is missing or too many: 4 of 9 cells gives
    // column 5, and 10 cells give column 10. The number limits are tested from just outside, as
    // with 2147483648 for int32. A duplicate is reported at its second place, and the message
    // names the first.
    const std::vector<BrokenCase> cases = {
        {"too few columns", header + good + "10002\t1\t1\t10\n", 3, 5, "expected 9 columns, found 4"},
        {"too many columns", header + "10002\t1\t1\t10\t1\t1\t1\t1\ticon\textra\n", 2, 10, "found 10"},
        {"decimal where a whole number is due", header + "10002\t1\t1\t10.5\t1\t1\t1\t1\ticon\n", 2, 4, "Para1"},
        {"word where a number is due", header + good + "10002\tone\t1\t10\t1\t1\t1\t1\ticon\n", 3, 2, "Idx"},
        {"uint16 out of range", header + "10002\t70000\t1\t10\t1\t1\t1\t1\ticon\n", 2, 2, "0..65535"},
        {"int32 out of range", header + "10002\t1\t1\t10\t1\t1\t1\t2147483648\ticon\n", 2, 8, "int32"},
        {"empty number", header + "10002\t1\t\t10\t1\t1\t1\t1\ticon\n", 2, 3, "DisplayLv"},
        {"duplicate id", header + good + good, 3, 1, "duplicate id 10001 (first on line 2)"},
        {"id zero", header + "0\t1\t0\t10\t60\t8\t0\t300\ticon\n", 2, 1, "id 0"},
        {"unknown column", "Id\tIdx\tLevel\tPara1\tPara2\tPara3\tNextLvId\tHowMuchToUpdate\tIconName\n", 1, 3,
         "unknown column \"Level\""},
        {"missing column", "Id\tIdx\tDisplayLv\tPara1\tPara2\tPara3\tNextLvId\tHowMuchToUpdate\n", 1, 0,
         "missing column \"IconName\""},
        {"empty file", "", 0, 0, "no header"},
        {"invalid UTF-8", header + good + "10002\t1\t1\t10\t1\t1\t1\t1\tic\xff\n", 3, 0, "UTF-8"},
    };
    for (const BrokenCase& c : cases) {
        const CompileResult r = CompileTable(TableKind::Skill, c.tsv, "skill.tsv");
        EXPECT_FALSE(r.ok) << c.what;
        // Some cases have a good row before the broken one; even then no partial table is handed
        // out.
        EXPECT_TRUE(r.bytes.empty()) << c.what;
        EXPECT_EQ(r.error.file, "skill.tsv") << c.what;
        EXPECT_EQ(r.error.line, c.line) << c.what << ": " << r.error.ToString();
        EXPECT_EQ(r.error.column, c.column) << c.what << ": " << r.error.ToString();
        // Only a fragment is compared, so the wording around it can change without breaking the
        // test.
        EXPECT_NE(r.error.message.find(c.fragment), std::string::npos) << c.what << ": " << r.error.ToString();
    }
}

TEST_F(TableCompilerTest, BrokenTextRowsNameFileLineAndColumn) {
    const std::string header = "textID\ttextStr\ttextStr_CN\ttextStr_JP\ttextStr_EN\n";
    // Text ids must be above zero, so -3 is refused like 0. An escape error points at the cell
    // that holds it: \q sits in the fourth column and the lone backslash in the fifth.
    const std::vector<BrokenCase> cases = {
        {"duplicate id", header + "5\ta\tb\tc\td\n5\ta\tb\tc\td\n", 3, 1, "duplicate id 5 (first on line 2)"},
        {"id zero", header + "0\ta\tb\tc\td\n", 2, 1, "positive"},
        {"negative id", header + "-3\ta\tb\tc\td\n", 2, 1, "positive"},
        {"id not a number", header + "12a\ta\tb\tc\td\n", 2, 1, "textID"},
        {"unknown escape", header + "5\ta\tb\tc\\q\td\n", 2, 4, "unknown escape \"\\q\""},
        {"lone backslash at the end", header + "5\ta\tb\tc\td\\\n", 2, 5, "unknown escape"},
        {"missing cell", header + "5\ta\tb\tc\n", 2, 5, "expected 5 columns"},
        {"wrong header", "id\ttextStr\ttextStr_CN\ttextStr_JP\ttextStr_EN\n", 1, 1, "unknown column \"id\""},
    };
    for (const BrokenCase& c : cases) {
        const CompileResult r = CompileCommonStr(c.tsv, "CommonStr.tsv");
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error.line, c.line) << c.what << ": " << r.error.ToString();
        EXPECT_EQ(r.error.column, c.column) << c.what << ": " << r.error.ToString();
        EXPECT_NE(r.error.message.find(c.fragment), std::string::npos) << c.what << ": " << r.error.ToString();
    }
}

TEST_F(TableCompilerTest, ErrorTextIsFileLineColumnMessage) {
    const TableError e{"skill.tsv", 12, 4, "Para1: bad"};
    EXPECT_EQ(e.ToString(), "skill.tsv:12:4: Para1: bad");
    // Column 0 is left out of the text, so an error about a whole line reads file, line and
    // message.
    EXPECT_EQ((TableError{"skill.tsv", 1, 0, "missing"}).ToString(), "skill.tsv:1: missing");
}

// The command-line tools stop with a nonzero status and write nothing on a broken row.
TEST_F(TableCompilerTest, ToolsRefuseBrokenInputAndWriteNothing) {
    const std::string dir = std::string(BRX_BINARY_DIR) + "/test_rules_tools";
    std::filesystem::create_directories(dir);
    const std::string tablecPath = std::string(BRX_BINARY_DIR) + "/tools/tablec/tablec";
    const std::string textcPath = std::string(BRX_BINARY_DIR) + "/tools/textc/textc";
    // The tools are built separately, so without them the test is skipped and does not fail.
    if (!std::filesystem::exists(tablecPath) || !std::filesystem::exists(textcPath)) GTEST_SKIP() << "tools not built";
    // The commands go through the shell, where the quotes keep a path with spaces together as one
    // argument.
    auto quoted = [](const std::string& s) { return "'" + s + "'"; };
    const std::string tablec = quoted(tablecPath);
    const std::string textc = quoted(textcPath);

    const std::string broken = dir + "/broken.tsv";
    {
        std::FILE* f = std::fopen(broken.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // The x stands in the third column of the second line, which is the position expected in
        // the message below.
        std::fputs("Idx\tPara1\tPara2\tPara3\tHowMuchToUpdate\n6\t110\tx\t100\t110\n", f);
        // The file must be closed before the tool runs, or the buffered text might not have
        // reached the disk.
        std::fclose(f);
    }
    const std::string out = dir + "/broken.bytes";
    // An output left by an earlier run would make the check for no output fail.
    std::filesystem::remove(out);
    const std::string err = dir + "/stderr.txt";
    // The error stream goes to a file because std::system returns only the status, and the message
    // has to be read back.
    EXPECT_NE(std::system((tablec + " maxskill " + quoted(broken) + " " + quoted(out) + " 2>" + quoted(err)).c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(out));
    std::string message;
    ReadTextFile(err, message);
    EXPECT_NE(message.find("broken.tsv:2:3: Para2"), std::string::npos) << message;

    const std::string sample = std::string(BRX_TEST_DATA_DIR) + "/rules/CommonStr_sample.tsv";
    EXPECT_EQ(std::system((textc + " check " + quoted(sample) + " >/dev/null").c_str()), 0);
    EXPECT_EQ(std::system((textc + " " + quoted(sample) + " " + quoted(out) + " >/dev/null").c_str()), 0);
    // The output was absent after the failed run, so finding it now shows that textc wrote it.
    EXPECT_TRUE(std::filesystem::exists(out));
    // Only the status is checked here, since the output file already exists from the run before.
    EXPECT_NE(std::system((tablec + " nosuchkind " + quoted(sample) + " " + quoted(out) + " 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace brindlex::testing
