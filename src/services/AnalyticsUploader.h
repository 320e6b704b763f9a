#pragma once
// Sends the events of the local file to the collector in batches, driven once
// per frame from the main thread and never waiting on the network: a batch is
// one POST of the events' lines ("application/x-ndjson"), and it counts as
// delivered only when the collector answers 2xx with {"received": <count>}.
// Anything else (no connection, a time-out, an error status, an answer that
// is not that acknowledgement) keeps the events queued and retries after a
// pause that starts at retryFirst and doubles up to retryMax.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "services/AnalyticsStore.h"

namespace brindlex {

class AnalyticsUploader {
public:
    static constexpr double kMinRetrySeconds = 0.05;

    struct Options {
        std::string collectorUrl;
        int batchSize = 20;
        double retryFirst = 2.0;
        double retryMax = 300.0;
        engine::WebRequestLimits limits;
        std::size_t maxBatchBytes = 256 * 1024;
    };

    // True for an address the events may go to: HTTPS, or plain HTTP to this
    // machine only (the user id never crosses a network in clear).
    static bool IsAllowedCollector(const std::string& url);

    // An address that is not allowed is logged and leaves the uploader idle.
    AnalyticsUploader(AnalyticsStore& store, Options options);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // One step; `now` is seconds on the caller's clock (the sink passes frame time,
    // which stands still while the app is paused).
    void Update(double now);

    bool Enabled() const { return mEnabled; }
    bool Busy() const { return mState != State::Idle; }
    // Events the collector confirmed this run.
    int DeliveredEvents() const { return mDelivered; }
    // Failed attempts in a row; 0 after a delivery.
    int FailuresInARow() const { return mFailures; }
    // The pause that follows the next failure.
    double NextRetryDelay() const { return mDelay; }
    // No attempt starts before this time (the clock of Update).
    double NextAttemptAt() const { return mNextAttempt; }

private:
    enum class State { Idle, Reading, Sending };

    void Sent(double now);
    void Failed(double now, const std::string& why);

    AnalyticsStore& mStore;
    Options mOptions;
    bool mEnabled = false;
    State mState = State::Idle;
    AnalyticsBatch mBatch;
    std::shared_ptr<engine::WebRequest> mRequest;
    int mDelivered = 0;
    int mFailures = 0;
    double mDelay = 0;
    double mNextAttempt = 0;
};

}  // namespace brindlex
