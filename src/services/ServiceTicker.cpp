/*
 * Passes each frame's delta time to the current ServiceHub, and does nothing while none is set.
 */
#include "services/ServiceTicker.h"

#include "engine/Time.h"
#include "services/ServiceHub.h"

namespace brindlex {

void ServiceTicker::Update() {
    if (ServiceHub* hub = ServiceHub::Current()) hub->Tick(engine::Time::DeltaTime());
}

}  // namespace brindlex
