/*
 * Passes the events of both services to one shared sink, each under its own service tag.
 */
#include "services/AnalyticsStandIns.h"

namespace brindlex {

void LocalFirebaseAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // One float is enough to have the whole list widened, so the search stops there.
    for (const auto& p : parameters) {
        if (std::holds_alternative<float>(p.value)) {
            mSink.Record(AnalyticsService::Firebase, name, WidenFloats(parameters));
            return;
        }
    }
    mSink.Record(AnalyticsService::Firebase, name, parameters);
}

void LocalCustomEventAnalytics::SendEvent(const std::string& name, const AnalyticsParameters& values) {
    mSink.Record(AnalyticsService::Custom, name, values);
}

}  // namespace brindlex
