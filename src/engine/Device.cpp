#include "engine/Device.h"

#include "engine/Log.h"

namespace engine {

namespace {
Device* gInstalled = nullptr;

HeadlessDevice& Fallback() {
    static HeadlessDevice device;
    return device;
}
}  // namespace

Device& Device::Current() { return gInstalled ? *gInstalled : Fallback(); }

void Device::Install(Device* device) { gInstalled = device; }

bool Device::IsWebAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return url.find("://") + 3 < url.size();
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
