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
        default: break;
    }
}

bool InputQueue::KeyDown(InputKind key) const {
    for (const auto& e : mEvents)
        if (e.kind == key) return true;
    return false;
}

bool InputQueue::PointerWentDown() const { return KeyDown(InputKind::PointerDown); }
bool InputQueue::PointerWentUp() const { return KeyDown(InputKind::PointerUp); }

}  // namespace engine
