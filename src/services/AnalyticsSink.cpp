/*
 * Turns each recorded event into a JSON line for the store, stamped with time, user id and a
 * unique id. The constructor wires the store to the uploader, which reads its batches from that
 * same store, so the store has to be built first and destroyed last.
 */
#include "services/AnalyticsSink.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "resources/RMSDownLoad.h"

namespace brindlex {

AnalyticsSink::AnalyticsSink(std::string directory, AnalyticsSettings settings, engine::WebRequestLimits limits,
                             const engine::Clock* clock)
    : mClock(clock),
      mStore(std::move(directory),
             AnalyticsUploader::IsAllowedCollector(settings.collectorUrl) ? kCompactAboveBytes : 0),
      mUploader(mStore, UploadOptions(settings, limits)) {
    std::random_device device;
    // Two 32-bit numbers as 8 hex digits each, plus the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    mRunId = text;
}

AnalyticsSink::AnalyticsSink(std::string directory, AnalyticsSettings settings, const engine::Clock* clock)
    : AnalyticsSink(std::move(directory), std::move(settings), RMSDownLoad::RequestLimits(), clock) {}

AnalyticsUploader::Options AnalyticsSink::UploadOptions(const AnalyticsSettings& settings,
                                                        const engine::WebRequestLimits& limits) {
    AnalyticsUploader::Options options;
    options.collectorUrl = settings.collectorUrl;
    options.batchSize = settings.batchSize;
    options.retryFirst = settings.retryFirst;
    options.retryMax = settings.retryMax;
    options.limits = limits;
    return options;
}

void AnalyticsSink::Record(AnalyticsService service, std::string_view name, const AnalyticsParameters& parameters) {
    AnalyticsEvent event;
    event.service = service;
    event.name = name;
    event.parameters = parameters;
    event.time = FormatUtcTime(mClock ? mClock->WallNow() : std::chrono::system_clock::now());
    event.userId = mUserId;
    // The run id and a counter from 0 make ids ending in "-0", "-1" and so on.
    event.id = mRunId + "-" + std::to_string(mNextSequence++);
    mStore.Append(AnalyticsEventToJsonLine(event));
}

}  // namespace brindlex
