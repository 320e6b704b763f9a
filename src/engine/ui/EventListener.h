#pragma once
// Function callbacks for the pointer on this object, each given the touched
// object. Get() adds the listener to an object that has none.

#include <functional>

#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class SceneObject;

class EventListener : public Component, public PointerHandler {
public:
    using ObjectCallback = std::function<void(SceneObject*)>;
    using StateCallback = std::function<void(SceneObject*, bool)>;

    ObjectCallback onClick;
    ObjectCallback onLongPress;
    StateCallback onPress;    // true on press, false on release
    ObjectCallback onRelease;
    StateCallback onHover;

    static EventListener* Get(SceneObject* object);

    void OnPointerPress(bool pressed) override;
    void OnPointerClick() override;
    void OnPointerLongPress() override;
    void OnPointerHover(bool over) override;
};

}  // namespace engine
