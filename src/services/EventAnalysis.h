#pragma once
// The game's events for Firebase Analytics, sent to the current ServiceHub's
// Firebase service; without one an event is dropped with a log line.

#include <optional>

#include "rules/GEnums.h"
#include "services/AnalyticsEvent.h"

namespace brindlex {

class EventAnalysis {
public:
    static void FirebaseEnterBossStageEvent();
    static void FirebaseGoldPurchaseEvent(int idx);
    static void FirebaseDiamondPurchaseEvent(int idx);
    static void FirebaseQuitGameEvent();

    // The event's values (integer, floating or string); nullopt, logged, when
    // they cannot be built, and the event is then not sent.
    static std::optional<AnalyticsParameters> GetFirebaseEnterBossStageEventParas();
    static std::optional<AnalyticsParameters> GetFirebaseGoldPurchaseEventParas(int idx);
    static std::optional<AnalyticsParameters> GetFirebaseDiamondPurchaseEventParas(int idx);

    static void LogEvent(EAnalysisEventType eventType, const AnalyticsParameters& parametersAy);
};

}  // namespace brindlex
