#pragma once
// The input of the current frame. The main loop fills it from the backend
// before Update and clears it at the end of the frame; components read it in
// their Update (the UI layer hit-tests the pointer events, Main polls the
// back key). Pause, resume and quit are handled by the main loop and also
// stay visible here for the frame.

#include <vector>

#include "engine/InputEvent.h"

namespace engine {

class InputQueue {
public:
    void Push(const InputEvent& event);
    // Events of this frame in arrival order.
    const std::vector<InputEvent>& Events() const { return mEvents; }

    // Went down during this frame.
    bool KeyDown(InputKind key) const;
    // BackKey or DebugKey: down and not let go yet (kept across frames).
    bool KeyHeld(InputKind key) const;
    bool PointerWentDown() const;
    bool PointerWentUp() const;
    // Pointer state as of the last event so far (kept across frames).
    bool PointerHeld() const { return mPointerHeld; }
    Point2 PointerPosition() const { return mPointerPosition; }

    // Ends the frame: drops the events, keeps the pointer state.
    void Clear() { mEvents.clear(); }

private:
    std::vector<InputEvent> mEvents;
    bool mPointerHeld = false;
    bool mBackHeld = false;
    bool mDebugHeld = false;
    Point2 mPointerPosition;
};

}  // namespace engine
