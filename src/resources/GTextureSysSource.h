#pragma once
// Where the texture loader gets its pictures: the resource manager by default.
// Tests plug in their own source to decide when each load finishes.

#include <functional>
#include <memory>
#include <string>

#include "engine/FrameTask.h"
#include "resources/ResObj.h"

namespace brindlex {

struct GTextureSysSource {
    // Fills the holder when the load succeeds; leaves it empty otherwise.
    using AsyncLoad = std::function<engine::FrameTask(const std::string& name, std::shared_ptr<ResObj> holder)>;
    using SyncLoad = std::function<void(const std::string& name, std::shared_ptr<ResObj> holder)>;
    using Exists = std::function<bool(const std::string& name)>;

    AsyncLoad loadAsync;
    SyncLoad loadSync;
    Exists exists;

    // The source in use; an empty member falls back to the resource manager.
    static GTextureSysSource& Current();
    // Back to the resource manager for everything.
    static void Reset() { Current() = GTextureSysSource{}; }

    static engine::FrameTask LoadAsync(const std::string& name, std::shared_ptr<ResObj> holder);
    static void LoadSync(const std::string& name, std::shared_ptr<ResObj> holder);
    static bool ResExists(const std::string& name);
    // True for a picture the resource map knows in a run that loads none (no
    // window, so no store for them): the caller then leaves it out. An unknown
    // name, or any name while a test source is plugged in, gives false, so a
    // misnamed picture still takes the load that reports it.
    static bool LeftOutWithoutPictures(const std::string& name);
};

}  // namespace brindlex
