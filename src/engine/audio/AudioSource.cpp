/*
 * Drives one device voice at a time, remembered in mVoice, where 0 means none. The id is kept
 * after a clip ends by itself, so the playing and paused tests ask the device instead of trusting
 * it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == mClip) return;
    Stop();
    mClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    mVolume = volume;
    if (mVoice) Audio::Device().SetVolume(mVoice, OutputVolume());
}

void AudioSource::SetMute(bool mute) {
    mMute = mute;
    if (mVoice) Audio::Device().SetVolume(mVoice, OutputVolume());
}

bool AudioSource::Play() {
    // Without this the old voice would play on with its id overwritten, beyond the reach of Stop.
    Stop();
    if (!mClip || IsDestroying()) return false;
    mVoice = Audio::Device().Play(mLane, mClip, OutputVolume(), mLoop);
    return mVoice != 0;
}

void AudioSource::Pause() {
    if (mVoice) Audio::Device().Pause(mVoice);
}

void AudioSource::UnPause() {
    if (mVoice) Audio::Device().Resume(mVoice);
}

void AudioSource::Stop() {
    if (!mVoice) return;
    Audio::Device().Stop(mVoice);
    mVoice = 0;
}

bool AudioSource::IsPlaying() const { return mVoice && Audio::Device().State(mVoice) == VoiceState::Playing; }

bool AudioSource::IsPaused() const { return mVoice && Audio::Device().State(mVoice) == VoiceState::Paused; }

}  // namespace engine
