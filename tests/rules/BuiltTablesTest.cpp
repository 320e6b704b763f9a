#include <filesystem>

#include "RulesFixture.h"
#include "engine/Log.h"
#include "rules/GConst.h"

namespace brindlex::testing {
namespace {

class BuiltTablesTest : public RulesTest {};

// The tables the content build produced load cleanly and give every skill a starting level.
TEST_F(BuiltTablesTest, ShippedTablesLoadWithoutErrors) {
    const std::string dir = std::string(BRX_BUILT_DATA_DIR) + "/Resources/data";
    if (!std::filesystem::exists(dir + "/skill.bytes")) GTEST_SKIP() << "content not built";
    engine::LogCapture log;
    const int loaded = GData::LoadAllTablesFromDirectory(dir);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(loaded, 4);
    GFunction::SetDefaultSkillData();
    for (int idx = 1; idx <= GConst::COUNT_SKILL; ++idx)
        EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(idx).Idx, idx) << "starting level of skill " << idx;
}

}  // namespace
}  // namespace brindlex::testing
