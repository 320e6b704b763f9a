#pragma once
// What --script and --seed add to a run of the executable: the seed goes to
// the engine's random source, the script is read and checked before the run
// and then played by the backend the main loop runs on.

#include <memory>
#include <string>

#include "engine/Backend.h"
#include "main/Options.h"
#include "main/ScriptPlayer.h"

namespace engine {
class World;
}

namespace brindlex {

class ScriptedRun {
public:
    explicit ScriptedRun(const Options& options);
    ~ScriptedRun();

    // False when the script could not be read or has a bad line (already reported).
    bool Ready() const { return mReady; }
    // The backend to run the main loop on: `platform` itself without a script.
    engine::Backend& Backend(engine::Backend& platform, engine::World& world);
    // The process's exit code: the script's failure code, else `runCode`.
    int ExitCode(int runCode) const;

private:
    bool mReady = true;
    bool mHasScript = false;
    int mReadFailure = 0;
    std::unique_ptr<ScriptPlayer> mPlayer;
    std::vector<ScriptStep> mSteps;
    std::unique_ptr<ScriptedBackend> mBackend;
};

}  // namespace brindlex
