/*
 * Checks the tables made by the content build, read from its output directory instead of the test
 * samples. One test loads the whole directory and then builds the default skills from it; the
 * other loads just the text table and compares it with a map from text id to required placeholder
 * count. Each skips itself when the file it probes for is absent, so a tree without built content
 * still passes.
 */
#include <filesystem>
#include <map>

#include "RulesFixture.h"
#include "engine/Log.h"
#include "rules/GConst.h"

namespace brindlex::testing {
namespace {

class BuiltTablesTest : public RulesTest {};

// The tables the content build produced load cleanly and give every skill a starting level.
TEST_F(BuiltTablesTest, ShippedTablesLoadWithoutErrors) {
    const std::string dir = std::string(BRX_BUILT_DATA_DIR) + "/Resources/data";
    // Only skill.bytes is probed: a directory that has it but lacks another table is not skipped
    // and goes on to the checks below.
    if (!std::filesystem::exists(dir + "/skill.bytes")) GTEST_SKIP() << "content not built";
    // The capture has to exist before the load, or errors logged while loading would not be
    // counted.
    engine::LogCapture log;
    const int loaded = GData::LoadAllTablesFromDirectory(dir);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(loaded, 4);
    GFunction::SetDefaultSkillData();
    for (int idx = 1; idx <= GConst::COUNT_SKILL; ++idx)
        EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(idx).Idx, idx) << "starting level of skill " << idx;
}

// Every text the rules ask for is in the shipped text table, in all four
// languages, with the placeholders the rules fill in.
TEST_F(BuiltTablesTest, ShippedTextsCoverEveryIdTheRulesUse) {
    const std::string file = std::string(BRX_BUILT_DATA_DIR) + "/Resources/data/CommonStr.bytes";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "content not built";
    ASSERT_TRUE(GData::LoadCommonStrData(GData::ReadFileBytes(file)));

    std::map<int, int> placeholders;  // id -> number of placeholders it must carry
    // Both ends are inclusive, and a later call overwrites the count of an id already listed.
    // need(10001, 10002, 3) makes both texts carry {0}, {1} and {2}.
    auto need = [&](int first, int last, int count) {
        for (int id = first; id <= last; ++id) placeholders[id] = count;
    };
    need(10001, 10002, 3);
    need(10003, 10003, 2);
    need(10004, 10004, 3);
    need(10005, 10005, 1);
    need(10006, 10011, 2);
    need(10012, 10013, 1);
    need(20001, 20023, 0);
    need(20100, 20124, 0);
    need(30003, 30005, 0);
    need(30100, 30100, 0);
    need(30101, 30101, 1);
    need(30102, 30103, 0);
    need(30114, 30115, 0);
    need(35001, 35013, 0);
    for (const auto& range : GConst::STRID_WORKTYPE) need(range[0], range[1], 0);
    for (int stage : GConst::STAGE_GETCG) need(40000 + stage, 40000 + stage, 0);

    for (const auto& [id, count] : placeholders) {
        auto it = GData::mDic_CommonStrData.find(id);
        // A missing id is reported and skipped, so one run lists all the gaps and the end iterator
        // is never dereferenced.
        if (it == GData::mDic_CommonStrData.end()) {
            ADD_FAILURE() << "text " << id << " is missing";
            continue;
        }
        const TTextData& row = it->second;
        for (const std::string* text : {&row.textStr, &row.textStr_CN, &row.textStr_JP, &row.textStr_EN}) {
            EXPECT_FALSE(text->empty()) << "text " << id;
            for (int k = 0; k < count; ++k)
                EXPECT_NE(text->find("{" + std::to_string(k) + "}"), std::string::npos)
                    << "text " << id << " lacks {" << k << "}: " << *text;
        }
    }
}

}  // namespace
}  // namespace brindlex::testing
