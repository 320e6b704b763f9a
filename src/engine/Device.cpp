/*
 * Chooses the device that answers the game and decides which addresses it may open. An address is
 * split at its scheme, then checked for a host and for forbidden characters; the headless device
 * applies that check before it remembers an address.
 */
#include "engine/Device.h"

#include <cctype>
#include <string_view>

#include "engine/Log.h"

namespace engine {

namespace {
Device* gInstalled = nullptr;

HeadlessDevice& Fallback() {
    static HeadlessDevice device;
    return device;
}

bool HasNoSpaceOrControl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

// The text after `scheme` + "://" (the scheme matched in any case); false without it.
bool After(const std::string& url, std::string_view scheme, std::string_view& rest) {
    // The 3 is the length of "://", so "https" needs at least 8 characters; this also keeps the
    // loop below inside the string.
    if (url.size() < scheme.size() + 3) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    if (url.compare(scheme.size(), 3, "://") != 0) return false;
    // The view points into url and is valid only as long as that string.
    rest = std::string_view(url).substr(scheme.size() + 3);
    return true;
}

bool HasHost(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Drops user information: "me:pw@host:80" becomes "host:80", and the last line cuts that to
    // "host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        // A bracketed IPv6 host needs something inside: "[::1]" closes at 4 and passes, "[]"
        // closes at 1 and fails.
        return close != std::string_view::npos && close > 1;
    }
    return !authority.substr(0, authority.find(':')).empty();
}

}  // namespace

Device& Device::Current() { return gInstalled ? *gInstalled : Fallback(); }

void Device::Install(Device* device) { gInstalled = device; }

bool Device::IsHttpAddress(const std::string& url) {
    std::string_view rest;
    if (!After(url, "https", rest) && !After(url, "http", rest)) return false;
    return HasNoSpaceOrControl(url) && HasHost(rest);
}

bool Device::IsWebAddress(const std::string& url) {
    if (IsHttpAddress(url)) return true;
    std::string_view rest;
    return After(url, "market", rest) && !rest.empty() && HasNoSpaceOrControl(url);
}

bool HeadlessDevice::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Not a web address, not opened: ", url.substr(0, 80));
        return false;
    }
    mOpened.push_back(url);
    Log::Info("Would open ", url);
    return true;
}

}  // namespace engine
