#pragma once
// Implemented by components that react to the pointer on their object's
// collider (buttons, event listeners, triggers). The UI event system calls
// these on every such component of the touched object.

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerPress(bool pressed) { (void)pressed; }
    virtual void OnPointerClick() {}
    virtual void OnPointerLongPress() {}
    virtual void OnPointerHover(bool over) { (void)over; }
};

}  // namespace engine
