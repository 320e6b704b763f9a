/*
 * Runs frames in a fixed order: poll input, apply quit and pause, update the world unless paused,
 * render, present, end the frame, wait. Drawing goes on while paused, and a quit asked for during
 * a frame takes effect once that frame has finished.
 */
#include "engine/MainLoop.h"

#include "engine/Backend.h"
#include "engine/World.h"

namespace engine {

bool MainLoop::RunFrame() {
    if (mWorld.QuitRequested()) return false;
    mWorld.BeginFrame();
    InputQueue& input = mWorld.Input();
    // Events queued before the poll are not looked at here; only newly polled ones change quit or
    // pause.
    const std::size_t first = input.Events().size();
    mBackend.PollInput(input);
    for (std::size_t i = first; i < input.Events().size(); ++i) {
        switch (input.Events()[i].kind) {
            case InputKind::Quit: mWorld.RequestQuit(); break;
            case InputKind::Pause: mWorld.SetPaused(true); break;
            case InputKind::Resume: mWorld.SetPaused(false); break;
            default: break;
        }
    }
    if (!mWorld.Paused()) {
        mWorld.Update();
        mWorld.RunTasks();
        mWorld.LateUpdate();
    }
    mBackend.Render(mWorld);
    mBackend.Present();
    mWorld.EndOfFrame();
    mBackend.WaitForNextFrame();
    return !mWorld.QuitRequested();
}

std::int64_t MainLoop::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && !mWorld.QuitRequested()) {
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace engine
