#pragma once
// The local stand-ins of both analytics services: every event goes to the
// shared sink (the event file, and the collector when one is set).

#include "services/AnalyticsServices.h"
#include "services/AnalyticsSink.h"

namespace brindlex {

class LocalFirebaseAnalytics final : public IFirebaseAnalytics {
public:
    explicit LocalFirebaseAnalytics(AnalyticsSink& sink) : mSink(sink) {}
    // Firebase keeps integer, floating and string values: a float is widened.
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    AnalyticsSink& mSink;
};

class LocalCustomEventAnalytics final : public ICustomEventAnalytics {
public:
    explicit LocalCustomEventAnalytics(AnalyticsSink& sink) : mSink(sink) {}
    // Every later event of both services carries this id.
    void SetUserId(const std::string& userId) override { mSink.SetUserId(userId); }
    void SendEvent(const std::string& name, const AnalyticsParameters& values) override;

private:
    AnalyticsSink& mSink;
};

}  // namespace brindlex
