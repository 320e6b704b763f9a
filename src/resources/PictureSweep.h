#pragma once
// Lets go, every few seconds, of the large pictures no widget has used since
// the sweep before: a story shows one picture after another, and those it is
// done with need not wait for its screen to close.

#include <functional>

#include "engine/Component.h"

namespace brindlex {

class PictureSweep : public engine::Component {
public:
    static constexpr double kEverySeconds = 2.0;

    // `sweep(unusedChecks)` lets go of what was unused at that many sweeps in a row.
    void SetSweep(std::function<void(int unusedChecks)> sweep) { mSweep = std::move(sweep); }
    void Update() override;

private:
    std::function<void(int)> mSweep;
    double mLast = 0.0;
};

}  // namespace brindlex
