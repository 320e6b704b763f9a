#include <gtest/gtest.h>

#include "engine/Device.h"

namespace {

TEST(Device, OnlyPlainWebAddressesCount) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://brindlex.example.com/agreement.html", true},
        {"http://127.0.0.1:8080/x", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.example.com/x y", false},
        {"https://a.example.com/\n", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Device::IsWebAddress(c.url), c.ok) << c.url;
}

TEST(Device, HeadlessDeviceIsTheDefaultAndRefusesOtherSchemes) {
    engine::HeadlessDevice device;
    engine::Device::Install(&device);
    EXPECT_EQ(&engine::Device::Current(), &device);
    EXPECT_FALSE(engine::Device::Current().OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(engine::Device::Current().OpenURL("https://brindlex.example.com/a"));
    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{"https://brindlex.example.com/a"}));
    engine::Device::Current().SetScreenSleep(false);
    EXPECT_FALSE(device.ScreenSleepAllowed());
    engine::Device::Install(nullptr);
    EXPECT_NE(&engine::Device::Current(), &device);
    EXPECT_EQ(engine::Device::Current().PreferredLocales(), (std::vector<std::string>{"en"}));
}

}  // namespace
