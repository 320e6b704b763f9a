#pragma once
// A component that plays one clip at a time through the current audio device:
// clip, volume, mute, loop, play, pause, resume, stop and an is-playing test.
// A music source plays on the device's single music stream; an effect source
// on an effect channel. Playback stops when the component is disabled or
// destroyed, so no sound outlives its object.

#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSource : public Component {
public:
    explicit AudioSource(AudioLane lane = AudioLane::Effect) : mLane(lane) {}

    AudioLane Lane() const { return mLane; }
    // Takes effect at the next Play.
    void SetLane(AudioLane lane) { mLane = lane; }

    const std::shared_ptr<AudioClip>& Clip() const { return mClip; }
    // A new clip (or none) stops what plays.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return mVolume; }
    void SetVolume(float volume);
    bool Mute() const { return mMute; }
    void SetMute(bool mute);
    bool Loop() const { return mLoop; }
    // Takes effect at the next Play (a playing clip keeps its looping).
    void SetLoop(bool loop) { mLoop = loop; }

    // Starts the clip from its beginning; false (nothing plays) without a
    // clip or when the device refused it.
    bool Play();
    void Pause();
    // Continues a paused clip.
    void UnPause();
    void Stop();
    // Playing and not paused; false once a clip that does not loop has ended.
    bool IsPlaying() const;
    bool IsPaused() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    float OutputVolume() const { return mMute ? 0.0f : mVolume; }

    AudioLane mLane;
    std::shared_ptr<AudioClip> mClip;
    float mVolume = 1.0f;
    bool mMute = false;
    bool mLoop = false;
    AudioVoice mVoice = 0;
};

}  // namespace engine
