#pragma once
// What the engine needs from a sound output. Every sound plays as a voice on
// one of two lanes: the single music stream (a new music voice replaces the
// one before it) or the effect channels (any number at once). A voice id is
// never reused, so a finished or replaced voice simply reads as stopped.
//
// Volumes are 0..1; anything outside (or not a number) is clamped, so a
// damaged stored volume can never blow up the output. Fades are the caller's:
// it sets the volume each frame.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

using AudioVoice = std::uint32_t;  // 0: none

enum class AudioLane { Effect, Music };
enum class VoiceState { Stopped, Playing, Paused };

// A fresh voice id, unique for the whole run across devices (a device swapped
// in later never answers for a voice of the one before).
AudioVoice NewAudioVoiceId();

inline float ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // also NaN
    return volume < 1.0f ? volume : 1.0f;
}

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::string Name() const = 0;

    // Starts `clip`; 0 (logged) when it cannot be played. `loop` repeats it
    // without a gap until stopped.
    virtual AudioVoice Play(AudioLane lane, const std::shared_ptr<const AudioClip>& clip, float volume,
                            bool loop) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    virtual void Pause(AudioVoice voice) = 0;
    virtual void Resume(AudioVoice voice) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    // Stopped once a voice that does not loop has reached its end.
    virtual VoiceState State(AudioVoice voice) const = 0;
    // Voices of this lane that are playing or paused.
    virtual int ActiveVoices(AudioLane lane) const = 0;
};

}  // namespace engine
