#pragma once
// The sound output everything plays through. Until a platform installs a real
// one (or when it cannot open one) sounds go to a silent device, so headless
// runs and tests play everything with exact timing and nothing is heard.

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice;

class Audio {
public:
    static AudioDevice& Device();
    // Null installs a fresh silent device. Voices of the old device end with it.
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    // The current device if it is the silent one.
    static SilentAudioDevice* Silent();
    // Installs and returns a fresh silent device (tests start from a clean one).
    static SilentAudioDevice& UseSilent();
};

}  // namespace engine
