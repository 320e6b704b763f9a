// Every icon a skill row names is a picture the art build draws.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "TablesFixture.h"
#include "rules/GData.h"

namespace brindlex::testing {
namespace {

// Picture names from the built Resources folder, else from the art list.
std::set<std::string> KnownPictures() {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    std::error_code ec;
    const fs::path built = fs::path(BRX_BUILT_DATA_DIR) / "Resources";
    for (fs::recursive_directory_iterator it(built, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".png") names.insert(it->path().stem().string());
    }
    if (!names.empty()) return names;
    // The generated list sits between its markers; rows start with "folder/name".
    std::ifstream list(fs::path(BRX_SOURCE_DIR) / "content" / "art" / "NAMES.md");
    const std::regex row(R"(^\| *`?(?:[A-Za-z0-9_]+/)?([A-Za-z0-9_+-]+)`? *\|)");
    bool inside = false;
    std::smatch m;
    for (std::string line; std::getline(list, line);) {
        if (line.find("<!-- names:begin -->") != std::string::npos) inside = true;
        if (line.find("<!-- names:end -->") != std::string::npos) inside = false;
        if (inside && std::regex_search(line, m, row)) names.insert(m[1].str());
    }
    return names;
}

TEST_F(ContentTables, EverySkillIconIsAKnownPicture) {
    const auto pictures = KnownPictures();
    if (pictures.empty()) GTEST_SKIP() << "no pictures built and no picture list yet";
    std::set<std::string> unknown;
    for (const auto& [id, row] : GData::mDic_SkillData) {
        if (!pictures.count(row.IconName)) unknown.insert(row.IconName);
    }
    std::string list;
    for (const auto& name : unknown) list += " " + name;
    EXPECT_TRUE(unknown.empty()) << "skill icons without a picture:" << list;
}

}  // namespace
}  // namespace brindlex::testing
