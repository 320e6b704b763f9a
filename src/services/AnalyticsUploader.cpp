/*
 * Sends the store's unconfirmed lines to the collector, one batch at a time, without blocking the
 * caller. Each Update moves a small state machine on: Idle asks the store for a batch, Reading
 * waits for it and posts it, Sending waits for the answer. Only an answer that confirms the exact
 * event count makes Sent acknowledge the batch; otherwise Failed sets a growing pause and the same
 * lines are read again later.
 */
#include "services/AnalyticsUploader.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace brindlex {

namespace {

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The host of "scheme://[user@]host[:port]/...", lower case; brackets kept for IPv6.
std::string HostOf(const std::string& url) {
    const std::size_t start = url.find("://");
    if (start == std::string::npos) return {};
    std::string authority = url.substr(start + 3, url.find_first_of("/?#", start + 3) - (start + 3));
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    // Bracketed hosts contain colons themselves, so they end at ']'. If it is missing, npos + 1
    // wraps to 0, the host is empty and the address is refused.
    if (!authority.empty() && authority.front() == '[') return Lower(authority.substr(0, authority.find(']') + 1));
    return Lower(authority.substr(0, authority.find(':')));
}

}  // namespace

bool AnalyticsUploader::IsAllowedCollector(const std::string& url) {
    const std::string lower = Lower(url);
    const std::string host = HostOf(url);
    if (host.empty()) return false;
    if (lower.rfind("https://", 0) == 0) return true;
    return lower.rfind("http://", 0) == 0 && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

AnalyticsUploader::AnalyticsUploader(AnalyticsStore& store, Options options)
    : mStore(store), mOptions(std::move(options)) {
    mOptions.batchSize = std::max(1, mOptions.batchSize);
    // A zero pause would retry every frame.
    mOptions.retryFirst = std::max(kMinRetrySeconds, mOptions.retryFirst);
    // Keeps the ceiling at or above the first pause: with 10 and 5, retryMax becomes 10.
    mOptions.retryMax = std::max(mOptions.retryFirst, mOptions.retryMax);
    mDelay = mOptions.retryFirst;
    if (mOptions.collectorUrl.empty()) return;
    if (!IsAllowedCollector(mOptions.collectorUrl)) {
        // The address itself may carry a key: it is not logged.
        engine::Log::Error("Analytics: the collector address is neither HTTPS nor this machine; nothing is uploaded");
        return;
    }
    mEnabled = true;
}

AnalyticsUploader::~AnalyticsUploader() {
    // An unanswered batch stays queued in the file for the next run.
    if (mRequest) mRequest->Abort();
}

void AnalyticsUploader::Update(double now) {
    if (!mEnabled) return;
    switch (mState) {
        case State::Idle:
            if (now < mNextAttempt || !mStore.HasUnsent()) return;
            mStore.RequestBatch(mOptions.batchSize, mOptions.maxBatchBytes);
            mState = State::Reading;
            return;
        case State::Reading: {
            auto batch = mStore.TakeBatch();
            if (!batch) return;
            mBatch = std::move(*batch);
            // Just after a delivery the writer may not have applied the acknowledgement yet, so
            // HasUnsent still holds and the batch can come back with begin equal to end.
            if (mBatch.count == 0) {
                // Only damaged lines (or nothing): step over them.
                if (mBatch.end > mBatch.begin) mStore.Acknowledge(mBatch.end);
                mState = State::Idle;
                return;
            }
            mRequest = engine::WebRequest::Post(mOptions.collectorUrl, mBatch.body, "application/x-ndjson",
                                                mOptions.limits);
            mState = State::Sending;
            [[fallthrough]];
        }
        case State::Sending: {
            if (!mRequest->IsDone()) return;
            // Taken out of mRequest first, so that each return below leaves no finished request
            // behind.
            auto request = std::move(mRequest);
            if (!request->Error().empty()) {
                Failed(now, request->Error());
                return;
            }
            // Posts follow no redirect, so a moved collector answers 3xx here.
            if (request->StatusCode() < 200 || request->StatusCode() > 299) {
                Failed(now, "HTTP status " + std::to_string(request->StatusCode()));
                return;
            }
            // Parsing without exceptions turns bad text into a non-object, which ends up as end()
            // below. For a batch of 20, a "received" of 20 succeeds, while 19 or a missing field
            // fails the whole batch.
            const auto answer = nlohmann::json::parse(request->Text(), nullptr, false);
            const auto received = answer.is_object() ? answer.find("received") : answer.end();
            if (received == answer.end() || !received->is_number_integer() ||
                received->get<std::int64_t>() != mBatch.count) {
                Failed(now, "the collector's answer is not an acknowledgement of " + std::to_string(mBatch.count) +
                                " events");
                return;
            }
            Sent(now);
            return;
        }
    }
}

void AnalyticsUploader::Sent(double now) {
    // Confirms by file position, not by count, because the range may include skipped lines.
    mStore.Acknowledge(mBatch.end);
    mDelivered += mBatch.count;
    mFailures = 0;
    mDelay = mOptions.retryFirst;
    mNextAttempt = now;
    mState = State::Idle;
}

void AnalyticsUploader::Failed(double now, const std::string& why) {
    ++mFailures;
    engine::Log::Warning("Analytics: upload of ", mBatch.count, " events failed (", why, "); next try in ", mDelay,
                         " s");
    mNextAttempt = now + mDelay;
    // Doubles after the current pause has been used: a first pause of 5 and a maximum of 60 give
    // 5, 10, 20, 40, 60, 60, until Sent resets it.
    mDelay = std::min(mDelay * 2.0, mOptions.retryMax);
    mState = State::Idle;
}

}  // namespace brindlex
