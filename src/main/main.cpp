#include <cstdio>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/FileSystem.h"
#include "engine/MainLoop.h"
#include "engine/World.h"
#include "engine/ui/UiRoot.h"
#include "main/BackendChoice.h"
#include "main/DataPaths.h"
#include "main/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = brindlex::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "brindlex: %s\n%s", error.c_str(), brindlex::UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(brindlex::UsageText().c_str(), stdout);
        return 0;
    }

    brindlex::SetUpDataPaths();
    auto backend = brindlex::MakeBackend(*options);
    engine::World world(&backend->GetClock());
    // The start scene's components are added here once the game's Main exists.
    if (!options->layout.empty() &&
        !engine::UiRoot::ShowLayout(world, engine::PlatformPaths::BuiltInDataPath() + "/Resources/layouts", options->layout)) {
        return 1;
    }
    engine::MainLoop loop(world, *backend);
    const auto frames = loop.Run(options->frames);
    engine::Log::Info("Ran ", frames, " frames");
    return brindlex::FinishedAsAsked(*backend, *options) ? 0 : 1;
}
