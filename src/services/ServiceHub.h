#pragma once
// The outside services one run uses, made from the build's settings with the
// local stand-ins. Game code reaches them through ServiceHub::Current(); the
// start-up code makes the hub, sets it current and attaches its ticker, and
// tests install a hub of their own.
//
// Ticking: the stand-ins answer through the hub's AnswerQueue, which
// Tick(seconds) moves on. AttachTicker puts a persistent scene object
// ("ServiceHub") in the world whose component calls Current()->Tick with the
// frame's delta time in every Update, so answers arrive on the main thread in
// a later frame than the call, and wait while the app is paused. A stand-in
// with work of its own each frame is ticked from Tick.
//
// Members are listed in the order they are made and torn down in reverse:
// the queue outlives every service that queues into it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/AnalyticsServices.h"
#include "services/AnalyticsSink.h"
#include "services/AnswerQueue.h"
#include "services/Browser.h"
#include "services/IPlayGames.h"
#include "services/IPurchaseService.h"
#include "services/IPushMessaging.h"
#include "services/IRewardedVideo.h"
#include "services/ServiceSettings.h"

namespace engine {
class PrefStore;
class SceneObject;
class World;
}  // namespace engine

namespace brindlex {

class ServiceHub {
public:
    using SystemOpener = Browser::SystemOpener;

    struct Options {
        // Where the stand-ins keep their files ("" = the persistent data folder).
        std::string dataFolder;
        // How the platform opens an address. Unset: the installed
        // engine::Device (SDL_OpenURL in the window build, a recorder
        // headless). With browser.openInSystem false addresses are only
        // recorded by the hub's browser.
        SystemOpener systemOpener;
        // Unset: the app's preference store (device id, push token).
        engine::PrefStore* prefs = nullptr;
    };

    // The local stand-ins, configured by `settings`.
    static std::unique_ptr<ServiceHub> CreateLocal(const ServiceSettings& settings, Options options);

    // The hub of this run (not owned); null clears it.
    static ServiceHub* Current();
    static void SetCurrent(ServiceHub* hub);
    // Counts SetCurrent calls that changed the hub, so that state kept for one
    // hub is not taken for a later hub made at the same address.
    static std::uint64_t Generation();

    // Puts the ticker object in `world` (once; it survives scene changes).
    static engine::SceneObject* AttachTicker(engine::World& world);

    // Moves the stand-ins on by `seconds` of frame time.
    void Tick(double seconds);
    // The back key while a service's own screen is shown goes to that screen
    // and is used up (true); the game's screens should then not see it.
    // (ServiceOverlay::TakeBackKey on the current world.)
    bool HandleBackKey();

    ServiceSettings settings;
    AnswerQueue answers;
    // Generated once per install, kept in the preference store.
    std::string deviceId;
    std::unique_ptr<IBrowser> browser;
    std::unique_ptr<IPushMessaging> push;
    std::unique_ptr<IPlayGames> playGames;
    // Both analytics services' stand-ins write to the one sink (the event
    // file and its upload); the hub ticks it.
    std::unique_ptr<AnalyticsSink> analytics;
    std::unique_ptr<IFirebaseAnalytics> firebaseAnalytics;
    std::unique_ptr<ICustomEventAnalytics> customAnalytics;
    // Tick themselves through their overlays in the current world (made at
    // their first call when the hub comes before the world).
    std::unique_ptr<IRewardedVideo> rewardedVideo;
    std::unique_ptr<IPurchaseService> purchases;
};

}  // namespace brindlex
