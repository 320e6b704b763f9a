/*
 * Runs the one music source through fade, load and play. PlayMusic numbers each request and starts
 * a frame task that fades the old music out, fetches the new one and passes it to TakeClip, which
 * sets it only if its number is still the newest. StopMusic raises the number as well, so results
 * already on their way are dropped. Volume changes arrive through the observer, and Update
 * restarts a clip that has stopped.
 */
#include "audio/MusicBox.h"

#include <algorithm>

#include "audio/AudioResources.h"
#include "audio/AudioSys.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/UrlFetcher.h"
#include "persist/GPrefs.h"
#include "resources/RMSGlobal.h"
#include "rules/GDefine.h"

namespace brindlex {

void MusicBox::Awake() {
    mBGMusic = Owner()->AddComponent<engine::AudioSource>(engine::AudioLane::Music);
    AudioSys* sys = AudioSys::Inst();
    Subscribe(sys);
    // An object cannot be its own parent, so nothing moves when both components share one object.
    if (sys && sys->Owner() && sys->Owner() != Owner()) Owner()->SetParent(sys->Owner(), false);
    mVol = GPrefs::BGMVol();
}

void MusicBox::OnDestroy() {
    Unsubscribe();
    MonoSingleton<MusicBox>::OnDestroy();
}

void MusicBox::Update() {
    // Keeps the music going: a clip that ended (or was stopped under us) starts again.
    if (mBGMusic && mBGMusic->Clip() && !mBGMusic->IsPlaying() && !mBGMusic->IsPaused()) {
        // A refused restart drops the clip, which makes the test above fail from then on;
        // otherwise the attempt and its log line would come back every frame.
        if (!mBGMusic->Play()) {
            engine::Log::Error("Music ", mClipName, " cannot be played; music stays silent");
            StopSource();
        }
    }
}

void MusicBox::Subscribe(AudioSys* audiosys) {
    // A null AudioSys still ends the former subscription; the box then just hears of no changes.
    mObserver.Subscribe(audiosys ? &audiosys->BGMusicOB() : nullptr, [this](const float& v) { OnNext(v); });
}

void MusicBox::Unsubscribe() { mObserver.Unsubscribe(); }

void MusicBox::OnNext(float oValue) {
    mVol = oValue;
    if (mBGMusic) mBGMusic->SetVolume(oValue);
}

bool MusicBox::IsMusicPlaying(const std::string& fileName) const {
    return mBGMusic && mBGMusic->Clip() && mClipName == fileName;
}

void MusicBox::PlayMusic(const std::string& urlPath, const std::string& fileName, engine::AudioType type) {
    // Asking again for the music already set (or already on its way) changes nothing.
    if (mPending ? mWantedName == fileName : IsMusicPlaying(fileName)) return;
    // Raised before the task is created, so the task carries the new number and callbacks of older
    // requests no longer match. While a request is pending, the test above compares the wanted
    // name, not the one still fading out.
    ++mRequest;
    mPending = true;
    mWantedName = fileName;
    if (urlPath.empty())
        StartLoad(LocalLoadBGMusic(fileName, type, mRequest));
    else
        StartLoad(WebLoadBGMusic(urlPath + fileName, type, mRequest));
}

void MusicBox::StartLoad(engine::FrameTask task) {
    // The newest request wins: an older fade or load stops here.
    StopTask(mLoadTask);
    mLoadTask = StartTask(std::move(task));
    // With no task running nothing would clear the flag, and asking for the same name again would
    // be turned away as already on its way.
    if (!mLoadTask) mPending = false;
}

void MusicBox::StopMusic(const std::string& urlPath) {
    (void)urlPath;
    // A music still loading must not start after this.
    ++mRequest;
    mPending = false;
    mWantedName.clear();
    // Stopping the task does not recall a load already handed to AudioResources; its callback is
    // turned away by the raised number.
    StopTask(mLoadTask);
    StopSource();
}

void MusicBox::StopSource() {
    if (!mBGMusic) return;
    mBGMusic->SetVolume(0.0f);
    mBGMusic->Stop();
    mBGMusic->SetClip(nullptr);
    mClipName.clear();
}

void MusicBox::Mute(bool isMute) {
    if (mBGMusic) mBGMusic->SetMute(isMute);
}

void MusicBox::Loop(bool isLoop) {
    if (mBGMusic) mBGMusic->SetLoop(isLoop);
}

void MusicBox::PauseMusic(bool isPause) {
    // Unpausing passes the same test, so it too does nothing at volume 0.
    if (!mBGMusic || !mBGMusic->Clip() || !(mBGMusic->Volume() > 0.0f)) return;
    if (isPause) {
        if (mBGMusic->IsPlaying()) mBGMusic->Pause();
    } else {
        mBGMusic->UnPause();
    }
}

engine::FrameTask MusicBox::FadeOutAndStop() {
    // Nothing to fade when no music is set.
    while (mBGMusic->Clip() && mBGMusic->Volume() > FADE_END_VOL) {
        const float v = mBGMusic->Volume();
        // Takes off a share of what is left, twice the frame time: with frames of 0.1 s the volume
        // goes 1.0, 0.8, 0.64 and falls below 0.1 after 11 frames. The cap keeps a frame longer
        // than 0.5 s from pushing the volume below 0.
        const float step = std::min(1.0f, 2.0f * static_cast<float>(engine::Time::DeltaTime()));
        mBGMusic->SetVolume(v + (0.0f - v) * step);
        co_yield engine::NextFrame{};
    }
    StopSource();
}

void MusicBox::TakeClip(std::uint64_t request, const std::string& fileName,
                        const std::shared_ptr<engine::Asset>& asset, bool loop) {
    if (request != mRequest) return;  // a newer request took over
    mPending = false;
    auto clip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
    if (!clip) {
        engine::Log::Error("Music ", fileName, " is not an audio clip; music stays silent");
        return;
    }
    mBGMusic->SetClip(clip);
    mClipName = fileName;
    // The fade left the source at 0 but did not touch mVol, which holds the volume the player
    // asked for.
    mBGMusic->SetVolume(mVol);
    // The tracks are made to loop without a gap; the per-frame restart stays as a safety net.
    mBGMusic->SetLoop(loop);
    if (!mBGMusic->Play()) {
        engine::Log::Error("Music ", fileName, " cannot be played; music stays silent");
        StopSource();
    }
}

void MusicBox::LoadFailed(std::uint64_t request, const std::string& fileName) {
    engine::Log::Warning("Music ", fileName, " could not be loaded; music stays silent");
    // A late failure of an older request must not clear the flag of the newer one.
    if (request == mRequest) mPending = false;
}

// The strings are taken by value because the coroutine outlives the call that started it.
engine::FrameTask MusicBox::LocalLoadBGMusic(std::string fileName, engine::AudioType audioType,
                                             std::uint64_t request) {
    (void)audioType;
    co_yield FadeOutAndStop();
    if (GDefine::_LoadType == EDataLoadType::Asset) {
        auto op = engine::UrlFetcher::Current().Fetch(RMSGlobal::GetDataUrl(RMSGlobal::MUSIC_PATH + "/" + fileName));
        co_yield op;
        if (!op->Error().empty()) {
            LoadFailed(request, fileName);
            co_return;
        }
        auto clip = engine::AudioClip::FromBytes(fileName, op->TakeBytes());
        if (!clip) {
            LoadFailed(request, fileName);
            co_return;
        }
        TakeClip(request, fileName, clip, true);
        co_return;
    }
    // This task ends once the load is handed over, so the callbacks may come when the box is gone;
    // the handle then gives null.
    engine::Handle<MusicBox> self(this);
    AudioResources::Load(
        fileName,
        [self, request, fileName](std::shared_ptr<engine::Asset> asset) {
            if (MusicBox* box = self.Get()) box->TakeClip(request, fileName, asset, true);
        },
        [self, request, fileName](int) {
            if (MusicBox* box = self.Get()) box->LoadFailed(request, fileName);
        });
}

engine::FrameTask MusicBox::WebLoadBGMusic(std::string url, engine::AudioType type, std::uint64_t request) {
    (void)type;
    co_yield FadeOutAndStop();
    auto op = engine::UrlFetcher::Current().Fetch(url);
    co_yield op;
    const std::string name = engine::AssetStemOf(url);
    // A failed fetch and undecodable bytes both end as a null clip and share one way out.
    auto clip = op->Error().empty() ? engine::AudioClip::FromBytes(name, op->TakeBytes()) : nullptr;
    if (!clip) {
        LoadFailed(request, name);
        co_return;
    }
    TakeClip(request, name, clip, true);
}

}  // namespace brindlex
