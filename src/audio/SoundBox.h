#pragma once
// The player of one sound effect, on a scene object of its own named after the
// sound. It removes itself (object and all) in the first frame after a clip
// that does not loop has ended, or when stopped. A sound that cannot be loaded
// removes itself at once unless it loops: the caller holds the player of a
// looping sound and stops it later, so that one stays, silent, until then.
// An effect played lately starts at once from its kept clip (AudioResources).

#include <string>

#include "audio/Observer.h"
#include "engine/Component.h"
#include "engine/FrameTask.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace brindlex {

class AudioSys;

class SoundBox : public engine::Component {
public:
    void PlaySound(const std::string& url, const std::string& seName, float seVol, engine::AudioType type,
                   bool isLoop);
    void StopSound();
    void Mute(bool flag);
    void Loop(bool flag);

    void Subscribe(AudioSys* audiosys);
    void Unsubscribe();

    engine::AudioSource* Source() const { return mSound; }
    // The clip has been started.
    bool IsPlaying() const { return mIsPlaying; }
    float Vol() const { return mVol; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnNext(float oValue);
    void LocalLoadSound(const std::string& seName, bool isLoop);
    void LoadFailed(const std::string& seName);
    void TakeClip(const std::string& seName, const std::shared_ptr<engine::Asset>& asset, bool isLoop);
    engine::FrameTask WebLoadSound(std::string url, engine::AudioType type, bool isLoop);

    engine::AudioSource* mSound = nullptr;
    bool mIsPlaying = false;
    bool mStopped = false;  // a load that ends after StopSound is dropped
    bool mLoopAsked = false;
    float mVol = 1.0f;
    Observer<float> mObserver;
};

}  // namespace brindlex
