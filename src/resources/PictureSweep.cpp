#include "resources/PictureSweep.h"

#include "engine/Time.h"

namespace brindlex {

void PictureSweep::Update() {
    // Wall time: a paused game (a video over it) still sweeps.
    const double now = engine::Time::RealtimeSinceStartup();
    if (now - mLast < kEverySeconds) return;
    mLast = now;
    // Unused at two sweeps in a row: a picture hidden for a moment stays.
    if (mSweep) mSweep(2);
}

}  // namespace brindlex
