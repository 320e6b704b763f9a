/*
 * Passes each pointer event to its std::function while the component is active and enabled; an
 * unset callback is skipped.
 */
#include "engine/ui/EventListener.h"

#include "engine/SceneObject.h"

namespace engine {

EventListener* EventListener::Get(SceneObject* object) {
    if (object == nullptr) return nullptr;
    // An existing listener is shared, so setting a callback replaces the one another caller put
    // there.
    if (auto* listener = object->GetComponent<EventListener>()) return listener;
    return object->AddComponent<EventListener>();
}

// Callbacks are copied before the call: a handler may replace itself.
void EventListener::OnPointerPress(bool pressed) {
    if (!IsActiveAndEnabled()) return;
    // A release first calls onPress with false, then onRelease.
    if (auto press = onPress) press(Owner(), pressed);
    if (!pressed)
        if (auto release = onRelease) release(Owner());
}

void EventListener::OnPointerClick() {
    if (!IsActiveAndEnabled()) return;
    if (auto click = onClick) click(Owner());
}

void EventListener::OnPointerLongPress() {
    if (!IsActiveAndEnabled()) return;
    if (auto longPress = onLongPress) longPress(Owner());
}

void EventListener::OnPointerHover(bool over) {
    if (!IsActiveAndEnabled()) return;
    if (auto hover = onHover) hover(Owner(), over);
}

}  // namespace engine
