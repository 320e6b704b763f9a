#pragma once
// A sound output that plays nothing but keeps exact state: which clip plays on
// which lane, at what volume, looping or not, paused or not, and how far it
// has got. Time comes from a clock function (the engine's frame time by
// default), read whenever the device is asked, so voices end exactly when
// their clip would have.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
public:
    using TimeSource = std::function<double()>;
    // Null: the engine's frame time.
    explicit SilentAudioDevice(TimeSource now = nullptr);

    struct Voice {
        AudioVoice id = 0;
        AudioLane lane = AudioLane::Effect;
        std::string clipName;
        std::shared_ptr<const AudioClip> clip;
        float volume = 0.0f;  // as the output would apply it (clamped)
        bool loop = false;
        bool paused = false;
        double elapsed = 0.0;  // seconds into the clip (wraps when looping)
    };

    std::string Name() const override { return "silent"; }
    AudioVoice Play(AudioLane lane, const std::shared_ptr<const AudioClip>& clip, float volume,
                    bool loop) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void Pause(AudioVoice voice) override;
    void Resume(AudioVoice voice) override;
    void Stop(AudioVoice voice) override;
    VoiceState State(AudioVoice voice) const override;
    int ActiveVoices(AudioLane lane) const override;

    // --- what plays, for tests ---
    std::optional<Voice> Music() const;
    std::vector<Voice> Effects() const;
    std::optional<Voice> Find(AudioVoice voice) const;
    // Clip names in the order they were started, per lane: the latest
    // kStartedKept at least (a long run plays sounds without end).
    static constexpr std::size_t kStartedKept = 1024;
    const std::vector<std::string>& Started(AudioLane lane) const;

private:
    void Advance() const;

    TimeSource mNow;
    mutable double mLastTime = 0.0;
    mutable bool mHaveTime = false;
    mutable std::map<AudioVoice, Voice> mVoices;
    std::vector<std::string> mStartedMusic;
    std::vector<std::string> mStartedEffects;
};

}  // namespace engine
