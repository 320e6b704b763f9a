// The skill screen's description of a skill's current and next level.
#include <string>
#include <vector>

#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/NumberFormat.h"

namespace brindlex {
namespace {

// Builds the text that shows a skill's current values and, where one exists, the value after the
// next level. GetSkill_Instruction_Str loads the current level, NextOf finds what follows it, and
// the helpers turn each pair into "current->next". The pieces are then put into a format text
// chosen by the skill number. Active skills are shown with their supporting suits already applied,
// using the same percentage rule as the effective values in play. Nothing here changes the player
// data.
double Calc(double value, double proportion) {
    return GFunction::GetValueAfterProportionCalculate(value, proportion);
}

double SuitPara2(int idx) { return GFunction::GetSkillDataBySkillIdx(idx).Para2; }

std::string P(double a, double b) { return GFunction::GetSkillParameterStr(a, b); }

// What the next level looks like: the next table row, or the current level
// grown by the max-skill row. Without either the current values are shown.
struct NextLevel {
    // At most one of hasNext and hasRow is true, because the row is looked up only when the table
    // has no next level. Test hasNext before using next.
    bool hasNext = false;
    TSkillData next;
    bool hasRow = false;
    TMaxSkillData row;

    // Without a row the current value comes back unchanged, so the two sides are equal and no
    // arrow is shown.
    double Grow(double current, double rowPercent) const {
        return hasRow ? Calc(current, rowPercent) : current;
    }
};

NextLevel NextOf(const TSkillData& cur) {
    NextLevel n;
    n.next = GData::GetSkillData(cur.NextLvId);
    // An Id of zero marks a level the table does not hold.
    n.hasNext = n.next.Id != 0;
    if (!n.hasNext) {
        n.row = GData::GetMaxSkillData(cur.Idx);
        n.hasRow = n.row.Idx != 0;
    }
    return n;
}

// Duration of an active skill scaled by a suit, current -> next.
std::string DurationText(const TSkillData& cur, const NextLevel& n, double suit) {
    const double d = Calc(cur.Para1, suit);
    // A table level is scaled by the suit from its own raw value, while percentage growth starts
    // from the scaled value. With Para1 50 and a suit of 120 the current value is 60; a next Para1
    // of 60 gives 72, and a row value of 110 gives 66.
    return P(d, n.hasNext ? Calc(n.next.Para1, suit) : n.Grow(d, n.row.Para1));
}

std::string CoolDownText(const TSkillData& cur, const NextLevel& n) {
    // Scaling by 100 percent keeps the amount and only rounds it to a whole number.
    return P(cur.Para2, n.hasNext ? Calc(n.next.Para2, 100) : n.Grow(cur.Para2, n.row.Para2));
}

// A multiplier shown in hundredths: m and its next value divided by 100.
std::string MultiplierText(double m, double nextM) {
    // A value of 250 is shown as 2.5 and 300 as 3.
    return P(RoundTwoDecimals(m / 100.0), RoundTwoDecimals(nextM / 100.0));
}

// Suits show a value derived from one parameter; no preview past the table.
template <class ValueOf>
std::string SuitValueText(const TSkillData& cur, const NextLevel& n, ValueOf value) {
    // The same function is applied to both levels, so both sides of the arrow are in the same
    // unit.
    if (n.hasNext) return P(value(cur), value(n.next));
    return FormatGeneral(value(cur));
}

}  // namespace

std::string GFunction::GetSkillParameterStr(double para, double nextpara) {
    // The numbers are compared before formatting, and an unchanged value is printed once.
    if (para == nextpara) return FormatGeneral(para);
    return FormatGeneral(para) + "->" + FormatGeneral(nextpara);
}

std::string GFunction::GetSkillParameterStr(const std::string& para_str, const std::string& nextpara_str) {
    // This overload compares finished texts, so two different numbers that shorten to the same
    // text are printed once.
    if (para_str == nextpara_str) return para_str;
    return para_str + "->" + nextpara_str;
}

std::string GFunction::GetSkill_Instruction_Str(int skillidx) {
    // Without this check a bad number would go on with a default record and reach the array
    // lookups below.
    if (skillidx < 1 || skillidx > GConst::COUNT_SKILL) return "";
    const TSkillData cur = GetSkillDataBySkillIdx(skillidx);
    const NextLevel n = NextOf(cur);
    // The arguments fill the format text by position, so their order in each case has to match
    // that text.
    auto text = [](int formatId, const std::vector<std::string>& args) {
        return FormatText(GetCommStr(formatId), args);
    };
    auto para1Percent = [](const TSkillData& s) { return RoundTwoDecimals(s.Para1 / 100.0); };
    auto para2Percent = [](const TSkillData& s) { return RoundTwoDecimals(s.Para2 / 100.0); };

    switch (skillidx) {
        case GConst::SKILL_IDX_AUTOATTACK: {
            const double effect = SuitPara2(GConst::SKILL_IDX_INCREASE_AUTOATTACK_EFFECT);
            const double t = Calc(cur.Para3, effect);
            // Both sides use the suit level held now, so the arrow shows what this skill's own
            // next level adds.
            const double nextT = n.hasNext ? Calc(n.next.Para3, effect) : n.Grow(t, n.row.Para3);
            return text(GConst::SKILL_INST_NUMBERING_AUTOATTACK,
                        {P(t, nextT), DurationText(cur, n, SuitPara2(GConst::SKILL_IDX_INCREASE_AUTOATTACK_DURATION)),
                         CoolDownText(cur, n)});
        }
        case GConst::SKILL_IDX_INCREASE_POWER: {
            const double effect = SuitPara2(GConst::SKILL_IDX_INCREASE_INCREASE_POWER_EFFECT);
            const double m = Calc(cur.Para3, effect);
            const double nextM = n.hasNext ? Calc(n.next.Para3, effect) : n.Grow(m, n.row.Para3);
            return text(GConst::SKILL_INST_NUMBERING_INCREASE_POWER,
                        {MultiplierText(m, nextM),
                         DurationText(cur, n, SuitPara2(GConst::SKILL_IDX_INCREASE_INCREASE_POWER_DURATION)),
                         CoolDownText(cur, n)});
        }
        case GConst::SKILL_IDX_HEAVYATTACK: {
            const double effect = SuitPara2(GConst::SKILL_IDX_INCREASE_HEAVYATTACK_EFFECT);
            const double m = Calc(cur.Para1, effect);
            const double nextM = n.hasNext ? Calc(n.next.Para1, effect) : n.Grow(m, n.row.Para1);
            return text(GConst::SKILL_INST_NUMBERING_HEAVYATTACK, {MultiplierText(m, nextM), CoolDownText(cur, n)});
        }
        case GConst::SKILL_IDX_INCREASE_MONEY: {
            const double effect = SuitPara2(GConst::SKILL_IDX_INCREASE_INCREASE_MONEY_EFFECT);
            const double m = Calc(cur.Para3, effect);
            const double nextM = n.hasNext ? Calc(n.next.Para3, effect) : n.Grow(m, n.row.Para3);
            // Duration and cool-down are taken unscaled, since the money suit affects only the
            // multiplier.
            const std::string duration =
                P(cur.Para1, n.hasNext ? n.next.Para1 : n.Grow(cur.Para1, n.row.Para1));
            const std::string cooldown =
                P(cur.Para2, n.hasNext ? n.next.Para2 : n.Grow(cur.Para2, n.row.Para2));
            return text(GConst::SKILL_INST_NUMBERING_INCREASE_MONEY, {MultiplierText(m, nextM), duration, cooldown});
        }
        case GConst::SKILL_IDX_NORMALATTACK: {
            const double effect = SuitPara2(GConst::SKILL_IDX_INCREASE_NORMALATTACK_EFFECT);
            const double a = Calc(cur.Para1, effect);
            const double b = n.hasNext ? Calc(n.next.Para1, effect) : n.Grow(a, n.row.Para1);
            // Large damage is shortened first: 1234 and 1235 both become "1.23K", so that pair
            // shows a single value.
            return text(GConst::SKILL_INST_NUMBERING_NORMALATTACK,
                        {GetSkillParameterStr(ShowDoubleInShortString(a), ShowDoubleInShortString(b))});
        }
        default: break;
    }

    // Only the upper bound is tested, because the active skills have already returned from the
    // switch above.
    if (skillidx <= GConst::SKILL_IDX_INCREASE_PROGRAMCRITICLEBOUNS) {
        // Three suits per work type: power, critical rate, critical bonus.
        static constexpr std::array<int, 3> kWorkNames = {GConst::STRID_NUMBERING_PANNING, GConst::STRID_NUMBERING_ART,
                                                          GConst::STRID_NUMBERING_PROGRAM};
        // The offset from the first work suit gives both choices: offset 4 means group 1 and role
        // 1, the second work name with the second format text.
        const int group = (skillidx - GConst::SKILL_IDX_INCREASE_PANNINGPOWER) / 3;
        const int role = (skillidx - GConst::SKILL_IDX_INCREASE_PANNINGPOWER) % 3;
        // The three format ids must stay consecutive and in role order for this sum to work.
        return text(GConst::SKILL_INST_NUMBERING_INCREASE_WORKPOWER + role,
                    {GetCommStr(kWorkNames[static_cast<std::size_t>(group)]), SuitValueText(cur, n, para1Percent)});
    }

    struct SuitText {
        int format;
        int nameId;
    };
    switch (skillidx) {
        case GConst::SKILL_IDX_REDUCE_BOSSHP:
            return text(GConst::SKILL_INST_NUMBERING_REDUCE_BOSSHP,
                        {SuitValueText(cur, n, [](const TSkillData& s) {
                            // Para1 is the share of hit points that remains, so 95 is shown as a
                            // reduction of 5. The outer rounding removes floating-point residue,
                            // as 0.07 * 100 is slightly more than 7.
                            return RoundHalfAway(RoundTwoDecimals((100.0 - s.Para1) / 100.0) * 100.0);
                        })});
        case GConst::SKILL_IDX_INCREASE_BOSSTIME:
            return text(GConst::SKILL_INST_NUMBERING_INCREASE_BOSSTIME,
                        {SuitValueText(cur, n, [](const TSkillData& s) {
                            // Para1 is a percentage of the normal time, so 120 is shown as an
                            // increase of 20.
                            return RoundHalfAway(RoundTwoDecimals((s.Para1 - 100.0) / 100.0) * 100.0);
                        })});
        default: break;
    }
    // Suits 15..21 scale an active skill with their Para2.
    static constexpr std::array<SuitText, 7> kSuits = {{
        {GConst::SKILL_INST_NUMBERING_INCREASE_DURATION, GConst::SKILL_NAME_NUMBERING_AUTOATTACK},
        {GConst::SKILL_INST_NUMBERING_REDUCE_COOLDOWN, GConst::SKILL_NAME_NUMBERING_AUTOATTACK},
        {GConst::SKILL_INST_NUMBERING_INCREASE_DURATION, GConst::SKILL_NAME_NUMBERING_INCREASE_POWER},
        {GConst::SKILL_INST_NUMBERING_REDUCE_COOLDOWN, GConst::SKILL_NAME_NUMBERING_INCREASE_POWER},
        {GConst::SKILL_INST_NUMBERING_REDUCE_COOLDOWN, GConst::SKILL_NAME_NUMBERING_HEAVYATTACK},
        {GConst::SKILL_INST_NUMBERING_INCREASE_EFFECT, GConst::SKILL_NAME_NUMBERING_NORMALATTACK},
        {GConst::SKILL_INST_NUMBERING_INCREASE_EFFECT, GConst::SKILL_NAME_NUMBERING_INCREASE_MONEY},
    }};
    // The table is read by offset, so its rows must stay in skill-number order. The boss suits
    // have to return earlier, because the offset must stay within 0..6.
    const SuitText& suit = kSuits[static_cast<std::size_t>(skillidx - GConst::SKILL_IDX_INCREASE_AUTOATTACK_DURATION)];
    return text(suit.format, {GetCommStr(suit.nameId), SuitValueText(cur, n, para2Percent)});
}

}  // namespace brindlex
