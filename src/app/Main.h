#pragma once
// The start scene's one component. It brings up the outside services, plays the
// logo, shows the title and loads the game data in a chain of frame tasks
// (DoPreStart -> DoStart -> DoLoadData), counting finished steps in
// GData::LoadingProgress (0 to 5). For the rest of the run it hears the back
// key, the app's pause and resume, and the app's end.

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/FrameTask.h"
#include "engine/Handle.h"

namespace brindlex {
class IRewardedVideo;
struct AdLoadError;
struct AdReward;
struct AdClosedArgs;
}  // namespace brindlex

namespace brindlex {

class Main : public engine::Component {
public:
    // What start-up asks of the outside services that are built on top of
    // this class. Each is filled where that piece joins the game; an empty one
    // is skipped.
    struct Hooks {
        // Another way to play the logo (unset: the logo screen UI_Logo); it runs
        // the end action when the logo is over.
        std::function<void(std::function<void()> endAction)> openLogo;
        // Ads, rewarded-video and push handlers, Play Games sign-in.
        std::function<void()> initPlugin;
        // The custom-event analytics' user id from the device id.
        std::function<void()> libraryInit;
        std::function<bool()> isSignedIn;
        std::function<void()> requestRewardedVideo;
        // The chain ended without the data (logged); the title then waits for ever.
        std::function<void()> dataLoadError;
    };
    static Hooks& StartupHooks();

    // The live instance (null before start and after destroy).
    static Main* mInst();

    Main();

    void InitPlugin();
    void LibraryInit();
    // The logo screen's end action: the title and the loading chain.
    void PreStart();
    // Shows the main screen (from the still logo screen).
    void NormalStart();

    static engine::FrameTask DoPreStart();
    static engine::FrameTask DoStart();
    static engine::FrameTask DoLoadData();

    // The run's active (unpaused) real time so far, in seconds.
    static float ActiveSeconds();

    // ---- the rewarded video (Main_RewardedVideo.cpp) ----
    // The service of this run (null without a service hub).
    IRewardedVideo* ADVideo() const;
    bool IsRewardedVideoLoaded() const;
    void RequestRewardedVideo();
    void ShowRewardedVideo();
    // One frame after the video closed: the reward or the decline path.
    void CallBackFromADClose();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const AdLoadError& error);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed(const AdClosedArgs& args);
    void HandleRewardBasedVideoLeftApplication();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool isPause) override;
    void OnDestroy() override;

private:
    void SubscribeRewardedVideo();
    void UnsubscribeRewardedVideo();

    bool mPreStarted = false;
    IRewardedVideo* mRewardBasedVideo = nullptr;
    std::array<int, 7> mVideoSubscriptions{};
    bool mInPause = false;  // between a pause and its resume
    inline static engine::Handle<Main> sInst;
};

}  // namespace brindlex
