#include "services/EventAnalysis.h"

#include <exception>

#include "engine/Log.h"
#include "services/AnalyticsGameEvents.h"

namespace brindlex {

namespace {

template <class F>
std::optional<AnalyticsParameters> Build(const char* what, F&& build) {
    try {
        return WidenFloats(build());
    } catch (const std::exception& e) {
        engine::Log::Error("EventAnalysis: cannot build the values of ", what, ": ", e.what());
        return std::nullopt;
    }
}

void LogIfBuilt(EAnalysisEventType type, const std::optional<AnalyticsParameters>& parameters) {
    if (parameters) EventAnalysis::LogEvent(type, *parameters);
}

}  // namespace

void EventAnalysis::FirebaseEnterBossStageEvent() {
    LogIfBuilt(EAnalysisEventType::NewEnterBossStage, GetFirebaseEnterBossStageEventParas());
}

void EventAnalysis::FirebaseGoldPurchaseEvent(int idx) {
    LogIfBuilt(EAnalysisEventType::NewGoldPurchase, GetFirebaseGoldPurchaseEventParas(idx));
}

void EventAnalysis::FirebaseDiamondPurchaseEvent(int idx) {
    LogIfBuilt(EAnalysisEventType::NewDiamondPurchase, GetFirebaseDiamondPurchaseEventParas(idx));
}

void EventAnalysis::FirebaseQuitGameEvent() {
    LogIfBuilt(EAnalysisEventType::NewQuitGame, Build("NewQuitGame", game_analytics::QuitGame));
}

std::optional<AnalyticsParameters> EventAnalysis::GetFirebaseEnterBossStageEventParas() {
    return Build("NewEnterBossStage", game_analytics::EnterBossStage);
}

std::optional<AnalyticsParameters> EventAnalysis::GetFirebaseGoldPurchaseEventParas(int idx) {
    return Build("NewGoldPurchase", [idx] { return game_analytics::GoldPurchase(idx); });
}

std::optional<AnalyticsParameters> EventAnalysis::GetFirebaseDiamondPurchaseEventParas(int idx) {
    return Build("NewDiamondPurchase", [idx] { return game_analytics::DiamondPurchase(idx); });
}

void EventAnalysis::LogEvent(EAnalysisEventType eventType, const AnalyticsParameters& parametersAy) {
    const char* name = AnalysisEventName(eventType);
    if (!sService) {
        engine::Log::Warning("EventAnalysis: no analytics service; ", name, " is not sent");
        return;
    }
    sService->LogEvent(name, parametersAy);
}

}  // namespace brindlex
