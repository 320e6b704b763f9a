#pragma once
// An asset load that finishes in a later frame. The work runs when the
// operation is first polled in a frame after the one that started it (at once
// when no world runs frames), so a frame task that yields it resumes one frame
// later with the asset ready.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"

namespace engine {

class AssetLoadOperation : public AsyncOperation {
public:
    using Work = std::function<std::shared_ptr<Asset>()>;
    explicit AssetLoadOperation(Work work);

    bool IsDone() const override;
    // The loaded asset; null before done or when the load failed.
    std::shared_ptr<Asset> Result() const { return mResult; }

private:
    mutable Work mWork;
    mutable std::shared_ptr<Asset> mResult;
    std::int64_t mStartFrame = 0;
};

}  // namespace engine
