#pragma once
// The game's analytics events: their names and the values each one carries,
// read from the live player record. Both services send the same parameters;
// these lists hold the custom-event service's types (float where the game
// keeps a float), and the Firebase side widens floats to doubles.

#include <exception>
#include <optional>
#include <string>

#include "engine/Log.h"

#include "rules/GEnums.h"
#include "services/AnalyticsEvent.h"

namespace brindlex {

// The enumerators' names, exactly as spelled ("" for a value out of range).
const char* AnalysisEventName(EAnalysisEventType type);
const char* AnalysisParameterName(EAnalysisParameter parameter);
const char* AnalyticsTypeName(EAnalyticsType type);

namespace game_analytics {

// DisplayLv of skills first..last in skill order joined with ";" ("3;1;0;0;2").
std::string SkillLevels(int first, int last);

// TotalDiamond, TotalMoney, Count_ClearStage (double), CurrentStage (int),
// SkillLevel (skills 1-5), SuitLevel (skills 6-23).
AnalyticsParameters EnterBossStage();
// BuyGold (int, when idx is a coin pack), CurrentStage (int), TotalGameTime (float).
AnalyticsParameters GoldPurchase(int idx);
// BuyDiamond (int, when idx is a diamond pack), CurrentStage (int), TotalGameTime (float).
AnalyticsParameters DiamondPurchase(int idx);
// GameTime (float): real time since start-up less the time spent paused.
AnalyticsParameters QuitGame();

// The list `build` makes; nullopt, logged under `what`, when it throws.
template <class F>
std::optional<AnalyticsParameters> TryBuild(const char* what, F&& build) {
    try {
        return build();
    } catch (const std::exception& e) {
        engine::Log::Error("Analytics: cannot build the values of ", what, ": ", e.what());
        return std::nullopt;
    }
}

}  // namespace game_analytics

}  // namespace brindlex
