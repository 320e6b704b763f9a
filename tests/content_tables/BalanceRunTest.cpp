// A new player who taps steadily, uses the skills and buys upgrades, but
// watches no ads, gets through the first fifty stages without a dead end.

#include "TablesFixture.h"
#include "balance/Simulation.h"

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
