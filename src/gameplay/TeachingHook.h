#pragma once
// The tutorial overlay's way into GFunction::CheckTeaching. Until the overlay
// is part of the game no tutorial starts: CheckTeaching logs and answers false.

#include <functional>

namespace brindlex {

class TeachingHook {
public:
    // Starts tutorial idx unless it is done; true when it started.
    using CheckFn = std::function<bool(int idx)>;
    static CheckFn& Check();
};

}  // namespace brindlex
