// The custom-event analytics side of PlayUtil: the same game events as
// Firebase gets, plus the kinds of SendAnalytics, to the current hub's
// custom-event service.

#include "engine/Log.h"
#include "services/AnalyticsGameEvents.h"
#include "services/PlayUtil.h"
#include "services/ServiceHub.h"

namespace brindlex {

namespace {

// The text in "what" serves only the warning, which names the event or value that is lost.
ICustomEventAnalytics* Service(const std::string& what) {
    ServiceHub* hub = ServiceHub::Current();
    if (!hub || !hub->customAnalytics) {
        engine::Log::Warning("PlayUtil: no custom-event analytics service; ", what, " is not sent");
        return nullptr;
    }
    return hub->customAnalytics.get();
}

// Common path of the four game events. The service is looked up before the builder is used, so
// without one no values are gathered. When TryBuild gives nothing back, the event is dropped.
template <class F>
void SendGameEvent(EAnalysisEventType type, F&& build) {
    const std::string name = AnalysisEventName(type);
    ICustomEventAnalytics* service = Service(name);
    if (!service) return;
    if (auto values = game_analytics::TryBuild(name.c_str(), std::forward<F>(build))) service->SendEvent(name, *values);
}

// The key the one value of a kind goes under.
const char* ParameterKey(EAnalyticsType type) {
    switch (type) {
        case EAnalyticsType::Achievement: return "Achievement ID";
        case EAnalyticsType::Pause: return "Game Pause";
        default: return "";
    }
}

}  // namespace

void PlayUtil::SendEnterBossStageAnalyticst() {
    SendGameEvent(EAnalysisEventType::NewEnterBossStage, game_analytics::EnterBossStage);
}

void PlayUtil::SendGoldPurchaseAnalytics(int idx) {
    // The index is bound in a lambda to make a builder without arguments, the same shape as
    // EnterBossStage and QuitGame, so that SendGameEvent can treat them all alike.
    SendGameEvent(EAnalysisEventType::NewGoldPurchase, [idx] { return game_analytics::GoldPurchase(idx); });
}

void PlayUtil::SendDiamondPurchaseAnalytics(int idx) {
    SendGameEvent(EAnalysisEventType::NewDiamondPurchase, [idx] { return game_analytics::DiamondPurchase(idx); });
}

void PlayUtil::SendQuitGameAnalytics() { SendGameEvent(EAnalysisEventType::NewQuitGame, game_analytics::QuitGame); }

void PlayUtil::SendAnalytics(EAnalyticsType analyticsType, const std::string& eventParameter) {
    const std::string name = AnalyticsTypeName(analyticsType);
    // An empty name marks a type that has none. This is tested before the service is looked up, so
    // the error is logged even in a run without analytics.
    if (name.empty()) {
        engine::Log::Error("PlayUtil: unknown analytics type ", static_cast<int>(analyticsType), "; not sent");
        return;
    }
    ICustomEventAnalytics* service = Service(name);
    if (!service) return;
    // With no parameter the event goes out without values, not with a key holding a blank one.
    // With the parameter "a1", an Achievement event carries "Achievement ID" = "a1".
    if (eventParameter.empty()) {
        service->SendEvent(name, {});
        return;
    }
    service->SendEvent(name, {{ParameterKey(analyticsType), eventParameter}});
}

// Without a service the id is not kept for later; the caller has to set it again once there is
// one.
void PlayUtil::SetUserId(const std::string& userId) {
    if (ICustomEventAnalytics* service = Service("the user id")) service->SetUserId(userId);
}

}  // namespace brindlex
