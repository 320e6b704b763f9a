// The review sheet lays out every picture of a folder, page by page.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kBin = fs::path(BRX_BINARY_DIR) / "tools";

// Runs a command through the shell with its output thrown away and returns its exit code, or -1 if
// the shell did not end normally.
int Exec(const std::string& cmd) {
    int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Quotes a path so that spaces in it don't split it into several shell arguments.
std::string Q(const fs::path& p) { return "\"" + p.string() + "\""; }

// Checks only the letters PNG, then reads the width, high byte first, from offset 16. On failure w
// is left unchanged.
bool PngWidth(const fs::path& p, int& w) {
    std::ifstream in(p, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
    w = static_cast<int>((uint32_t(b[16]) << 24) | (uint32_t(b[17]) << 16) | (uint32_t(b[18]) << 8) | b[19]);
    return true;
}

class ContactSheet : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side out of each other's
        // folders. Clearing the folder first removes leftovers from an earlier process with the
        // same id.
        mDir = fs::temp_directory_path() / ("brx_sheet_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir / "pics");
        // three small pictures from the art generator
        ASSERT_EQ(Exec(Q(kBin / "artgen/artgen") + " " + Q(mDir / "pics") + " --only icon_co"), 0);
        ASSERT_EQ(Exec(Q(kBin / "artgen/artgen") + " " + Q(mDir / "pics") + " --only icon_star0"), 0);
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path mDir;
};

TEST_F(ContactSheet, OnePageHoldsAFewPictures) {
    ASSERT_EQ(Exec(Q(kBin / "contactsheet/contactsheet") + " " + Q(mDir / "pics") + " " + Q(mDir / "sheet.png")), 0);
    int w = 0;
    ASSERT_TRUE(PngWidth(mDir / "sheet.png", w));
    EXPECT_GT(w, 0);
    // The page count is left at its default here, which must be large enough for all the pictures
    // of the fixture.
    EXPECT_FALSE(fs::exists(mDir / "sheet_2.png"));
}

TEST_F(ContactSheet, SplitsIntoPages) {
    // The first page keeps the given file name and the next gets _2 before the extension.
    ASSERT_EQ(Exec(Q(kBin / "contactsheet/contactsheet") + " " + Q(mDir / "pics") + " " + Q(mDir / "sheet.png") + " --per-page 3"), 0);
    int w = 0;
    EXPECT_TRUE(PngWidth(mDir / "sheet.png", w));
    EXPECT_TRUE(PngWidth(mDir / "sheet_2.png", w));  // four pictures, three a page
    EXPECT_FALSE(fs::exists(mDir / "sheet_3.png"));
}

// An empty folder, a folder that does not exist and a call without arguments must all give a
// nonzero exit code. The last check makes sure that no sheet is left behind by a failed run.
TEST_F(ContactSheet, FailsClearlyWithoutPictures) {
    fs::create_directories(mDir / "empty");
    EXPECT_NE(Exec(Q(kBin / "contactsheet/contactsheet") + " " + Q(mDir / "empty") + " " + Q(mDir / "sheet.png")), 0);
    EXPECT_NE(Exec(Q(kBin / "contactsheet/contactsheet") + " " + Q(mDir / "nowhere") + " " + Q(mDir / "sheet.png")), 0);
    EXPECT_NE(Exec(Q(kBin / "contactsheet/contactsheet")), 0);
    EXPECT_FALSE(fs::exists(mDir / "sheet.png"));
}

}  // namespace
