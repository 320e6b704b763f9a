/*
 * Owns one coroutine frame, advances it a yield at a time and destroys it on reassignment or
 * destruction.
 */
#include "engine/FrameTask.h"

namespace engine {

FrameTask& FrameTask::operator=(FrameTask&& o) noexcept {
    if (this != &o) {
        if (mHandle) mHandle.destroy();
        mHandle = std::exchange(o.mHandle, {});
    }
    return *this;
}

FrameTask::~FrameTask() {
    if (mHandle) mHandle.destroy();
}

bool FrameTask::Done() const { return !mHandle || mHandle.done(); }

bool FrameTask::Step() {
    if (Done()) return false;
    mHandle.resume();
    // The promise holds what the body threw; exchange empties it, so an exception is rethrown only
    // once.
    if (auto error = std::exchange(mHandle.promise().error, nullptr)) std::rethrow_exception(error);
    return !mHandle.done();
}

YieldValue& FrameTask::Yielded() { return mHandle.promise().current; }

}  // namespace engine
