#pragma once
// A backend without a window: frames run on a fixed step of a fake clock
// (60 Hz by default) as fast as the machine goes, or paced to the real clock
// on request; nothing is drawn, input comes only from Queue(). Videos play
// through HeadlessVideoDecoder (their real frames and timing, no pictures).
// Used by the tests, simulations and the executable's headless mode.

#include <cstdint>
#include <vector>

#include "engine/Backend.h"
#include "engine/InputEvent.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(double step = 1.0 / 60.0);

    // Frames follow the system clock, one every step, instead of the fake one.
    void UseRealClock() { mReal = true; }

    Clock& GetClock() override;
    FakeClock& Fake() { return mClock; }
    double StepSeconds() const { return mStep; }

    // Delivered in the next frame's PollInput.
    void Queue(const InputEvent& event) { mPending.push_back(event); }

    void PollInput(InputQueue& queue) override;
    void Render(World& world) override;
    void Present() override {}
    void WaitForNextFrame() override;

    std::int64_t FramesRendered() const { return mRendered; }

private:
    FakeClock mClock;
    SystemClock mSystemClock;
    bool mReal = false;
    double mNextFrameAt = 0.0;
    double mStep;
    std::vector<InputEvent> mPending;
    std::int64_t mRendered = 0;
};

}  // namespace engine
