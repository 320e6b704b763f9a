/*
 * Turns a game moment into a named set of parameters and passes it to the current hub's Firebase
 * service. The event methods build their parameters first and reach LogEvent only if that worked.
 * LogEvent then needs a name for the type and a hub with the service, and drops the event with a
 * log line when either is missing.
 */
#include "services/EventAnalysis.h"

#include "engine/Log.h"
#include "services/AnalyticsGameEvents.h"
#include "services/ServiceHub.h"

namespace brindlex {

namespace {

// The event's name goes to TryBuild along with the callable that makes the values. The result is
// empty when building failed, so it is tested before WidenFloats dereferences it.
template <class F>
std::optional<AnalyticsParameters> Build(EAnalysisEventType type, F&& build) {
    auto parameters = game_analytics::TryBuild(AnalysisEventName(type), std::forward<F>(build));
    if (parameters) *parameters = WidenFloats(std::move(*parameters));
    return parameters;
}

// An empty result ends here without a second log line.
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
    LogIfBuilt(EAnalysisEventType::NewQuitGame, Build(EAnalysisEventType::NewQuitGame, game_analytics::QuitGame));
}

std::optional<AnalyticsParameters> EventAnalysis::GetFirebaseEnterBossStageEventParas() {
    return Build(EAnalysisEventType::NewEnterBossStage, game_analytics::EnterBossStage);
}

std::optional<AnalyticsParameters> EventAnalysis::GetFirebaseGoldPurchaseEventParas(int idx) {
    // The index is bound in a lambda because Build takes a callable without arguments.
    return Build(EAnalysisEventType::NewGoldPurchase, [idx] { return game_analytics::GoldPurchase(idx); });
}

std::optional<AnalyticsParameters> EventAnalysis::GetFirebaseDiamondPurchaseEventParas(int idx) {
    return Build(EAnalysisEventType::NewDiamondPurchase, [idx] { return game_analytics::DiamondPurchase(idx); });
}

void EventAnalysis::LogEvent(EAnalysisEventType eventType, const AnalyticsParameters& parametersAy) {
    const std::string name = AnalysisEventName(eventType);
    if (name.empty()) {
        engine::Log::Error("EventAnalysis: unknown event type ", static_cast<int>(eventType), "; not sent");
        return;
    }
    // Looked up on every call, so an event goes to whichever hub is current at that moment.
    ServiceHub* hub = ServiceHub::Current();
    if (!hub || !hub->firebaseAnalytics) {
        engine::Log::Warning("EventAnalysis: no Firebase Analytics service; ", name, " is not sent");
        return;
    }
    hub->firebaseAnalytics->LogEvent(name, parametersAy);
}

}  // namespace brindlex
