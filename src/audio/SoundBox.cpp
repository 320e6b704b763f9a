/*
 * Plays one effect on an object made for it and removes that object when the sound is over.
 * PlaySound loads the clip through the effect cache or from a URL, and TakeClip starts it. Update
 * notices the end of a sound that does not loop and calls StopSound, which also serves failed
 * loads. A looping box stays until its caller stops it, even if its clip never came.
 */
#include "audio/SoundBox.h"

#include "audio/AudioResources.h"
#include "audio/AudioSys.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/UrlFetcher.h"
#include "persist/GPrefs.h"

namespace brindlex {

void SoundBox::Awake() {
    mSound = Owner()->AddComponent<engine::AudioSource>(engine::AudioLane::Effect);
    AudioSys* sys = AudioSys::Inst();
    Subscribe(sys);
    if (sys && sys->Owner() && sys->Owner() != Owner()) Owner()->SetParent(sys->Owner(), false);
    mVol = GPrefs::SEVol();
}

void SoundBox::OnDestroy() { Unsubscribe(); }

void SoundBox::Update() {
    // mIsPlaying is set only by TakeClip, so a box still waiting for its clip is not mistaken for
    // a finished one.
    if (mIsPlaying && mSound && !mSound->IsPlaying() && !mSound->IsPaused() && !mSound->Loop()) StopSound();
}

void SoundBox::Subscribe(AudioSys* audiosys) {
    mObserver.Subscribe(audiosys ? &audiosys->SoundOB() : nullptr, [this](const float& v) { OnNext(v); });
}

void SoundBox::Unsubscribe() { mObserver.Unsubscribe(); }

void SoundBox::OnNext(float oValue) {
    mVol = oValue;
    if (mSound) mSound->SetVolume(oValue);
}

void SoundBox::Mute(bool flag) {
    if (mSound) mSound->SetMute(flag);
}

void SoundBox::Loop(bool flag) {
    if (mSound) mSound->SetLoop(flag);
}

void SoundBox::PlaySound(const std::string& url, const std::string& seName, float seVol, engine::AudioType type,
                         bool isLoop) {
    mVol = seVol;
    // Stored before the load starts, since a kept clip or an error may come back within this very
    // call and LoadFailed reads it.
    mLoopAsked = isLoop;
    if (url.empty()) {
        LocalLoadSound(seName, isLoop);
    } else if (!StartTask(WebLoadSound(url + seName, type, isLoop))) {
        LoadFailed(url + seName);
    }
}

void SoundBox::LocalLoadSound(const std::string& seName, bool isLoop) {
    engine::Handle<SoundBox> self(this);
    AudioResources::LoadEffect(
        seName,
        [self, seName, isLoop](std::shared_ptr<engine::Asset> asset) {
            if (SoundBox* box = self.Get()) box->TakeClip(seName, asset, isLoop);
        },
        [self, seName](int) {
            if (SoundBox* box = self.Get()) box->LoadFailed(seName);
        });
}

void SoundBox::LoadFailed(const std::string& seName) {
    // The box was stopped while loading, so there is nothing left to report or remove.
    if (mStopped) return;
    engine::Log::Warning("Sound ", seName, " could not be loaded; nothing plays");
    // Silent objects would only pile up, but a looping one is still held by its caller.
    if (!mLoopAsked) StopSound();
}

void SoundBox::TakeClip(const std::string& seName, const std::shared_ptr<engine::Asset>& asset, bool isLoop) {
    // A clip may arrive after the stop or while the object is being destroyed; starting it then
    // would play a sound nobody can stop.
    if (mStopped || IsDestroying() || !mSound || !Owner() || Owner()->IsDestroying()) return;
    auto clip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
    if (!clip) {
        engine::Log::Error("Sound ", seName, " is not an audio clip; nothing plays");
        if (!mLoopAsked) StopSound();
        return;
    }
    mSound->SetClip(clip);
    mSound->SetLoop(isLoop);
    // Uses mVol, not the volume passed at the start, so a change made during loading counts.
    mSound->SetVolume(mVol);
    mSound->Play();
    // Set even when the device refused it: the next frame then removes a box
    // that does not loop.
    mIsPlaying = true;
}

engine::FrameTask SoundBox::WebLoadSound(std::string url, engine::AudioType type, bool isLoop) {
    (void)type;
    auto op = engine::UrlFetcher::Current().Fetch(url);
    co_yield op;
    const std::string name = engine::AssetStemOf(url);
    auto clip = op->Error().empty() ? engine::AudioClip::FromBytes(name, op->TakeBytes()) : nullptr;
    if (!clip) {
        LoadFailed(url);
        co_return;
    }
    TakeClip(name, clip, isLoop);
}

void SoundBox::StopSound() {
    // Set first, so a load that ends later is ignored by TakeClip and LoadFailed.
    mStopped = true;
    Unsubscribe();
    if (mSound) {
        mSound->Stop();
        mSound->SetClip(nullptr);
    }
    mIsPlaying = false;
    // Destroys the whole object, not just this component, so a caller must drop its pointer to the
    // box after stopping it.
    if (Owner() && GetWorld() && !Owner()->IsDestroying()) GetWorld()->Destroy(Owner());
}

}  // namespace brindlex
