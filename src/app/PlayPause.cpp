/*
 * Passes pause and resume calls on to two plugged-in functions, each held in a function-local
 * static that is assigned through the returned reference; an empty one is skipped.
 */
#include "app/PlayPause.h"

#include "app/ScreenDirectory.h"

namespace brindlex {

PlayPause::PauseFn& PlayPause::AdScheduler() {
    static PauseFn fn;
    return fn;
}

PlayPause::PauseFn& PlayPause::MainScreenSkills() {
    static PauseFn fn;
    return fn;
}

void PlayPause::PauseAD(bool isPause) {
    if (AdScheduler()) AdScheduler()(isPause);
}

void PlayPause::PauseMainSkills(bool isPause) {
    if (MainScreenSkills() && ScreenDirectory::ExistAndVisible("UI001_Main")) MainScreenSkills()(isPause);
}

}  // namespace brindlex
