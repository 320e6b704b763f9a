/*
 * Checks which addresses the device agrees to open and how an installed device takes over from the
 * default one. The two address tests are plain functions of the text, run over one table; the
 * second test opens addresses through the current device and reads back what the headless one
 * recorded.
 */
#include <gtest/gtest.h>

#include "engine/Device.h"

namespace {

// The scheme may be in capitals, but "//" and something after it are required. A user name or
// empty brackets don't make a host. Blanks and line breaks are refused anywhere, and a store
// address can be opened but is not a server.
TEST(Device, OnlyWebAndStoreAddressesCount) {
    struct Case {
        const char* url;
        bool web;   // opened by the device
        bool http;  // a server address
    } cases[] = {
        {"https://brindlex.example.com/agreement.html", true, true},
        {"http://127.0.0.1:8080/x", true, true},
        {"HTTPS://brindlex.example.com/", true, true},
        {"http://[::1]:8080/x", true, true},
        {"market://details?id=com.brindlex.office", true, false},
        {"MARKET://details?id=com.brindlex.office", true, false},
        {"https://", false, false},
        {"https:///no-host", false, false},
        {"http://?q=1", false, false},
        {"http://user@/x", false, false},
        {"http://[]/x", false, false},
        {"http:no-slashes", false, false},
        {"market:", false, false},
        {"market://", false, false},
        {"market:details?id=x", false, false},
        {"market://details?id=a b", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"intent://x#Intent;end", false, false},
        {"https://a.example.com/x y", false, false},
        {"https://a.example.com/\n", false, false},
        {" https://a.example.com/", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Device::IsWebAddress(c.url), c.web) << c.url;
        EXPECT_EQ(engine::Device::IsHttpAddress(c.url), c.http) << c.url;
    }
}

TEST(Device, HeadlessDeviceIsTheDefaultAndRefusesOtherSchemes) {
    engine::HeadlessDevice device;
    engine::Device::Install(&device);
    EXPECT_EQ(&engine::Device::Current(), &device);
    EXPECT_FALSE(engine::Device::Current().OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(engine::Device::Current().OpenURL("https://brindlex.example.com/a"));
    // The store app's own address too.
    EXPECT_TRUE(engine::Device::Current().OpenURL("market://details?id=com.brindlex.office"));
    // Only the addresses that were opened are recorded, in order; the refused file address leaves
    // no trace.
    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{"https://brindlex.example.com/a",
                                                             "market://details?id=com.brindlex.office"}));
    engine::Device::Current().SetScreenSleep(false);
    EXPECT_FALSE(device.ScreenSleepAllowed());
    // The device is a local of this test, so it has to be taken out before it goes away; null
    // brings the default back.
    engine::Device::Install(nullptr);
    EXPECT_NE(&engine::Device::Current(), &device);
    EXPECT_EQ(engine::Device::Current().PreferredLocales(), (std::vector<std::string>{"en"}));
}

}  // namespace
