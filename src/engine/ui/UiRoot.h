#pragma once
// The UI's top objects: "UI Root (2D)" with its "Camera" child, which holds
// the event system and under which every screen is placed.

#include <string>

#include "engine/ui/LayoutLoader.h"

namespace engine {

class SceneObject;
class World;

class UiRoot {
public:
    static constexpr const char* kRootName = "UI Root (2D)";
    static constexpr const char* kCameraName = "Camera";

    // Finds the camera object, making root, camera and event system when missing.
    static SceneObject* Ensure(World& world);
    // Loads <layoutsFolder>/<name>.json under the camera. Names are plain
    // (letters, digits, '_' and '-'), so a name cannot reach outside the folder.
    static LayoutResult ShowLayout(World& world, const std::string& layoutsFolder, const std::string& name);
    static bool IsPlainName(const std::string& name);
};

}  // namespace engine
