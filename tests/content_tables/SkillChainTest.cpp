// Every skill's levels form one finite chain from its starting row, and the
// rows carry values that the rules can use at every level, level 0 included.

#include <set>

#include "TablesFixture.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex::testing {
namespace {

// Collects the rows of one skill in level order and reports a missing row or a cycle on the way.
// It uses EXPECT because gtest's ASSERT macros need a function that returns void, so the loop has
// to break by itself. After a failure the caller gets the rows read so far.
std::vector<TSkillData> Chain(int idx) {
    std::vector<TSkillData> rows;
    std::set<int> seen;
    for (int id = GConst::SkillList_FirstID[idx - 1]; id != 0;) {
        const TSkillData row = GData::GetSkillData(id);
        EXPECT_NE(row.Id, 0) << "skill " << idx << ": missing row " << id;
        EXPECT_TRUE(seen.insert(id).second) << "skill " << idx << ": cycle at row " << id;
        // A new id makes seen one larger than rows, since the row is added only afterwards. With a
        // third new id the sizes are 3 and 2 and the walk goes on. If the next id is a repeat,
        // seen stays at 3 while rows already holds 3, and the walk stops. The limit of 1000 ends
        // an overlong chain.
        if (row.Id == 0 || seen.size() > 1000 || rows.size() >= seen.size()) break;
        rows.push_back(row);
        id = row.NextLvId;
    }
    return rows;
}

TEST_F(ContentTables, EverySkillChainEndsAndCountsLevelsUp) {
    for (int idx = 1; idx <= 23; ++idx) {
        const auto rows = Chain(idx);
        ASSERT_FALSE(rows.empty()) << "skill " << idx;
        // Level 0 stands for a skill not bought yet. The normal attack and suit 6 have no such row
        // and start at level 1.
        const int firstLevel = (idx == GConst::SKILL_IDX_NORMALATTACK || idx == 6) ? 1 : 0;
        EXPECT_EQ(rows.front().DisplayLv, firstLevel) << "skill " << idx;
        EXPECT_GE(rows.size(), 5u) << "skill " << idx;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Idx, idx) << "row " << rows[i].Id;
            // Levels rise by one per row without gaps: the fifth row is level 5 for suit 6 and
            // level 4 for a chain that starts at 0.
            EXPECT_EQ(rows[i].DisplayLv, firstLevel + static_cast<int>(i)) << "row " << rows[i].Id;
            EXPECT_FALSE(rows[i].IconName.empty()) << "row " << rows[i].Id;
            EXPECT_EQ(rows[i].IconName, rows.front().IconName) << "row " << rows[i].Id;
            // Only a row with a successor needs a price; the last row of a chain may have none.
            if (rows[i].NextLvId != 0) { EXPECT_GT(rows[i].HowMuchToUpdate, 0) << "row " << rows[i].Id; }
        }
    }
}

TEST_F(ContentTables, NewPlayerOwnsTheNormalAttackAndTheWornSuitOnly) {
    for (int idx = 1; idx <= 23; ++idx) {
        // The worn suit is read from the player data that the fixture's NewPlayer call sets up, so
        // this follows a change of the starting suit.
        const bool owned = idx == GConst::SKILL_IDX_NORMALATTACK || idx == GData::PlayerData.EquipSuitSkillIdx;
        EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(idx).DisplayLv, owned ? 1 : 0) << "skill " << idx;
    }
}

// The column a suit's value sits in and the value it has before it is bought.
struct Role {
    int idx;
    int column;  // 1 = Para1, 2 = Para2
    // Required of a level 0 row, and also the value that the first row of a chain without level 0
    // is compared with.
    double neutral;
    int direction;  // +1 the value rises with the level, -1 it falls
};

// Any column other than 1 reads Para2.
double Para(const TSkillData& row, int column) { return column == 1 ? row.Para1 : row.Para2; }

