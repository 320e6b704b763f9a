/*
 * Builds the set of services for one run and holds a process-wide pointer to the set in use, with
 * a counter that tells successive sets apart. CreateLocal hands the hub's answer queue to the push
 * and play-games services and one shared sink to both analytics front ends. From then on each Tick
 * moves the queue first and the sink second, while a back key is passed to the overlays of the
 * current world.
 */
#include "services/ServiceHub.h"

#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/PrefStore.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "services/AnalyticsStandIns.h"
#include "services/DeviceId.h"
#include "services/LocalPlayGames.h"
#include "services/LocalPushMessaging.h"
#include "services/PlayGamesRecord.h"
#include "services/PurchaseStandIn.h"
#include "services/RewardedVideoStandIn.h"
#include "services/ServiceOverlay.h"
#include "services/ServiceTicker.h"

namespace brindlex {

namespace {
ServiceHub* gCurrent = nullptr;
std::uint64_t gGeneration = 0;
}

std::unique_ptr<ServiceHub> ServiceHub::CreateLocal(const ServiceSettings& settings, Options options) {
    auto hub = std::make_unique<ServiceHub>();
    hub->settings = settings;
    const std::string folder =
        options.dataFolder.empty() ? engine::PlatformPaths::PersistentDataPath() : options.dataFolder;
    engine::PrefStore& prefs = options.prefs ? *options.prefs : engine::PrefStore::Instance();

    hub->deviceId = DeviceId::Get(prefs);
    Browser::SystemOpener opener = std::move(options.systemOpener);
    if (!opener) opener = [](const std::string& url) { return engine::Device::Current().OpenURL(url); };
    // With openInSystem false the Browser gets a null opener, even when the options supplied one.
    hub->browser = std::make_unique<Browser>(settings.browser.openInSystem ? std::move(opener) : nullptr);
    hub->push = std::make_unique<LocalPushMessaging>(settings.push, prefs, hub->answers);
    hub->playGames = std::make_unique<LocalPlayGames>(
        settings.playGames, folder + "/" + PlayGamesRecord::kFileName, hub->answers);
    hub->analytics = std::make_unique<AnalyticsSink>(folder, settings.analytics);
    hub->analytics->SetUserId(hub->deviceId);
    // The sink has to exist by now, because this line and the next dereference it.
    hub->firebaseAnalytics = std::make_unique<LocalFirebaseAnalytics>(*hub->analytics);
    hub->customAnalytics = std::make_unique<LocalCustomEventAnalytics>(*hub->analytics);
    hub->rewardedVideo = std::make_unique<RewardedVideoStandIn>(settings.rewardedVideo);
    hub->purchases = std::make_unique<PurchaseStandIn>(settings.store, settings.purchases, folder);
    return hub;
}

ServiceHub* ServiceHub::Current() { return gCurrent; }

void ServiceHub::SetCurrent(ServiceHub* hub) {
    // Setting the same hub again does not count. Setting A, then null, then B gives 1, 2, 3 even
    // if B lands at A's old address.
    if (hub != gCurrent) ++gGeneration;
    gCurrent = hub;
}

std::uint64_t ServiceHub::Generation() { return gGeneration; }

engine::SceneObject* ServiceHub::AttachTicker(engine::World& world) {
    // A ticker that is already being destroyed is passed over, since returning it would leave the
    // world without one once it is gone.
    for (const auto& root : world.Roots())
        if (root->Name() == ServiceTicker::kObjectName && root->GetComponent<ServiceTicker>() && !root->IsDestroying())
            return root.get();
    engine::SceneObject* object = world.CreateObject(ServiceTicker::kObjectName);
    object->SetPersistent(true);
    object->AddComponent<ServiceTicker>();
    return object;
}

void ServiceHub::Tick(double seconds) {
    // Answers go first, so an event recorded while one is delivered is already in the sink when
    // the sink ticks.
    answers.Advance(seconds);
    if (analytics) analytics->Tick(seconds);
}

bool ServiceHub::HandleBackKey() {
    engine::World* world = engine::World::Current();
    return world && ServiceOverlay::TakeBackKey(*world);
}

}  // namespace brindlex
