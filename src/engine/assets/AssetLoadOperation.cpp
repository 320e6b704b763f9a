/*
 * Defers a load to the first poll in a later frame: that poll runs the work itself, keeps the
 * asset and settles the operation as complete or failed.
 */
#include "engine/assets/AssetLoadOperation.h"

#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

AssetLoadOperation::AssetLoadOperation(Work work) : mWork(std::move(work)), mStartFrame(Time::FrameCount()) {}

bool AssetLoadOperation::IsDone() const {
    if (AsyncOperation::IsDone()) return true;
    if (World::Current() && Time::FrameCount() <= mStartFrame) return false;
    auto self = const_cast<AssetLoadOperation*>(this);
    Work work = std::move(mWork);
    // Emptied before the call, so the work runs at most once.
    mWork = nullptr;
    if (work) mResult = work();
    if (mResult)
        self->Complete();
    else
        self->Fail("asset load failed");
    return true;
}

}  // namespace engine
