#pragma once
// What the game asks of its two analytics services. The game reaches them
// only through these interfaces; AnalyticsStandIns.h has the local ones.

#include <string>

#include "services/AnalyticsEvent.h"

namespace brindlex {

// Firebase Analytics: an event name with integer, floating or string values.
class IFirebaseAnalytics {
public:
    virtual ~IFirebaseAnalytics() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// The custom-event service: an event name with a dictionary of typed values,
// reported under a user id.
class ICustomEventAnalytics {
public:
    virtual ~ICustomEventAnalytics() = default;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SendEvent(const std::string& name, const AnalyticsParameters& values) = 0;
};

}  // namespace brindlex
