#pragma once
// An object-cache entry of the resource manager.

#include <cstdint>
#include <memory>

#include "engine/Asset.h"

namespace brindlex {

struct ObjCache {
    std::int32_t useNum = 0;
    std::shared_ptr<engine::Asset> tempObj;

    ObjCache() = default;
    ObjCache(std::int32_t use, std::shared_ptr<engine::Asset> obj) : useNum(use), tempObj(std::move(obj)) {}
    void Clear() { tempObj.reset(); }
};

}  // namespace brindlex
