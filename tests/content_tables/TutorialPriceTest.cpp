// The tutorials buy skill 1 when stage 3 is set up and suit 7 right after
// the first boss; they fail silently when the player cannot pay.

#include <algorithm>

#include "TablesFixture.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex::testing {
namespace {

TEST_F(ContentTables, SecondTutorialCanPaySkillOneWithTheLeastCoinsOfTwoStages) {
    // Stages 1 and 2 both drawn at the cheapest rank.
    double least = 0;
    for (int stage = 1; stage <= 2; ++stage) {
        least += GFunction::GetValueAfterRankBouns(GFunction::GetMoneyOfStage(stage, false), ERankType::Easy);
    }
    GData::PlayerData.Money = least;
    ASSERT_EQ(GFunction::SetSkillToUpdate(GConst::SKILL_IDX_AUTOATTACK), EUpdateSkillState::Success);
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(GConst::SKILL_IDX_AUTOATTACK).DisplayLv, 1);
}

TEST_F(ContentTables, ThirdTutorialCanPaySuitSevenWithTheFirstBossDiamonds) {
    GData::PlayerData.Diamond = GConst::STAGE_BOSS_DIAMOND;
    ASSERT_EQ(GFunction::SetSkillToUpdate(7), EUpdateSkillState::Success);
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(7).DisplayLv, 1);
}

}  // namespace
}  // namespace brindlex::testing
