#pragma once
// The audio output on SDL_mixer: music streams from its encoded bytes through
// the mixer's one music player; effects are decoded whole once per clip and
// mixed on channels, more channels being added when all are busy. Opening
// can fail (no sound card, no driver): then everything runs on the silent
// device instead, with a logged reason.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct SdlMixerOptions {
    int frequency = 44100;
    int outputChannels = 2;
    int chunkSize = 1024;
    int effectChannels = 16;
    int maxEffectChannels = 128;
};

class SdlMixerDevice final : public AudioDevice {
public:
    // Null (logged) when the mixer cannot be opened or is already open.
    static std::unique_ptr<SdlMixerDevice> Open(const SdlMixerOptions& options = {});
    // The mixer device, or the silent one when it cannot be opened.
    static std::unique_ptr<AudioDevice> OpenOrSilent(const SdlMixerOptions& options = {});
    ~SdlMixerDevice() override;
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    std::string Name() const override { return "SDL_mixer"; }
    AudioVoice Play(AudioLane lane, const std::shared_ptr<const AudioClip>& clip, float volume,
                    bool loop) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void Pause(AudioVoice voice) override;
    void Resume(AudioVoice voice) override;
    void Stop(AudioVoice voice) override;
    VoiceState State(AudioVoice voice) const override;
    int ActiveVoices(AudioLane lane) const override;

    int EffectChannels() const { return static_cast<int>(mChannels.size()); }
    // Decoded clips held by the device.
    std::size_t DecodedClips() const { return mDecoded.size(); }

private:
    explicit SdlMixerDevice(const SdlMixerOptions& options);

    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // the music streams from them
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
    };
    struct Channel {
        AudioVoice voice = 0;
        std::shared_ptr<const AudioClip> clip;
    };

    Decoded& Entry(const std::shared_ptr<const AudioClip>& clip);
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    Mix_Music* MusicOf(const std::shared_ptr<const AudioClip>& clip);
    AudioVoice PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    AudioVoice PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    int FreeChannel();
    // The channel of a live effect voice, or -1.
    int ChannelOf(AudioVoice voice) const;
    // Frees decoded copies of clips nobody holds any more.
    void Purge();

    SdlMixerOptions mOptions;
    std::map<std::uint64_t, Decoded> mDecoded;
    std::vector<Channel> mChannels;
    AudioVoice mMusicVoice = 0;
    std::shared_ptr<const AudioClip> mMusicClip;
};

}  // namespace engine
