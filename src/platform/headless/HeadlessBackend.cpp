#include "platform/headless/HeadlessBackend.h"

#include "engine/InputQueue.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double step) : mStep(step > 0.0 ? step : 1.0 / 60.0) {}

void HeadlessBackend::PollInput(InputQueue& queue) {
    for (const auto& e : mPending) queue.Push(e);
    mPending.clear();
}

void HeadlessBackend::Render(World&) { ++mRendered; }

}  // namespace engine
