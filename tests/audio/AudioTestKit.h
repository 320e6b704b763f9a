#pragma once
// Shared pieces of the audio tests: sound files made in memory, a loader that
// hands out clips by name a few frames later, and a world on a fixed step
// with a fresh silent device and a fresh preference store.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "resources/ResObj.h"

namespace brindlex::test {

// 16-bit PCM WAV of `seconds` of a quiet tone.
std::vector<std::uint8_t> MakeWav(double seconds, int sampleRate = 44100, int channels = 1);
// The pages of an Ogg Vorbis stream that the header reader looks at: the
// identification header and a last page whose position gives the length.
std::vector<std::uint8_t> MakeOggSkeleton(double seconds, int sampleRate = 44100, int channels = 2);

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, double seconds);

// Hands out registered clips by name after `delayFrames` frames (at least one:
// loads always finish in a later frame); an unknown name fails with kind 1
// and the resource manager's warning.
class FakeClipLoader {
public:
    void Add(const std::string& name, double seconds, int delayFrames = 1);
    void Install();
    void Uninstall();
    // Runs the loads whose time has come; called once per frame.
    void Deliver();
    int Requests(const std::string& name) const;

private:
    struct Entry {
        std::shared_ptr<engine::AudioClip> clip;
        int delay = 1;
    };
    struct Pending {
        int framesLeft;
        std::shared_ptr<engine::AudioClip> clip;
        std::string name;
        EndEvent end;
        ErrorEvent error;
    };
    std::map<std::string, Entry> mClips;
    std::vector<Pending> mPending;
    std::map<std::string, int> mRequests;
};

class AudioWorldTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // One frame: due loads complete, then the world runs a frame of kStep.
    void Frame(double dt = kStep);
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames until `done` or `limit` frames; true if done.
    bool RunUntil(const std::function<bool()>& done, int limit = 600);

    engine::SilentAudioDevice& Device() { return *mDevice; }
    std::string MusicName() const;
    float MusicVolume() const;
    // Objects of that name anywhere in the scene (active or not).
    int CountObjects(const std::string& name) const;

    std::filesystem::path mDir;
    engine::FakeClock mClock;
    std::unique_ptr<engine::World> mWorld;
    engine::SilentAudioDevice* mDevice = nullptr;
    FakeClipLoader mLoader;
};

}  // namespace brindlex::test
