// The player's skill levels: creation, level-up and the effective values.
#include <cmath>

#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"

namespace brindlex {
namespace {

// Reads, buys and combines the skill levels kept in GData::PlayerData.SkillList. Skill numbers
// start at 1 and the list at 0, so access goes through the index helpers. SetSkillToUpdate builds
// the next level, checks the price and stores the result. The effective-value methods then scale
// an active skill's parameters by the percentages of its supporting skills, and
// GetProportionOfWorkType adds a random critical roll on top.
bool IsSkillIdx(int idx) { return idx >= 1 && idx <= GConst::COUNT_SKILL; }

double Calc(double value, double proportion) {
    return GFunction::GetValueAfterProportionCalculate(value, proportion);
}

// Does no range check, so callers must pass 1..COUNT_SKILL. The result refers to the live list
// entry and changes when that entry is replaced.
const TSkillData& Skill(int idx) { return GData::PlayerData.SkillList[static_cast<std::size_t>(idx - 1)]; }

}  // namespace

TSkillData GFunction::GetSkillDataBySkillIdx(int idx) {
    // A bad number yields a default record instead of an error.
    if (!IsSkillIdx(idx)) return TSkillData(true);
    return Skill(idx);
}

void GFunction::SetSkillDataBySkillIdx(int idx, const TSkillData& skdata) {
    if (!IsSkillIdx(idx)) return;
    GData::PlayerData.SkillList[static_cast<std::size_t>(idx - 1)] = skdata;
}

std::array<TSkillData, 23> GFunction::LoadDefaultSkillData() {
    std::array<TSkillData, 23> list{};
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = GData::GetSkillData(GConst::SkillList_FirstID[i]);
    return list;
}

void GFunction::SetDefaultSkillData() {
    // This replaces the whole player record, money and stage included, so the skills must be
    // filled in after it.
    GData::PlayerData = TPlayerData(true);
    GData::PlayerData.SkillList = LoadDefaultSkillData();
}

EUpdateSkillState GFunction::SetSkillToUpdate(int skillidx) {
    const TSkillData cur = GetSkillDataBySkillIdx(skillidx);
    // The price belongs to the level held now; the next level's HowMuchToUpdate is the price of
    // the purchase after this one.
    const double price = cur.HowMuchToUpdate;
    TSkillData next;
    if (cur.NextLvId != 0) {
        next = GData::GetSkillData(cur.NextLvId);
        // The table row has no cool-down; a skill bought while cooling down
        // keeps cooling down (else the cool-down file would make it ready on
        // the next start).
        next.CoolDown = cur.CoolDown;
        next.CoolDownOver = cur.CoolDownOver;
    } else {
        const TMaxSkillData row = GData::GetMaxSkillData(cur.Idx);
        if (row.Idx == 0) return EUpdateSkillState::LevelIsMax;
        // Past the last table level the skill grows by the row's percentages.
        next = cur;
        next.DisplayLv = static_cast<std::uint16_t>(cur.DisplayLv + 1);
        // Zero keeps later purchases in this percentage branch.
        next.NextLvId = 0;
        // The row holds percentages of the current value: 200 with a row value of 105 becomes 210.
        next.Para1 = Calc(cur.Para1, row.Para1);
        next.Para2 = Calc(cur.Para2, row.Para2);
        next.Para3 = Calc(cur.Para3, row.Para3);
        next.HowMuchToUpdate = Calc(price, row.HowMuchToUpdate);
    }
    // A next level missing from the table changes nothing.
    if (next.Id == 0) return EUpdateSkillState::Success;

    TPlayerData& p = GData::PlayerData;
    // The skill number picks the currency: normal skills cost money, the others diamonds. A price
    // equal to the balance is accepted, and a refusal returns before anything has changed.
    if (next.Idx <= GConst::COUNT_NORMAL_SKILL) {
        if (price > p.Money) return EUpdateSkillState::NotEnoughMoney;
        p.Money -= price;
        SetSkillDataBySkillIdx(skillidx, next);
        if (RulesHost::Screens().IsMainScreenVisible()) RulesHost::Screens().MainScreenSetCoin();
    } else {
        if (price > p.Diamond) return EUpdateSkillState::NotEnoughDiamond;
        p.Diamond -= price;
        SetSkillDataBySkillIdx(skillidx, next);
    }
    return EUpdateSkillState::Success;
}

void GFunction::SetAutoAttackSkillData(double& duration, double& cooldown, double& timespersec) {
    const TSkillData& sk1 = Skill(GConst::SKILL_IDX_AUTOATTACK);
    // The supporting skill's Para2 is a percentage: a duration of 30 with 120 becomes 36. The
    // cool-down is passed on unscaled.
    duration = Calc(sk1.Para1, Skill(GConst::SKILL_IDX_INCREASE_AUTOATTACK_DURATION).Para2);
    cooldown = sk1.Para2;
    timespersec = Calc(sk1.Para3, Skill(GConst::SKILL_IDX_INCREASE_AUTOATTACK_EFFECT).Para2);
}

void GFunction::SetIncreasePowerSkillData(double& duration, double& cooldown, double& proportion) {
    const TSkillData& sk2 = Skill(GConst::SKILL_IDX_INCREASE_POWER);
    duration = Calc(sk2.Para1, Skill(GConst::SKILL_IDX_INCREASE_INCREASE_POWER_DURATION).Para2);
    cooldown = sk2.Para2;
    proportion = Calc(sk2.Para3, Skill(GConst::SKILL_IDX_INCREASE_INCREASE_POWER_EFFECT).Para2);
}

void GFunction::SetHeavyAttackSkillData(double& proportion, double& cooldown) {
    const TSkillData& sk3 = Skill(GConst::SKILL_IDX_HEAVYATTACK);
    proportion = Calc(sk3.Para1, Skill(GConst::SKILL_IDX_INCREASE_HEAVYATTACK_EFFECT).Para2);
    cooldown = sk3.Para2;
}

void GFunction::SetIncreaseMoneySkillData(double& duration, double& cooldown, double& effect, double& proportion) {
    const TSkillData& sk4 = Skill(GConst::SKILL_IDX_INCREASE_MONEY);
    const TSkillData& sk21 = Skill(GConst::SKILL_IDX_INCREASE_INCREASE_MONEY_EFFECT);
    // Here the supporting skill scales only the proportion; duration and cool-down just lose their
    // fraction.
    duration = std::trunc(sk4.Para1);
    cooldown = std::trunc(sk4.Para2);
    effect = std::trunc(sk21.Para2);
    proportion = Calc(sk4.Para3, sk21.Para2);
}

void GFunction::SetNormalAttackSkillData(double& damage, double& effect) {
    const TSkillData& sk20 = Skill(GConst::SKILL_IDX_INCREASE_NORMALATTACK_EFFECT);
    damage = Calc(Skill(GConst::SKILL_IDX_NORMALATTACK).Para1, sk20.Para2);
    effect = sk20.Para2;
}

void GFunction::SetWorkTypeSkillData(EWorkType worktype, double& baseproportion, double& criticleproportion,
                                     double& crieffectproportion) {
    const int type = static_cast<int>(worktype);
    if (type < 1 || type > 3) {
        baseproportion = criticleproportion = crieffectproportion = 0;
        return;
    }
    // Each work type owns three neighbouring skills: type 1 reads 6, 7 and 8, type 2 reads 9, 10
    // and 11, type 3 reads 12, 13 and 14.
    baseproportion = Skill(3 * type + 3).Para1;
    criticleproportion = Skill(3 * type + 4).Para1;
    crieffectproportion = Skill(3 * type + 5).Para1;
}

double GFunction::GetProportionOfWorkType(EWorkType type, bool& iscriticle) {
    double base = 0, rate = 0, effect = 0;
    SetWorkTypeSkillData(type, base, rate, effect);
    const int roll = RulesHost::Random().Range(100, 200);
    // A critical result comes from any of three conditions: the caller passed true, the roll is
    // below the rate, or the rate has reached BASE_CRITICLEEFFECT. Rolls start at 100, so a rate
    // of 130 wins on 100 to 129 and a rate of 100 wins on none.
    if (!iscriticle && !(roll < rate) && rate < GConst::BASE_CRITICLEEFFECT) return base;
    const double critical = Calc(GConst::BASE_CRITICLEEFFECT, effect);
    iscriticle = true;
    // The bonus multiplies the base: a base of 150 with a critical value of 300 gives 450.
    return Calc(base, critical);
}

}  // namespace brindlex
