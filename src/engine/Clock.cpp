/*
 * Gives time from the system's clocks, or from a fake one whose wall time moves along with its
 * real time.
 */
#include "engine/Clock.h"

namespace engine {

double SystemClock::RealSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

WallTime SystemClock::WallNow() const { return std::chrono::system_clock::now(); }

FakeClock::FakeClock(WallTime wallStart) : mWall(wallStart) {}

WallTime FakeClock::WallNow() const {
    using namespace std::chrono;
    // Wall time set when mReal was 10 and read at 12.5 has moved on by 2.5 s.
    return mWall + duration_cast<system_clock::duration>(duration<double>(mReal - mWallAtReal));
}

void FakeClock::SetWall(WallTime wall) {
    mWall = wall;
    mWallAtReal = mReal;
}

}  // namespace engine
