#pragma once
// The frame loop: see Backend.h for the order of one frame.

#include <cstdint>

namespace engine {

class Backend;
class World;

class MainLoop {
public:
    MainLoop(World& world, Backend& backend) : mWorld(world), mBackend(backend) {}

    // One frame; false once a quit was asked for (Quit input or World::RequestQuit).
    bool RunFrame();
    // Frames until quit, or at most `maxFrames` when it is >= 0.
    // Returns the number of frames run.
    std::int64_t Run(std::int64_t maxFrames = -1);

private:
    World& mWorld;
    Backend& mBackend;
};

}  // namespace engine
