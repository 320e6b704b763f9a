/*
 * Stands between the picture loader and the resource manager: a call goes to the matching function
 * set on the shared Current() object, or to RMS when none is set. Without a manager, loads log an
 * error and leave the holder untouched, and no resource counts as existing.
 */
#include "resources/GTextureSysSource.h"

#include "engine/Log.h"
#include "resources/RMS.h"
#include "resources/ResourceLoaders.h"

namespace brindlex {

namespace {
// Gives the caller a task to wait on even when nothing can be loaded. The name is taken by value,
// since the body may run after the caller's string is gone.
engine::FrameTask NoManager(std::string name) {
    engine::Log::Error("GTextureSys: no resource manager to load ", name);
    co_return;
}
}  // namespace

GTextureSysSource& GTextureSysSource::Current() {
    static GTextureSysSource source;
    return source;
}

engine::FrameTask GTextureSysSource::LoadAsync(const std::string& name, std::shared_ptr<ResObj> holder) {
    if (Current().loadAsync) return Current().loadAsync(name, std::move(holder));
    RMS* rms = RMS::Inst();
    if (!rms) return NoManager(name);
    return rms->LoadEx(name, std::move(holder), nullptr, nullptr);
}

void GTextureSysSource::LoadSync(const std::string& name, std::shared_ptr<ResObj> holder) {
    if (Current().loadSync) {
        Current().loadSync(name, std::move(holder));
        return;
    }
    RMS* rms = RMS::Inst();
    if (!rms) {
        engine::Log::Error("GTextureSys: no resource manager to load ", name);
        return;
    }
    rms->LoadExSync(name, std::move(holder), nullptr, nullptr);
}

bool GTextureSysSource::ResExists(const std::string& name) {
    if (Current().exists) return Current().exists(name);
    RMS* rms = RMS::Inst();
    return rms != nullptr && rms->ChkResExists(name);
}

bool GTextureSysSource::LeftOutWithoutPictures(const std::string& name) {
    const GTextureSysSource& source = Current();
    // A load function set on the source overrides the run's setting. An unknown name is not left
    // out either, so it goes on to the normal path, where its absence is logged.
    if (source.loadAsync || source.loadSync || ResourceLoaders::PicturesLoad() || !ResExists(name)) return false;
    engine::Log::Debug("GTextureSys: ", name, " left out: this run loads no pictures");
    return true;
}

}  // namespace brindlex
