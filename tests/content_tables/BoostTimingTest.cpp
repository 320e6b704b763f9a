// A boost must end before its button is ready again, or a second use would
// start over a running one. Suits lengthen the running time, ads scale both.

#include <vector>

#include "TablesFixture.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex::testing {
namespace {

// Follows NextLvId from the skill's first row to the row that has no successor. The list starts at
// skill 1, hence idx - 1. The cap of 1000 steps ends the walk even if the rows form a loop.
TSkillData LastLevel(int idx) {
    TSkillData row = GData::GetSkillData(GConst::SkillList_FirstID[idx - 1]);
    for (int n = 0; row.NextLvId != 0 && n < 1000; ++n) row = GData::GetSkillData(row.NextLvId);
    return row;
}

// Percentages of the skill's own times; 100 leaves a time unchanged.
struct Scale {
    double duration = 100, cooldown = 100;
};

std::vector<Scale> AdScales(int rewardIdx) {
    // The list starts with one default Scale of 100 and 100, so the skill is also checked without
    // an ad, even when no reward row matches.
    std::vector<Scale> out = {{}};
    for (const auto& [id, row] : GData::mDic_ADRewardData) {
        if (row.RewardIdx == rewardIdx) out.push_back({row.Para1, row.Para2});
    }
    return out;
}

TEST_F(ContentTables, NoBoostOutlastsItsCoolDownWithTheTopSuitOrAnAd) {
    const int durationSuit[] = {0, 15, 17, 0, 0};  // by skill index 1..4
    for (int idx : {GConst::SKILL_IDX_AUTOATTACK, GConst::SKILL_IDX_INCREASE_POWER,
                    GConst::SKILL_IDX_INCREASE_MONEY}) {
        // A 0 in the array means that no suit is set for that skill. The top suit is put in place
        // before the levels are walked, so every row is measured with it.
        if (durationSuit[idx]) GFunction::SetSkillDataBySkillIdx(durationSuit[idx], LastLevel(durationSuit[idx]));
        const auto scales = AdScales(idx);
        for (int id = GConst::SkillList_FirstID[idx - 1]; id != 0;) {
            const TSkillData row = GData::GetSkillData(id);
            ASSERT_NE(row.Id, 0);
            // The functions below take no row, so the row under test must first become the
            // player's current one. They fill duration and cooldown; a and b only receive values
            // this test does not use.
            GFunction::SetSkillDataBySkillIdx(idx, row);
            double duration = 0, cooldown = 0, a = 0, b = 0;
            if (idx == GConst::SKILL_IDX_AUTOATTACK) GFunction::SetAutoAttackSkillData(duration, cooldown, a);
            if (idx == GConst::SKILL_IDX_INCREASE_POWER) GFunction::SetIncreasePowerSkillData(duration, cooldown, a);
            if (idx == GConst::SKILL_IDX_INCREASE_MONEY) GFunction::SetIncreaseMoneySkillData(duration, cooldown, a, b);
            for (const Scale& s : scales) {
                // The comparison is strict: a boost that ends exactly when its button is ready
                // again fails too.
                EXPECT_LT(GFunction::GetValueAfterProportionCalculate(duration, s.duration),
                          GFunction::GetValueAfterProportionCalculate(cooldown, s.cooldown))
                    << "skill " << idx << " row " << id << " ad duration " << s.duration << " %";
            }
            id = row.NextLvId;
        }
    }
}

}  // namespace
}  // namespace brindlex::testing
