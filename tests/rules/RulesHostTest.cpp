/*
 * Checks that the rules keep working when RulesHost has no services installed, and that hint and
 * skill texts are looked up under the right ids. The plain tests start with RulesHost::Reset,
 * because services and GData are shared by the whole test program. The fixture-based tests instead
 * use a host that hands out queued rolls and records the asked ranges, so a test can check the
 * range behind a random pick as well as its result.
 */
#include "RulesFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "persist/GPrefs.h"
#include "rules/GConst.h"

namespace brindlex::testing {
namespace {

// Without installed services the rules still run; each missing service is reported once.
TEST(RulesHostDefaults, MissingServicesAreQuietNoOpsLoggedOnce) {
    RulesHost::Reset();
    GData::ResetAll();
    GData::PlayerData = TPlayerData(true);
    engine::LogCapture log;
    // Stages 30 and 50 unlock slots 1 and 2. Two unlocks are needed to show that the second one
    // does not repeat the message box warning.
    GData::PlayerData.CurrentStageId = 30;
    GFunction::CheckToGetCG();
    GData::PlayerData.CurrentStageId = 50;
    GFunction::CheckToGetCG();
    GData::PlayerData.CountOfAchievements[2] = 332;
    GFunction::ChangeCountOfAchievement(EAchievementKind::ClickTimes, -1);
    EXPECT_TRUE(GData::PlayerData.GotCGList[1]);
    EXPECT_TRUE(GData::PlayerData.GotCGList[2]);
    EXPECT_TRUE(GData::PlayerData.IsNewList[2]);

    // Contains cannot tell one warning from two, so the matching lines are counted.
    int messageBoxWarnings = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("no message box") != std::string::npos) ++messageBoxWarnings;
    EXPECT_EQ(messageBoxWarnings, 1);
    EXPECT_TRUE(log.Contains("no save manager"));
    EXPECT_TRUE(log.Contains("no Play Games service"));

    // The default random source stays inside the asked range.
    for (int i = 0; i < 200; ++i) {
        const int v = RulesHost::Random().Range(100, 200);
        EXPECT_GE(v, 100);
        EXPECT_LT(v, 200);
    }
    // An empty range gives its lower bound instead of failing.
    EXPECT_EQ(RulesHost::Random().Range(5, 5), 5);
    GData::ResetAll();
}

// Without a language service the texts follow the stored display language.
// Without an installed random source the rules roll on the engine's: a seeded
// run rolls the same criticals and picks the same lines every time.
TEST(RulesHostDefaults, RollsFollowTheEngineSeed) {
    RulesHost::Reset();
    auto rolls = [] {
        std::vector<int> out;
        // Two seeds can agree on a single roll by chance, but hardly on 64 in a row, which is what
        // the inequality below relies on.
        for (int i = 0; i < 64; ++i) out.push_back(RulesHost::Random().Range(100, 200));
        return out;
    };
    engine::Random::Seed(7);
    const std::vector<int> first = rolls();
    engine::Random::Seed(7);
    EXPECT_EQ(rolls(), first);
    engine::Random::Seed(8);
    EXPECT_NE(rolls(), first);
    for (int roll : first) {
        EXPECT_GE(roll, 100);
        EXPECT_LT(roll, 200);
    }
}

TEST(RulesHostDefaults, TextsFollowTheStoredLanguage) {
    RulesHost::Reset();
    GData::ResetAll();
    TTextData row(true);
    row.textID = 1;
    row.textStr = "tw";
    row.textStr_JP = "jp";
    GData::mDic_CommonStrData[1] = row;
    // The stored language outlives this test, so the old value is put back at the end.
    const ELanguage before = GPrefs::Language();
    GPrefs::Language(ELanguage::Japan);
    EXPECT_EQ(GFunction::GetCommStr(1), "jp");
    // With no language chosen the lookup falls back to textStr.
    GPrefs::Language(ELanguage::None);
    EXPECT_EQ(GFunction::GetCommStr(1), "tw");
    GPrefs::Language(before);
    GData::ResetAll();
}

class WorkTypeHintTest : public RulesTest {};

TEST_F(WorkTypeHintTest, BossStagesDrawFromTheShortRange) {
    AddText(33007, "art hint");
    host.rolls = {33007};
    GData::PlayerData.CurrentStageId = 20;
    EXPECT_EQ(GFunction::GetWorkTypeStr(EWorkType::Art), "art hint");
    // The upper bound is excluded: stage 20 can draw 33001 to 33020, while stage 21 can draw up to
    // 33070.
    EXPECT_EQ(host.ranges.back(), std::make_pair(33001, 33021));
    GData::PlayerData.CurrentStageId = 21;
    GFunction::GetWorkTypeStr(EWorkType::Art);
    EXPECT_EQ(host.ranges.back(), std::make_pair(33001, 33071));
    GFunction::GetWorkTypeStr(EWorkType::Program);
    EXPECT_EQ(host.ranges.back(), std::make_pair(32001, 32071));
    GFunction::GetWorkTypeStr(EWorkType::Planning);
    EXPECT_EQ(host.ranges.back(), std::make_pair(31001, 31071));
    // A value outside the three work types ends at text id 0.
    AddText(0, "zero");
    EXPECT_EQ(GFunction::GetWorkTypeStr(static_cast<EWorkType>(0)), "zero");
}

TEST_F(WorkTypeHintTest, SkillNamesFollowTheirOwnNumbering) {
    for (int id = 20001; id <= 20023; ++id) AddText(id, std::to_string(id));
    AddText(0, "none");
    // Indices 6 and 8 land three ids higher and 9 and 11 three lower, so these two blocks trade
    // places; 1, 12 and 23 are simply 20000 plus the index.
    EXPECT_EQ(GFunction::GetSkill_Name_Str(1), "20001");
    EXPECT_EQ(GFunction::GetSkill_Name_Str(6), "20009");
    EXPECT_EQ(GFunction::GetSkill_Name_Str(8), "20011");
    EXPECT_EQ(GFunction::GetSkill_Name_Str(9), "20006");
    EXPECT_EQ(GFunction::GetSkill_Name_Str(11), "20008");
    EXPECT_EQ(GFunction::GetSkill_Name_Str(12), "20012");
    EXPECT_EQ(GFunction::GetSkill_Name_Str(23), "20023");
    EXPECT_EQ(GFunction::GetSkill_Name_Str(24), "none");
    EXPECT_EQ(GFunction::GetSkill_Name_Str(0), "none");
}

TEST_F(WorkTypeHintTest, TextPlaceholders) {
    EXPECT_EQ(GFunction::FormatText("{0} and {1}, {0}", {"a", "b"}), "a and b, a");
    // Index 2 has no argument, x is not a number and the last brace is never closed, so all three
    // are copied through.
    EXPECT_EQ(GFunction::FormatText("{2} {x} {", {"a"}), "{2} {x} {") << "unknown placeholders stay as written";
    EXPECT_EQ(GFunction::FormatText("", {"a"}), "");
}

}  // namespace
}  // namespace brindlex::testing
