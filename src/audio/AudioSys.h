#pragma once
// The front door of sound: screens play music and effects by number or name
// here, and the option screen changes the two stored volumes through it. Each
// volume change is pushed at once to the music player and to every live
// effect player through an observable.

#include <string>

#include "app/MonoSingleton.h"
#include "audio/Observable.h"
#include "engine/audio/AudioClip.h"

namespace brindlex {

class SoundBox;

class AudioSys : public MonoSingleton<AudioSys> {
public:
    static inline const std::string MP3_EXT = ".mp3";
    static inline const std::string OGG_EXT = ".ogg";  // kept beside MP3_EXT; not used

    // "BGM" + the id with three digits.
    void PlayMusic(int bgmId);
    // Asking for the music already set does nothing.
    void PlayMusic(const std::string& fileName);
    void StopMusic();

    void PlaySound(int seId);
    // The player, or null when the sound volume is 0. A looping sound plays
    // until the caller stops it through the player.
    SoundBox* PlaySound(int soundID, bool isLoop);
    SoundBox* PlaySound(const std::string& fileName, bool isLoop);

    void MuteMusic(bool isMute);
    void PauseMusic(bool isPause);

    // Stored volumes; setting one stores it (0 or less as 0; negative values
    // are ignored) and pushes it to the live players.
    float BGMVol() const;
    void BGMVol(float value) { ChangeBGMVol(value); }
    float SEVol() const;
    void SEVol(float value) { ChangeSEVol(value); }

    Observable<float>& BGMusicOB() { return BGObseverable; }
    Observable<float>& SoundOB() { return mSound; }

    const std::string& AudioUrl() const { return AUDIO_URL; }
    const std::string& FileExt() const { return mFileExt; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void ChangeBGMVol(float bgmVol);
    void ChangeSEVol(float seVol);

    std::string AUDIO_URL;
    std::string mFileExt;
    engine::AudioType mAudiotype = engine::AudioType::Mpeg;
    Observable<float> mSound;
    Observable<float> BGObseverable;
};

}  // namespace brindlex
