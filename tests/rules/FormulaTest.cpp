/*
 * Pins the numeric rules with worked values: stage hit points, boss bonuses, coins, percentages,
 * rounding, and the player totals they feed. Inputs are passed as arguments or written straight
 * into the player record that the fixture renews before each test, so no table has to be loaded.
 * Several expected values sit on rounding ties, where a change of rounding mode or of the order of
 * operations would show up first.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "RulesFixture.h"
#include "rules/GConst.h"
#include "rules/NumberFormat.h"

namespace brindlex::testing {
namespace {

class FormulaTest : public RulesTest {};

// The growth product is rounded up to a whole number, which is why stages 1 and 2 both give 13:
// each raw value lies above 12 and not above 13.
TEST_F(FormulaTest, StageHitPointsFollowTheSegmentGrowth) {
    const std::vector<std::pair<int, double>> cases = {
        {1, 13}, {2, 13}, {9, 17}, {11, 19}, {99, 482}, {101, 517}, {199, 13692}, {201, 14582},
        {901, 24173338144.0}, {1001, 72185868533.0}};
    for (auto [stage, hp] : cases) EXPECT_EQ(GFunction::GetHPOfStage(stage), hp) << "stage " << stage;
}

TEST_F(FormulaTest, SegmentBoundaryStagesUseFullCountsOfEarlierSegments) {
    // 900 is the last stage of segment 8; 901 the first of segment 9.
    double hp900 = 12.0;
    // Stage 900 has passed through nine full segments of 100 stages, so each of the first nine
    // factors is raised to the power 100.
    for (int i = 0; i < 9; ++i) hp900 *= std::pow(GConst::STAGEHP_PARAMATERS_GROW[i], 100.0);
    Skill(22).Para1 = 100;
    // The order matters: the product with the boss bonus 6.2 is rounded to a whole number, then
    // the percentage from skill 22 is applied, and the result is rounded up.
    const double boss900 = std::ceil(GFunction::GetDValueAfterProportionCalculate(RoundWhole(hp900 * 6.2), 100));
    EXPECT_EQ(GFunction::GetHPOfStage(900), boss900);
    EXPECT_EQ(GFunction::GetHPOfStage(901), std::ceil(hp900 * 1.011));
}

// The ten factors multiplied in turn, one power per segment, for every normal stage.
TEST_F(FormulaTest, HitPointsMatchTheStraightProductOfAllTenSegments) {
    for (int stage = 1; stage <= 3000; ++stage) {
        // Multiples of ten are boss stages, whose bonus and percentage this plain product leaves
        // out.
        if (stage % 10 == 0) continue;
        double hp = 12.0;
        for (int i = 0; i < 10; ++i) {
            const int lo = GConst::STAGEHP_LEVELS[i];
            const int hi = i + 1 < 10 ? GConst::STAGEHP_LEVELS[i + 1] : std::numeric_limits<int>::max();
            // Counts the stages spent inside one segment. With bounds 200 and 300, stage 150 gives
            // 0, stage 250 gives 50 and stage 999 gives 100.
            const int count = stage <= lo ? 0 : std::min(stage, hi) - lo;
            hp = hp * std::pow(GConst::STAGEHP_PARAMATERS_GROW[i], count);
        }
        // The comparison is exact, so the factors are multiplied in segment order; another
        // grouping could shift the last bits and move the rounded-up result by one. ASSERT stops
        // at the first mismatch instead of reporting up to 2700 stages.
        ASSERT_EQ(GFunction::GetHPOfStage(stage), std::ceil(hp)) << "stage " << stage;
    }
}

// Para1 of skill 22 is a percentage of the boss's hit points: at 90, stage 10 drops from 30 to 27
// and stage 100 from 3100 to 2790.
TEST_F(FormulaTest, BossHitPointsUseBonusAndBossSuit) {
    Skill(22).Para1 = 100;
    const std::vector<std::pair<int, double>> full = {{10, 30}, {20, 71}, {50, 480}, {100, 3100}, {150, 16494}};
    for (auto [stage, hp] : full) EXPECT_EQ(GFunction::GetHPOfStage(stage), hp) << "stage " << stage;
    Skill(22).Para1 = 90;
    EXPECT_EQ(GFunction::GetHPOfStage(10), 27);
    EXPECT_EQ(GFunction::GetHPOfStage(100), 2790);
}

// Stage 110 gets the bonus of stage 10, and stage 0 counts as a multiple of 50. A negative boss
// stage gets the neutral factor 1.0.
TEST_F(FormulaTest, BossBonusCyclesEveryFiftyStages) {
    const std::vector<std::pair<int, double>> cases = {{10, 1.7}, {20, 2.8}, {30, 3.9}, {40, 5.0}, {50, 6.2},
                                                        {60, 1.7}, {100, 6.2}, {110, 1.7}, {0, 6.2}, {-10, 1.0}};
    for (auto [stage, bonus] : cases) EXPECT_EQ(GFunction::GetBonusHPOfBoss(stage), bonus) << "stage " << stage;
}

TEST_F(FormulaTest, BossStagesAreMultiplesOfTenIncludingZero) {
    EXPECT_TRUE(GFunction::IsBossStage(0));
    EXPECT_TRUE(GFunction::IsBossStage(-10));
    EXPECT_TRUE(GFunction::IsBossStage(10));
    EXPECT_FALSE(GFunction::IsBossStage(11));
    EXPECT_FALSE(GFunction::IsBossStage(-5));
    // Below zero a non-boss stage has all segment counts 0.
    EXPECT_EQ(GFunction::GetHPOfStage(-3), 12);
}

// The base values fit 22000 plus 660 for every ten full stages, and a boss stage pays three times
// its base. Stage 100 has a base of 22000 + 6600 = 28600 and pays 85800; isbase = true leaves out
// the tripling.
TEST_F(FormulaTest, StageCoins) {
    struct Case { int stage; bool isbase; double coins; };
    const std::vector<Case> cases = {{1, false, 22000}, {10, false, 67980}, {10, true, 22660}, {11, false, 22660},
                                     {100, false, 85800}, {1000, true, 88000}};
    for (const Case& c : cases)
        EXPECT_EQ(GFunction::GetMoneyOfStage(c.stage, c.isbase), c.coins) << c.stage << " " << c.isbase;
    // The overloads without arguments read the current stage from the player record.
    GData::PlayerData.CurrentStageId = 20;
    EXPECT_EQ(GFunction::GetMoneyOfStage(), 3 * 23320.0);
    EXPECT_EQ(GFunction::GetBaseMoneyOfStage(), 23320.0);
}

// An unknown rank leaves the value unchanged, as Normal does.
TEST_F(FormulaTest, RankFactorIsNotRounded) {
    EXPECT_DOUBLE_EQ(GFunction::GetValueAfterRankBouns(13, ERankType::Easy), 10.4);
    EXPECT_EQ(GFunction::GetValueAfterRankBouns(13, ERankType::Normal), 13);
    EXPECT_DOUBLE_EQ(GFunction::GetValueAfterRankBouns(13, ERankType::Hard), 15.6);
    EXPECT_EQ(GFunction::GetValueAfterRankBouns(13, static_cast<ERankType>(7)), 13);
}

// 30 at 95 percent is 28.5 and goes down to 28, while 30 at 85 percent is 25.5 and goes up to 26:
// the even neighbour wins both times.
TEST_F(FormulaTest, ProportionRoundsPercentToHundredthsThenWholeToEven) {
    struct Case { double base, proportion, expected; };
    const std::vector<Case> cases = {{30, 95, 28}, {30, 85, 26}, {10, 105, 10}, {200, 150, 300},
                                     {50, 101, 50}, {10, 115, 12}, {3, 150, 4}, {5, 150, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(GFunction::GetDValueAfterProportionCalculate(c.base, c.proportion), c.expected)
            << c.base << " x " << c.proportion;
        EXPECT_EQ(GFunction::GetValueAfterProportionCalculate(c.base, c.proportion), c.expected);
    }
}

TEST_F(FormulaTest, WholeRoundingTiesGoToEven) {
    const std::vector<std::pair<double, double>> cases = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}};
    for (auto [x, r] : cases) EXPECT_EQ(RoundWhole(x), r) << x;
}

// 0.125 is exact in binary and so a true tie, whereas 1.005 is stored slightly below its decimal
// value.
TEST_F(FormulaTest, TwoDecimalRoundingTiesGoTowardZero) {
    const std::vector<std::pair<double, double>> cases = {
        {0.125, 0.12}, {-0.125, -0.12}, {0.126, 0.13}, {1.005, 1.0}, {0.95, 0.95}, {1.0, 1.0}, {-0.126, -0.13}};
    for (auto [y, r] : cases) EXPECT_DOUBLE_EQ(RoundTwoDecimals(y), r) << y;
}

// The new balance is rounded after the sum: 0 + 0.5 gives 0, but 1 + 0.5 gives 2. Slot 1 of
// CountOfAchievements keeps the highest balance seen by AddPlayerMoney.
TEST_F(FormulaTest, MoneyStaysWholeAndTracksTheHighestBalance) {
    GFunction::AddPlayerMoney(0.5);
    EXPECT_EQ(GData::PlayerData.Money, 0);
    GData::PlayerData.Money = 1;
    GFunction::AddPlayerMoney(0.5);
    EXPECT_EQ(GData::PlayerData.Money, 2);
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[1], 2);
    GData::PlayerData.Money = 0;
    GFunction::AddPlayerMoney(1);
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[1], 2) << "a lower balance does not lower the record";
    EXPECT_EQ(GData::PlayerData.TotalMoney, 1) << "each half coin rounds to even on its own";
}

TEST_F(FormulaTest, DiamondsAreNotRounded) {
    GFunction::GetDiamond(2.5);
    EXPECT_EQ(GData::PlayerData.Diamond, 2.5);
    EXPECT_EQ(GData::PlayerData.TotalDiamond, 2.5);
}

// Slot 8 holds the highest stage: it stays 5 when the player falls back to 4 and becomes 6 after
// two steps up. At the largest int the stage stays put, as one more step would overflow.
TEST_F(FormulaTest, StageChangesRaiseTheHighestStageOnly) {
    GFunction::SetPlayerStage(5);
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[8], 5);
    GFunction::DeductPlayerStage();
    EXPECT_EQ(GData::PlayerData.CurrentStageId, 4);
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[8], 5);
    GFunction::AddPlayerStage();
    GFunction::AddPlayerStage();
    EXPECT_EQ(GData::PlayerData.CountOfAchievements[8], 6);
    GData::PlayerData.CurrentStageId = std::numeric_limits<int>::max();
    GFunction::AddPlayerStage();
    EXPECT_EQ(GData::PlayerData.CurrentStageId, std::numeric_limits<int>::max());
}

TEST_F(FormulaTest, BossTimeProportionIsSkill23Para1) {
    Skill(23).Para1 = 130;
    EXPECT_EQ(GFunction::GetProportionOfBossTime(), 130);
}

// The timer is passed by reference and accumulates: 0.4 + 0.5 stays under the limit of 1.0, and
// adding 0.1 reaches it, which already counts as a timeout.
TEST_F(FormulaTest, TimeoutCheckResetsWhenReached) {
    float t = 0.4f;
    EXPECT_FALSE(GFunction::ChkTimeOut(t, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(t, 0.9f);
    EXPECT_TRUE(GFunction::ChkTimeOut(t, 0.1f, 1.0f));
    EXPECT_EQ(t, 0.0f);
}

// With three elements the valid indexes are 0 to 2; a null list has none.
TEST_F(FormulaTest, IndexRangeChecks) {
    std::vector<int> list = {1, 2, 3};
    const std::vector<int>* none = nullptr;
    EXPECT_TRUE(GFunction::ChkIdxInList(2, &list));
    EXPECT_FALSE(GFunction::ChkIdxInList(3, &list));
    EXPECT_FALSE(GFunction::ChkIdxInList(-1, &list));
    EXPECT_FALSE(GFunction::ChkIdxInList(0, none));
}

}  // namespace
}  // namespace brindlex::testing