TEST_F(ContentTables, SuitsStartNeutralAndMoveOneWay) {
    const Role roles[] = {
        {6, 1, 100, +1},  {7, 1, 100, +1},  {8, 1, 100, +1},  {9, 1, 100, +1},  {10, 1, 100, +1},
        {11, 1, 100, +1}, {12, 1, 100, +1}, {13, 1, 100, +1}, {14, 1, 100, +1}, {15, 2, 100, +1},
        {16, 2, 100, +1}, {17, 2, 100, +1}, {18, 2, 100, +1}, {19, 2, 100, +1}, {20, 2, 100, +1},
        {21, 2, 100, +1}, {22, 1, 100, -1}, {23, 1, 100, +1},
    };
    for (const Role& r : roles) {
        const auto rows = Chain(r.idx);
        ASSERT_FALSE(rows.empty());
        double previous = r.neutral;
        for (const TSkillData& row : rows) {
            const double v = Para(row, r.column);
            // A level 0 row must hold exactly the neutral value, and later rows are compared with
            // the row before. Suit 6 has no level 0, so its level 1 must already be above 100. In
            // a rising suit an unchanged value counts as -1 and fails, for example 100 followed by
            // 100.
            if (row.DisplayLv == 0) { EXPECT_EQ(v, r.neutral) << "skill " << r.idx << " level 0"; }
            else EXPECT_EQ(v > previous ? 1 : -1, r.direction) << "row " << row.Id;
            // Matters most for suit 22, whose value falls with each level and must not reach zero.
            EXPECT_GT(v, 0) << "row " << row.Id;
            previous = v;
        }
        // The critical chance is the threshold above 100 and cannot pass 100 %.
        if (r.idx == 7 || r.idx == 10 || r.idx == 13) { EXPECT_LE(Para(rows.back(), 1), 200); }
    }
}

TEST_F(ContentTables, ActiveSkillsHaveUsableValuesEvenBeforeTheyAreBought) {
    // Ad rewards fire skills 1, 2 and 4 before the player owns them.
    for (int idx = 1; idx <= 5; ++idx) {
        for (const TSkillData& row : Chain(idx)) {
            EXPECT_GE(row.Para1, 1) << "row " << row.Id;
            // The normal attack, skill 5, is left out here; only its Para1 is checked.
            if (idx <= 4) { EXPECT_GE(row.Para2, 1) << "row " << row.Id; }
            if (idx == 1 || idx == 4) { EXPECT_GE(row.Para3, 1) << "row " << row.Id; }
            if (idx == 2) { EXPECT_GT(row.Para3, 100) << "row " << row.Id; }
            // Skill 3 keeps its effect in Para1, where skills 1, 2 and 4 keep their running time,
            // so it takes no part in the comparison with the cool-down below.
            if (idx == 3) { EXPECT_GT(row.Para1, 100) << "row " << row.Id; }
            // This compares the plain table values; BoostTimingTest repeats the comparison with
            // suits and ads applied.
            if (idx == 1 || idx == 2 || idx == 4) { EXPECT_LT(row.Para1, row.Para2) << "runs longer than it cools"; }
        }
    }
}

TEST_F(ContentTables, ActiveSkillsKeepGrowingPastTheTableAndSuitsStopAtTheirLast) {
    for (int idx = 1; idx <= 23; ++idx) {
        auto& p = GData::PlayerData;
        const auto rows = Chain(idx);
        ASSERT_FALSE(rows.empty());
        // Starts the player on the last table row, so the next upgrade already goes past the
        // table.
        GFunction::SetSkillDataBySkillIdx(idx, rows.back());
        if (idx >= 6) {
            EXPECT_EQ(GFunction::SetSkillToUpdate(idx), EUpdateSkillState::LevelIsMax) << "skill " << idx;
            continue;
        }
        // Fifty levels past the table: every one costs more and the effect grows.
        for (int n = 0; n < 50; ++n) {
            const TSkillData before = GFunction::GetSkillDataBySkillIdx(idx);
            // The player gets exactly the price, so having just enough must be accepted. The
            // ASSERT below ends the whole test at the first refused upgrade, because the later
            // steps build on it.
            p.Money = before.HowMuchToUpdate;
            ASSERT_EQ(GFunction::SetSkillToUpdate(idx), EUpdateSkillState::Success) << "skill " << idx;
            const TSkillData after = GFunction::GetSkillDataBySkillIdx(idx);
            EXPECT_GT(after.HowMuchToUpdate, before.HowMuchToUpdate) << "skill " << idx << " level " << after.DisplayLv;
            // The growing effect sits in Para1 for skills 3 and 5 and in Para3 for skills 1, 2 and
            // 4.
            const double effectBefore = idx == 3 || idx == 5 ? before.Para1 : before.Para3;
            const double effectAfter = idx == 3 || idx == 5 ? after.Para1 : after.Para3;
            EXPECT_GT(effectAfter, effectBefore) << "skill " << idx << " level " << after.DisplayLv;
        }
    }
}

}  // namespace
}  // namespace brindlex::testing
