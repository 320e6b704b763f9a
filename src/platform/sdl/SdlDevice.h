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
};

}  // namespace engine
