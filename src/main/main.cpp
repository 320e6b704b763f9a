/*
 * Runs the game from the command line: it parses the options, reads the script, opens the soak
 * file, then builds the world and runs the main loop over a chain of backends. Bad options, a bad
 * script or an unwritable soak file end the program before a backend is made. Bad options and a
 * bad soak file return 2; once the loop has run, ScriptedRun::ExitCode has the last word.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/FreedMemory.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/World.h"
#include "main/Autoplay.h"
#include "main/BackendChoice.h"
#include "main/ContentBoot.h"
#include "main/DataPaths.h"
#include "main/Options.h"
#include "main/ScriptedRun.h"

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

    brindlex::ScriptedRun script(*options);
    // The 1 goes unused here: while Ready is false, ExitCode returns the script's own read
    // failure.
    if (!script.Ready()) return script.ExitCode(1);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> soakFile(nullptr, std::fclose);
    if (options->soakReport == "-") {
        // Standard output gets a closer that does nothing, since autoplay is handed stdout as well
        // and it must stay open.
        soakFile = {stdout, [](std::FILE*) { return 0; }};
    } else if (!options->soakReport.empty()) {
        soakFile.reset(std::fopen(options->soakReport.c_str(), "w"));
        if (!soakFile) {
            std::fprintf(stderr, "brindlex: the soak report %s cannot be written\n", options->soakReport.c_str());
            return 2;
        }
    }

    engine::MapLargeBlocksApart();
    brindlex::SetUpDataPaths();
    auto backend = brindlex::MakeBackend(*options);
    brindlex::ContentBoot boot;
    bool ok = true;
    {
        // Lives in its own block so that it is destroyed before boot and before the backend whose
        // clock it uses.
        engine::World world(&backend->GetClock());
        // Without --layout this starts the game (Main and its start-up chain).
        boot.Start(world, options->layout, brindlex::PictureDecoder());
        engine::Backend* run = &script.Backend(*backend, world);
        std::unique_ptr<brindlex::Autoplay> autoplay;
        std::unique_ptr<brindlex::AutoplayBackend> autoplayBackend;
        if (options->autoplayMinutes > 0) {
            autoplay = std::make_unique<brindlex::Autoplay>(options->autoplayMinutes, options->autoplayAds, stdout);
            if (soakFile) autoplay->ReportSoak(soakFile.get(), options->soakEveryMinutes);
            // Wraps the backend chosen so far, so autoplay sits around the script player, which in
            // turn sits around the platform.
            autoplayBackend = std::make_unique<brindlex::AutoplayBackend>(*run, *autoplay, world);
            run = autoplayBackend.get();
        }
        engine::MainLoop loop(world, *run);
        const auto frames = loop.Run(options->frames);
        engine::Log::Info("Ran ", frames, " frames");
        ok = !boot.Failed() && brindlex::FinishedAsAsked(*backend, *options);
    }
    return script.ExitCode(ok ? 0 : 1);
}
