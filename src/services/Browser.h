#pragma once
// The browser of the game: checks the address, then hands it to the system
// (SDL_OpenURL in the window build) or, headless and in tests, only records
// it. Only what the device opens is accepted (engine::Device::IsWebAddress:
// http, https and market: addresses); anything else is refused and logged.

#include <functional>
#include <string>

#include "services/IBrowser.h"

namespace brindlex {

class Browser final : public IBrowser {
public:
    // How the platform opens an address; true when it did.
    using SystemOpener = std::function<bool(const std::string& url)>;

    // No opener: a recorder.
    explicit Browser(SystemOpener opener = nullptr) : mOpener(std::move(opener)) {}

    static bool IsAllowed(const std::string& url);

    bool OpenURL(const std::string& url) override;

    // The last address accepted, and how many were.
    const std::string& LastOpened() const { return mLastOpened; }
    int OpenedCount() const { return mOpenedCount; }
    const std::string& LastRefused() const { return mLastRefused; }

private:
    SystemOpener mOpener;
    std::string mLastOpened;
    std::string mLastRefused;
    int mOpenedCount = 0;
};

}  // namespace brindlex
