// The picture generator guards the name list the game and its tests rely on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kArtgen = fs::path(BRX_BINARY_DIR) / "tools/artgen/artgen";
const fs::path kNames = fs::path(BRX_SOURCE_DIR) / "content/art/NAMES.md";

// The command goes through the shell, so callers put their own quotes around paths in args. Output
// is thrown away; the exit code is all a test sees.
int RunArtgen(const std::string& args) {
    std::string cmd = "\"" + kArtgen.string() + "\" " + args + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, from which the exit code has to be extracted. A tool
    // ended by a signal gives -1, which differs from both 0 and 2.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ArtGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        // The refusal tests accept any non-zero result, and a tool that is not there would give
        // one too, so its presence is checked first.
        ASSERT_TRUE(fs::exists(kArtgen)) << kArtgen;
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        mDir = fs::temp_directory_path() / ("brx_artgen_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path mDir;
};

TEST_F(ArtGenerator, AcceptsTheCommittedNameList) {
    // --only limits the drawing to one picture, not the name check: the next test expects changes
    // to other pictures' rows to be refused as well.
    EXPECT_EQ(RunArtgen("\"" + (mDir / "out").string() + "\" --only icon_coin --check-names \"" + kNames.string() + "\""), 0);
    EXPECT_TRUE(fs::exists(mDir / "out/ui/icon_coin.png"));
}

TEST_F(ArtGenerator, RefusesAStaleNameList) {
    // Each case changes one cell of an otherwise valid list, so a refusal can be put down to that
    // change.
    struct Case {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"a size changed", "| ui/icon_coin | 112x112 |", "| ui/icon_coin | 100x100 |"},
        {"a picture renamed", "| ui/bar01b |", "| ui/bar01x |"},
        {"a folder changed", "| work/work01 |", "| ui/work01 |"},
    };
    std::string names = Read(kNames);
    for (const auto& c : cases) {
        std::string text = names;
        auto at = text.find(c.from);
        // If the committed list no longer has this row, the copy would not be stale, so the test
        // stops here.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        fs::path stale = mDir / "NAMES.md";
        std::ofstream(stale, std::ios::binary) << text;
        EXPECT_NE(RunArtgen("\"" + (mDir / "out").string() + "\" --only icon_coin --check-names \"" + stale.string() + "\""), 0)
            << c.what;
    }
}

TEST_F(ArtGenerator, RefusesANameListWithoutItsTable) {
    fs::path bare = mDir / "NAMES.md";
    std::ofstream(bare) << "# no table here\n";
    EXPECT_NE(RunArtgen("\"" + (mDir / "out").string() + "\" --only icon_coin --check-names \"" + bare.string() + "\""), 0);
    // A list that cannot be opened is refused just like one without a table.
    EXPECT_NE(RunArtgen("\"" + (mDir / "out").string() + "\" --only icon_coin --check-names \"" + (mDir / "missing.md").string() + "\""), 0);
}

TEST_F(ArtGenerator, RejectsBadArguments) {
    // Bad arguments have an exit code of their own, 2, so the exact value is checked here and not
    // just a failure.
    EXPECT_EQ(RunArtgen(""), 2);
    EXPECT_EQ(RunArtgen("\"" + mDir.string() + "\" --jobs many"), 2);
    EXPECT_EQ(RunArtgen("\"" + mDir.string() + "\" --no-such-option"), 2);
}

TEST_F(ArtGenerator, RemovesPicturesItNoLongerDraws) {
    fs::path out = mDir / "out";
    fs::create_directories(out / "ui");
    std::ofstream(out / "ui/renamed_long_ago.png") << "old";
    std::ofstream(out / "ui/notes.txt") << "kept";
    // Runs without --only, so the full set is drawn. The clean-up then removes a leftover picture
    // but leaves a file of another type in the same folder.
    ASSERT_EQ(RunArtgen("\"" + out.string() + "\" --jobs 2"), 0);
    EXPECT_FALSE(fs::exists(out / "ui/renamed_long_ago.png"));
    EXPECT_TRUE(fs::exists(out / "ui/notes.txt"));
    EXPECT_TRUE(fs::exists(out / "ui/icon_coin.png"));
}

}  // namespace
