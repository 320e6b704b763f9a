// The hub of a run: made from the settings, ticked by the frame loop.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "engine/Device.h"

namespace brindlex {
namespace {

class ServiceHubTest : public test::ServiceFixture {};

TEST_F(ServiceHubTest, TheTickerIsOnePersistentObject) {
    EXPECT_TRUE(ticker->Persistent());
    // The fixture has already attached the ticker once, so a further call must return that object
    // and not add a second, which would move the hub twice per frame.
    EXPECT_EQ(ServiceHub::AttachTicker(world), ticker);
    world.ClearScene();
    // Carries out pending removals, so a ticker that was only marked for destruction would be
    // found out by the next call.
    world.FlushDestroyed();
    EXPECT_EQ(ServiceHub::AttachTicker(world), ticker);
}

TEST_F(ServiceHubTest, AnswersMoveWithFrameTimeAndWaitWhilePaused) {
    ServiceSettings s;
    s.playGames.signInDelay = 0.3;
    MakeHub(s);
    Games().Initialize();
    std::optional<bool> answer;
    // The optional keeps "no answer yet" apart from a refusal.
    Games().Authenticate([&](bool ok) { answer = ok; });
    world.SetPaused(true);
    // Ten frames of 0.1 s make a full second, over three times the delay, but paused time must not
    // count.
    Frames(10);
    EXPECT_FALSE(answer.has_value());
    world.SetPaused(false);
    // 0.4 s of running time passes the 0.3 s delay with a frame to spare.
    Frames(4);
    EXPECT_EQ(answer, true);
}

TEST_F(ServiceHubTest, TheBrowserOpensThroughTheSystemOnlyWhenSetTo) {
    std::vector<std::string> system;
    auto opener = [&](const std::string& url) {
        system.push_back(url);
        return true;
    };
    MakeHub(ServiceSettings{}, opener);
    EXPECT_TRUE(hub->browser->OpenURL("https://a.example/"));
    EXPECT_EQ(system.size(), 1u);

    ServiceSettings recordOnly;
    recordOnly.browser.openInSystem = false;
    MakeHub(recordOnly, opener);
    EXPECT_TRUE(hub->browser->OpenURL("https://b.example/"));
    // Still the one address from the first hub: the second is recorded and reported as opened
    // without reaching the opener.
    EXPECT_EQ(system.size(), 1u);
    EXPECT_EQ(Browse().LastOpened(), "https://b.example/");
}

TEST_F(ServiceHubTest, WithoutAnOpenerTheDeviceOpensWebAndStorePagesAlike) {
    engine::HeadlessDevice device;
    engine::Device::Install(&device);
    MakeHub();
    EXPECT_TRUE(hub->browser->OpenURL("https://a.example/"));
    EXPECT_TRUE(hub->browser->OpenURL("market://details?id=com.brindlex.office"));
    EXPECT_FALSE(hub->browser->OpenURL("market:"));
    EXPECT_FALSE(hub->browser->OpenURL("intent://x#Intent;end"));
    // The device is a local object, so it has to be uninstalled before the test returns.
    engine::Device::Install(nullptr);
    EXPECT_EQ(device.OpenedUrls(),
              (std::vector<std::string>{"https://a.example/", "market://details?id=com.brindlex.office"}));
    // The two refused addresses are not counted.
    EXPECT_EQ(Browse().OpenedCount(), 2);
}

TEST_F(ServiceHubTest, TheStandInsFollowTheirSettings) {
    ServiceSettings s;
    s.playGames.signInSucceeds = false;
    MakeHub(s);
    EXPECT_FALSE(Games().Behaviour().signInSucceeds);
    EXPECT_EQ(hub->settings.playGames.signInSucceeds, false);
}

}  // namespace
}  // namespace brindlex
