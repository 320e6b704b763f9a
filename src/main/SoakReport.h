#pragma once
// What a long autoplay run writes at every report point, to show whether
// anything keeps growing: resident memory and the counts of what the engine,
// the resource manager and the sound output hold. One line per point, columns
// separated by spaces, under a header line that names them.

#include <cstddef>
#include <cstdio>
#include <string>

namespace engine {
class World;
}

namespace brindlex {

struct SoakSample {
    double gameSeconds = 0;
    int stage = 0;
    long residentKb = -1;           // -1 where the system does not tell
    std::size_t objects = 0;        // scene objects, active or not
    std::size_t components = 0;
    std::size_t frameTasks = 0;     // every task the engine runs
    int managedTasks = 0;           // of them, the ones the game's task manager keeps records of
    std::size_t delayedCalls = 0;
    std::size_t textures = 0;       // the renderer's store (none without a window)
    std::size_t cachedResources = 0;  // the resource manager's object cache
    std::size_t soundClips = 0;     // loaded sound clips alive anywhere
    int voices = 0;                 // effects and music playing or paused
};

// The resident set size of this process in KB (VmRSS), or -1.
long ResidentKb();

SoakSample TakeSoakSample(engine::World& world, double gameSeconds, int stage);

std::string SoakHeader();
std::string SoakLine(const SoakSample& sample);

// Writes the header, then a line every `everySeconds` of game time and one
// more at the end.
class SoakReport {
public:
    SoakReport(std::FILE* out, double everySeconds);

    // Writes a line when a report point has been reached.
    void Tick(engine::World& world, double gameSeconds, int stage);
    void Final(engine::World& world, double gameSeconds, int stage);

private:
    void Write(engine::World& world, double gameSeconds, int stage);

    std::FILE* mOut;
    double mEvery;
    double mNext;
    bool mHeaderWritten = false;
};

}  // namespace brindlex
