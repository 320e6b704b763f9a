// The hub's rewarded video and purchases: made from the settings, answering
// through the frame loop, and closed by the back key the game hands the hub.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "services/PurchaseOverlay.h"
#include "services/PurchaseStandIn.h"
#include "services/RewardedVideoStandIn.h"

namespace brindlex {
namespace {

// Writes each callback down as a short text, in order of arrival. The test compares the whole
// list, so an extra or repeated callback fails it as surely as a missing one.
class CancelListener : public IPurchaseListener {
public:
    void OnInitialized(const std::vector<Product>&) override { calls.push_back("initialised"); }
    void OnInitializeFailed(InitializationFailureReason) override { calls.push_back("init-failed"); }
    ProcessingResult ProcessPurchase(const PurchaseEventArgs&) override {
        calls.push_back("process");
        return ProcessingResult::Complete;
    }
    void OnPurchaseFailed(const Product&, PurchaseFailureReason reason) override {
        calls.push_back(ReasonName(reason));
    }
    std::vector<std::string> calls;
};

class HubVideoAndPurchasesTest : public test::ServiceFixture {};

TEST_F(HubVideoAndPurchasesTest, TheBackKeyGivenToTheHubClosesTheVideoEarly) {
    ServiceSettings s;
    s.rewardedVideo.loadDelay = 0.2;
    MakeHub(s);
    IRewardedVideo& video = *hub->rewardedVideo;
    std::vector<std::string> events;
    video.rewarded.Subscribe([&](const AdReward&) { events.push_back("rewarded"); });
    video.closed.Subscribe([&](const AdClosedArgs& a) { events.push_back(a.rewarded ? "closed:rewarded" : "closed"); });
    video.Initialize(s.ads.appId);
    video.LoadAd({s.ads.testDevices}, s.ads.rewardedUnitId);
    // Three frames of 0.1 s pass the 0.2 s load delay, so the video is loaded before Show is asked
    // for.
    Frames(3);
    ASSERT_TRUE(video.IsLoaded());
    EXPECT_FALSE(hub->HandleBackKey()) << "nothing of the services is up: the key is the game's";
    ASSERT_TRUE(video.Show());
    Frames(10);
    EXPECT_TRUE(hub->HandleBackKey());
    // The wait after the close gives a late reward or a second close time to turn up; the list
    // must still hold the one unrewarded close.
    Frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(HubVideoAndPurchasesTest, TheBackKeyGivenToTheHubCancelsThePurchaseSheet) {
    MakeHub();
    CancelListener listener;
    IPurchaseService& store = *hub->purchases;
    store.Initialize({hub->settings.store.productIds.begin(), hub->settings.store.productIds.end()}, &listener);
    Frames(5);
    ASSERT_TRUE(store.IsInitialized());
    store.InitiatePurchase(hub->settings.store.productIds[2]);
    Frames(1);
    ASSERT_TRUE(static_cast<PurchaseStandIn&>(store).Overlay()->IsShown());
    EXPECT_TRUE(hub->HandleBackKey());
    // The cancellation is looked for a frame after the key, together with the sheet being gone.
    Frames(1);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialised", "UserCancelled"}));
    EXPECT_FALSE(static_cast<PurchaseStandIn&>(store).Overlay()->IsShown());
}

}  // namespace
}  // namespace brindlex
