/*
 * Finds the first enabled camera marked main among those of the current world, if there is a
 * world.
 */
#include "engine/Camera.h"

#include "engine/World.h"

namespace engine {

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (Camera* camera : world->FindObjectsOfType<Camera>())
        if (camera->isMain && camera->Enabled()) return camera;
    return nullptr;
}

}  // namespace engine
