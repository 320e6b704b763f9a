// The ad-reward rows: what each kind of offer can pay and with which odds.

#include <map>
#include <set>

#include "TablesFixture.h"
#include "rules/GConst.h"
#include "rules/GData.h"

namespace brindlex::testing {
namespace {

TEST_F(ContentTables, RewardOddsOfEveryKindAddUpToAHundred) {
    std::map<int, double> sum;
    for (const auto& [id, row] : GData::mDic_ADRewardData) sum[row.Kind] += row.Probability;
    // This has to come before the loop below: sum[kind] inserts a missing kind with 0, which would
    // change the size. A row of a fourth kind also fails here.
    EXPECT_EQ(sum.size(), 3u);
    for (int kind : {GConst::IDX_ADREWARD_KIND_TIME, GConst::IDX_ADREWARD_KIND_MANUAL,
                     GConst::IDX_ADREWARD_KIND_BOSSBONUS}) {
        // The comparison is exact, which suits whole or half percentages. Fractions such as 0.1
        // have no exact binary form, so their sum could miss 100 by a rounding error.
        EXPECT_EQ(sum[kind], 100.0) << "kind " << kind;
    }
}

TEST_F(ContentTables, RewardsPayWhatTheirKindCanGrant) {
    std::set<int> offered;
    for (const auto& [id, row] : GData::mDic_ADRewardData) {
        EXPECT_GT(row.Probability, 0) << "row " << id;
        if (row.Kind == GConst::IDX_ADREWARD_KIND_BOSSBONUS) {
            // Boss bonus rows stay out of the offered set, so the diamond reward expected at the
            // end has to come from a row of another kind.
            EXPECT_EQ(row.RewardIdx, GConst::IDX_ADREWARD_DIAMOND) << "row " << id;
        } else {
            offered.insert(row.RewardIdx);
        }
        // The reward index decides how the Para columns are read. For the three skills, Para1 and
        // Para3 are percentages that may not shorten or weaken the boost, while Para2 may go below
        // 100 for a quicker cool-down.
        switch (row.RewardIdx) {
        case GConst::SKILL_IDX_AUTOATTACK:
        case GConst::SKILL_IDX_INCREASE_POWER:
        case GConst::SKILL_IDX_INCREASE_MONEY:
            // Duration, cool-down and effect proportions of the boosted skill.
            EXPECT_GE(row.Para1, 100) << "row " << id;
            EXPECT_GT(row.Para2, 0) << "row " << id;
            EXPECT_GE(row.Para3, 100) << "row " << id;
            break;
        case GConst::IDX_ADREWARD_DIAMOND:
        case GConst::IDX_ADREWARD_MONEY:
            EXPECT_GE(row.Para1, 1) << "row " << id;
            break;
        default:
            ADD_FAILURE() << "row " << id << " pays unknown reward " << row.RewardIdx;
        }
    }
    const std::set<int> expected = {GConst::SKILL_IDX_AUTOATTACK, GConst::SKILL_IDX_INCREASE_POWER,
                                    GConst::SKILL_IDX_INCREASE_MONEY, GConst::IDX_ADREWARD_DIAMOND,
                                    GConst::IDX_ADREWARD_MONEY};
    // Set equality works both ways: a reward that no row offers fails just like an unexpected one.
    EXPECT_EQ(offered, expected);
}

}  // namespace
}  // namespace brindlex::testing
