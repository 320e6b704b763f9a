// Stage hit points, boss multipliers, coin rewards and the proportion rules.
#include <cmath>

#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/NumberFormat.h"

namespace brindlex {

namespace {

// Computes a stage's hit points and coin reward, and holds the percentage rules that the skill
// code shares. GetHPOfStage multiplies a base by the growth of each stage segment, then applies
// the boss multiplier and the player's boss reduction. The reward rises once every ten stages and
// has its own boss bonus. Apart from the cached segment growth, results are worked out afresh from
// the constants and GData::PlayerData.
constexpr int kSegments = static_cast<int>(GConst::STAGEHP_LEVELS.size());

// pow(grow[i], length of segment i) for every full segment, computed once
// with the same power function so the products stay bit-identical.
const std::array<double, kSegments>& FullSegmentGrowth() {
    static const std::array<double, kSegments> growth = [] {
        std::array<double, kSegments> g{};
        // The last segment has no end, so its entry stays 0. The product in GetHPOfStage stops
        // before the segment holding the stage and never reads it.
        for (int i = 0; i + 1 < kSegments; ++i) {
            const auto n = GConst::STAGEHP_LEVELS[static_cast<std::size_t>(i + 1)] -
                           GConst::STAGEHP_LEVELS[static_cast<std::size_t>(i)];
            g[static_cast<std::size_t>(i)] =
                std::pow(GConst::STAGEHP_PARAMATERS_GROW[static_cast<std::size_t>(i)], static_cast<double>(n));
        }
        return g;
    }();
    return growth;
}

}  // namespace

double GFunction::GetHPOfStage(int stage) {
    const auto& levels = GConst::STAGEHP_LEVELS;
    const auto& grow = GConst::STAGEHP_PARAMATERS_GROW;

    // Stages 1..stage fill the segments before the one holding the stage; the
    // factor of an empty segment is pow(x, 0) = 1 and changes nothing.
    double hp = static_cast<double>(GConst::STAGEHP_PARAMATER_BASE);
    if (stage > 0) {
        // A stage equal to a segment's level still belongs to the segment before. With levels 0
        // and 100, stage 100 counts 100 steps in the first segment and stage 101 counts one step
        // in the second.
        int k = kSegments - 1;
        while (k > 0 && stage <= levels[static_cast<std::size_t>(k)]) --k;
        const auto& full = FullSegmentGrowth();
        for (int j = 0; j < k; ++j) hp = hp * full[static_cast<std::size_t>(j)];
        const int count = stage - levels[static_cast<std::size_t>(k)];
        hp = hp * std::pow(grow[static_cast<std::size_t>(k)], static_cast<double>(count));
    }

    if (IsBossStage(stage)) {
        hp = hp * GetBonusHPOfBoss(stage);
        // The boosted value is made whole before the reduction is taken from it, so swapping these
        // steps can change the result.
        hp = RoundWhole(hp);
        const double reduce = GetSkillDataBySkillIdx(GConst::SKILL_IDX_REDUCE_BOSSHP).Para1;
        // Para1 is the percentage that remains: 90 leaves nine tenths.
        hp = GetDValueAfterProportionCalculate(hp, reduce);
    }
    return std::ceil(hp);
}

double GFunction::GetBonusHPOfBoss(int stage) {
    // Isolates the tens digit: 237 gives 23 - 20 = 3. Negative stages can give a negative result,
    // which takes the neutral multiplier.
    const int tens = stage / 10 - (stage / 100) * 10;
    if (tens < 0 || tens > 9) return 1.0;
    // Tens digit 1 and 6 take the first multiplier, ..., 0 and 5 the last.
    return GConst::STATGEHP_BOSSBONUSS[static_cast<std::size_t>((tens + 4) % 5)];
}

// Stage 0 also counts as a boss stage, as its remainder is 0.
bool GFunction::IsBossStage(int stage) { return stage % GConst::STAGE_BOSS_FREQUENCY == 0; }

bool GFunction::IsBossStage() { return IsBossStage(GData::PlayerData.CurrentStageId); }

double GFunction::GetMoneyOfStage(int stage, bool isbase) {
    // Stages 20 to 29 all give 2 here, so their base reward is the same.
    const double tenth = std::floor(stage / 10.0);
    const double base = static_cast<double>(GConst::STAGEMONEY_PARAMATER_BASE);
    double money = base + (tenth * GConst::STAGEMONEY_PARAMATER_GROW) * base;
    if (!isbase && IsBossStage(stage)) money = money * GConst::STATGEMONEY_BOSSBONUS;
    return std::ceil(money);
}

double GFunction::GetMoneyOfStage() { return GetMoneyOfStage(GData::PlayerData.CurrentStageId, false); }

double GFunction::GetBaseMoneyOfStage() { return GetMoneyOfStage(GData::PlayerData.CurrentStageId, true); }

double GFunction::GetValueAfterRankBouns(double basevalue, ERankType ranktype) {
    switch (ranktype) {
        case ERankType::Easy: return basevalue * GConst::RANK_EASY_GETRATE;
        case ERankType::Normal: return basevalue * GConst::RANK_NORMAL_GETRATE;
        case ERankType::Hard: return basevalue * GConst::RANK_HARD_GETRATE;
    }
    return basevalue;
}

double GFunction::GetDValueAfterProportionCalculate(double basevalue, double proportion) {
    // The ratio is cut to two decimals before multiplying: 33.333 percent of 200 is 0.33 * 200 =
    // 66.
    return RoundWhole(RoundTwoDecimals(proportion / 100.0) * basevalue);
}

double GFunction::GetValueAfterProportionCalculate(double basevalue, double proportion) {
    return RoundWhole(GetDValueAfterProportionCalculate(basevalue, proportion));
}

double GFunction::GetProportionOfBossTime() {
    return GetSkillDataBySkillIdx(GConst::SKILL_IDX_INCREASE_BOSSTIME).Para1;
}

}  // namespace brindlex
