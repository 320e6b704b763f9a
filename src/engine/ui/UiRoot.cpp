/*
 * Keeps one fixed pair of objects at the top of the UI and loads layouts beneath it. ShowLayout
 * checks the name, calls Ensure for the parent object, then hands the file path to the layout
 * loader.
 */
#include "engine/ui/UiRoot.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/UiEventSystem.h"

namespace engine {

SceneObject* UiRoot::Ensure(World& world) {
    SceneObject* root = nullptr;
    for (const auto& r : world.Roots())
        if (r->Name() == kRootName && !r->IsDestroying()) root = r.get();
    if (root == nullptr) {
        root = world.CreateObject(kRootName);
        root->SetPersistent(true);
    }
    // Camera and event system are checked separately from the root, so a partly built tree is
    // completed and repeated calls add nothing.
    SceneObject* camera = root->FindChild(kCameraName);
    if (camera == nullptr) camera = root->CreateChild(kCameraName);
    if (camera->GetComponent<UiEventSystem>() == nullptr) camera->AddComponent<UiEventSystem>();
    return camera;
}

bool UiRoot::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

LayoutResult UiRoot::ShowLayout(World& world, const std::string& layoutsFolder, const std::string& name) {
    // Checked before Ensure, so a refused name leaves the world untouched.
    if (!IsPlainName(name)) {
        LayoutResult refused;
        refused.error = "Refused layout name \"" + name + "\" (letters, digits, '_' and '-' only)";
        Log::Error(refused.error);
        return refused;
    }
    SceneObject* camera = Ensure(world);
    return LayoutLoader::LoadFile((std::filesystem::path(layoutsFolder) / (name + ".json")).string(), world, camera);
}

}  // namespace engine
