#pragma once
// One GET (or POST) of a "file://", "http://" or "https://" URL on libcurl's multi
// interface (HTTPS peers are always verified). The transfer advances only
// when it is polled (IsDone), at most once per frame, on the main thread; a frame task co_yields the request and resumes when it
// is done. Connect, total and low-speed timeouts end a slow or dead peer in a
// failure within a bounded time; a size cap ends an oversized answer. HTTP
// status 400 and above counts as failure. Dropping the last reference aborts
// a transfer that is still running.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

struct WebRequestLimits {
    long connectTimeoutMs = 10'000;
    // Whole request, from start to the last byte; 0 = no total limit.
    long totalTimeoutMs = 300'000;
    // Fewer than lowSpeedBytesPerSecond for lowSpeedSeconds ends the request.
    long lowSpeedBytesPerSecond = 512;
    long lowSpeedSeconds = 20;
    std::size_t maxResponseBytes = 64u * 1024u * 1024u;
};

class WebRequest : public AsyncOperation {
public:
    // Starts the request (it first moves on the next poll). A URL of any other
    // scheme, or one curl refuses, gives a request that is already failed.
    static std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestLimits& limits);
    static std::shared_ptr<WebRequest> Get(const std::string& url) { return Get(url, DefaultLimits()); }
    // Sends `body` with the given content type under the same limits. It
    // follows no redirect: a moved peer is a failure, never a silent GET.
    static std::shared_ptr<WebRequest> Post(const std::string& url, const std::string& body,
                                            const std::string& contentType, const WebRequestLimits& limits);

    // The address as it may be logged: scheme, host, port and path, without
    // user, password, query or fragment (where keys and tokens travel).
    static std::string LoggableUrl(const std::string& url);

    // Limits used by Get(url); tests shorten them.
    static WebRequestLimits DefaultLimits();
    static void SetDefaultLimits(const WebRequestLimits& limits);

    // Advances every running request. IsDone calls it at most once per frame
    // (each call without a world); a caller may also call it directly.
    static void PollAll();
    static int RunningCount();
    // How often the transfers were advanced so far (for the frame-cost check).
    static std::int64_t PollCount();

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const override;
    // Ends a running request as failed ("aborted"); no effect once done.
    void Abort();

    const std::string& Url() const { return mUrl; }
    // The HTTP status of the last response; 0 for file URLs and when none came.
    long StatusCode() const { return mStatus; }
    // The body; empty until done and after a failure.
    const std::vector<std::uint8_t>& Bytes() const { return mBytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(mBytes); }
    std::string Text() const { return std::string(mBytes.begin(), mBytes.end()); }

    struct Impl;

private:
    WebRequest() = default;
    void Finish(int curlCode);
    void Append(const char* data, std::size_t size, bool& refused);

    std::string mUrl;
    WebRequestLimits mLimits;
    long mStatus = 0;
    std::vector<std::uint8_t> mBytes;
    bool mTooLarge = false;
    void* mEasy = nullptr;  // CURL*, null once finished
    void* mHeaders = nullptr;  // curl_slist* of a POST, freed with mEasy
    char mErrorText[256] = {};

    friend struct Impl;
};

}  // namespace engine
