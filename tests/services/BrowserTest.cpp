// The browser opens web and store addresses only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "services/Browser.h"

namespace brindlex {
namespace {

// One address and whether the browser should pass it on to the system.
struct AddressCase {
    std::string url;
    bool opened;
};

class BrowserAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BrowserAddress, IsOpenedOnlyWhenItIsAWebOrStoreAddress) {
    const AddressCase& c = GetParam();
    std::vector<std::string> system;
    // This opener records each address and reports success, so the size of `system` tells whether
    // an address got past the browser's check.
    Browser browser([&](const std::string& url) {
        system.push_back(url);
        return true;
    });
    engine::LogCapture log;
    EXPECT_EQ(browser.OpenURL(c.url), c.opened);
    EXPECT_EQ(system.size(), c.opened ? 1u : 0u);
    if (c.opened) {
        EXPECT_EQ(browser.LastOpened(), c.url);
    } else {
        EXPECT_EQ(browser.LastOpened(), "");
        // A refusal is kept apart from the last opened address, which stays empty here.
        EXPECT_EQ(browser.LastRefused(), c.url);
        EXPECT_TRUE(log.Contains("refused"));
    }
}

// The scheme is matched without regard to case, for allowed and refused ones alike. An allowed
// scheme is not enough: http without slashes, a bare "market:", and a space or line break anywhere
// in the address are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserAddress,
    ::testing::Values(AddressCase{"https://brindlex.example.com/rules.html", true},
                      AddressCase{"http://brindlex.example.com/", true},
                      AddressCase{"HTTPS://brindlex.example.com/", true},
                      AddressCase{"market://details?id=com.brindlex.office", true},
                      AddressCase{"file:///etc/passwd", false},
                      AddressCase{"FILE:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"data:text/html,hi", false},
                      AddressCase{"intent://x#Intent;end", false},
                      AddressCase{"/etc/passwd", false},
                      AddressCase{"", false},
                      AddressCase{"http:no-slashes", false},
                      AddressCase{"https://a.example/ x", false},
                      AddressCase{"https://a.example/\nx", false},
                      AddressCase{" https://a.example/", false},
                      AddressCase{"market:", false}));

TEST(Browser, WithoutASystemOpenerItOnlyRecords) {
    // With no opener an allowed address still counts as opened, so callers see success and tests
    // can read what was asked for.
    Browser browser;
    EXPECT_TRUE(browser.OpenURL("https://a.example/1"));
    EXPECT_TRUE(browser.OpenURL("https://a.example/2"));
    EXPECT_EQ(browser.LastOpened(), "https://a.example/2");
    EXPECT_EQ(browser.OpenedCount(), 2);
}

TEST(Browser, ASystemThatCannotOpenIsAFailure) {
    // The address is allowed but the opener returns false. That result is passed on, and the
    // address is not recorded as opened.
    Browser browser([](const std::string&) { return false; });
    engine::LogCapture log;
    EXPECT_FALSE(browser.OpenURL("https://a.example/"));
    EXPECT_EQ(browser.LastOpened(), "");
    EXPECT_TRUE(log.Contains("could not open"));
}

}  // namespace
}  // namespace brindlex
