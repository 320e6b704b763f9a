/*
 * Starts push messages and Play Games on the current hub and connects the game rules to the
 * latter.
 */
#include "services/PlayServicesStartup.h"

#include "engine/Log.h"
#include "services/PlayGamesRules.h"
#include "services/PlayUtil.h"
#include "services/PushMessageHandlers.h"
#include "services/ServiceHub.h"

namespace brindlex {

namespace {
PlayGamesRules& Rules() {
    // Static because RulesHost is given its address, which must stay valid after InitPlugin
    // returns.
    static PlayGamesRules rules;
    return rules;
}
}  // namespace

void PlayServicesStartup::InitPlugin() {
    ServiceHub* hub = ServiceHub::Current();
    if (!hub) {
        engine::Log::Warning("No service hub: push messages and Play Games are not started");
        return;
    }
    if (hub->push) {
        // Handlers go in before Start, so the registration's answer finds them in place.
        PushMessageHandlers::Register(*hub->push);
        hub->push->Start();
    }
    Rules().Install();
    PlayUtil::Initialize();
}

void PlayServicesStartup::LibraryInit() {
    if (ServiceHub* hub = ServiceHub::Current()) PlayUtil::SetUserId(hub->deviceId);
}

void PlayServicesStartup::Shutdown() { Rules().Uninstall(); }

}  // namespace brindlex
