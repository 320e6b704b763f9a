/*
 * Imitates a rewarded-video service with two small state machines, one for loading and one for
 * showing, both advanced by Tick from the overlay's frame callback. Initialize must succeed before
 * LoadAd, and a filled load is needed for Show, which uses it up. Tick raises the events that fall
 * due by time, while answers decided inside a call wait in mPosted for the next tick. For each
 * shown video the order is opening, started, rewarded if it was watched to the end, then closed.
 */
#include "services/RewardedVideoStandIn.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "services/RewardedVideoOverlay.h"

namespace brindlex {

namespace {

// An infinite or NaN length would never finish and never earn the reward; it becomes 0, which
// finishes on the first playing tick.
double NonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

bool IsTestDeviceId(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](unsigned char ch) { return std::isxdigit(ch) != 0; });
}

}  // namespace

RewardedVideoStandIn::RewardedVideoStandIn(const RewardedVideoSettings& settings) : mSettings(settings) {
    mSettings.loadDelay = NonNegative(mSettings.loadDelay);
    mSettings.videoSeconds = NonNegative(mSettings.videoSeconds);
    // Infinity becomes 0 as well, so it means that no load fills, not that every load does.
    if (!std::isfinite(mSettings.fillRate)) mSettings.fillRate = 0.0;
    if (engine::World::Current()) EnsureOverlay();
}

RewardedVideoStandIn::~RewardedVideoStandIn() {
    if (RewardedVideoOverlay* overlay = mOverlay.Get()) {
        // These callbacks capture this and are emptied before the overlay is removed.
        overlay->onClose = nullptr;
        overlay->onLearnMore = nullptr;
        ServiceOverlay::Remove(overlay);
    }
}

RewardedVideoOverlay* RewardedVideoStandIn::EnsureOverlay() {
    bool made = false;
    RewardedVideoOverlay* overlay = ServiceOverlay::Ensure(mOverlay, "RewardedVideoOverlay", &made);
    if (made) {
        overlay->onFrame = [this] { Tick(); };
        overlay->onBack = [this] { CloseVideo(); };
        overlay->onClose = [this] { CloseVideo(); };
        overlay->onLearnMore = [this] { LearnMore(); };
    }
    return overlay;
}

double RewardedVideoStandIn::Now() const {
    const RewardedVideoOverlay* overlay = mOverlay.Get();
    return overlay && overlay->GetWorld() ? overlay->GetWorld()->Times().frameTime : 0.0;
}

bool RewardedVideoStandIn::DrawFill() const {
    // Rates at or beyond the ends are settled without a random draw, so they leave the engine's
    // random sequence untouched. A rate of 0.3 fills when the draw is below 0.3.
    if (mSettings.fillRate >= 1.0) return true;
    if (mSettings.fillRate <= 0.0) return false;
    return engine::Random::Value() < static_cast<float>(mSettings.fillRate);
}

void RewardedVideoStandIn::Initialize(const std::string& appId) {
    EnsureOverlay();
    // An empty id leaves mInitialized as it was, so an earlier successful call still counts.
    if (appId.empty()) {
        engine::Log::Error("rewarded video: no application id; loads will fail");
        return;
    }
    mInitialized = true;
    engine::Log::Info("rewarded video: initialised (local stand-in)");
}

void RewardedVideoStandIn::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    EnsureOverlay();
    if (!mInitialized) {
        engine::Log::Error("rewarded video: load before initialisation");
        mPosted.Post([this] { failedToLoad.Raise({static_cast<int>(AdErrorCode::Internal), "Not initialised"}); });
        return;
    }
    if (adUnitId.empty()) {
        engine::Log::Error("rewarded video: load without an ad unit id");
        mPosted.Post(
            [this] { failedToLoad.Raise({static_cast<int>(AdErrorCode::InvalidRequest), "Invalid request"}); });
        return;
    }
    // A malformed device id is only warned about, by its position in the list, and does not fail
    // the load.
    for (std::size_t i = 0; i < request.testDevices.size(); ++i)
        if (!IsTestDeviceId(request.testDevices[i]))
            engine::Log::Warning("rewarded video: test device ", i + 1, " is not 32 hexadecimal digits; ignored");
    // The first request's draw and deadline stand, and a single event answers both calls.
    if (mLoad == LoadState::Loading) {
        engine::Log::Info("rewarded video: a load is already running; it answers for this one too");
        return;
    }
    if (mLoad == LoadState::Loaded) {
        // The video in hand is announced again, without a new draw or delay.
        mPosted.Post([this] { loaded.Raise(); });
        return;
    }
    mLoad = LoadState::Loading;
    // Drawn at the request rather than at the answer, so random draws follow the order of the
    // loads.
    mLoadFills = DrawFill();
    mLoadAnswerAt = Now() + mSettings.loadDelay;
}

