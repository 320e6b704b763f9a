// The default player (steady taps, skills when ready, cheapest upgrade, no ads)
// meets no wall on the way to stage 1000: no long farming stop at a boss, the
// money boost is a helper rather than the whole income, and the first
// milestones come early. A table change that breaks one of these fails here.
// The whole run takes about a second of simulation, so it runs in full.

#include "TablesFixture.h"
#include "balance/Figures.h"
#include "balance/Simulation.h"

namespace brindlex::testing {
namespace {

class CurveGoals : public ContentTables {
protected:
    static balance::SimResult Play(std::uint32_t seed) {
        balance::SimConfig config;
        config.seed = seed;
        config.targetStage = 1000;
        return balance::Simulation(config, {10, 50, 100, 500, 1000}).Run();
    }
};

TEST_F(CurveGoals, NoBossHoldsThePlayerUpForLong) {
    const balance::SimResult r = Play(1);
    ASSERT_FALSE(r.deadEnd);
    ASSERT_GE(r.reachedStage, 1000);
    for (const balance::BossStay& b : r.lostBosses) {
        const double limit = b.stage < 500 ? 1800.0 : 3600.0;
        EXPECT_LE(b.stuckSeconds, limit) << "boss " << b.stage << " after " << b.attempts << " lost fights";
    }
}

TEST_F(CurveGoals, MoneyBoostEarnsAQuarterToTwoThirdsOfTheCoins) {
    for (std::uint32_t seed : {1u, 2u}) {
        const balance::CurveFigures f = balance::ComputeFigures(Play(seed));
        EXPECT_GE(f.boostShare, 0.25) << "seed " << seed;
        EXPECT_LE(f.boostShare, 2.0 / 3.0) << "seed " << seed;
    }
}

TEST_F(CurveGoals, FirstMilestonesComeEarly) {
    const balance::SimResult r = Play(1);
    const balance::CurveFigures f = balance::ComputeFigures(r);
    ASSERT_GE(f.firstBossSeconds, 0) << "the first boss never fell";
    EXPECT_LT(f.firstBossSeconds, 180.0);
    const struct { int stage; double limit; } cases[] = {{50, 3600.0}, {100, 3 * 3600.0}};
    for (const auto& c : cases) {
        const double t = balance::SecondsToStage(r, c.stage);
        ASSERT_GE(t, 0) << "stage " << c.stage << " not reached";
        EXPECT_LE(t, c.limit) << "stage " << c.stage;
    }
}

TEST_F(CurveGoals, FiguresFindTheLongestStopAndTheShare) {
    balance::SimResult r;
    r.lostBosses = {{40, 2, 600.0}, {520, 9, 3000.0}, {300, 4, 1200.0}};
    r.coinsFromStages = 300;
    r.coinsFromBoost = 100;
    const balance::CurveFigures f = balance::ComputeFigures(r);
    EXPECT_EQ(f.longest.stage, 520);
    EXPECT_EQ(f.longestBefore500.stage, 300);
    EXPECT_DOUBLE_EQ(f.longestBefore500.seconds, 1200.0);
    EXPECT_DOUBLE_EQ(f.boostShare, 0.25);
}

}  // namespace
}  // namespace brindlex::testing
