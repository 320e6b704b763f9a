#pragma once
// What a screen that covers play pauses: the ad scheduler's timers and the main
// screen's skill timers and boss countdown. The ad scheduler and the main
// screen plug their pause in when they exist; until then a pause does nothing.

#include <functional>

namespace brindlex {

class PlayPause {
public:
    using PauseFn = std::function<void(bool isPause)>;

    // GADSys' PauseAD.
    static PauseFn& AdScheduler();
    // UI001_Main's PauseSkills.
    static PauseFn& MainScreenSkills();

    static void PauseAD(bool isPause);
    // Only while the main screen is visible.
    static void PauseMainSkills(bool isPause);
};

}  // namespace brindlex
