#pragma once
// Runs a parsed script against a running game, one frame at a time: in each
// frame's input phase it delivers what the last step left pending, then runs
// lines until one waits. Input it sends goes into the frame's input queue, so
// taps, keys, pause and resume take the same path as the platform's own.
// Reaching the end of the script ends the run as passed; a failing step ends
// it with that step's exit code and a message naming its line.

#include <functional>
#include <string>
#include <vector>

#include "engine/ForwardingBackend.h"
#include "engine/InputQueue.h"
#include "main/ScriptParser.h"

namespace brindlex {

class ScriptPlayer final : public ScriptContext {
public:
    using ScreenshotWriter = std::function<bool(const std::string& path, std::string& error)>;

    ScriptPlayer(std::vector<ScriptStep> steps, ScreenshotWriter screenshot);

    // One frame's turn; `queue` is the world's input of this frame.
    void RunFrame(engine::World& world, engine::InputQueue& queue);

    bool Finished() const { return mFinished; }
    // 0 while running and after passing.
    int ExitCode() const { return mExitCode; }
    const std::string& Failure() const { return mFailure; }

    // --- ScriptContext ---
    engine::World& World() override { return *mWorld; }
    void SendInput(const engine::InputEvent& event) override { mNow.push_back(event); }
    void SendInputAfterWait(const engine::InputEvent& event) override { mAfterWait.push_back(event); }
    void WaitFrames(long long frames) override { mWaitFrames = frames; }
    void WaitSeconds(double seconds) override;
    void Fail(int exitCode, const std::string& reason) override;
    void Quit() override;
    bool Screenshot(const std::string& path, std::string& error) override;

private:
    bool Waiting() const { return mWaitFrames > 0 || mWaitUntil >= 0.0; }
    // True once the wait set by the last step is over (counts this frame).
    bool WaitOver();

    std::vector<ScriptStep> mSteps;
    ScreenshotWriter mScreenshot;
    std::size_t mNext = 0;
    const ScriptStep* mCurrent = nullptr;
    engine::World* mWorld = nullptr;
    std::vector<engine::InputEvent> mNow;
    std::vector<engine::InputEvent> mAfterWait;
    long long mWaitFrames = 0;
    double mWaitUntil = -1.0;
    bool mFinished = false;
    int mExitCode = 0;
    std::string mFailure;
};

// The backend the main loop runs on in a scripted run: the platform's own,
// with the script playing in its input phase. The platform's pause and resume
// are left out, so a run goes as written whatever happens to the window.
class ScriptedBackend final : public engine::ForwardingBackend {
public:
    ScriptedBackend(engine::Backend& inner, ScriptPlayer& player, engine::World& world)
        : ForwardingBackend(inner), mPlayer(player), mWorld(world) {}

    void PollInput(engine::InputQueue& queue) override;

private:
    ScriptPlayer& mPlayer;
    engine::World& mWorld;
    bool mToldAboutPause = false;
};

}  // namespace brindlex
