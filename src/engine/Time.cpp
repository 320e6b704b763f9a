/*
 * Forwards each clock query to the newest living world, looked up on every call. Without a world
 * the numbers read zero, while Now falls back to the system clock and still gives a real date.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

double Time::FrameTime() {
    const World* w = World::Current();
    return w ? w->Times().frameTime : 0.0;
}

double Time::DeltaTime() {
    const World* w = World::Current();
    return w ? w->Times().deltaTime : 0.0;
}

std::int64_t Time::FrameCount() {
    const World* w = World::Current();
    return w ? w->Times().frameCount : 0;
}

double Time::RealtimeSinceStartup() {
    const World* w = World::Current();
    return w ? w->RealNow() : 0.0;
}

WallTime Time::Now() {
    const World* w = World::Current();
    return w ? w->WallNow() : std::chrono::system_clock::now();
}

}  // namespace engine
