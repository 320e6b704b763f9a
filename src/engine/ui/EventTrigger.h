/*
 * Declares one delegate list per event type; ListFor() picks a list by type for wiring, and the
 * pointer overrides run them.
 */
#pragma once
// Handler lists by pointer event, usually wired by method name.

#include "engine/Component.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

enum class PointerEventType { Click = 0, LongPress = 1, Press = 2, Release = 3 };

class EventTrigger : public Component, public PointerHandler {
public:
    EventDelegateList onClick;
    EventDelegateList onLongPress;
    EventDelegateList onPress;
    EventDelegateList onRelease;

    // Returns a reference into this component, so handlers added through it take effect.
    EventDelegateList& ListFor(PointerEventType type);

    void OnPointerPress(bool pressed) override;
    void OnPointerClick() override;
    void OnPointerLongPress() override;
};

}  // namespace engine
