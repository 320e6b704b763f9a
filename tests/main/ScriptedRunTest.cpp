// What --seed, --script and --clock do to a run before it starts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/Random.h"
#include "engine/World.h"
#include "main/ScriptedRun.h"
#include "platform/headless/HeadlessBackend.h"

namespace brindlex {
namespace {

// The draws come from one shared source and advance it, so the result depends on what was seeded
// and drawn before.
std::vector<int> Draws() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(engine::Random::Range(0, 1000000));
    return out;
}

TEST(ScriptedRun, TheSeedMakesTheRandomSourceRepeat) {
    Options options;
    options.seed = 1234;
    ScriptedRun first(options);
    const auto a = Draws();
    // Constructing the run seeds the source again, which is why the next eight draws match the
    // first eight.
    ScriptedRun second(options);
    EXPECT_EQ(Draws(), a);
    options.seed = 1235;
    ScriptedRun other(options);
    EXPECT_NE(Draws(), a);
}

TEST(ScriptedRun, ABadScriptStopsTheRunBeforeItStartsWithCode2) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "brx_bad_script.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // run reads it.
    std::ofstream(path) << "frames 1\nfly away\n";
    Options options;
    options.script = path.string();
    ScriptedRun run(options);
    EXPECT_FALSE(run.Ready());
    // The bad script's code replaces the 0 passed in.
    EXPECT_EQ(run.ExitCode(0), kScriptBadStep);
}

TEST(ScriptedRun, WithoutAScriptTheRunUsesThePlatformAsItIs) {
    Options options;
    ScriptedRun run(options);
    engine::HeadlessBackend backend;
    engine::World world(&backend.GetClock());
    EXPECT_TRUE(run.Ready());
    // Comparing addresses shows that the platform backend itself comes back, with no scripted one
    // around it.
    EXPECT_EQ(&run.Backend(backend, world), &backend);
    EXPECT_EQ(run.ExitCode(1), 1);
}

TEST(HeadlessClock, TheRealClockPacesFramesToTheStep) {
    engine::HeadlessBackend backend(1.0 / 100.0);
    backend.UseRealClock();
    const auto start = std::chrono::steady_clock::now();
    const double clockStart = backend.GetClock().RealSeconds();
    for (int i = 0; i < 10; ++i) backend.WaitForNextFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Nine full steps take 0.09 s, which leaves 5 ms of slack. There is no upper bound because a
    // busy machine may run late.
    EXPECT_GE(seconds, 0.085);  // ten steps of 10 ms, the first may start at once
    EXPECT_GE(backend.GetClock().RealSeconds() - clockStart, 0.085);
}

}  // namespace
}  // namespace brindlex
