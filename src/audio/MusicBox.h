#pragma once
// The one music player. A new music fades the old one out before it starts;
// asking for the music that is already set neither restarts nor fades it.
// The music keeps running: a clip that stopped is started again each frame.

#include <cstdint>
#include <string>

#include "app/MonoSingleton.h"
#include "audio/Observer.h"
#include "engine/FrameTask.h"
#include "engine/TaskRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace brindlex {

class AudioSys;

class MusicBox : public MonoSingleton<MusicBox> {
public:
    // The volume under which the fade ends and the old music stops.
    static constexpr float FADE_END_VOL = 0.1f;

    void PlayMusic(const std::string& urlPath, const std::string& fileName, engine::AudioType type);
    // `urlPath` has no effect.
    void StopMusic(const std::string& urlPath = {});
    // A clip is set and has this name.
    bool IsMusicPlaying(const std::string& fileName) const;
    void Mute(bool isMute);
    void Loop(bool isLoop);
    // Only with a clip set and a volume above 0.
    void PauseMusic(bool isPause);

    void Subscribe(AudioSys* audiosys);
    void Unsubscribe();

    engine::AudioSource* Source() const { return mBGMusic; }
    float Vol() const { return mVol; }
    // A fade or load of a newer request is under way.
    bool IsChanging() const { return mPending; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnNext(float oValue);
    void StartLoad(engine::FrameTask task);
    void TakeClip(std::uint64_t request, const std::string& fileName, const std::shared_ptr<engine::Asset>& asset,
                  bool loop);
    void LoadFailed(std::uint64_t request, const std::string& fileName);
    // Volume 0, stopped, no clip.
    void StopSource();
    engine::FrameTask FadeOutAndStop();
    engine::FrameTask LocalLoadBGMusic(std::string fileName, engine::AudioType audioType, std::uint64_t request);
    engine::FrameTask WebLoadBGMusic(std::string url, engine::AudioType type, std::uint64_t request);

    engine::AudioSource* mBGMusic = nullptr;
    float mVol = 1.0f;
    Observer<float> mObserver;
    engine::TaskHandle mLoadTask;
    // Each request gets a number; only the newest one may set the clip.
    std::uint64_t mRequest = 0;
    bool mPending = false;
    std::string mWantedName;  // of the newest request
    std::string mClipName;    // of the clip set
};

}  // namespace brindlex
