// Every picture, sound, music piece and video the game or its tables can ask
// for must be in the resource map the content build wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "resources/RMSData.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex {
namespace {

namespace fs = std::filesystem;

const std::string kBuilt = BRX_BUILT_DATA_DIR;
const std::string kSource = BRX_SOURCE_DIR;

// The names of a markdown table's first column between two markers (or the whole file).
std::set<std::string> Column(const std::string& file, const std::regex& cell) {
    // Each line is searched on its own and only capture group 1 is kept, so a pattern must put the
    // wanted name there. The set drops repeats. A file that cannot be opened gives an empty set,
    // not an error, and ExpectAllMapped turns that into a failure.
    std::set<std::string> out;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, cell)) out.insert(m[1]);
    return out;
}

class ResourceNames : public ::testing::Test {
protected:
    RMSData map;

    void SetUp() override {
        // Content that was never built skips the test, while a map that exists but does not load
        // fails it. Both macros return from SetUp, and gtest then leaves out the test body.
        if (!fs::exists(kBuilt + "/data/ResMagData.txt")) GTEST_SKIP() << "content not built";
        ASSERT_TRUE(map.Load(kBuilt + "/data/ResMagData.txt"));
    }

    void ExpectAllMapped(const std::set<std::string>& names, const char* what) {
        // An empty set would pass the loop below without checking anything, so it counts as a
        // failure. ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_FALSE(names.empty()) << what;
        for (const std::string& name : names) EXPECT_TRUE(map.ResDataAy().count(name)) << what << ": " << name;
    }
};

TEST_F(ResourceNames, EveryListedPictureIsMapped) {
    // Rows look like "| ui/icon_coin | 96x96 | ...".
    const auto pictures =
        Column(kSource + "/content/art/NAMES.md", std::regex(R"(^\| [a-z]+/([A-Za-z0-9_]+) \| \d+x\d+)"));
    // Guards against a changed row format that matches only a few lines: the set would not be
    // empty, so ExpectAllMapped alone would accept it.
    EXPECT_GT(pictures.size(), 300u) << "the name list was not read";
    ExpectAllMapped(pictures, "picture");
}

TEST_F(ResourceNames, EverySkillIconOfTheTablesIsMapped) {
    ASSERT_EQ(GData::LoadAllTablesFromDirectory(kBuilt + "/Resources/data"), 4);
    std::set<std::string> icons;
    for (const auto& [id, row] : GData::mDic_SkillData)
        if (!row.IconName.empty()) icons.insert(row.IconName);
    ExpectAllMapped(icons, "skill icon");
}

TEST_F(ResourceNames, EverySoundMusicAndTheLogoVideoAreMapped) {
    std::set<std::string> sounds;
    for (const std::string& id : Column(kSource + "/content/audio/SOUNDS.md", std::regex(R"(^\| (\d+) \| Sound)")))
        sounds.insert(GFunction::GetSoundFileName(std::stoi(id)));
    ExpectAllMapped(sounds, "sound");
    ExpectAllMapped({GFunction::GetBGMFileName(1), GFunction::GetBGMFileName(6)}, "music");
    ExpectAllMapped({"zarel"}, "video");
}

TEST_F(ResourceNames, EveryBackgroundThumbnailAndMemoryPictureTheRulesNameIsMapped) {
    std::set<std::string> names;
    for (int idx = 0; idx < static_cast<int>(GConst::STAGEID_CHANGEBG.size()); ++idx) {
        // GetNameOfBG takes the position in STAGEID_CHANGEBG, while GetNameOfSmallBG below takes
        // the stage id stored at that position.
        for (int time = 0; time <= 6; ++time) names.insert(GFunction::GetNameOfBG(idx, time));
        names.insert(GFunction::GetNameOfSmallBG(GConst::STAGEID_CHANGEBG[static_cast<std::size_t>(idx)]));
    }
    for (int stage : GConst::STAGE_GETCG) names.insert(GFunction::GetNameOfCG(stage));
    ExpectAllMapped(names, "background or memory picture");
}

}  // namespace
}  // namespace brindlex
