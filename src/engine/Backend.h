#pragma once
// What the main loop needs from a platform. One frame of MainLoop::RunFrame:
//
//   1. world.BeginFrame()          clocks read once for the frame
//   2. backend.PollInput(queue)    platform events into the world's InputQueue
//      (quit / pause / resume are then applied by the main loop)
//   3. world.Update()              Start for new components, then Update
//   4. world.RunTasks()            delayed calls by name, then frame tasks
//   5. world.LateUpdate()
//   6. backend.Render(world)       draw the scene (headless: nothing)
//   7. backend.Present()           show the picture / take a screenshot
//   8. world.EndOfFrame()          end-of-frame waits, deferred destroys,
//                                  input cleared, frame counted
//   9. backend.WaitForNextFrame()  pacing (vsync, sleep, or fixed-step clock)
//
// While the app is paused steps 3-5 are skipped and frame time stands still.

#include "engine/Clock.h"

namespace engine {

class World;
class InputQueue;

class Backend {
public:
    virtual ~Backend() = default;

    // The clock the world of this backend reads.
    virtual Clock& GetClock() = 0;
    // Moves pending platform events into `queue`.
    virtual void PollInput(InputQueue& queue) = 0;
    virtual void Render(World& world) = 0;
    virtual void Present() = 0;
    virtual void WaitForNextFrame() = 0;
};

}  // namespace engine
