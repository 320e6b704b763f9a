#pragma once
// The rewarded-video service of local builds. A load answers after the set
// delay and fills at the set rate (drawn from the engine's random source, so
// a seeded run repeats); a show puts the video overlay above every screen and
// counts down the video's length; the reward is earned only when the
// countdown has run out, and closing earlier earns nothing.
//
// It draws and ticks through an overlay object it makes under the UI camera
// of the current world (when made, or at the first call that finds a world);
// destroying the stand-in removes that object. Without a world nothing
// answers: there is no frame loop to answer from.

#include <string>

#include "engine/Handle.h"
#include "services/IRewardedVideo.h"
#include "services/ServiceSettings.h"

namespace engine {
class World;
}

namespace brindlex {

class RewardedVideoOverlay;

class RewardedVideoStandIn final : public IRewardedVideo {
public:
    static constexpr const char* kRewardType = "Reward";
    static constexpr double kRewardAmount = 1.0;

    explicit RewardedVideoStandIn(const RewardedVideoSettings& settings);
    ~RewardedVideoStandIn() override;
    RewardedVideoStandIn(const RewardedVideoStandIn&) = delete;
    RewardedVideoStandIn& operator=(const RewardedVideoStandIn&) = delete;

    void Initialize(const std::string& appId) override;
    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return mLoad == LoadState::Loaded; }
    bool Show() override;
    bool IsShowing() const override { return mShow != ShowState::None; }

    // What the overlay's close button and the back key do.
    void CloseVideo();
    // What the advert's "Learn more" button does.
    void LearnMore();

    RewardedVideoOverlay* Overlay() const { return mOverlay.Get(); }

private:
    enum class LoadState { None, Loading, Loaded };
    // Showing runs Requested -> Opened -> Playing -> Finished, closed by the player.
    enum class ShowState { None, Requested, Opened, Playing, Finished };

    RewardedVideoOverlay* EnsureOverlay();
    void Tick();
    bool DrawFill() const;
    double Now() const;
    void RaiseLeftApplicationOnce();

    RewardedVideoSettings mSettings;
    engine::Handle<RewardedVideoOverlay> mOverlay;
    DeferredCalls mPosted;

    bool mInitialized = false;
    LoadState mLoad = LoadState::None;
    bool mLoadFills = false;
    double mLoadAnswerAt = 0.0;

    ShowState mShow = ShowState::None;
    double mPlayStart = 0.0;
    bool mLeftApplication = false;
};

}  // namespace brindlex
