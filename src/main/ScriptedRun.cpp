/*
 * Ties the seed and script options to one run. The constructor seeds and reads the script, Backend
 * wraps the platform in the playing backend, and ExitCode, asked after the run, picks the code to
 * return. Without a script, Backend gives the platform back and ExitCode passes the run's code
 * through.
 */
#include "main/ScriptedRun.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/Random.h"
#ifdef BRX_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif

namespace brindlex {

namespace {
// A null writer, given for any backend but the SDL one, makes ScriptPlayer::Screenshot report that
// pictures need the window.
ScriptPlayer::ScreenshotWriter ScreenshotsOf(engine::Backend& platform) {
#ifdef BRX_HAVE_SDL
    if (auto* sdl = dynamic_cast<engine::SdlBackend*>(&platform))
        return [sdl](const std::string& path, std::string& error) {
            if (sdl->GetRenderer().SaveScreenshot(path)) return true;
            error = "the picture could not be written";
            return false;
        };
#else
    (void)platform;
#endif
    return nullptr;
}
}  // namespace

ScriptedRun::ScriptedRun(const Options& options) {
    if (options.seed) engine::Random::Seed(*options.seed);
    if (options.script.empty()) return;
    mHasScript = true;
    std::string error;
    auto steps = LoadScriptFile(options.script, error);
    if (!steps) {
        std::fprintf(stderr, "brindlex: %s\n", error.c_str());
        mReady = false;
        mReadFailure = kScriptBadStep;
        return;
    }
    mSteps = std::move(*steps);
}

ScriptedRun::~ScriptedRun() = default;

engine::Backend& ScriptedRun::Backend(engine::Backend& platform, engine::World& world) {
    // A second call returns the backend made by the first, as mSteps has been moved into the
    // player by then.
    if (!mHasScript || mBackend) return mBackend ? *mBackend : platform;
    mPlayer = std::make_unique<ScriptPlayer>(std::move(mSteps), ScreenshotsOf(platform));
    mBackend = std::make_unique<ScriptedBackend>(platform, *mPlayer, world);
    return *mBackend;
}

int ScriptedRun::ExitCode(int runCode) const {
    if (!mReady) return mReadFailure;
    // A script that passed leaves the player's code at 0, so a run that failed otherwise still
    // shows through runCode.
    if (mPlayer && mPlayer->ExitCode() != 0) return mPlayer->ExitCode();  // the player has said why
    return runCode;
}

}  // namespace brindlex
