/*
 * Simulates playback by bookkeeping alone: voices live in a map, and a clock function decides how
 * far each has got. Nothing runs in the background. Calls that play, change or look up voices
 * first go through Advance, which adds the time since the last call and drops finished voices, so
 * answers fit the moment of asking. Started only reads the name logs, which outlast the voices.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

SilentAudioDevice::SilentAudioDevice(TimeSource now) : mNow(now ? std::move(now) : TimeSource(&Time::FrameTime)) {}

void SilentAudioDevice::Advance() const {
    const double now = mNow();
    // A new world starts its clock at zero again: never run time backwards.
    const double delta = mHaveTime && now > mLastTime ? now - mLastTime : 0.0;
    // Stored even when the clock went back, so the next call measures from the new time: readings
    // of 100.0, 0.0 and 0.5 give a delta of 0.0 and then 0.5.
    mLastTime = now;
    mHaveTime = true;
    if (delta <= 0.0) return;
    for (auto it = mVoices.begin(); it != mVoices.end();) {
        Voice& v = it->second;
        if (!v.paused) v.elapsed += delta;
        const double length = v.clip ? v.clip->Length() : 0.0;
        if (v.loop && length > 0.0) {
            // Keeps the overshoot: with a length of 2.0, an elapsed 1.5 plus a delta of 5.0 gives
            // 6.5, which wraps to 0.5.
            v.elapsed = std::fmod(v.elapsed, length);
        } else if (!v.loop && v.elapsed >= length) {
            // erase already returns the next voice, so the increment below must be skipped.
            it = mVoices.erase(it);
            continue;
        }
        ++it;
    }
}

AudioVoice SilentAudioDevice::Play(AudioLane lane, const std::shared_ptr<const AudioClip>& clip, float volume,
                                   bool loop) {
    Advance();
    // Checked before the music lane is cleared, so a call without a clip leaves the current music
    // playing.
    if (!clip) {
        Log::Error("Audio: asked to play no clip");
        return 0;
    }
    // One music voice at a time; effects may overlap.
    if (lane == AudioLane::Music) std::erase_if(mVoices, [](const auto& e) { return e.second.lane == AudioLane::Music; });
    Voice v;
    v.id = NewAudioVoiceId();
    v.lane = lane;
    v.clipName = clip->AssetName();
    v.clip = clip;
    v.volume = ClampVolume(volume);
    v.loop = loop;
    mVoices[v.id] = v;
    auto& started = lane == AudioLane::Music ? mStartedMusic : mStartedEffects;
    // The oldest half goes once twice the kept names have piled up.
    if (started.size() >= 2 * kStartedKept)
        started.erase(started.begin(), started.begin() + static_cast<std::ptrdiff_t>(started.size() - kStartedKept));
    started.push_back(v.clipName);
    return v.id;
}

void SilentAudioDevice::SetVolume(AudioVoice voice, float volume) {
    Advance();
    if (auto it = mVoices.find(voice); it != mVoices.end()) it->second.volume = ClampVolume(volume);
}

void SilentAudioDevice::Pause(AudioVoice voice) {
    // Time up to now must be counted before the flag flips, or the stretch since the last call
    // would be lost.
    Advance();
    if (auto it = mVoices.find(voice); it != mVoices.end()) it->second.paused = true;
}

void SilentAudioDevice::Resume(AudioVoice voice) {
    // Uses up the paused stretch first; otherwise the next step would count it as played.
    Advance();
    if (auto it = mVoices.find(voice); it != mVoices.end()) it->second.paused = false;
}

void SilentAudioDevice::Stop(AudioVoice voice) {
    Advance();
    mVoices.erase(voice);
}

VoiceState SilentAudioDevice::State(AudioVoice voice) const {
    Advance();
    auto it = mVoices.find(voice);
    if (it == mVoices.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

int SilentAudioDevice::ActiveVoices(AudioLane lane) const {
    Advance();
    int n = 0;
    for (const auto& [id, v] : mVoices) n += v.lane == lane ? 1 : 0;
    return n;
}

std::optional<SilentAudioDevice::Voice> SilentAudioDevice::Music() const {
    Advance();
    // Play leaves at most one music voice, so the first match is the one. It is returned as a copy
    // because a later Advance may erase the entry.
    for (const auto& [id, v] : mVoices)
        if (v.lane == AudioLane::Music) return v;
    return std::nullopt;
}

std::vector<SilentAudioDevice::Voice> SilentAudioDevice::Effects() const {
    Advance();
    std::vector<Voice> out;
    for (const auto& [id, v] : mVoices)
        if (v.lane == AudioLane::Effect) out.push_back(v);
    return out;
}

std::optional<SilentAudioDevice::Voice> SilentAudioDevice::Find(AudioVoice voice) const {
    Advance();
    if (auto it = mVoices.find(voice); it != mVoices.end()) return it->second;
    return std::nullopt;
}

const std::vector<std::string>& SilentAudioDevice::Started(AudioLane lane) const {
    return lane == AudioLane::Music ? mStartedMusic : mStartedEffects;
}

}  // namespace engine
