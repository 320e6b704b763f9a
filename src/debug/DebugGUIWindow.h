#pragma once
// The console's window, drawn with Dear ImGui once a frame in builds with the
// console switch on: the frame rate, the menu, the cheats ("Golden Finger")
// and the log. Sizes are those of the 720 x 1280 canvas, scaled to the window.

namespace brindlex {

class DebugGUIWindow {
public:
    // Nothing unless the window is shown (keypad 1).
    static void Draw();
};

}  // namespace brindlex
