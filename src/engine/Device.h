#pragma once
// What a game asks of the phone itself: keeping the screen awake, the
// languages the player prefers, opening a web address. The platform installs its own at start-up; without one a headless
// device answers (fixed English, nothing opened, only remembered).

#include <string>
#include <vector>

namespace engine {

class Device {
public:
    virtual ~Device() = default;

    // false: the screen never dims; true: the system's own sleep setting applies.
    virtual void SetScreenSleep(bool systemSetting) = 0;
    virtual bool ScreenSleepAllowed() const = 0;
    // Locale tags, most preferred first: "zh-TW", "zh-Hans-CN", "ja", "en-US"...
    virtual std::vector<std::string> PreferredLocales() const = 0;
    // Opens a web address (IsWebAddress) in the browser or store app; anything
    // else is refused (logged) and false is returned.
    virtual bool OpenURL(const std::string& url) = 0;

    // The installed device, or the headless one.
    static Device& Current();
    // Not owned; null puts the headless device back.
    static void Install(Device* device);

    // The one check of an address the device may open: an http:// or https://
    // address with a host, or a store address (market:// and something after
    // it); the scheme in any case, no spaces or control characters anywhere.
    static bool IsWebAddress(const std::string& url);
    // The http:// and https:// ones alone (servers, not store pages).
    static bool IsHttpAddress(const std::string& url);
};

class HeadlessDevice final : public Device {
public:
    void SetScreenSleep(bool systemSetting) override { mSleep = systemSetting; }
    bool ScreenSleepAllowed() const override { return mSleep; }
    std::vector<std::string> PreferredLocales() const override { return mLocales; }
    bool OpenURL(const std::string& url) override;

    void SetLocales(std::vector<std::string> locales) { mLocales = std::move(locales); }
    // Every address asked for, in order.
    const std::vector<std::string>& OpenedUrls() const { return mOpened; }

private:
    bool mSleep = true;
    std::vector<std::string> mLocales{"en"};
    std::vector<std::string> mOpened;
};

}  // namespace engine
