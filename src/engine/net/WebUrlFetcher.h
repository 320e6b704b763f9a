#pragma once
// The resource code's URL fetcher on top of WebRequest: "file://" and
// "http://" addresses through libcurl. Install it with
// UrlFetcher::SetCurrent(std::make_shared<engine::WebUrlFetcher>()).

#include "engine/assets/UrlFetcher.h"
#include "engine/net/WebRequest.h"

namespace engine {

class WebUrlFetcher : public UrlFetcher {
public:
    WebUrlFetcher() : mLimits(WebRequest::DefaultLimits()) {}
    explicit WebUrlFetcher(const WebRequestLimits& limits) : mLimits(limits) {}
    std::shared_ptr<FetchOperation> Fetch(const std::string& url) override;

private:
    WebRequestLimits mLimits;
};

}  // namespace engine
