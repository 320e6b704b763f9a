/*
 * Builds one tree per call by handing the stored text to the layout loader, and turns a missing
 * world or a loader error into a logged null.
 */
#include "engine/assets/LayoutPrefab.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/LayoutLoader.h"

namespace engine {

SceneObject* LayoutPrefab::Instantiate(SceneObject* parent) const {
    // The parent's own world wins, as it may differ from the current one.
    World* world = parent ? parent->GetWorld() : World::Current();
    if (!world) {
        Log::Error("Layout ", mSourceName, ": no world to build it in");
        return nullptr;
    }
    LayoutResult result = LayoutLoader::LoadText(mText, mSourceName, *world, parent);
    if (!result) {
        Log::Error("Layout ", mSourceName, " not built: ", result.error);
        return nullptr;
    }
    return result.root;
}

}  // namespace engine
