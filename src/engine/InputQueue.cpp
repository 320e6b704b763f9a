/*
 * Keeps two views of the input: the events of the current frame, and a held state updated from
 * each event as it arrives. Push feeds both, so a press and release within one frame both show in
 * the list while the held state already reads released.
 */
#include "engine/InputQueue.h"

namespace engine {

void InputQueue::Push(const InputEvent& event) {
    mEvents.push_back(event);
    switch (event.kind) {
        case InputKind::PointerDown:
            mPointerHeld = true;
            mPointerPosition = event.position;
            break;
        case InputKind::PointerUp:
            mPointerHeld = false;
            mPointerPosition = event.position;
            break;
        case InputKind::PointerMove: mPointerPosition = event.position; break;
        case InputKind::BackKey: mBackHeld = true; break;
        case InputKind::BackKeyUp: mBackHeld = false; break;
        case InputKind::DebugKey: mDebugHeld = true; break;
        case InputKind::DebugKeyUp: mDebugHeld = false; break;
        default: break;
    }
}

bool InputQueue::KeyDown(InputKind key) const {
    for (const auto& e : mEvents)
        if (e.kind == key) return true;
    return false;
}

bool InputQueue::KeyHeld(InputKind key) const {
    if (key == InputKind::BackKey) return mBackHeld;
    if (key == InputKind::DebugKey) return mDebugHeld;
    // Other kinds have no held flag and read as not held, even in the frame they go down.
    return false;
}

bool InputQueue::PointerWentDown() const { return KeyDown(InputKind::PointerDown); }
bool InputQueue::PointerWentUp() const { return KeyDown(InputKind::PointerUp); }

}  // namespace engine
