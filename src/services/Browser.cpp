/*
 * Puts an address through the device's own check, then hands it to the opener if one is set;
 * without an opener an accepted address is just recorded. A refusal or a failed opener returns
 * false before the last accepted address and its count change.
 */
#include "services/Browser.h"

#include "engine/Device.h"
#include "engine/Log.h"

namespace brindlex {

namespace {

// The scheme in lower case ("" when the address has none).
std::string SchemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') ||
                                                                                        c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return scheme;
}

}  // namespace

bool Browser::IsAllowed(const std::string& url) { return engine::Device::IsWebAddress(url); }

bool Browser::OpenURL(const std::string& url) {
    if (!IsAllowed(url)) {
        mLastRefused = url;
        const std::string scheme = SchemeOf(url);
        engine::Log::Warning("browser: refused an address (scheme \"", scheme.empty() ? "none" : scheme,
                             "\"): only http, https and market: are opened");
        return false;
    }
    if (mOpener && !mOpener(url)) {
        engine::Log::Warning("browser: the system could not open ", url);
        return false;
    }
    mLastOpened = url;
    ++mOpenedCount;
    engine::Log::Info(mOpener ? "browser: opened " : "browser: recorded ", url);
    return true;
}

}  // namespace brindlex
