#pragma once
// The rewarded-video ad service as the game uses it: initialise once with the
// app id, load one video for the ad unit, ask whether it is loaded, show it.
// Every answer comes later as one of the events below, raised on the main
// thread from the frame loop, never from inside the call that caused it.
//
// One loaded video at a time; showing it uses it up, so the next show needs a
// new load. For a video that plays, the events come in this order:
// opening, started, rewarded (only if it was watched to the end), closed;
// left-application may come between started and closed.

#include <string>
#include <vector>

#include "services/ServiceEvent.h"

namespace brindlex {

// What is sent with every load.
struct AdRequest {
    std::vector<std::string> testDevices;  // 32 hexadecimal digits each
};

// Error codes of a failed load, as the ad network reports them.
enum class AdErrorCode : int { Internal = 0, InvalidRequest = 1, Network = 2, NoFill = 3 };

struct AdLoadError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

struct AdClosedArgs {
    bool shown = false;          // false: the show was refused (no loaded video); nothing was on screen
    bool rewarded = false;       // the video was watched to the end
    double watchedSeconds = 0.0;
    double videoSeconds = 0.0;
    std::string reason;          // why a show was refused; empty otherwise

    // One line for logs, e.g. "shown, rewarded, watched 5.0 of 5.0 s".
    std::string ToString() const;
};

class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // Starts a load; the answer is `loaded` or `failedToLoad`. A load while
    // one is running is ignored (logged): the running one answers.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video. Without one the show is refused: logged, false
    // returned, and `closed` is raised with shown = false, so whoever paused
    // the game for the video resumes it through its usual close path. While a
    // video is already on screen a show is refused without any event.
    virtual bool Show() = 0;
    // A video is on screen.
    virtual bool IsShowing() const = 0;

    ServiceEvent<> loaded;
    ServiceEvent<const AdLoadError&> failedToLoad;
    ServiceEvent<> opening;
    ServiceEvent<> started;
    ServiceEvent<const AdReward&> rewarded;
    ServiceEvent<const AdClosedArgs&> closed;
    ServiceEvent<> leftApplication;
};

}  // namespace brindlex
