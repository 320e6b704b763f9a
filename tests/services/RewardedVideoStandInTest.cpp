/*
 * Plays simulated rewarded videos in a stepped test world and checks which events come out and in
 * what order. The fixture turns each event it subscribes to into a short string in one shared
 * list, and tests compare that list whole, so a missing, extra or misplaced event fails the same
 * way. Answers to loading, showing and closing arrive with later frames, so a test makes its call,
 * advances the world with Run or Step, and only then expects the events. Make must come before the
 * other fixture helpers, because it creates the video they use.
 */
#include "services/RewardedVideoStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServiceTestKit.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "services/RewardedVideoOverlay.h"

namespace brindlex {
namespace {

constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000000";

class RewardedVideoTest : public ::testing::Test {
protected:
    // May be called again within a test: the new video is built first, then the assignment
    // destroys the old one. The events list is not emptied here, so a test that makes a second
    // video clears it itself.
    void Make(RewardedVideoSettings settings = {}) {
        video = std::make_unique<RewardedVideoStandIn>(settings);
        video->loaded.Subscribe([this] { events.push_back("loaded"); });
        video->failedToLoad.Subscribe([this](const AdLoadError& e) {
            events.push_back("failed:" + std::to_string(e.code));
            lastError = e;
        });
        video->opening.Subscribe([this] { events.push_back("opening"); });
        video->started.Subscribe([this] { events.push_back("started"); });
        video->rewarded.Subscribe([this](const AdReward& r) {
            events.push_back("rewarded");
            lastReward = r;
        });
        video->closed.Subscribe([this](const AdClosedArgs& a) {
            // The reward is tested first, so a watched video reads "closed:rewarded". One that
            // came up but paid nothing reads "closed:early", and one that never came up reads
            // "closed:not-shown".
            events.push_back(a.rewarded ? "closed:rewarded" : a.shown ? "closed:early" : "closed:not-shown");
            lastClosed = a;
        });
        video->leftApplication.Subscribe([this] { events.push_back("left"); });
        video->Initialize("ca-app-pub-0000000000000000~0000000000");
    }
    // Needs settings that fill and answer within 1.2 s. The ASSERT leaves only this helper when it
    // fails: the calling test carries on, with its events not cleared.
    void LoadAndWait() {
        video->LoadAd({}, kUnit);
        w.Run(1.2);
        ASSERT_TRUE(video->IsLoaded());
        // Drops "loaded", so the lists compared after a show begin with "opening".
        events.clear();
    }
    RewardedVideoOverlay* Overlay() { return video->Overlay(); }

