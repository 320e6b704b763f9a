#pragma once
// A backend that wraps another and passes every step on to it; a wrapper
// overrides only what it changes (a player feeding input, for example).
#include "engine/Backend.h"

namespace engine {

class ForwardingBackend : public Backend {
public:
    explicit ForwardingBackend(Backend& inner) : mInner(inner) {}

    Clock& GetClock() override { return mInner.GetClock(); }
    void PollInput(InputQueue& queue) override { mInner.PollInput(queue); }
    void Render(World& world) override { mInner.Render(world); }
    void Present() override { mInner.Present(); }
    void WaitForNextFrame() override { mInner.WaitForNextFrame(); }

protected:
    Backend& mInner;
};

}  // namespace engine
