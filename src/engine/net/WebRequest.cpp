/*
 * Runs web transfers on one shared curl multi handle without a thread of its own. Start sets up an
 * easy handle and adds it, and PollAll moves all transfers forward while curl calls back into
 * OnWrite and OnProgress. Finished transfers come back as messages, and Finish turns each into a
 * completed or failed operation. A non-null mEasy marks a transfer that is still on the multi
 * handle; Release takes it off exactly once.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {

// Shared by all requests and without a lock, so they belong on one thread. The last polled frame
// and world let IsDone poll once per frame however many requests are asked.
struct Multi {
    CURLM* handle = nullptr;
    int running = 0;
    std::int64_t polls = 0;
    std::int64_t lastPolledFrame = -1;
    const World* lastPolledWorld = nullptr;
    WebRequestLimits defaults;
};

// Kept for the whole run: requests may outlive any static that would own it.
Multi& TheMulti() {
    static Multi* multi = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        auto* m = new Multi;
        m->handle = curl_multi_init();
        return m;
    }();
    return *multi;
}

// Only the text is lowered, so the prefix must be given in lower case. A text shorter than the
// prefix does not match.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

struct WebRequest::Impl {
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        bool refused = false;
        request->Append(data, size * count, refused);
        // Returning fewer bytes than were offered makes curl end the transfer with a write error.
        return refused ? 0 : size * count;
    }
    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* request = static_cast<WebRequest*>(user);
        // The total is 0 while the size is unknown, and progress then stays put. The factor keeps
        // the last percent for real completion: 50 of 200 bytes gives 0.2475.
        if (total > 0) request->SetProgress(0.99f * static_cast<float>(now) / static_cast<float>(total));
        return 0;
    }
    static std::shared_ptr<WebRequest> Start(const std::string& url, const WebRequestLimits& limits,
                                             const std::string* body, const std::string& contentType);
    // Takes the transfer off the multi handle and frees it.
    static void Release(WebRequest& request) {
        Multi& multi = TheMulti();
        // The easy handle must leave the multi handle before its cleanup, and the header list goes
        // last because curl uses it without copying. Call this only with mEasy set, or the running
        // count goes wrong.
        curl_multi_remove_handle(multi.handle, static_cast<CURL*>(request.mEasy));
        curl_easy_cleanup(static_cast<CURL*>(request.mEasy));
        curl_slist_free_all(static_cast<curl_slist*>(request.mHeaders));
        request.mEasy = nullptr;
        request.mHeaders = nullptr;
        --multi.running;
    }
};

std::string WebRequest::LoggableUrl(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const std::size_t host = scheme + 3;
        const std::size_t pathStart = std::min(out.find('/', host), out.size());
        // Searching backwards from the path start finds the last @ of the host part and ignores
        // any in the path: after the scheme, user:pw@host/a@b becomes host/a@b.
        const std::size_t at = out.rfind('@', pathStart);
        if (at != std::string::npos && at >= host) out.erase(host, at + 1 - host);
    }
    return out;
}

WebRequestLimits WebRequest::DefaultLimits() { return TheMulti().defaults; }
void WebRequest::SetDefaultLimits(const WebRequestLimits& limits) { TheMulti().defaults = limits; }
int WebRequest::RunningCount() { return TheMulti().running; }
std::int64_t WebRequest::PollCount() { return TheMulti().polls; }

std::shared_ptr<WebRequest> WebRequest::Impl::Start(const std::string& url, const WebRequestLimits& limits,
                                                    const std::string* body, const std::string& contentType) {
    std::shared_ptr<WebRequest> request(new WebRequest);
    request->mUrl = url;
    request->mLimits = limits;
    const bool secure = StartsWithNoCase(url, "https://");
    if (!secure && !StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "file://")) {
        request->Fail("unsupported URL: " + LoggableUrl(url));
        return request;
    }
    Multi& multi = TheMulti();
    CURL* easy = curl_easy_init();
    if (!easy || !multi.handle) {
        if (easy) curl_easy_cleanup(easy);
        request->Fail("cannot create a web request");
        return request;
    }
    // curl keeps this bare pointer, which does not keep the request alive; the destructor
    // therefore has to release a running transfer.
    WebRequest* self = request.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Files are allowed as the first address but are absent from the redirect list below, so a web
    // server cannot redirect a request to a local file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A secure request never follows a redirect to plain HTTP, and its peer is always verified.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, body ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Loopback never goes through a proxy from the environment.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // At least 1, because 0 would mean curl's own default here. For the total and low-speed limits
    // below, 0 switches the limit off.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, limits.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(0L, limits.totalTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, std::max(0L, limits.lowSpeedBytesPerSecond));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(0L, limits.lowSpeedSeconds));
    // Lets curl refuse a size announced in advance; Append also counts the bytes that really
    // arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, self);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, self);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, self->mErrorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, self);
    if (body) {
        curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
        // No "100-continue" round trip before the body.
        if (headers) headers = curl_slist_append(headers, "Expect:");
        self->mHeaders = headers;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // The size must be set before the copy below, or curl would measure the body as a C string
        // and cut it at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->c_str());
    }
    // Cleaned up by hand, since Release would also lower a running count that has not been raised
    // yet.
    if (curl_multi_add_handle(multi.handle, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        curl_slist_free_all(static_cast<curl_slist*>(self->mHeaders));
        self->mHeaders = nullptr;
        request->Fail("cannot start the web request for " + LoggableUrl(url));
        return request;
    }
    request->mEasy = easy;
    ++multi.running;
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const WebRequestLimits& limits) {
    return Impl::Start(url, limits, nullptr, {});
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const std::string& body,
                                             const std::string& contentType, const WebRequestLimits& limits) {
    if (StartsWithNoCase(url, "file://")) {
        std::shared_ptr<WebRequest> request(new WebRequest);
        request->mUrl = url;
        request->Fail("cannot post to a file URL: " + LoggableUrl(url));
        return request;
    }
    return Impl::Start(url, limits, &body, contentType);
}

void WebRequest::PollAll() {
    Multi& multi = TheMulti();
    if (!multi.handle || multi.running == 0) return;
    ++multi.polls;
    int stillRunning = 0;
    curl_multi_perform(multi.handle, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The result is read out first: Finish removes the easy handle, after which the message is
        // no longer valid.
        const CURLcode code = msg->data.result;
        char* user = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &user);
        if (user) reinterpret_cast<WebRequest*>(user)->Finish(code);
    }
}

bool WebRequest::IsDone() const {
    if (AsyncOperation::IsDone()) return true;
    Multi& multi = TheMulti();
    const World* world = World::Current();
    if (!world) {
        PollAll();
    } else if (multi.lastPolledWorld != world || multi.lastPolledFrame != Time::FrameCount()) {
        multi.lastPolledWorld = world;
        multi.lastPolledFrame = Time::FrameCount();
        PollAll();
    }
    // Asked again because the poll may just have finished this request.
    return AsyncOperation::IsDone();
}

void WebRequest::Append(const char* data, std::size_t size, bool& refused) {
    // Compares with the room left, which avoids overflow in a sum: with a limit of 100 and 90
    // bytes held, 10 more fit and 11 are refused. The min keeps the unsigned subtraction from
    // wrapping.
    if (size > mLimits.maxResponseBytes - std::min(mLimits.maxResponseBytes, mBytes.size())) {
        mTooLarge = true;
        refused = true;
        return;
    }
    mBytes.insert(mBytes.end(), data, data + size);
}

void WebRequest::Finish(int curlCode) {
    CURL* easy = static_cast<CURL*>(mEasy);
    if (!easy) return;
    // Must be read before Release frees the handle. File URLs keep status 0.
    if (!StartsWithNoCase(mUrl, "file://")) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &mStatus);
    Impl::Release(*this);

    std::string error;
    // Tested first, because for a body refused by Append curl itself reports only a write error.
    if (mTooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        error = "response larger than " + std::to_string(mLimits.maxResponseBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        error = mErrorText[0] != '\0' ? std::string(mErrorText) : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (mStatus >= 400) {
        error = "HTTP status " + std::to_string(mStatus);
    }
    if (error.empty()) {
        Complete();
        return;
    }
    // A partial body or an error page is dropped before the request counts as failed, so callers
    // never take it for a result.
    mBytes.clear();
    mBytes.shrink_to_fit();
    Log::Warning("Web request failed: ", LoggableUrl(mUrl), ": ", error);
    Fail(std::move(error));
}

void WebRequest::Abort() {
    if (!mEasy) return;
    Impl::Release(*this);
    mBytes.clear();
    Fail("aborted");
}

WebRequest::~WebRequest() {
    // Without this, curl would later call back into freed memory.
    if (mEasy) Impl::Release(*this);
}

}  // namespace engine
