/*
 * Runs the handler list that matches each pointer event, passing the owner as the touched object,
 * while the component is active and enabled.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

EventDelegateList& EventTrigger::ListFor(PointerEventType type) {
    switch (type) {
    case PointerEventType::LongPress: return onLongPress;
    case PointerEventType::Press: return onPress;
    case PointerEventType::Release: return onRelease;
    case PointerEventType::Click:
    // Values outside the enumerators fall back to the click list.
    default: return onClick;
    }
}

void EventTrigger::OnPointerPress(bool pressed) {
    if (!IsActiveAndEnabled()) return;
    ExecuteAll(pressed ? onPress : onRelease, Owner());
}

void EventTrigger::OnPointerClick() {
    if (IsActiveAndEnabled()) ExecuteAll(onClick, Owner());
}

void EventTrigger::OnPointerLongPress() {
    if (IsActiveAndEnabled()) ExecuteAll(onLongPress, Owner());
}

}  // namespace engine
