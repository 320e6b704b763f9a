#pragma once
// The device services on SDL: screen saver, preferred locales, the browser.
// Needs SDL's video part initialised (the window backend does that).

#include <string>
#include <vector>

#include "engine/Device.h"

namespace engine {

class SdlDevice final : public Device {
public:
    void SetScreenSleep(bool systemSetting) override;
    bool ScreenSleepAllowed() const override;
    std::vector<std::string> PreferredLocales() const override;
    bool OpenURL(const std::string& url) override;
    // A random identifier made on the first run and kept in the preference store.
    std::string UniqueIdentifier() const override;
};

}  // namespace engine
