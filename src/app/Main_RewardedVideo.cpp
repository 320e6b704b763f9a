// Main's side of the rewarded video: loading and showing through the service,
// and its seven events turned into the ad scheduler's calls. The closed
// event's work waits for the end of that frame, so the service has finished
// closing its view before rewards, dialogs and timers run.

#include <sstream>

#include "ads/GADSys.h"
#include "app/CoroutineManager.h"
#include "app/Main.h"
#include "audio/AudioSys.h"
#include "debug/DebugGUI.h"
#include "gameplay/UI001_Main.h"
#include "rules/GFunction.h"
#include "screens/UI008_Msg.h"
#include "services/IRewardedVideo.h"
#include "services/ServiceHub.h"

namespace brindlex {

namespace {
UI001_Main* VisibleMain() { return UI001_Main::ExistAndVisible() ? UI001_Main::Inst() : nullptr; }

std::string PlainNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

engine::FrameTask WaitToCallBackFromADClose(engine::Handle<Main> self) {
    co_yield engine::WaitForEndOfFrame{};
    if (Main* main = self.Get()) main->CallBackFromADClose();
}
}  // namespace

IRewardedVideo* Main::ADVideo() const { return mRewardBasedVideo; }

bool Main::IsRewardedVideoLoaded() const { return mRewardBasedVideo && mRewardBasedVideo->IsLoaded(); }

void Main::SubscribeRewardedVideo() {
    ServiceHub* hub = ServiceHub::Current();
    if (!hub || !hub->rewardedVideo) {
        DebugGUI::Inst().Log("No rewarded-video service: ads are not offered");
        return;
    }
    mRewardBasedVideo = hub->rewardedVideo.get();
    mRewardBasedVideo->Initialize(hub->settings.ads.appId);
    engine::Handle<Main> self(this);
    IRewardedVideo& v = *mRewardBasedVideo;
    mVideoSubscriptions = {
        v.loaded.Subscribe([self] {
            if (Main* m = self.Get()) m->HandleRewardBasedVideoLoaded();
        }),
        v.failedToLoad.Subscribe([self](const AdLoadError& e) {
            if (Main* m = self.Get()) m->HandleRewardBasedVideoFailedToLoad(e);
        }),
        v.opening.Subscribe([self] {
            if (Main* m = self.Get()) m->HandleRewardBasedVideoOpened();
        }),
        v.started.Subscribe([self] {
            if (Main* m = self.Get()) m->HandleRewardBasedVideoStarted();
        }),
        v.rewarded.Subscribe([self](const AdReward& r) {
            if (Main* m = self.Get()) m->HandleRewardBasedVideoRewarded(r);
        }),
        v.closed.Subscribe([self](const AdClosedArgs& a) {
            if (Main* m = self.Get()) m->HandleRewardBasedVideoClosed(a);
        }),
        v.leftApplication.Subscribe([self] {
            if (Main* m = self.Get()) m->HandleRewardBasedVideoLeftApplication();
        }),
    };
}

void Main::UnsubscribeRewardedVideo() {
    ServiceHub* hub = ServiceHub::Current();
    // The hub may be gone (or another) by now: only our own service is touched.
    if (!mRewardBasedVideo || !hub || hub->rewardedVideo.get() != mRewardBasedVideo) {
        mRewardBasedVideo = nullptr;
        return;
    }
    IRewardedVideo& v = *mRewardBasedVideo;
    v.loaded.Unsubscribe(mVideoSubscriptions[0]);
    v.failedToLoad.Unsubscribe(mVideoSubscriptions[1]);
    v.opening.Unsubscribe(mVideoSubscriptions[2]);
    v.started.Unsubscribe(mVideoSubscriptions[3]);
    v.rewarded.Unsubscribe(mVideoSubscriptions[4]);
    v.closed.Unsubscribe(mVideoSubscriptions[5]);
    v.leftApplication.Unsubscribe(mVideoSubscriptions[6]);
    mRewardBasedVideo = nullptr;
}

void Main::RequestRewardedVideo() {
    ServiceHub* hub = ServiceHub::Current();
    if (!mRewardBasedVideo || !hub) {
        // No service will answer: the scheduler's waiting indicator times out.
        DebugGUI::Inst().Log("RequestRewardedVideo: no rewarded-video service");
        return;
    }
    AdRequest request;
    request.testDevices = hub->settings.ads.testDevices;
    mRewardBasedVideo->LoadAd(request, hub->settings.ads.rewardedUnitId);
}

void Main::ShowRewardedVideo() {
    if (UI001_Main* main = VisibleMain()) main->PauseSkills(true);
    // The bird timer stands still while the video plays, as under any covering screen.
    if (GADSys* ads = GADSys::mInst()) ads->PauseAD(true);
    if (IsRewardedVideoLoaded()) {
        GFunction::CalculateGameTime(true);
        if (AudioSys* audio = AudioSys::Inst()) audio->MuteMusic(true);
        DebugGUI::Inst().Log("show AD");
        if (mRewardBasedVideo->Show() || mRewardBasedVideo->IsShowing()) return;
        // Turned down with no video on screen: no closed event will come, so
        // the unwatched close runs now and play goes on.
        DebugGUI::Inst().Log("show AD refused by the video service");
        if (GADSys* ads = GADSys::mInst()) ads->SetReadyToGetReward(false);
        CallBackFromADClose();
        return;
    }
    // Closing this box resumes the skill and ad timers paused above.
    if (UI008_Msg* msg = UI008_Msg::Inst()) msg->ShowMsg("ad Error!", "ad not loaded", EMsgKind::None);
}

void Main::CallBackFromADClose() {
    if (AudioSys* audio = AudioSys::Inst()) audio->MuteMusic(false);
    GFunction::CalculateGameTime(false);
    GADSys* ads = GADSys::mInst();
    if (ads && ads->ReadyToGetReward()) {
        ads->CallBackFromADClose();
    } else {
        if (ads) {
            ads->CallBackFromADCancel();
            ads->PauseAD(false);
        }
        if (UI001_Main* main = VisibleMain()) main->PauseSkills(false);
    }
    if (ads) ads->SetReadyToGetReward(false);
}

void Main::HandleRewardBasedVideoLoaded() {
    DebugGUI::Inst().Log("HandleRewardBasedVideoLoaded event received");
    if (GADSys* ads = GADSys::mInst()) ads->LoadAdCallBack(true);
}

void Main::HandleRewardBasedVideoFailedToLoad(const AdLoadError& error) {
    DebugGUI::Inst().Log("HandleRewardBasedVideoFailedToLoad event received with message: " + error.message);
    if (GADSys* ads = GADSys::mInst()) ads->LoadAdCallBack(false);
}

void Main::HandleRewardBasedVideoOpened() { DebugGUI::Inst().Log("HandleRewardBasedVideoOpened event received"); }

void Main::HandleRewardBasedVideoStarted() { DebugGUI::Inst().Log("HandleRewardBasedVideoStarted event received"); }

void Main::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    DebugGUI::Inst().Log("HandleRewardBasedVideoRewarded event received type: " + reward.type +
                         ", amount :" + PlainNumber(reward.amount));
    if (GADSys* ads = GADSys::mInst()) ads->SetReadyToGetReward(true);
}

void Main::HandleRewardBasedVideoClosed(const AdClosedArgs& args) {
    DebugGUI::Inst().Log("HandleRewardBasedVideoClosed event received, args : " + args.ToString());
    CoroutineManager::StartCoroutineEx(WaitToCallBackFromADClose(engine::Handle<Main>(this)), false);
}

void Main::HandleRewardBasedVideoLeftApplication() {
    DebugGUI::Inst().Log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace brindlex
