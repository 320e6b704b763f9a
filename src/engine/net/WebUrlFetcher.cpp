/*
 * Adapts a web request to the resource code's fetch interface. Fetch starts the request at once,
 * and asking the operation whether it is done drives the transfer and, at its end, takes over the
 * error or the bytes.
 */
#include "engine/net/WebUrlFetcher.h"

namespace engine {

namespace {

// Moves the request's outcome into the fetch operation once it is done.
class WebFetchOperation : public FetchOperation {
public:
    WebFetchOperation(const std::string& url, std::shared_ptr<WebRequest> request) : mRequest(std::move(request)) {
        SetUrl(url);
    }
    bool IsDone() const override {
        if (AsyncOperation::IsDone()) return true;
        if (!mRequest->IsDone()) return false;
        auto* self = const_cast<WebFetchOperation*>(this);
        if (!mRequest->Error().empty()) {
            self->Fail(mRequest->Error());
        } else {
            // Moved, not copied, so a large body is held once; the early return above keeps this
            // from running twice.
            self->SetBytes(mRequest->TakeBytes());
            self->Complete();
        }
        return true;
    }
    float Progress() const override { return AsyncOperation::IsDone() ? 1.0f : mRequest->Progress(); }

private:
    std::shared_ptr<WebRequest> mRequest;
};

}  // namespace

std::shared_ptr<FetchOperation> WebUrlFetcher::Fetch(const std::string& url) {
    return std::make_shared<WebFetchOperation>(url, WebRequest::Get(url, mLimits));
}

}  // namespace engine
