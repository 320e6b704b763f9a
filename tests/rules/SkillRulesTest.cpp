/*
 * Covers buying skill levels, the values that skills and suits feed into the game, and the
 * instruction texts built from them. A purchase reads the player's current record, looks for the
 * row named by NextLvId in the skill table, and falls back to growing the record by the
 * percentages of the max-skill row. Indices 1 to 5 are active skills and 6 to 23 are suits that
 * scale them or the work types. Tests fill the shared GData tables and player slots by hand, so a
 * suit left unset must first be made neutral where its factor matters.
 */
#include "RulesFixture.h"
#include "rules/GConst.h"

namespace brindlex::testing {
namespace {

// Builds table rows and player slots in memory, so the tests need no table files. The helpers
// write straight into the shared GData maps that the rules read.
class SkillRulesTest : public RulesTest {
protected:
    // Fields not listed here, such as the cool-down and UpdateResourceKind, keep the values of
    // TSkillData(true); tests that depend on them set them on the slot afterwards.
    static TSkillData Row(int id, int idx, int lv, double p1, double p2, double p3, int next, double price,
                          const std::string& icon = "icon") {
        TSkillData s(true);
        s.Id = id;
        s.Idx = static_cast<std::uint16_t>(idx);
        s.DisplayLv = static_cast<std::uint16_t>(lv);
        s.Para1 = p1;
        s.Para2 = p2;
        s.Para3 = p3;
        s.NextLvId = next;
        s.HowMuchToUpdate = price;
        s.IconName = icon;
        return s;
    }
    static void AddRow(const TSkillData& s) { GData::mDic_SkillData[s.Id] = s; }
    // Max rows are keyed by skill index, not by level id, so one row serves a skill however far it
    // has grown. The parameters are percentages: 110 turns 20 into 22.
    static void AddMaxRow(int idx, double p1, double p2, double p3, double price) {
        TMaxSkillData m(true);
        m.Idx = static_cast<std::uint16_t>(idx);
        m.Para1 = p1;
        m.Para2 = p2;
        m.Para3 = p3;
        m.HowMuchToUpdate = price;
        GData::mDic_MaxSkillData[idx] = m;
    }
    // Every suit at its neutral value.
    static void NeutralSuits() {
        // A suit value of 100 percent multiplies by 1. Both parameters are set because the
        // work-type suits are read through Para1 and the suits for active skills through Para2.
        for (int i = 6; i <= 23; ++i) {
            Skill(i).Idx = static_cast<std::uint16_t>(i);
            Skill(i).Para1 = 100;
            Skill(i).Para2 = 100;
        }
    }
};

TEST_F(SkillRulesTest, DefaultSkillsComeFromTheStartingIds) {
    // Only two of the starting ids get a row, so the other slots show what a missing row does.
    AddRow(Row(10001, 1, 0, 5, 60, 10, 10002, 100, "icon_skill_01"));
    AddRow(Row(91800, 23, 0, 100, 0, 0, 91801, 5, "icon_skill_23"));
    // A leftover balance shows that the whole player record is replaced, not just its skills.
    GData::PlayerData.Money = 77;
    GFunction::SetDefaultSkillData();
    EXPECT_EQ(GData::PlayerData.Money, 0) << "a fresh player record";
    EXPECT_EQ(Skill(1).Id, 10001);
    EXPECT_EQ(Skill(1).IconName, "icon_skill_01");
    EXPECT_EQ(Skill(23).Id, 91800);
    EXPECT_EQ(Skill(2).Id, 0) << "a missing starting id gives the zero record";
    EXPECT_EQ(GData::PlayerData.EquipSuitSkillIdx, 6);
}

TEST_F(SkillRulesTest, LevelUpReplacesTheRecordWithTheNextRowAndPaysTheOldPrice) {
    // The current record costs 100 and the next row 250. A balance of exactly 100 therefore passes
    // only if the price is taken from the record being replaced.
    Skill(1) = Row(10001, 1, 1, 5, 60, 10, 10002, 100);
    AddRow(Row(10002, 1, 2, 6, 58, 11, 10003, 250, "next_icon"));
    GData::PlayerData.Money = 100;
    host.mainVisible = true;
    EXPECT_EQ(GFunction::SetSkillToUpdate(1), EUpdateSkillState::Success);
    EXPECT_EQ(GData::PlayerData.Money, 0) << "price equal to the balance is payable";
    // Comparing whole records catches a field that was kept from the old level by mistake.
    EXPECT_EQ(Skill(1), GData::GetSkillData(10002));
    EXPECT_EQ(host.coinRefreshes, 1);
    // The balance is 0 and the price now 250, yet the result is Success: with row 10003 absent
    // nothing is bought, and the lack of money does not turn the call down.
    EXPECT_EQ(GFunction::SetSkillToUpdate(1), EUpdateSkillState::Success)
        << "a next id missing from the table succeeds without change";
    EXPECT_EQ(Skill(1).Id, 10002);
}

// The cool-down of the last use belongs to the player, not to the level:
// buying the next table level (or growing past the table) while the skill
// cools down leaves it cooling down, in memory and so in the cool-down file.
TEST_F(SkillRulesTest, BuyingALevelKeepsTheRunningCoolDown) {
    // A Local time is used so that losing the kind shows up as well as losing the ticks.
    const DateTime over{DateTime::UnixEpochTicks + 1'700'000'000 * DateTime::TicksPerSecond, DateTimeKind::Local};
    // Row 20002 has no next id, so it is the target of the first pass and the last table level in
    // the second, where the max row takes over.
    AddRow(Row(20002, 2, 2, 12, 55, 130, 0, 400, "icon_skill_02"));
    AddMaxRow(2, 110, 110, 110, 110);
    for (const bool fromTable : {true, false}) {
        SCOPED_TRACE(fromTable ? "next table level" : "past the table");
        // The slot is rebuilt on each pass, so the second does not depend on what the first one
        // bought.
        Skill(2) = fromTable ? Row(20001, 2, 1, 10, 60, 120, 20002, 100) : GData::GetSkillData(20002);
        Skill(2).CoolDown = 60.0f;
        Skill(2).CoolDownOver = over;
        GData::PlayerData.Money = 1000;
        ASSERT_EQ(GFunction::SetSkillToUpdate(2), EUpdateSkillState::Success);
        // The table pass takes level 2 from the new row; the growth pass has no row to copy and
        // adds one to the current level 2.
        EXPECT_EQ(Skill(2).DisplayLv, fromTable ? 2 : 3);
        EXPECT_EQ(Skill(2).CoolDown, 60.0f);
        EXPECT_EQ(Skill(2).CoolDownOver.Ticks, over.Ticks);
        EXPECT_EQ(Skill(2).CoolDownOver.Kind, DateTimeKind::Local);
    }
}

// 110 percent is 1.1 times in doubles: 15, 5 and 35 give the exact halves
// 16.5, 5.5 and 38.5, which go to the even neighbour; 25 gives
// 27.500000000000004, just above the half, which goes up.
TEST_F(SkillRulesTest, PastTheTableTheMaxRowGrowsEveryParameter) {
    Skill(6) = Row(90105, 6, 5, 15, 5, 25, 0, 35);
    Skill(6).CoolDown = 3.5f;
    AddMaxRow(6, 110, 110, 110, 110);
    // 40 diamonds less the old price of 35 leave 5. Charging the grown price of 38 would leave 2.
    GData::PlayerData.Diamond = 40;
    EXPECT_EQ(GFunction::SetSkillToUpdate(6), EUpdateSkillState::Success);
    EXPECT_EQ(Skill(6).Para1, 16) << "the tie 16.5 goes down to even";
    EXPECT_EQ(Skill(6).Para2, 6) << "the tie 5.5 goes up to even";
    EXPECT_EQ(Skill(6).Para3, 28) << "27.500000000000004 is no tie";
    EXPECT_EQ(Skill(6).HowMuchToUpdate, 38) << "the tie 38.5 goes down to even";
    EXPECT_EQ(Skill(6).DisplayLv, 6);
    EXPECT_EQ(Skill(6).Id, 90105);
    EXPECT_EQ(Skill(6).CoolDown, 3.5f);
    EXPECT_EQ(GData::PlayerData.Diamond, 5) << "the old price is paid";
}

TEST_F(SkillRulesTest, NoNextLevelAndNoMaxRowIsTheTop) {
    // The balance covers the price of 1000, so the refusal can only come from having no further
    // level.
    Skill(3) = Row(30009, 3, 9, 500, 30, 0, 0, 1000);
    GData::PlayerData.Money = 5000;
    EXPECT_EQ(GFunction::SetSkillToUpdate(3), EUpdateSkillState::LevelIsMax);
    EXPECT_EQ(GData::PlayerData.Money, 5000);
}

TEST_F(SkillRulesTest, CurrencyFollowsTheSkillIndexNotTheResourceKind) {
    // The resource kinds are set against the real currencies: skill 5 says 2 but costs money, and
    // skill 6 says 1 but costs diamonds.
    Skill(5) = Row(50000, 5, 1, 1, 0, 0, 50001, 10);
    Skill(5).UpdateResourceKind = 2;
    AddRow(Row(50001, 5, 2, 2, 0, 0, 0, 20));
    Skill(6) = Row(90101, 6, 1, 100, 0, 0, 90102, 3);
    Skill(6).UpdateResourceKind = 1;
    AddRow(Row(90102, 6, 2, 105, 0, 0, 0, 4));
    // Money is short and diamonds are plentiful, so paying from the wrong balance would succeed
    // instead of failing.
    GData::PlayerData.Money = 5;
    GData::PlayerData.Diamond = 100;
    EXPECT_EQ(GFunction::SetSkillToUpdate(5), EUpdateSkillState::NotEnoughMoney);
    EXPECT_EQ(Skill(5).Id, 50000);
    GData::PlayerData.Money = 1000;
    GData::PlayerData.Diamond = 2;
    EXPECT_EQ(GFunction::SetSkillToUpdate(6), EUpdateSkillState::NotEnoughDiamond);
    EXPECT_EQ(GData::PlayerData.Money, 1000);
    // Exactly the price of 3 is enough, and the money balance must stay untouched.
    GData::PlayerData.Diamond = 3;
    EXPECT_EQ(GFunction::SetSkillToUpdate(6), EUpdateSkillState::Success);
    EXPECT_EQ(GData::PlayerData.Diamond, 0);
    EXPECT_EQ(GData::PlayerData.Money, 1000);
}

TEST_F(SkillRulesTest, OutOfRangeIndicesReadDefaultsAndAreNeverWritten) {
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(0), TSkillData(true));
    EXPECT_EQ(GFunction::GetSkillDataBySkillIdx(24), TSkillData(true));
    const TPlayerData before = GData::PlayerData;
    // The row itself carries the valid index 1, so this also shows that the argument decides the
    // slot and not the row's own Idx.
    GFunction::SetSkillDataBySkillIdx(24, Row(1, 1, 1, 1, 1, 1, 0, 1));
    GFunction::SetSkillDataBySkillIdx(-1, Row(1, 1, 1, 1, 1, 1, 0, 1));
    EXPECT_EQ(GData::PlayerData, before);
    // An index without a slot gets the same answer as a skill with nothing left to buy.
    EXPECT_EQ(GFunction::SetSkillToUpdate(99), EUpdateSkillState::LevelIsMax);
}

TEST_F(SkillRulesTest, ActiveSkillValuesApplyTheirSuits) {
    NeutralSuits();
    Skill(1) = Row(10003, 1, 3, 10, 60, 5, 0, 0);
    Skill(15).Para2 = 150;  // auto-attack duration
    Skill(16).Para2 = 120;  // auto-attack clicks
    double duration = 0, cooldown = 0, perSec = 0;
    GFunction::SetAutoAttackSkillData(duration, cooldown, perSec);
    // Duration is 10 times 1.5 and the click rate 5 times 1.2, while the cool-down stays as
    // stored.
    EXPECT_EQ(duration, 15);
    EXPECT_EQ(cooldown, 60);
    EXPECT_EQ(perSec, 6);

    Skill(2) = Row(20003, 2, 3, 20, 90, 150, 0, 0);
    Skill(18).Para2 = 110;
    double proportion = 0;
    GFunction::SetIncreasePowerSkillData(duration, cooldown, proportion);
    EXPECT_EQ(duration, 20);
    EXPECT_EQ(cooldown, 90);
    // The power proportion is 150 times 1.1; the duration has no changed suit here and stays at
    // 20.
    EXPECT_EQ(proportion, 165);

    Skill(3) = Row(30003, 3, 3, 300, 45, 0, 0, 0);
    Skill(19).Para2 = 125;
    GFunction::SetHeavyAttackSkillData(proportion, cooldown);
    EXPECT_EQ(proportion, 375);
    EXPECT_EQ(cooldown, 45);

    // Fractions are used to separate the roundings: duration, cool-down and effect are cut down to
    // whole numbers, so 110.6 gives 110.
    Skill(4) = Row(40003, 4, 3, 15.9, 120.7, 200, 0, 0);
    Skill(21).Para2 = 110.6;
    double effect = 0;
    GFunction::SetIncreaseMoneySkillData(duration, cooldown, effect, proportion);
    EXPECT_EQ(duration, 15);
    EXPECT_EQ(cooldown, 120);
    EXPECT_EQ(effect, 110);
    // The suit factor is rounded to two places before it is applied, so 200 times 1.11 gives 222.
    // The unrounded factor would give 221.2 and the cut-down effect 220.
    EXPECT_EQ(proportion, 222);  // R2(1.106) = 1.11

    Skill(5) = Row(50003, 5, 3, 40, 0, 0, 0, 0);
    Skill(20).Para2 = 105;
    GFunction::SetNormalAttackSkillData(duration, effect);
    // The attack is 40 times 1.05; the effect is handed back as the plain percentage.
    EXPECT_EQ(duration, 42);
    EXPECT_EQ(effect, 105);
}

TEST_F(SkillRulesTest, WorkTypeSuitsMapToThreeIndicesEach) {
    // Storing the index as the value makes each output name the slot it was read from.
    for (int i = 6; i <= 14; ++i) Skill(i).Para1 = i;
    double base = 0, rate = 0, effect = 0;
    GFunction::SetWorkTypeSkillData(EWorkType::Planning, base, rate, effect);
    EXPECT_EQ(std::vector<double>({base, rate, effect}), std::vector<double>({6, 7, 8}));
    GFunction::SetWorkTypeSkillData(EWorkType::Art, base, rate, effect);
    EXPECT_EQ(std::vector<double>({base, rate, effect}), std::vector<double>({9, 10, 11}));
    GFunction::SetWorkTypeSkillData(EWorkType::Program, base, rate, effect);
    EXPECT_EQ(std::vector<double>({base, rate, effect}), std::vector<double>({12, 13, 14}));
    // The outputs still hold 12, 13 and 14 from the call above, so the zeros show that an unknown
    // type overwrites them.
    GFunction::SetWorkTypeSkillData(static_cast<EWorkType>(4), base, rate, effect);
    EXPECT_EQ(std::vector<double>({base, rate, effect}), std::vector<double>({0, 0, 0}));
}

TEST_F(SkillRulesTest, CriticalThresholdDecidesByTheRoll) {
    NeutralSuits();
    Skill(9).Para1 = 120;   // art base proportion
    Skill(11).Para1 = 100;  // art critical bonus: doubles
    struct Case { double rate; int roll; bool forced; bool critical; double proportion; };
    // A roll below the rate is critical: at rate 150 a 149 hits and a 150 does not. Since rolls
    // run from 100 to 199, a rate of 100 never hits and 200 or more always does. The third case
    // cannot hit by its roll and gets its critical from the flag alone.
    const std::vector<Case> cases = {
        {100, 100, false, false, 120}, {100, 199, false, false, 120}, {100, 150, true, true, 240},
        {150, 149, false, true, 240},  {150, 150, false, false, 120}, {200, 199, false, true, 240},
        {250, 100, false, true, 240}};
    for (const Case& c : cases) {
        Skill(10).Para1 = c.rate;
        host.rolls = {c.roll};
        // The flag works both ways: true on entry forces a critical, and on return it tells
        // whether one happened.
        bool critical = c.forced;
        EXPECT_EQ(GFunction::GetProportionOfWorkType(EWorkType::Art, critical), c.proportion)
            << "rate " << c.rate << " roll " << c.roll;
        EXPECT_EQ(critical, c.critical) << "rate " << c.rate << " roll " << c.roll;
    }
    EXPECT_EQ(host.ranges.back(), std::make_pair(100, 200)) << "rolls are drawn from 100..199";
    Skill(11).Para1 = 150;
    host.rolls = {100};
    bool critical = true;
    // The base 120 is multiplied by 2 for the critical and by 1.5 for the bonus. With bonus 100
    // the same call gives 240, as in the cases above.
    EXPECT_EQ(GFunction::GetProportionOfWorkType(EWorkType::Art, critical), 360) << "bonus 150 makes the 200 a 300";
}

TEST_F(SkillRulesTest, ParameterTexts) {
    EXPECT_EQ(GFunction::GetSkillParameterStr(1.5, 1.5), "1.5");
    EXPECT_EQ(GFunction::GetSkillParameterStr(1.5, 2), "1.5->2");
    // The string form compares the finished texts, so two amounts that shorten to the same text
    // show no arrow.
    EXPECT_EQ(GFunction::GetSkillParameterStr(std::string("1.00K"), std::string("1.00K")), "1.00K");
    EXPECT_EQ(GFunction::GetSkillParameterStr(std::string("1.00K"), std::string("1.10K")), "1.00K->1.10K");
}

// Adds text templates with numbered placeholders to the skill helpers, so an expected string shows
// both the chosen template and the order of its arguments.
class SkillTextTest : public SkillRulesTest {
protected:
    void SetUp() override {
        SkillRulesTest::SetUp();
        // Suits scale the displayed values too, so they must be neutral before a test changes one
        // of them.
        NeutralSuits();
        AddText(10001, "clicks {0} for {1}s every {2}s");
        AddText(10002, "power x{0} for {1}s every {2}s");
        AddText(10003, "heavy x{0} every {1}s");
        AddText(10004, "coins x{0} for {1}s every {2}s");
        AddText(10005, "click {0}");
        AddText(10006, "{0} power x{1}");
        AddText(10007, "{0} rate x{1}");
        AddText(10009, "{0} duration x{1}");
        AddText(10010, "{0} effect x{1}");
        AddText(10012, "boss hp -{0}%");
        AddText(10013, "boss time +{0}%");
        AddText(30003, "Planning");
        AddText(30004, "Art");
        AddText(20001, "Auto");
    }
};

TEST_F(SkillTextTest, ActiveSkillShowsCurrentAndNextTableLevel) {
    Skill(1) = Row(10001, 1, 1, 10, 60, 5, 10002, 100);
    AddRow(Row(10002, 1, 2, 12, 55, 5, 0, 200));
    Skill(15).Para2 = 150;
    // The suit factor 1.5 applies to both sides, 10 to 15 and 12 to 18. The click rate is 5 at
    // both levels and so appears without an arrow.
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(1), "clicks 5 for 15->18s every 60->55s");
}

TEST_F(SkillTextTest, ActiveSkillPastTheTablePreviewsTheMaxGrowth) {
    Skill(2) = Row(20009, 2, 9, 20, 100, 150, 0, 100);
    // The percentages act on the current row: 20 becomes 22, 100 becomes 90, and 150 becomes 180,
    // shown as x1.8. The price growth of 150 has no place in the text.
    AddMaxRow(2, 110, 90, 120, 150);
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(2), "power x1.5->1.8 for 20->22s every 100->90s");
    Skill(3) = Row(30009, 3, 9, 300, 40, 0, 0, 100);
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(3), "heavy x3 every 40s") << "no max row: current values only";
}

