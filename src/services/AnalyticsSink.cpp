#include "services/AnalyticsSink.h"

#include <chrono>

#include "resources/RMSDownLoad.h"

namespace brindlex {

AnalyticsSink::AnalyticsSink(std::string directory, AnalyticsSettings settings, engine::WebRequestLimits limits,
                             const engine::Clock* clock)
    : mClock(clock),
      mStore(std::move(directory),
             AnalyticsUploader::IsAllowedCollector(settings.collectorUrl) ? kCompactAboveBytes : 0),
      mUploader(mStore, UploadOptions(settings, limits)) {}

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
    mStore.Append(AnalyticsEventToJsonLine(event));
}

}  // namespace brindlex
