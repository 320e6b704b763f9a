/*
 * Answers sprite names with texture frames and remembers the answers in mFound. Find looks there
 * first, then in the preload cache, then loads synchronously through RMS; ReleaseUnused drops
 * remembered pictures, so the next Find for such a name goes through the search again.
 */
#include "resources/RMSSpriteSource.h"

#include "engine/Log.h"
#include "resources/RMS.h"
#include "resources/RMSPreLoadMgr.h"

namespace brindlex {

engine::SpriteFrame RMSSpriteSource::Find(const std::string& name) {
    if (auto it = mFound.find(name); it != mFound.end()) return it->second.frame;
    Found found;
    auto asset = RMSPreLoadMgr::GetResObj(name);
    RMS* rms = RMS::Inst();
    if (!asset && rms && !rms->IsMapReady()) {
        // Asked before the map is there: no answer yet, and none remembered.
        engine::Log::Warning("Sprite ", name, " asked before the resource map is loaded");
        return {};
    }
    if (!asset) {
        if (rms) {
            auto holder = std::make_shared<ResObj>();
            rms->LoadExSync(name, holder, nullptr, nullptr);
            asset = holder->loadedObj;
        }
    }
    found.texture = std::dynamic_pointer_cast<engine::TextureAsset>(asset);
    if (found.texture) {
        found.frame.texture = found.texture->Texture();
        found.frame.size = found.texture->Size();
    } else {
        engine::Log::Warning("Sprite ", name, " is not a picture of the resource map");
    }
    // A miss is stored with a null texture, so later calls neither load nor warn again.
    // ReleaseUnused passes over such entries; Clear removes them.
    return mFound.emplace(name, std::move(found)).first->second.frame;
}

std::size_t RMSSpriteSource::ReleaseUnused(const engine::TexturesInUse& use, long long minPixels, int unusedChecks) {
    std::size_t released = 0;
    for (auto it = mFound.begin(); it != mFound.end();) {
        Found& found = it->second;
        const bool unused =
            found.texture && found.frame.size.Pixels() >= minPixels && !use.Uses(it->first, found.frame.texture);
        // One check that finds the picture in use restarts the count: with a limit of 3, unused,
        // unused, used gives 1, 2, 0, and three more unused checks are needed.
        found.unusedChecks = unused ? found.unusedChecks + 1 : 0;
        if (unused && found.unusedChecks >= unusedChecks) {
            it = mFound.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

std::size_t RMSSpriteSource::HeldCount() const {
    std::size_t held = 0;
    for (const auto& [name, found] : mFound) held += found.texture != nullptr;
    return held;
}

}  // namespace brindlex