    engine::LogCapture log;
    test::ServiceWorld w;
    // Declared after the world and therefore destroyed before it, which matters because its
    // overlay is an object in that world.
    std::unique_ptr<RewardedVideoStandIn> video;
    std::vector<std::string> events;
    AdLoadError lastError;
    AdReward lastReward;
    AdClosedArgs lastClosed;
};

using Events = std::vector<std::string>;

TEST_F(RewardedVideoTest, LoadAnswersOnlyAfterTheDelayByFillRate) {
    struct Case {
        double fillRate;
        const char* answer;
        bool loaded;
    };
    // Both cases wait one second: at 0.9 s the list must still be empty, and at 1.1 s it must hold
    // exactly one answer.
    for (const Case& c : {Case{1.0, "loaded", true}, Case{0.0, "failed:3", false}}) {
        SCOPED_TRACE(c.fillRate);
        // Without this the second case would still hold "loaded" from the first.
        events.clear();
        RewardedVideoSettings s;
        s.fillRate = c.fillRate;
        s.loadDelay = 1.0;
        Make(s);
        video->LoadAd({}, kUnit);
        EXPECT_TRUE(events.empty()) << "answered from inside the load call";
        w.Run(0.9);
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(video->IsLoaded());
        w.Run(0.2);
        EXPECT_EQ(events, Events{c.answer});
        EXPECT_EQ(video->IsLoaded(), c.loaded);
    }
    // Written only by a failed load, so after the loop it still holds the error of the 0.0 case.
    EXPECT_EQ(lastError.message, "No fill");
}

TEST_F(RewardedVideoTest, PartialFillFollowsTheSeededRandomSource) {
    RewardedVideoSettings s;
    s.fillRate = 0.3;
    s.loadDelay = 0.0;
    Make(s);
    auto runLoads = [&] {
        std::vector<bool> fills;
        for (int i = 0; i < 200; ++i) {
            events.clear();
            video->LoadAd({}, kUnit);
            // Even a delay of zero is answered by the next frame, not by the call, so one step is
            // needed and must bring exactly one event.
            w.Step();
            EXPECT_EQ(events.size(), 1u);
            fills.push_back(video->IsLoaded());
            if (video->IsLoaded()) {  // use the video up so the next load draws again
                video->Show();
                w.Step();
                video->CloseVideo();
                w.Step();
            }
        }
        return fills;
    };
    engine::Random::Seed(1234);
    const std::vector<bool> first = runLoads();
    // Seeding again restarts the sequence, so the second round must repeat all 200 outcomes in the
    // same order, not just the same total.
    engine::Random::Seed(1234);
    EXPECT_EQ(runLoads(), first);
    const auto filled = std::count(first.begin(), first.end(), true);
    // At a rate of 0.3, 200 loads fill about 60 times, with a standard deviation near 6.5. The
    // bounds sit 25 to either side, nearly four deviations, so they catch a wrong rate without
    // depending on the exact draws.
    EXPECT_GT(filled, 35);
    EXPECT_LT(filled, 85);
}

TEST_F(RewardedVideoTest, WatchedVideoRaisesItsEventsInOrderAndRewardsOnlyAfterTheCountdown) {
    RewardedVideoSettings s;
    s.videoSeconds = 5.0;
    Make(s);
    LoadAndWait();
    ASSERT_TRUE(video->Show());
    EXPECT_TRUE(events.empty()) << "answered from inside the show call";
    EXPECT_TRUE(Overlay()->IsShown());
    EXPECT_FALSE(video->IsLoaded()) << "a shown video is used up";
    // Halfway through the five seconds about 2.5 s are left, which the label gives as a whole 3 s.
    w.Run(2.5);
    EXPECT_EQ(events, (Events{"opening", "started"}));
    EXPECT_EQ(Overlay()->Countdown()->Text(), "Video ends in 3 s");
    // Now at 4.9 s, just short of the end; the 0.3 s that follow carry it to 5.2 s and past it.
    w.Run(2.4);
    EXPECT_EQ(events, (Events{"opening", "started"})) << "rewarded before the countdown ended";
    w.Run(0.3);
    EXPECT_EQ(events, (Events{"opening", "started", "rewarded"}));
    EXPECT_EQ(lastReward.type, RewardedVideoStandIn::kRewardType);
    EXPECT_TRUE(Overlay()->RewardEarnedShown());
    EXPECT_EQ(Overlay()->Countdown()->Text(), "Reward earned");
    EXPECT_TRUE(Overlay()->IsShown()) << "the video waits for the player to close it";

    w.Tap(Overlay()->CloseButton());
    w.Step();
    EXPECT_EQ(events, (Events{"opening", "started", "rewarded", "closed:rewarded"}));
    EXPECT_FALSE(Overlay()->IsShown());
    EXPECT_FALSE(video->IsShowing());
    // The overlay was up for more than 5.2 s, but the time watched stops at the length of the
    // video.
    EXPECT_DOUBLE_EQ(lastClosed.watchedSeconds, 5.0);
}

TEST_F(RewardedVideoTest, ClosingEarlyGivesNoReward) {
    Make();
    LoadAndWait();
    video->Show();
    w.Run(2.0);
    w.Tap(Overlay()->CloseButton());
    // Runs well past the end of the video, to show that a closed one does not pay out later.
    w.Run(10.0);
    EXPECT_EQ(events, (Events{"opening", "started", "closed:early"}));
    EXPECT_FALSE(lastClosed.rewarded);
    // Closed after about two seconds; the half second to either side leaves room for the frames
    // spent on the tap.
    EXPECT_GT(lastClosed.watchedSeconds, 1.5);
    EXPECT_LT(lastClosed.watchedSeconds, 2.5);
}

TEST_F(RewardedVideoTest, ClosingBeforeTheVideoStartedKeepsTheOrderWhole) {
    Make();
    LoadAndWait();
    video->Show();
    // Closed in the same frame as the show, before any event went out. The next step must still
    // deliver "opening" and "started" ahead of the close, so a listener that pairs opening with
    // closing stays balanced.
    video->CloseVideo();
    EXPECT_TRUE(events.empty());
    w.Step();
    EXPECT_EQ(events, (Events{"opening", "started", "closed:early"}));
}

TEST_F(RewardedVideoTest, ShowWithoutALoadFailsCleanly) {
    Make();
    // Never loaded, and a second show after a watched video.
    EXPECT_FALSE(video->Show());
    EXPECT_TRUE(events.empty());
    w.Step();
    // A refused show still ends in a closed event, one frame later and with shown set to false, so
    // code that waits for the close is not left hanging.
    EXPECT_EQ(events, Events{"closed:not-shown"});
    EXPECT_FALSE(lastClosed.shown);
    EXPECT_FALSE(Overlay()->IsShown());
    EXPECT_TRUE(log.Contains("show without a loaded video"));

    LoadAndWait();
    ASSERT_TRUE(video->Show());
    // Six seconds is enough to finish the default video. Closing it then leaves nothing loaded,
    // and the next show is refused like the first.
    w.Run(6.0);
    video->CloseVideo();
    w.Step();
    events.clear();
    EXPECT_FALSE(video->Show());
    w.Run(1.0);
    EXPECT_EQ(events, Events{"closed:not-shown"});
    EXPECT_FALSE(Overlay()->IsShown());
    EXPECT_FALSE(ServiceOverlay::AnyShown(w.world)) << "a refused show must not leave anything covering the game";
}

TEST_F(RewardedVideoTest, ASecondShowWhileOnScreenIsRefusedWithoutEvents) {
    Make();
    LoadAndWait();
    ASSERT_TRUE(video->Show());
    w.Run(1.0);
    events.clear();
    // Unlike a show without a load, this refusal raises no closed event: the video on screen still
    // has its own close to come, and an extra one would look like its end.
    EXPECT_FALSE(video->Show());
    w.Run(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(video->IsShowing());
}

TEST_F(RewardedVideoTest, BackKeyClosesTheVideoEarlyAndIsKeptFromTheGame) {
    Make();
    LoadAndWait();
    video->Show();
    w.Run(1.0);
    EXPECT_TRUE(ServiceOverlay::OwnsBackKey(w.world));
    w.world.Input().Push(engine::InputEvent::Key(engine::InputKind::BackKey));
    // The frame is run by hand, phase by phase, so that the test can ask about the key after
    // Update but before the frame is over.
    w.world.BeginFrame();
    w.world.Update();
    // Later in the same frame the game asks whether the key is its own.
    EXPECT_FALSE(Overlay()->IsShown());
    // Update has already hidden the overlay, yet the key must count as taken until the frame ends.
    // Otherwise the press that closed the video would also act on the game.
    EXPECT_TRUE(ServiceOverlay::OwnsBackKey(w.world));
    w.world.RunTasks();
    w.world.LateUpdate();
    w.world.EndOfFrame();
    w.Step();
    EXPECT_FALSE(ServiceOverlay::OwnsBackKey(w.world));
    EXPECT_EQ(events, (Events{"opening", "started", "closed:early"}));
}

TEST_F(RewardedVideoTest, TheGamesBackKeyRoutingCanTakeTheKeyBeforeTheOverlaySeesIt) {
    Make();
    LoadAndWait();
    video->Show();
    w.Run(1.0);
    w.world.Input().Push(engine::InputEvent::Key(engine::InputKind::BackKey));
    w.world.BeginFrame();
    // Here the game's routing asks first, ahead of Update. The key is claimed for the overlay and
    // the video closes.
    EXPECT_TRUE(ServiceOverlay::TakeBackKey(w.world));
    w.world.Update();  // the overlay sees the same key afterwards
    EXPECT_TRUE(ServiceOverlay::OwnsBackKey(w.world));
    w.world.RunTasks();
    w.world.LateUpdate();
    w.world.EndOfFrame();
    w.Step();
    // The key was handled by the routing and then seen by the overlay, but the list must show a
    // single close.
    EXPECT_EQ(events, (Events{"opening", "started", "closed:early"}));
    EXPECT_FALSE(ServiceOverlay::TakeBackKey(w.world)) << "nothing is up: the key is the game's";
}

TEST_F(RewardedVideoTest, TouchesDoNotReachTheGameWhileTheVideoIsUp) {
    Make();
    // A full-screen control of the game below.
    engine::SceneObject* screen = engine::UiRoot::Ensure(w.world)->CreateChild("GameScreen");
    screen->AddComponent<engine::Panel>()->SetDepth(10);
    engine::SceneObject* pad = screen->CreateChild("TapArea");
    pad->AddComponent<engine::BoxCollider>()->SetSize({720, 1280});
    int gameTaps = 0;
    pad->AddComponent<engine::Button>()->onClick.emplace_back([&](engine::SceneObject*) { ++gameTaps; });

    LoadAndWait();
    video->Show();
    w.Run(0.5);
    for (engine::Point2 p : {engine::Point2{0, 0}, engine::Point2{-300, -600}, engine::Point2{200, -600}}) w.Tap(p);
    EXPECT_EQ(gameTaps, 0);
    EXPECT_TRUE(video->IsShowing());
    // The tap on the close button must not fall through to the pad either, or the count below
    // would be 2.
    w.Tap(Overlay()->CloseButton());
    w.Tap(engine::Point2{0, 0});
    // The same point that gave nothing before now counts, which shows that the pad could be tapped
    // all along and that the overlay was holding the touches back.
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(RewardedVideoTest, LeavingTheApplicationComesBetweenStartAndClose) {
    RewardedVideoSettings s;
    s.leaveApplication = true;
    s.videoSeconds = 4.0;
    Make(s);
    LoadAndWait();
    video->Show();
    w.Run(5.0);
    w.Tap(Overlay()->CloseButton());
    w.Step();
    // With the setting on, the video leaves by itself while it plays, so "left" comes before the
    // reward.
    EXPECT_EQ(events, (Events{"opening", "started", "left", "rewarded", "closed:rewarded"}));

    // Without the setting, only the advert's own button leaves.
    events.clear();
    Make();
    LoadAndWait();
    video->Show();
    w.Run(1.0);
    w.Tap(Overlay()->LearnMoreButton());
    // A second tap on the same advert must not raise "left" again; the list below holds it once.
    w.Tap(Overlay()->LearnMoreButton());
    video->CloseVideo();
    w.Step();
    EXPECT_EQ(events, (Events{"opening", "started", "left", "closed:early"}));
}

TEST_F(RewardedVideoTest, BadRequestsFailWithTheirCodes) {
    RewardedVideoSettings s;
    s.loadDelay = 0.5;
    // Built without Make, which would initialise it at once; the first load here has to come
    // before that.
    video = std::make_unique<RewardedVideoStandIn>(s);
    std::vector<int> codes;
    video->failedToLoad.Subscribe([&](const AdLoadError& e) { codes.push_back(e.code); });
    int loads = 0;
    video->loaded.Subscribe([&] { ++loads; });
    video->LoadAd({}, kUnit);  // before initialisation
    w.Step();
    video->Initialize("ca-app-pub-0000000000000000~0000000000");
    video->LoadAd({}, "");
    w.Step();
    // Code 0 answers the load made before Initialize, and code 1 the one made after it without a
    // usable ad unit.
    EXPECT_EQ(codes, (std::vector<int>{0, 1}));
    // A bad test device id is reported but does not spoil the request; a
    // second load while one runs is answered by the running one.
    video->LoadAd({{"not-a-device"}}, kUnit);
    // Falls inside the 0.5 s delay of the load above. The run of one second covers that delay, and
    // the pair must give one loaded event.
    video->LoadAd({}, kUnit);
    w.Run(1.0);
    EXPECT_EQ(loads, 1);
    // The message counts devices from 1, so the first entry in the list is "test device 1".
    EXPECT_TRUE(log.Contains("test device 1 is not 32 hexadecimal digits"));
}

TEST_F(RewardedVideoTest, AStandInMadeWhileTheUiIsHiddenPlaysOnceItIsBack) {
    engine::SceneObject* camera = engine::UiRoot::Ensure(w.world);
    // Switched off before the video is made, so its overlay is created under a root that gets no
    // frames.
    camera->SetActive(false);
    Make();
    video->LoadAd({}, kUnit);
    // Longer than the 1.2 s that LoadAndWait allows, so the silence comes from the hidden root and
    // not from the load delay.
    w.Run(2.0);
    EXPECT_TRUE(events.empty()) << "no frame loop reaches a hidden overlay";
    camera->SetActive(true);
    w.Run(1.2);
    ASSERT_EQ(events, Events{"loaded"});
    ASSERT_TRUE(video->Show());
    w.Run(6.0);
    video->CloseVideo();
    w.Step();
    // The list was not cleared after loading, so it covers the whole run from "loaded" to the
    // close.
    EXPECT_EQ(events, (Events{"loaded", "opening", "started", "rewarded", "closed:rewarded"}));
}

TEST_F(RewardedVideoTest, DestroyingTheStandInTakesItsOverlayAway) {
    Make();
    LoadAndWait();
    video->Show();
    w.Step();
    // Destroyed in mid-show, without a close. The overlay must go too, or it would keep covering
    // the game with nobody left to close it.
    video.reset();
    // Gives the world frames in which to finish removing the object before it is looked up by
    // name.
    w.Run(1.0);
    EXPECT_EQ(w.world.Find("RewardedVideoOverlay"), nullptr);
    EXPECT_FALSE(ServiceOverlay::AnyShown(w.world));
}

}  // namespace
}  // namespace brindlex
