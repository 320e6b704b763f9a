/*
 * Plays music and effects through SDL_mixer and hands out voice ids by which callers control them
 * afterwards. Play purges finished sounds, takes the decoded clip from a cache keyed by clip
 * serial and starts it on the music player or on a channel. The records of the music and of the
 * channels hold their clips, which keeps the cache entry alive while a sound plays. Later calls
 * look the voice up in those records, and an unknown one counts as stopped.
 */
#include "platform/sdl/audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

namespace {

// SDL_mixer keeps its state per process, so a second device would share and then close the first
// one's mixer; Open sets this flag and the destructor clears it.
bool gOpen = false;

// Adding a half before the cast rounds to the nearest of the mixer's 0 to 128 steps: 0.7 gives
// 89.6, then 90.1, then 90.
int ToMixVolume(float volume) { return static_cast<int>(ClampVolume(volume) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(const SdlMixerOptions& options) {
    if (gOpen) {
        Log::Error("Audio: the mixer is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no audio subsystem: ", SDL_GetError());
        return nullptr;
    }
    // Mix_Init returns the set of decoders it loaded, hence the mask. A missing one does not stop
    // the device; an Ogg clip then fails later, when it is loaded.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning("Audio: no Ogg decoder in the mixer: ", Mix_GetError());
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.outputChannels, options.chunkSize) != 0) {
        // No sound card or driver is not a fault of the program: it plays silently.
        Log::Warning("Audio: the audio device cannot be opened: ", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    gOpen = true;
    return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice(options));
}

std::unique_ptr<AudioDevice> SdlMixerDevice::OpenOrSilent(const SdlMixerOptions& options) {
    if (auto device = Open(options)) return device;
    Log::Warning("Audio: playing silently");
    return std::make_unique<SilentAudioDevice>();
}

SdlMixerDevice::SdlMixerDevice(const SdlMixerOptions& options) : mOptions(options) {
    // The limit is never below the starting count: 200 channels with a limit of 128 raise the
    // limit to 200.
    mOptions.effectChannels = std::max(1, mOptions.effectChannels);
    mOptions.maxEffectChannels = std::max(mOptions.effectChannels, mOptions.maxEffectChannels);
    // The mixer may grant fewer channels than asked; sizing by its answer keeps index and mixer
    // channel number the same.
    const int got = Mix_AllocateChannels(mOptions.effectChannels);
    mChannels.resize(static_cast<std::size_t>(std::max(0, got)));
}

// Playback is halted before the decoded data goes, and that data is freed while the mixer is still
// open. The entries are cleared after the music is freed, since its decoder reads from their
// bytes.
SdlMixerDevice::~SdlMixerDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [serial, d] : mDecoded) {
        if (d.chunk) Mix_FreeChunk(d.chunk);
        if (d.music) Mix_FreeMusic(d.music);
    }
    mDecoded.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

SdlMixerDevice::Decoded& SdlMixerDevice::Entry(const std::shared_ptr<const AudioClip>& clip) {
    Decoded& d = mDecoded[clip->Serial()];
    // Missing bytes mark an entry the map has just created. The weak clip reference lets Purge
    // notice when the clip is gone, while the shared bytes last as long as the entry.
    if (!d.bytes) {
        d.clip = clip;
        d.bytes = clip->SharedBytes();
    }
    return d;
}

Mix_Chunk* SdlMixerDevice::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    Decoded& d = Entry(clip);
    // A failed load leaves the pointer null, so the next play tries and logs again. The 1 passed
    // to the loader makes it close the stream.
    if (!d.chunk) {
        SDL_RWops* rw = SDL_RWFromConstMem(d.bytes->data(), static_cast<int>(d.bytes->size()));
        d.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!d.chunk) Log::Error("Audio: ", clip->AssetName(), " cannot be decoded: ", Mix_GetError());
    }
    return d.chunk;
}

Mix_Music* SdlMixerDevice::MusicOf(const std::shared_ptr<const AudioClip>& clip) {
    Decoded& d = Entry(clip);
    if (!d.music) {
        // This stream stays in use for as long as the music exists, because the mixer decodes from
        // it while playing.
        SDL_RWops* rw = SDL_RWFromConstMem(d.bytes->data(), static_cast<int>(d.bytes->size()));
        d.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!d.music) Log::Error("Audio: ", clip->AssetName(), " cannot be streamed: ", Mix_GetError());
    }
    return d.music;
}

// Finished voices give up their clips first, so that a clip held only by them expires and is freed
// in the same call. A paused sound still counts as playing to the mixer and keeps its clip.
void SdlMixerDevice::Purge() {
    for (std::size_t ch = 0; ch < mChannels.size(); ++ch)
        if (mChannels[ch].clip && !Mix_Playing(static_cast<int>(ch))) mChannels[ch] = Channel{};
    if (mMusicClip && !Mix_PlayingMusic()) {
        mMusicClip.reset();
        mMusicVoice = 0;
    }
    for (auto it = mDecoded.begin(); it != mDecoded.end();) {
        if (it->second.clip.expired()) {
            if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
            if (it->second.music) Mix_FreeMusic(it->second.music);
            it = mDecoded.erase(it);
        } else {
            ++it;
        }
    }
}

