/*
 * A least-recently-used store: a list holds the clips in order of use, and a map leads from each
 * name to its list node. Both change together.
 */
#include "audio/EffectClipCache.h"

#include <algorithm>

namespace brindlex {

// A capacity of 0 becomes 1.
EffectClipCache::EffectClipCache(std::size_t capacity) : mCapacity(std::max<std::size_t>(1, capacity)) {}

std::shared_ptr<engine::AudioClip> EffectClipCache::Find(const std::string& name) {
    auto it = mIndex.find(name);
    if (it == mIndex.end()) return nullptr;
    // Splicing moves the node without invalidating its iterator, so the index needs no update.
    mOrder.splice(mOrder.begin(), mOrder, it->second);
    return it->second->second;
}

void EffectClipCache::Keep(const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    if (auto it = mIndex.find(name); it != mIndex.end()) {
        it->second->second = std::move(clip);
        mOrder.splice(mOrder.begin(), mOrder, it->second);
        return;
    }
    mOrder.emplace_front(name, std::move(clip));
    mIndex[name] = mOrder.begin();
    if (mOrder.size() > mCapacity) {
        // The index goes first, as its key is read from the node about to be removed.
        mIndex.erase(mOrder.back().first);
        mOrder.pop_back();
    }
}

void EffectClipCache::Clear() {
    mIndex.clear();
    mOrder.clear();
}

}  // namespace brindlex