bool RewardedVideoStandIn::Show() {
    EnsureOverlay();
    if (IsShowing()) {
        engine::Log::Warning("rewarded video: a video is already on screen; show ignored");
        return false;
    }
    // This refusal also posts a closed event with a reason, unlike the one above for a video
    // already on screen.
    if (!IsLoaded()) {
        engine::Log::Error("rewarded video: show without a loaded video refused");
        mPosted.Post([this] {
            AdClosedArgs args;
            args.videoSeconds = mSettings.videoSeconds;
            args.reason = "no video loaded";
            closed.Raise(args);
        });
        return false;
    }
    RewardedVideoOverlay* overlay = EnsureOverlay();
    if (overlay == nullptr) return false;  // logged: nowhere to show it
    // Cleared only once there is an overlay, so a failed show keeps the loaded video. The next
    // load may start while this one plays.
    mLoad = LoadState::None;  // a shown video is used up
    mShow = ShowState::Requested;
    mLeftApplication = false;
    overlay->Open(mSettings.videoSeconds);
    return true;
}

void RewardedVideoStandIn::CloseVideo() {
    if (mShow == ShowState::None) return;
    AdClosedArgs args;
    args.shown = true;
    args.videoSeconds = mSettings.videoSeconds;
    // Read before mShow is reset below: only a video that reached Finished counts as rewarded.
    args.rewarded = mShow == ShowState::Finished;
    // mPlayStart belongs to this video only from Playing on. The time is capped at the length, so
    // closing a 30 s video 40 s after its start reports 30.
    if (mShow == ShowState::Playing || mShow == ShowState::Finished)
        args.watchedSeconds = std::min(Now() - mPlayStart, mSettings.videoSeconds);
    // A video closed before it got going still reports its start, so the order stays whole.
    if (mShow == ShowState::Requested) mPosted.Post([this] { opening.Raise(); });
    // Closing in Requested therefore posts opening, started and closed; closing in Opened posts
    // started and closed.
    if (mShow == ShowState::Requested || mShow == ShowState::Opened) mPosted.Post([this] { started.Raise(); });
    mShow = ShowState::None;
    if (RewardedVideoOverlay* overlay = mOverlay.Get()) overlay->Close();
    mPosted.Post([this, args] { closed.Raise(args); });
}

void RewardedVideoStandIn::LearnMore() {
    // Clicks before the video plays are ignored, so leftApplication cannot come ahead of started.
    if (mShow == ShowState::Playing || mShow == ShowState::Finished) RaiseLeftApplicationOnce();
}

void RewardedVideoStandIn::RaiseLeftApplicationOnce() {
    // The button and the halfway rule in Tick share this flag, which Show resets, so each video
    // reports leaving at most once.
    if (mLeftApplication) return;
    mLeftApplication = true;
    mPosted.Post([this] { leftApplication.Raise(); });
}

void RewardedVideoStandIn::Tick() {
    mPosted.Run();

    if (mLoad == LoadState::Loading && Now() >= mLoadAnswerAt) {
        if (mLoadFills) {
            // Set before the event, so a handler can call Show right away; the switch below then
            // opens the video in this same tick.
            mLoad = LoadState::Loaded;
            loaded.Raise();
        } else {
            // Back to None first, so a handler may request another load from inside the failure
            // event.
            mLoad = LoadState::None;
            failedToLoad.Raise({mSettings.noFillCode, "No fill"});
        }
    }

    // Each tick takes one step at most, which puts opening and started on separate frames.
    switch (mShow) {
        case ShowState::Requested:
            mShow = ShowState::Opened;
            opening.Raise();
            break;
        case ShowState::Opened:
            mShow = ShowState::Playing;
            mPlayStart = Now();
            started.Raise();
            break;
        case ShowState::Playing: {
            const double watched = Now() - mPlayStart;
            if (RewardedVideoOverlay* overlay = mOverlay.Get()) overlay->SetProgress(watched, mSettings.videoSeconds);
            // With leaveApplication set, a 30 s video reports leaving at 15 s.
            if (mSettings.leaveApplication && watched >= mSettings.videoSeconds / 2) RaiseLeftApplicationOnce();
            if (watched >= mSettings.videoSeconds) {
                // Set before the event, so a handler that closes the video at once still gets
                // rewarded = true in the closed event.
                mShow = ShowState::Finished;
                if (RewardedVideoOverlay* overlay = mOverlay.Get()) overlay->ShowRewardEarned();
                rewarded.Raise({kRewardType, kRewardAmount});
            }
            break;
        }
        case ShowState::None:
        // A finished video stays on screen until CloseVideo is called.
        case ShowState::Finished: break;
    }
}

}  // namespace brindlex
