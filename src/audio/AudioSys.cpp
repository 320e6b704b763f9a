/*
 * Turns requests for music and effects into work for the players and keeps the two stored volumes.
 * Music goes to the single MusicBox, while each effect gets a scene object of its own with a
 * SoundBox on it. AUDIO_URL is emptied in Awake, which makes both players take their local loading
 * path. A volume change is stored first and then pushed to the subscribed players.
 */
#include "audio/AudioSys.h"

#include <cmath>

#include "audio/AudioSetup.h"
#include "audio/MusicBox.h"
#include "audio/SoundBox.h"
#include "persist/GPrefs.h"
#include "rules/GDefine.h"
#include "rules/GFunction.h"

namespace brindlex {

void AudioSys::Awake() {
    // Sounds are always loaded locally, never streamed from a server.
    AUDIO_URL.clear();
    // Fixed once here, while PlayMusic reads the load type anew at each call; in the other modes
    // names go out without an extension.
    mFileExt = GDefine::_LoadType == EDataLoadType::Asset ? MP3_EXT : std::string();
    mAudiotype = engine::AudioType::Mpeg;
    // The audio system lives for the whole run, across scene changes.
    if (Owner() && !Owner()->Parent()) Owner()->SetPersistent(true);
    RegisterAudioLoaders();
    RegisterAudioComponents();
}

void AudioSys::OnApplicationPause(bool paused) { PauseMusic(paused); }

void AudioSys::PlayMusic(int bgmId) { PlayMusic(GFunction::GetBGMFileName(bgmId)); }

void AudioSys::PlayMusic(const std::string& fileName) {
    std::string name = fileName;
    if (GDefine::_LoadType == EDataLoadType::Asset) name += mFileExt;
    if (MusicBox* box = MusicBox::Inst()) box->PlayMusic(AUDIO_URL, name, mAudiotype);
}

void AudioSys::StopMusic() {
    if (MusicBox* box = MusicBox::Inst()) box->StopMusic(AUDIO_URL);
}

void AudioSys::PlaySound(int seId) { PlaySound(GFunction::GetSoundFileName(seId), false); }

SoundBox* AudioSys::PlaySound(int soundID, bool isLoop) { return PlaySound(GFunction::GetSoundFileName(soundID), isLoop); }

SoundBox* AudioSys::PlaySound(const std::string& fileName, bool isLoop) {
    const float volume = SEVol();
    // Written as a negated comparison so that a not-a-number volume counts as silent too; no
    // object is created then.
    if (!(volume > 0.0f)) return nullptr;
    engine::World* world = GetWorld();
    if (!world) return nullptr;
    engine::SceneObject* object = world->CreateObject(fileName);
    auto* box = object->AddComponent<SoundBox>();
    box->PlaySound(AUDIO_URL, fileName, volume, mAudiotype, isLoop);
    return box;
}

void AudioSys::MuteMusic(bool isMute) {
    if (MusicBox* box = MusicBox::Inst()) box->Mute(isMute);
}

void AudioSys::PauseMusic(bool isPause) {
    if (MusicBox* box = MusicBox::Inst()) box->PauseMusic(isPause);
}

float AudioSys::BGMVol() const { return GPrefs::BGMVol(); }
float AudioSys::SEVol() const { return GPrefs::SEVol(); }

void AudioSys::ChangeBGMVol(float bgmVol) {
    // Negative and not-a-number values are ignored.
    if (!std::isfinite(bgmVol) || bgmVol < 0.0f || bgmVol == GPrefs::BGMVol()) return;
    GPrefs::SetBGMVol(bgmVol);
    // Sends the value read back from the store, not the argument, so players follow what was
    // really kept.
    BGObseverable.Notify(GPrefs::BGMVol());
}

void AudioSys::ChangeSEVol(float seVol) {
    if (!std::isfinite(seVol) || seVol < 0.0f || seVol == GPrefs::SEVol()) return;
    GPrefs::SetSEVol(seVol);
    mSound.Notify(GPrefs::SEVol());
}

}  // namespace brindlex
