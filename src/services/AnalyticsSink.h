#pragma once
// Where the local stand-ins of both analytics services put their events: each
// event becomes one line of "analytics.jsonl" (service, name, typed values,
// UTC time, user id, event id), and, when the settings name a collector, is uploaded
// from there. Main thread only; the disk work happens on the store's thread.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/net/WebRequest.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsStore.h"
#include "services/AnalyticsUploader.h"
#include "services/ServiceSettings.h"

namespace brindlex {

class AnalyticsSink {
public:
    // With uploads on, a fully delivered event file larger than this starts
    // over at the next start.
    static constexpr std::uint64_t kCompactAboveBytes = 1024 * 1024;

    // `directory` is the persistent data folder; `clock` (not owned, may be
    // null for the system clock) dates the events; `limits` bound each upload.
    AnalyticsSink(std::string directory, AnalyticsSettings settings, engine::WebRequestLimits limits,
                  const engine::Clock* clock = nullptr);
    // The content download's time-outs and size cap.
    AnalyticsSink(std::string directory, AnalyticsSettings settings, const engine::Clock* clock = nullptr);

    void SetUserId(std::string userId) { mUserId = std::move(userId); }
    const std::string& UserId() const { return mUserId; }

    void Record(AnalyticsService service, std::string_view name, const AnalyticsParameters& parameters);
    // Once per frame with the frame's seconds: moves the upload on (its
    // pauses count in this time, so they wait while the app is paused).
    void Tick(double seconds) {
        mNow += seconds > 0 ? seconds : 0;
        mUploader.Update(mNow);
    }

    AnalyticsStore& Store() { return mStore; }
    AnalyticsUploader& Uploader() { return mUploader; }

private:
    static AnalyticsUploader::Options UploadOptions(const AnalyticsSettings& settings,
                                                    const engine::WebRequestLimits& limits);

    const engine::Clock* mClock;
    std::string mUserId;
    std::string mRunId;  // random, so ids of different runs never meet
    std::uint64_t mNextSequence = 0;
    double mNow = 0;
    AnalyticsStore mStore;
    AnalyticsUploader mUploader;
};

}  // namespace brindlex
