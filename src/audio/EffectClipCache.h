#pragma once
// The clips of the effects played last, kept by name so that a sound played
// again (a tap, a page turn) neither reads its file nor is decoded again: a
// device keeps its decoded copy for as long as someone holds the clip. Only
// a few are kept; the one played longest ago goes first.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace brindlex {

class EffectClipCache {
public:
    // Enough for the effects one screen uses; all effects together are a few megabytes decoded.
    static constexpr std::size_t kDefaultCapacity = 16;

    explicit EffectClipCache(std::size_t capacity = kDefaultCapacity);

    // The kept clip of that name (now the most recently used), or null.
    std::shared_ptr<engine::AudioClip> Find(const std::string& name);
    // Keeps a clip under its name, replacing an older one of that name; the
    // least recently used goes when the cache is full. A null clip is not kept.
    void Keep(const std::string& name, std::shared_ptr<engine::AudioClip> clip);
    void Clear();

    std::size_t Size() const { return mOrder.size(); }
    std::size_t Capacity() const { return mCapacity; }

private:
    using Entry = std::pair<std::string, std::shared_ptr<engine::AudioClip>>;
    std::size_t mCapacity;
    std::list<Entry> mOrder;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> mIndex;
};

}  // namespace brindlex
