/*
 * Plays the steps inside the input phase of the game's frames. ScriptedBackend::PollInput passes
 * on the platform's events and then calls RunFrame, which runs steps until one sets a wait. The
 * steps call back into the player, which collects their events in mNow and mAfterWait and ends the
 * run through Quit or Fail.
 */
#include "main/ScriptPlayer.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace brindlex {

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, ScreenshotWriter screenshot)
    : mSteps(std::move(steps)), mScreenshot(std::move(screenshot)) {}

void ScriptPlayer::WaitSeconds(double seconds) {
    // A hair early, so that 60 fixed steps of 1/60 s make one second.
    mWaitUntil = mWorld->RealNow() + seconds - 1e-9;
}

// Counts one frame per call: after "frames 3" two calls return false and the third lets the script
// go on.
bool ScriptPlayer::WaitOver() {
    if (mWaitFrames > 0 && --mWaitFrames > 0) return false;
    if (mWaitUntil >= 0.0) {
        if (mWorld->RealNow() < mWaitUntil) return false;
        mWaitUntil = -1.0;
    }
    return true;
}

void ScriptPlayer::RunFrame(engine::World& world, engine::InputQueue& queue) {
    mWorld = &world;
    if (mFinished || !WaitOver()) return;
    // Held releases go out before any new step runs, so one tap's release comes ahead of the next
    // tap's press.
    for (const auto& e : mAfterWait) queue.Push(e);
    mAfterWait.clear();
    while (!mFinished && !Waiting() && mNext < mSteps.size()) {
        mCurrent = &mSteps[mNext++];
        mCurrent->action(*this);
    }
    // A wait set by the last line is sat out first, so a final tap still gets its release.
    if (!mFinished && !Waiting() && mNext >= mSteps.size()) Quit();
    for (const auto& e : mNow) queue.Push(e);
    mNow.clear();
}

void ScriptPlayer::Fail(int exitCode, const std::string& reason) {
    if (mFinished) return;
    mFinished = true;
    mExitCode = exitCode;
    mFailure = (mCurrent ? mCurrent->where + ": " : std::string()) + reason;
    engine::Log::Error("Script stopped: ", mFailure);
    if (mWorld) mWorld->RequestQuit();
}

void ScriptPlayer::Quit() {
    if (mFinished) return;
    mFinished = true;
    // Let go of what is still held, so the last frame sees it released.
    mNow.insert(mNow.end(), mAfterWait.begin(), mAfterWait.end());
    mAfterWait.clear();
    if (mWorld) mWorld->RequestQuit();
}

bool ScriptPlayer::Screenshot(const std::string& path, std::string& error) {
    if (!mScreenshot) {
        error = "pictures need the window (run without --headless; SDL_VIDEODRIVER=offscreen works)";
        return false;
    }
    return mScreenshot(path, error);
}

void ScriptedBackend::PollInput(engine::InputQueue& queue) {
    engine::InputQueue platform;
    mInner.PollInput(platform);
    for (const auto& e : platform.Events()) {
        if (e.kind == engine::InputKind::Pause || e.kind == engine::InputKind::Resume) {
            if (!mToldAboutPause) engine::Log::Info("The window's pause and resume are ignored in a scripted run");
            mToldAboutPause = true;
            continue;
        }
        queue.Push(e);
    }
    // Runs after the filter above, so the script's own pause and resume do reach the queue.
    mPlayer.RunFrame(mWorld, queue);
}

}  // namespace brindlex
