#pragma once
// Builds a screen's scene tree from a layout file (content/layouts/README.md
// describes the format). A broken file is reported with the file name and
// the JSON pointer of the bad place, and leaves nothing in the scene.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SceneObject;
class World;

struct LayoutResult {
    SceneObject* root = nullptr;  // null on failure
    std::string error;            // "<file>: <pointer>: <problem>" on failure
    explicit operator bool() const { return root != nullptr; }
};

// Reads one component's fields; `at` is its JSON pointer, for messages.
class LayoutFields;
using LayoutComponentFactory = std::function<void(SceneObject& object, LayoutFields& fields)>;

class LayoutLoader {
public:
    // Adds a component type the layouts may name (the game's own components).
    static void RegisterComponent(const std::string& type, LayoutComponentFactory factory);

    // Loads under `parent` (null: a new root of `world`).
    static LayoutResult LoadFile(const std::string& path, World& world, SceneObject* parent = nullptr);
    static LayoutResult LoadText(const std::string& text, const std::string& sourceName, World& world,
                                 SceneObject* parent = nullptr);
};

}  // namespace engine
