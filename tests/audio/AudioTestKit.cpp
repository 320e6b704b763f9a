/*
 * Makes sound bytes, stands in for the clip loader behind AudioResources and drives a world by a
 * hand-moved clock. A request made while the loader is installed is queued, and its callback runs
 * from Deliver in a later frame. Frame delivers first, then advances the clock and steps the
 * world, so a clip that arrives is there for that same step. The installed function keeps a
 * pointer to the loader, so Uninstall has to run before the loader is destroyed; TearDown does
 * this first.
 */
#include "AudioTestKit.h"

#include <cmath>
#include <random>

#include "audio/AudioResources.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/audio/Audio.h"

namespace brindlex::test {

namespace {

// Writes the low byte first, as WAV and Ogg both need: 0x1234 becomes 34 12. Bits above 16 are
// dropped, and the wider writers build on this one.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}
void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    Put32(out, static_cast<std::uint32_t>(v));
    Put32(out, static_cast<std::uint32_t>(v >> 32));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Puts one packet in one segment, whose length is a single byte, so the packet must be shorter
// than 255 bytes; in Ogg a length of 255 means that the packet goes on. A 30-byte packet makes a
// page of 27 + 1 + 30 = 58 bytes.
void OggPage(std::vector<std::uint8_t>& out, std::uint64_t granule, std::uint32_t sequence,
             const std::vector<std::uint8_t>& packet) {
    PutTag(out, "OggS");
    out.push_back(0);                          // version
    out.push_back(sequence == 0 ? 2 : 4);      // first / last page
    Put64(out, granule);
    Put32(out, 0x1234);                        // stream serial
    Put32(out, sequence);
    Put32(out, 0);                             // checksum (not read)
    out.push_back(1);                          // one segment
    out.push_back(static_cast<std::uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

}  // namespace

std::vector<std::uint8_t> MakeWav(double seconds, int sampleRate, int channels) {
    const auto frames = static_cast<std::uint32_t>(std::llround(seconds * sampleRate));
    // Two bytes per sample and channel: 1 s of mono at 8000 Hz is 16000 bytes.
    const std::uint32_t dataBytes = frames * 2u * static_cast<std::uint32_t>(channels);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so the 44 header bytes count as 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint32_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // A peak of 2000 fits well within 16 bits. The same sample goes to each channel.
        const auto s = static_cast<std::int16_t>(2000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / sampleRate));
        for (int c = 0; c < channels; ++c) Put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

std::vector<std::uint8_t> MakeOggSkeleton(double seconds, int sampleRate, int channels) {
    // The Vorbis identification packet, 30 bytes long. Tests overwrite it at fixed offsets, so
    // adding or moving a field here would shift what they hit.
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    Put32(id, 0);
    id.push_back(static_cast<std::uint8_t>(channels));
    Put32(id, static_cast<std::uint32_t>(sampleRate));
    Put32(id, 0);
    Put32(id, 128000);
    Put32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
    std::vector<std::uint8_t> out;
    OggPage(out, 0, 0, id);
    // For Vorbis the page position counts samples, so 3 s at 44100 Hz is written as 132300. The
    // body is filler, not audio that could be decoded.
    OggPage(out, static_cast<std::uint64_t>(std::llround(seconds * sampleRate)), 1, std::vector<std::uint8_t>(40, 0x55));
    return out;
}

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, double seconds) {
    return engine::AudioClip::FromBytes(name, MakeWav(seconds, 8000));
}

void FakeClipLoader::Add(const std::string& name, double seconds, int delayFrames) {
    // Adding a name again replaces its clip and delay. A delay below 1 is raised to 1.
    mClips[name] = Entry{MakeClip(name, seconds), delayFrames < 1 ? 1 : delayFrames};
}

void FakeClipLoader::Install() {
    AudioResources::SetLoader([this](const std::string& name, EndEvent end, ErrorEvent error) {
        // Counted before the lookup, so requests for unknown names show up in Requests too.
        ++mRequests[name];
        auto it = mClips.find(name);
        if (it == mClips.end()) {
            engine::Log::Warning("FindResPath Error Not Find : ", name);
            // The failure is queued for the next Deliver instead of being reported inside the
            // call, the same as a success. The null clip is what tells Deliver to run the error
            // callback.
            mPending.push_back(Pending{1, nullptr, name, nullptr, std::move(error)});
            return;
        }
        mPending.push_back(Pending{it->second.delay, it->second.clip, name, std::move(end), std::move(error)});
    });
}

void FakeClipLoader::Uninstall() { AudioResources::SetLoader(nullptr); }

// Due loads are moved out of the list before any callback runs, because a callback may request
// another clip and so grow mPending. Such a request waits for a later Deliver.
void FakeClipLoader::Deliver() {
    std::vector<Pending> due;
    for (auto it = mPending.begin(); it != mPending.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = mPending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        if (p.clip) {
            if (p.end) p.end(p.clip);
        } else if (p.error) {
            p.error(1);
        }
    }
}

int FakeClipLoader::Requests(const std::string& name) const {
    auto it = mRequests.find(name);
    return it == mRequests.end() ? 0 : it->second;
}

void AudioWorldTest::SetUp() {
    std::random_device rd;
    mDir = std::filesystem::temp_directory_path() / ("brx_audio_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(mDir);
    engine::PlatformPaths::SetPersistentDataPath(mDir.string());
    // The store is one shared instance, so each test points it at its own new folder and empties
    // it.
    engine::PrefStore::Instance().Open((mDir / "prefs.json").string());
    engine::PrefStore::Instance().DeleteAll();
    mDevice = &engine::Audio::UseSilent();
    mWorld = std::make_unique<engine::World>(&mClock);
    mLoader.Install();
}

void AudioWorldTest::TearDown() {
    mLoader.Uninstall();
    // The world goes while the silent device is still set, so objects that are being destroyed can
    // still reach it.
    mWorld.reset();
    engine::Audio::SetDevice(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(mDir, ec);
}

void AudioWorldTest::Frame(double dt) {
    mLoader.Deliver();
    mClock.Advance(dt);
    mWorld->Step();
}

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame. The default limit of 600 frames is 10 s of world time.
bool AudioWorldTest::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

std::string AudioWorldTest::MusicName() const {
    auto music = mDevice->Music();
    return music ? music->clipName : std::string();
}

float AudioWorldTest::MusicVolume() const {
    auto music = mDevice->Music();
    // -1 tells "no music" apart from music at volume 0.
    return music ? music->volume : -1.0f;
}

namespace {
// Walks the object and all its descendants. Objects already marked for destruction are not
// counted, though their children are still visited.
int CountIn(const engine::SceneObject& object, const std::string& name) {
    int n = object.Name() == name && !object.IsDestroying() ? 1 : 0;
    for (const auto& child : object.Children()) n += CountIn(*child, name);
    return n;
}
}  // namespace

int AudioWorldTest::CountObjects(const std::string& name) const {
    int n = 0;
    for (const auto& root : mWorld->Roots()) n += CountIn(*root, name);
    return n;
}

}  // namespace brindlex::test
