/*
 * Owns the one current audio device and creates a silent one whenever a caller asks before any was
 * set, so Device always has something to return. Replacing the device destroys the old one and
 * invalidates references to it.
 */
#include "engine/audio/Audio.h"

#include <atomic>

#include "engine/Log.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

namespace {
std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

AudioVoice NewAudioVoiceId() {
    // Starts at 1 because 0 means no voice.
    static std::atomic<AudioVoice> next{1};
    return next.fetch_add(1);
}

AudioDevice& Audio::Device() {
    auto& device = Current();
    if (!device) device = std::make_unique<SilentAudioDevice>();
    return *device;
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    Current() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    Log::Info("Audio output: ", Current()->Name());
}

SilentAudioDevice* Audio::Silent() { return dynamic_cast<SilentAudioDevice*>(&Device()); }

SilentAudioDevice& Audio::UseSilent() {
    auto silent = std::make_unique<SilentAudioDevice>();
    // Taken before the move, after which the local pointer is null; the object itself stays where
    // it is.
    SilentAudioDevice& ref = *silent;
    Current() = std::move(silent);
    return ref;
}

}  // namespace engine
