/*
 * Runs frames without a window: WaitForNextFrame either advances the fake clock by one step at
 * once or sleeps until the next deadline on the system clock.
 */
#include "platform/headless/HeadlessBackend.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/InputQueue.h"
#include "engine/video/VideoDecoder.h"
#include "platform/headless/HeadlessVideoDecoder.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double step) : mStep(step > 0.0 ? step : 1.0 / 60.0) {
    VideoDecoders::SetFactory([] { return std::make_unique<HeadlessVideoDecoder>(); });
}

Clock& HeadlessBackend::GetClock() {
    if (mReal) return mSystemClock;
    return mClock;
}

void HeadlessBackend::WaitForNextFrame() {
    if (!mReal) {
        mClock.Advance(mStep);
        return;
    }
    const double now = mSystemClock.RealSeconds();
    // A lag above 0.25 s restarts the schedule from now, so a long stall is not followed by a
    // burst of unpaced frames; smaller lags are caught up.
    if (mNextFrameAt <= 0.0 || now > mNextFrameAt + 0.25) mNextFrameAt = now;
    mNextFrameAt += mStep;
    if (mNextFrameAt > now) std::this_thread::sleep_for(std::chrono::duration<double>(mNextFrameAt - now));
}

void HeadlessBackend::PollInput(InputQueue& queue) {
    for (const auto& e : mPending) queue.Push(e);
    mPending.clear();
}

void HeadlessBackend::Render(World&) { ++mRendered; }

}  // namespace engine
