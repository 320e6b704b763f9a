// A new player who taps steadily, uses the skills and buys upgrades, but
// watches no ads, gets through the first fifty stages without a dead end.

#include "TablesFixture.h"
#include "balance/Simulation.h"
#include "rules/GData.h"

namespace brindlex::testing {
namespace {

TEST_F(ContentTables, ShortBalanceRunReachesStageFiftyWithoutADeadEnd) {
    balance::SimConfig config;
    config.targetStage = 50;
    config.maxHours = 3;
    config.giveUpHours = 1;
    const balance::SimResult r = balance::Simulation(config, {10, 50}).Run();
    EXPECT_FALSE(r.deadEnd);
    EXPECT_GE(r.reachedStage, 50);
    ASSERT_EQ(r.milestones.size(), 2u);
    EXPECT_LE(r.milestones[0].seconds, 180.0) << "the first boss comes within three minutes";
    EXPECT_LE(r.milestones[1].seconds, 5400.0) << "stage 50 within about an hour";
    EXPECT_TRUE(r.firstSkillBought);
    EXPECT_TRUE(r.firstSuitBought);
}

}  // namespace
}  // namespace brindlex::testing

namespace brindlex::testing {
namespace {

TEST_F(ContentTables, BalanceRunReportsADeadEndInsteadOfHangingOnHarmlessClicks) {
    for (auto& [id, row] : GData::mDic_SkillData) {
        if (row.Idx == 5) row.Para1 = 0;  // a normal attack that deals nothing
    }
    for (auto& [id, row] : GData::mDic_SkillData) {
        if (row.Idx == 1 || row.Idx == 3) row.Para1 = 0;  // and no other way to hit
    }
    balance::SimConfig config;
    config.targetStage = 50;
    config.giveUpHours = 0.5;
    const balance::SimResult r = balance::Simulation(config, {10}).Run();
    EXPECT_TRUE(r.deadEnd);
    EXPECT_EQ(r.reachedStage, 1);
    EXPECT_NEAR(r.seconds, 1800.0, 60.0) << "gives up after the stated time";
}

}  // namespace
}  // namespace brindlex::testing
