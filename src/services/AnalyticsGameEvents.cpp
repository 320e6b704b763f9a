/*
 * Builds the parameter lists of the game's analytics events and maps their enumerators to names.
 * The builders in game_analytics read GData, GFunction and the engine clock at the moment of the
 * call and change nothing, so a list shows the state at that instant and has to be built before
 * that state moves on. Param pairs a name with a typed value, and the two purchase builders share
 * one template that differs only in the amount's name and table.
 */
#include "services/AnalyticsGameEvents.h"

#include <array>

#include "engine/Time.h"
#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"

namespace brindlex {

namespace {

constexpr int kFirstSkill = 1;
constexpr int kLastActiveSkill = 5;
constexpr int kFirstSuit = 6;
constexpr int kLastSuit = 23;
// The clear count is one entry of the player's achievement counters, so its index comes from the
// enumerator.
constexpr std::size_t kClearStageEntry = static_cast<std::size_t>(EAchievementKind::ClearStageTimes);

AnalyticsParameter Param(EAnalysisParameter parameter, AnalyticsValue value) {
    return {AnalysisParameterName(parameter), std::move(value)};
}

// An idx outside the table leaves out just the amount: for -1 the list still carries the stage and
// the total game time.
template <std::size_t N>
AnalyticsParameters Purchase(EAnalysisParameter amountName, const std::array<int, N>& amounts, int idx) {
    AnalyticsParameters out;
    if (idx >= 0 && static_cast<std::size_t>(idx) < N)
        out.push_back(Param(amountName, static_cast<std::int64_t>(amounts[static_cast<std::size_t>(idx)])));
    out.push_back(Param(EAnalysisParameter::CurrentStage, static_cast<std::int64_t>(GData::PlayerData.CurrentStageId)));
    out.push_back(Param(EAnalysisParameter::TotalGameTime, GData::PlayerData.TotalGameTime));
    return out;
}

}  // namespace

const char* AnalysisEventName(EAnalysisEventType type) {
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // missing name; the return below the switch takes values outside the enum.
    switch (type) {
        case EAnalysisEventType::NewEnterBossStage: return "NewEnterBossStage";
        case EAnalysisEventType::NewGoldPurchase: return "NewGoldPurchase";
        case EAnalysisEventType::NewDiamondPurchase: return "NewDiamondPurchase";
        case EAnalysisEventType::NewQuitGame: return "NewQuitGame";
    }
    return "";
}

const char* AnalysisParameterName(EAnalysisParameter parameter) {
    switch (parameter) {
        case EAnalysisParameter::TotalDiamond: return "TotalDiamond";
        case EAnalysisParameter::TotalMoney: return "TotalMoney";
        case EAnalysisParameter::Count_ShowAD: return "Count_ShowAD";
        case EAnalysisParameter::Count_ShowADByStage: return "Count_ShowADByStage";
        case EAnalysisParameter::Count_ClearStage: return "Count_ClearStage";
        case EAnalysisParameter::TotalGameTime: return "TotalGameTime";
        case EAnalysisParameter::SkillLevel: return "SkillLevel";
        case EAnalysisParameter::SuitLevel: return "SuitLevel";
        case EAnalysisParameter::CurrentStage: return "CurrentStage";
        case EAnalysisParameter::GameTime: return "GameTime";
        case EAnalysisParameter::BuyDiamond: return "BuyDiamond";
        case EAnalysisParameter::BuyGold: return "BuyGold";
    }
    return "";
}

const char* AnalyticsTypeName(EAnalyticsType type) {
    switch (type) {
        case EAnalyticsType::Activate: return "Activate";
        case EAnalyticsType::Quit: return "Quit";
        case EAnalyticsType::Pause: return "Pause";
        case EAnalyticsType::Achievement: return "Achievement";
    }
    return "";
}

namespace game_analytics {

std::string SkillLevels(int first, int last) {
    std::string out;
    for (int idx = first; idx <= last; ++idx) {
        // The separator goes before each entry but the first, so levels 2, 0 and 4 give "2;0;4".
        // When first is above last the loop does not run and the result is empty.
        if (idx > first) out.push_back(';');
        out += std::to_string(GFunction::GetSkillDataBySkillIdx(idx).DisplayLv);
    }
    return out;
}

AnalyticsParameters EnterBossStage() {
    const TPlayerData& player = GData::PlayerData;
    return {
        Param(EAnalysisParameter::TotalDiamond, player.TotalDiamond),
        Param(EAnalysisParameter::TotalMoney, player.TotalMoney),
        Param(EAnalysisParameter::Count_ClearStage, player.CountOfAchievements[kClearStageEntry]),
        Param(EAnalysisParameter::CurrentStage, static_cast<std::int64_t>(player.CurrentStageId)),
        Param(EAnalysisParameter::SkillLevel, SkillLevels(kFirstSkill, kLastActiveSkill)),
        Param(EAnalysisParameter::SuitLevel, SkillLevels(kFirstSuit, kLastSuit)),
    };
}

AnalyticsParameters GoldPurchase(int idx) {
    return Purchase(EAnalysisParameter::BuyGold, GConst::IAP_GOLD_MAGNIFIED, idx);
}

AnalyticsParameters DiamondPurchase(int idx) {
    return Purchase(EAnalysisParameter::BuyDiamond, GConst::IAP_DIAMOND_MAGNIFIED, idx);
}

AnalyticsParameters QuitGame() {
    // The cast encloses the whole difference, so the subtraction comes before the narrowing to
    // float: 600 s since start-up with 150 s paused gives 450.
    const auto gameTime = static_cast<float>(engine::Time::RealtimeSinceStartup() - GData::GameTotalPauseTime);
    return {Param(EAnalysisParameter::GameTime, gameTime)};
}

}  // namespace game_analytics

}  // namespace brindlex
