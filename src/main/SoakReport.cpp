/*
 * Samples memory use and live object counts and writes them as lines of text at regular points of
 * game time. Tick writes once a point has been reached; Final writes a last line wherever the time
 * stands. Both go through Write, which takes the sample, formats it and puts the header before the
 * first line.
 */
#include "main/SoakReport.h"

#include <cstdlib>
#include <cstring>

#include "app/CoroutineManager.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiContext.h"
#include "main/Autoplay.h"
#include "resources/RMS.h"

namespace brindlex {

long ResidentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) != 0) continue;
        char* end = nullptr;
        // strtol skips the blanks after the six characters of "VmRSS:" and stops at the unit. With
        // no digits `end` stays where the search began, and kb remains -1.
        const long value = std::strtol(line + 6, &end, 10);
        if (end != line + 6) kb = value;
        break;
    }
    std::fclose(status);
    return kb;
}

SoakSample TakeSoakSample(engine::World& world, double gameSeconds, int stage) {
    SoakSample s;
    s.gameSeconds = gameSeconds;
    s.stage = stage;
    s.residentKb = ResidentKb();
    s.objects = world.ObjectCount();
    s.components = world.ComponentCount();
    s.frameTasks = world.Tasks().Count();
    s.managedTasks = CoroutineManager::CoroutineCount();
    s.delayedCalls = world.Invokes().Count();
    // Without a renderer, or without RMS below, the count stays at the 0 it starts with.
    if (engine::Renderer* renderer = engine::UiContext::GetRenderer()) s.textures = renderer->Textures().Count();
    if (RMS::IsExist()) s.cachedResources = RMS::Inst()->CachedObjectCount();
    s.soundClips = engine::AudioClip::LiveCount();
    engine::AudioDevice& device = engine::Audio::Device();
    s.voices = device.ActiveVoices(engine::AudioLane::Effect) + device.ActiveVoices(engine::AudioLane::Music);
    return s;
}

std::string SoakHeader() {
    return "soak time stage rss_kb objects components tasks managed delayed textures cached clips voices";
}

std::string SoakLine(const SoakSample& s) {
    char buf[256];
    // The order must match the names in SoakHeader, and each format its field's type: %zu for
    // size_t, %d for int, %ld for long.
    std::snprintf(buf, sizeof buf, "soak %s %d %ld %zu %zu %zu %d %zu %zu %zu %zu %d", ClockText(s.gameSeconds).c_str(),
                  s.stage, s.residentKb, s.objects, s.components, s.frameTasks, s.managedTasks, s.delayedCalls, s.textures,
                  s.cachedResources, s.soundClips, s.voices);
    return buf;
}

// An interval of zero or less becomes 3600 seconds, as the loop in Tick would not end with it.
SoakReport::SoakReport(std::FILE* out, double everySeconds)
    : mOut(out), mEvery(everySeconds > 0 ? everySeconds : 3600.0), mNext(mEvery) {}

// A jump over several points gives one line: with an interval of 60, a first call at 200 writes
// once and moves mNext to 240.
void SoakReport::Tick(engine::World& world, double gameSeconds, int stage) {
    if (gameSeconds < mNext) return;
    while (mNext <= gameSeconds) mNext += mEvery;
    Write(world, gameSeconds, stage);
}

void SoakReport::Final(engine::World& world, double gameSeconds, int stage) { Write(world, gameSeconds, stage); }

void SoakReport::Write(engine::World& world, double gameSeconds, int stage) {
    if (!mOut) return;
    if (!mHeaderWritten) {
        std::fprintf(mOut, "%s\n", SoakHeader().c_str());
        mHeaderWritten = true;
    }
    std::fprintf(mOut, "%s\n", SoakLine(TakeSoakSample(world, gameSeconds, stage)).c_str());
    // Flushed after each sample, so the lines so far are in the file even if the process dies
    // later.
    std::fflush(mOut);
}

}  // namespace brindlex
