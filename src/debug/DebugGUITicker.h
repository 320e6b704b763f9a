#pragma once
// The console's per-frame part, on a scene object that lives for the whole
// run: the frame rate, keypad 1 showing and hiding the window, and the
// automatic taps of the "Set Auto Click" cheat.

#include "app/MonoSingleton.h"

namespace brindlex {

class DebugGUITicker : public MonoSingleton<DebugGUITicker> {
public:
    void Update() override;

protected:
    void Init() override;
};

}  // namespace brindlex
