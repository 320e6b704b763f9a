#pragma once
// The holder through which the resource manager hands out a loaded object, and the
// callbacks of a load. The caller owns the holder and clears it after taking the object.

#include <functional>
#include <memory>

#include "engine/Asset.h"

namespace brindlex {

class ResObj {
public:
    std::shared_ptr<engine::Asset> loadedObj;
    void DelObj() { loadedObj.reset(); }
};

using EndEvent = std::function<void(std::shared_ptr<engine::Asset>)>;
// Every load failure passes kind 1.
using ErrorEvent = std::function<void(int)>;

}  // namespace brindlex
