/*
 * Pins the starting values of the player and skill records, the order in which their fields are
 * visited, and selected entries of the constant tables. The records are built directly, without
 * loaded tables or a host, so a failure here points at the definitions themselves.
 */
#include <gtest/gtest.h>

#include "rules/GConst.h"
#include "rules/Records.h"

namespace brindlex {
namespace {

TEST(Records, NewPlayerHasDocumentedDefaults) {
    TPlayerData p(true);
    EXPECT_EQ(p.CurrentStageId, 1);
    EXPECT_EQ(p.EquipSuitSkillIdx, 6);
    EXPECT_TRUE(p.IsFirstTimePlay);
    // Slot 7 is the one counter that starts at 1.
    EXPECT_EQ(p.CountOfAchievements, (std::array<double, 9>{0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(p.SkillList.size(), 23u);
    EXPECT_EQ(p.GotCGList.size(), 12u);
    EXPECT_EQ(p.IsNewList.size(), 33u);
    EXPECT_EQ(p.IsTeachList.size(), 5u);
    EXPECT_FALSE(p.IsGoToAppStore);
}

// Without the true argument the constructor gives zeros instead of the new-player values, so code
// that needs a playable record must pass it.
TEST(Records, ZeroPlayerRecordIsAllZero) {
    TPlayerData p;
    EXPECT_EQ(p.CurrentStageId, 0);
    EXPECT_EQ(p.EquipSuitSkillIdx, 0);
    EXPECT_FALSE(p.IsFirstTimePlay);
    EXPECT_EQ(p.CountOfAchievements[7], 0);
}

TEST(Records, SkillDefaultsHaveEmptyIconAndZeroCoolDown) {
    TSkillData s(true);
    EXPECT_EQ(s.IconName, "");
    EXPECT_EQ(s.Id, 0);
    EXPECT_TRUE(s.CoolDownOver.IsZero());
    // For skills both constructors give equal records, unlike for players.
    EXPECT_EQ(s, TSkillData());
}

TEST(Records, FieldsAreVisitedInDeclarationOrder) {
    std::string names;
    TSkillData s;
    // The visitor receives each field's name and a reference to its value. Renaming, moving or
    // adding a field changes the joined string and fails the test.
    TSkillData::VisitFields(s, [&](const char* n, auto&) { names += n; names += ','; });
    EXPECT_EQ(names, "Id,Idx,DisplayLv,Para1,Para2,Para3,NextLvId,UpdateResourceKind,HowMuchToUpdate,IconName,CoolDown,CoolDownOver,");
    // The visitors append to the same string, so it must be emptied between records.
    names.clear();
    TPlayerData p;
    TPlayerData::VisitFields(p, [&](const char* n, auto&) { names += n; names += ','; });
    EXPECT_EQ(names, "Money,Diamond,SkillList,CurrentStageId,CurrentBGIdx,EquipSuitSkillIdx,CountOfAchievements,"
                     "IsFirstTimePlay,GotCGList,IsNewList,IsTeachList,TotalMoney,TotalDiamond,TotalGameTime,"
                     "ShowADTimesByStage,IsGoToAppStore,");
}

TEST(Constants, TablesHoldTheirKeyEntries) {
    EXPECT_EQ(GConst::STRID_WORKTYPE[1][0], 32001);  // Program row
    EXPECT_EQ(GConst::STRID_WORKTYPE[2][0], 33001);  // Art row
    EXPECT_EQ(GConst::COUNT_ACHIEVEMENT_VALUE[1][2], 2147483647);
    EXPECT_EQ(GConst::ANDROID_ACHIEVEMENT_IDLIST().size(), 25u);
    EXPECT_EQ(GConst::IOS_ACHIEVEMENT_IDLIST().size(), 25u);
    EXPECT_EQ(GConst::IOS_ACHIEVEMENT_IDLIST()[24], "brindlex_ach_25");
    for (const auto& id : GConst::ANDROID_ACHIEVEMENT_IDLIST()) EXPECT_EQ(id.size(), 18u) << id;
    EXPECT_EQ(GConst::SkillList_FirstID[4], 50000);
    EXPECT_EQ(GConst::SkillList_FirstID[22], 91800);
}

}  // namespace
}  // namespace brindlex
