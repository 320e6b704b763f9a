/*
 * Fetches file URLs as polled operations and keeps the process-wide fetcher that callers reach
 * through UrlFetcher::Current. Fetch only records the URL and the current frame; the disk is read
 * inside a later IsDone call, which ends the operation with bytes or an error. The URL helpers
 * work on text alone and report a refusal as an empty string.
 */
#include "engine/assets/UrlFetcher.h"

#include <cctype>
#include <cstdint>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/net/WebUrlFetcher.h"

namespace engine {

namespace {
std::shared_ptr<UrlFetcher>& Slot() {
    static std::shared_ptr<UrlFetcher> fetcher;
    return fetcher;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads its file when first polled in a later frame.
class FileFetchOperation : public FetchOperation {
public:
    FileFetchOperation(std::string url, std::size_t maxBytes)
        : mMaxBytes(maxBytes), mStartFrame(Time::FrameCount()) {
        SetUrl(std::move(url));
    }
    bool IsDone() const override {
        if (AsyncOperation::IsDone()) return true;
        // While a world exists, polls in the starting frame report not done. Without one the first
        // poll reads the file at once.
        if (World::Current() && Time::FrameCount() <= mStartFrame) return false;
        // Polling is const, yet the first due poll does the whole read on the calling thread and
        // finishes the operation through Fail or Complete.
        const_cast<FileFetchOperation*>(this)->Run();
        return true;
    }

private:
    void Run() {
        const std::string path = FileUrlFetcher::PathOfFileUrl(Url());
        if (path.empty()) {
            Fail("not a file URL: " + Url());
            return;
        }
        auto bytes = fs_util::ReadWholeFile(path, mMaxBytes);
        if (!bytes) {
            Fail("cannot read " + path);
            return;
        }
        SetBytes(std::move(*bytes));
        Complete();
    }
    std::size_t mMaxBytes;
    std::int64_t mStartFrame;
};
}  // namespace

std::string UrlScheme(const std::string& text) {
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (text.empty() || !isAlpha(text.front())) return "";
    std::string scheme;
    for (const char c : text) {
        if (c == ':') return scheme.size() >= 2 ? scheme : "";
        const bool allowed = isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!allowed) return "";
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return "";
}

UrlFetcher& UrlFetcher::Current() {
    auto& slot = Slot();
    // The default is created on first use and again after SetCurrent(nullptr). The returned
    // reference may dangle once SetCurrent replaces the fetcher.
    if (!slot) slot = std::make_shared<WebUrlFetcher>();
    return *slot;
}

void UrlFetcher::SetCurrent(std::shared_ptr<UrlFetcher> fetcher) { Slot() = std::move(fetcher); }

std::string FileUrlFetcher::PathOfFileUrl(const std::string& url) {
    static const std::string scheme = "file://";
    if (url.compare(0, scheme.size(), scheme) != 0) return "";
    std::string rest = url.substr(scheme.size());
    // "file://localhost/x" and "file:///x" both name /x.
    if (rest.compare(0, 9, "localhost") == 0) rest.erase(0, 9);
    if (rest.empty() || rest.front() != '/') return "";
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '?' || c == '#') break;
        if (c == '%') {
            // Both hex digits must exist: "/%41" passes and decodes to "/A", "/%4" is malformed.
            if (i + 2 >= rest.size()) return "";
            const int hi = HexValue(rest[i + 1]);
            const int lo = HexValue(rest[i + 2]);
            if (hi < 0 || lo < 0) return "";
            const char decoded = static_cast<char>(hi * 16 + lo);
            // An encoded NUL would cut the path short in C file calls.
            if (decoded == '\0') return "";
            path.push_back(decoded);
            i += 2;
        } else {
            path.push_back(c);
        }
    }
    return path;
}

std::shared_ptr<FetchOperation> FileUrlFetcher::Fetch(const std::string& url) {
    return std::make_shared<FileFetchOperation>(url, mMaxBytes);
}

}  // namespace engine