AudioVoice SdlMixerDevice::Play(AudioLane lane, const std::shared_ptr<const AudioClip>& clip, float volume,
                                bool loop) {
    if (!clip) {
        Log::Error("Audio: asked to play no clip");
        return 0;
    }
    Purge();
    return lane == AudioLane::Music ? PlayMusic(clip, volume, loop) : PlayEffect(clip, volume, loop);
}

AudioVoice SdlMixerDevice::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    // Loading comes before the halt, so a clip that cannot be loaded leaves the current music
    // running.
    Mix_Music* music = MusicOf(clip);
    if (!music) return 0;
    // Halting first keeps a running mixer fade from blocking this call.
    Mix_HaltMusic();
    mMusicClip.reset();
    mMusicVoice = 0;
    Mix_VolumeMusic(ToMixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        Log::Error("Audio: music ", clip->AssetName(), " cannot be played: ", Mix_GetError());
        return 0;
    }
    mMusicClip = clip;
    mMusicVoice = NewAudioVoiceId();
    return mMusicVoice;
}

// Channels double from 16 to 32, 64 and 128 under the default options, then -1 reports that none
// is free. The max with 1 lets growth begin when the mixer had granted none.
int SdlMixerDevice::FreeChannel() {
    int ch = Mix_GroupAvailable(-1);
    if (ch >= 0) return ch;
    const int now = static_cast<int>(mChannels.size());
    if (now >= mOptions.maxEffectChannels) return -1;
    const int want = std::min(mOptions.maxEffectChannels, std::max(1, now * 2));
    const int got = Mix_AllocateChannels(want);
    if (got <= now) return -1;
    mChannels.resize(static_cast<std::size_t>(got));
    return Mix_GroupAvailable(-1);
}

AudioVoice SdlMixerDevice::PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    const int ch = FreeChannel();
    if (ch < 0 || ch >= static_cast<int>(mChannels.size())) {
        Log::Warning("Audio: all ", mChannels.size(), " effect channels are busy; ", clip->AssetName(),
                     " is dropped");
        return 0;
    }
    // The volume is set before the start so the first samples are already right.
    Mix_Volume(ch, ToMixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::Error("Audio: ", clip->AssetName(), " cannot be played: ", Mix_GetError());
        return 0;
    }
    // Overwriting the record retires the id of the sound that used this channel before; the stored
    // clip keeps Purge from freeing the chunk in use.
    mChannels[static_cast<std::size_t>(ch)] = Channel{NewAudioVoiceId(), clip};
    return mChannels[static_cast<std::size_t>(ch)].voice;
}

int SdlMixerDevice::ChannelOf(AudioVoice voice) const {
    // Idle records carry voice 0, so a search for 0 would find one of them.
    if (!voice) return -1;
    for (std::size_t ch = 0; ch < mChannels.size(); ++ch)
        if (mChannels[ch].voice == voice) return static_cast<int>(ch);
    return -1;
}

void SdlMixerDevice::SetVolume(AudioVoice voice, float volume) {
    if (voice && voice == mMusicVoice) {
        Mix_VolumeMusic(ToMixVolume(volume));
    } else if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_Volume(ch, ToMixVolume(volume));
    }
}

void SdlMixerDevice::Pause(AudioVoice voice) {
    if (voice && voice == mMusicVoice) {
        Mix_PauseMusic();
    } else if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_Pause(ch);
    }
}

void SdlMixerDevice::Resume(AudioVoice voice) {
    if (voice && voice == mMusicVoice) {
        Mix_ResumeMusic();
    } else if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_Resume(ch);
    }
}

void SdlMixerDevice::Stop(AudioVoice voice) {
    if (voice && voice == mMusicVoice) {
        Mix_HaltMusic();
        mMusicVoice = 0;
        mMusicClip.reset();
    } else if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        mChannels[static_cast<std::size_t>(ch)] = Channel{};
    }
}

VoiceState SdlMixerDevice::State(AudioVoice voice) const {
    if (voice && voice == mMusicVoice) {
        if (!Mix_PlayingMusic()) return VoiceState::Stopped;
        return Mix_PausedMusic() ? VoiceState::Paused : VoiceState::Playing;
    }
    const int ch = ChannelOf(voice);
    // A finished voice may keep its record until the next Purge, so the mixer is asked as well.
    if (ch < 0 || !Mix_Playing(ch)) return VoiceState::Stopped;
    return Mix_Paused(ch) ? VoiceState::Paused : VoiceState::Playing;
}

int SdlMixerDevice::ActiveVoices(AudioLane lane) const {
    if (lane == AudioLane::Music) return mMusicVoice && Mix_PlayingMusic() ? 1 : 0;
    int n = 0;
    // Paused effects are counted too, since Mix_Playing reports them as playing.
    for (std::size_t ch = 0; ch < mChannels.size(); ++ch)
        n += mChannels[ch].voice && Mix_Playing(static_cast<int>(ch)) ? 1 : 0;
    return n;
}

}  // namespace engine