TEST_F(SkillTextTest, NormalAttackUsesTheShortNumberForm) {
    Skill(5) = Row(50005, 5, 5, 1500, 0, 0, 50006, 0);
    AddRow(Row(50006, 5, 6, 1800, 0, 0, 0, 0));
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(5), "click 1.50K->1.80K");
}

TEST_F(SkillTextTest, SuitTextsNameTheirWorkTypeOrSkill) {
    Skill(6) = Row(90101, 6, 1, 110, 0, 0, 90102, 1);
    AddRow(Row(90102, 6, 2, 125, 0, 0, 0, 2));
    // Percentages are shown as factors, so 110 and 125 read x1.1 and x1.25.
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(6), "Planning power x1.1->1.25");
    Skill(10) = Row(90500, 10, 0, 100, 0, 0, 0, 1);
    // The max row exists on purpose: active skills would preview its growth, while a suit stays at
    // its current value.
    AddMaxRow(10, 105, 105, 105, 105);
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(10), "Art rate x1") << "no max-growth preview for suits";
    // Para1 is 0 here, so the expected factor can only come from Para2. The name is the text of
    // the skill that the suit improves.
    Skill(15) = Row(91000, 15, 1, 0, 120, 0, 0, 1);
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(15), "Auto duration x1.2");
    Skill(16) = Row(91100, 16, 1, 0, 130, 0, 0, 1);
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(16), "Auto effect x1.3");
}

TEST_F(SkillTextTest, BossSuitsShowPercentChanges) {
    Skill(22) = Row(91700, 22, 1, 95, 0, 0, 91701, 1);
    AddRow(Row(91701, 22, 2, 90, 0, 0, 0, 1));
    // The texts show the distance from 100: 95 and 90 are 5 and 10 percent less boss health, and
    // 110 below is 10 percent more time.
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(22), "boss hp -5->10%");
    Skill(23) = Row(91800, 23, 1, 110, 0, 0, 0, 1);
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(23), "boss time +10%");
    // An index outside the skills gives an empty text rather than a template with open
    // placeholders.
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(24), "");
    EXPECT_EQ(GFunction::GetSkill_Instruction_Str(0), "");
}

}  // namespace
}  // namespace brindlex::testing
