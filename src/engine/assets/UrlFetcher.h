#pragma once
// Web requests by URL, as the resource code needs them: fetch the bytes of a
// "file://" (or, with a network client plugged in, "http://") address in a
// later frame. The default fetcher reads file URLs from disk; a network
// client replaces it through SetCurrent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class FetchOperation : public AsyncOperation {
public:
    const std::string& Url() const { return mUrl; }
    // The response body (empty until done, or on failure).
    const std::vector<std::uint8_t>& Bytes() const { return mBytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(mBytes); }
    std::string Text() const { return std::string(mBytes.begin(), mBytes.end()); }

    void SetUrl(std::string url) { mUrl = std::move(url); }
    void SetBytes(std::vector<std::uint8_t> bytes) { mBytes = std::move(bytes); }

private:
    std::string mUrl;
    std::vector<std::uint8_t> mBytes;
};

// The lower-case scheme of a URL ("file", "jar", "http"...), or "" when the
// text is a plain path. A scheme is a letter followed by letters, digits, "+",
// "-" or ".", then ":"; one letter is a drive ("C:"), not a scheme. What a
// path merely contains (a folder called "jared", "my.jar" or "x:y") never
// makes it a URL.
std::string UrlScheme(const std::string& text);

class UrlFetcher {
public:
    virtual ~UrlFetcher() = default;
    // Never null; a request that cannot be made ends with an error.
    virtual std::shared_ptr<FetchOperation> Fetch(const std::string& url) = 0;

    // The fetcher the game uses (a WebUrlFetcher, file and HTTP URLs, until one is set).
    static UrlFetcher& Current();
    // Null restores the default fetcher.
    static void SetCurrent(std::shared_ptr<UrlFetcher> fetcher);
};

// Reads "file://" URLs (percent-encoded, absolute path) in the frame after the
// request, bounded in size; every other scheme fails.
class FileUrlFetcher : public UrlFetcher {
public:
    explicit FileUrlFetcher(std::size_t maxBytes = 64u * 1024u * 1024u) : mMaxBytes(maxBytes) {}
    std::shared_ptr<FetchOperation> Fetch(const std::string& url) override;

    // The file path of a "file://" URL; "" when it is not one or is malformed.
    static std::string PathOfFileUrl(const std::string& url);

private:
    std::size_t mMaxBytes;
};

}  // namespace engine
