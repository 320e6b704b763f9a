/*
 * Loads a layout in stages: parse the text, build the objects depth-first, run the queued
 * references, then activate the root. The root stays inactive until the end, so components do not
 * wake in a half-built tree. LoadFile only fetches the text and passes it to LoadText. Failures in
 * parsing or building arrive as exceptions, which LoadText logs and returns as an error text,
 * destroying the root if one was created. The table of component factories is shared by all loads.
 */
#include "engine/ui/LayoutLoader.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/LayoutComponents.h"
#include "engine/ui/LayoutFields.h"

namespace engine {

namespace {

// Checked by LoadFile; a file of exactly 8388608 bytes is still accepted.
constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;
constexpr int kMaxJsonDepth = 128;
// The root is depth 0, so a path may hold 49 objects. A tree level takes two JSON levels, the
// object and its "children" list, so the deepest object sits near JSON level 97, which leaves room
// below 128 for component fields.
constexpr int kMaxTreeDepth = 48;

// Built on first use, so a component can be registered before the first load and the built-in
// types are already there.
std::map<std::string, LayoutComponentFactory>& Factories() {
    static std::map<std::string, LayoutComponentFactory> factories = BuiltInLayoutComponents();
    return factories;
}

using AfterBuild = std::vector<std::function<void()>>;

// Builds one node: object, transform, components, then children. The first object made is handed
// back through `created`, and its wanted active state through `rootActive`, for the caller to
// apply later.
void BuildObject(const nlohmann::json& node, const std::string& pointer, World& world, SceneObject* parent,
                 SceneObject*& created, bool& rootActive, AfterBuild& after, int depth) {
    if (depth > kMaxTreeDepth) throw LayoutError(pointer, "objects nested too deep");
    if (!node.is_object()) throw LayoutError(pointer, "expected an object");
    LayoutFields fields(node, pointer, after);
    const std::string name = fields.RequiredString("name");
    SceneObject* object = world.CreateObject(name, parent);
    // Set before anything else can throw, so the caller can destroy the tree after a failure.
    // Children find it set and leave it alone.
    if (created == nullptr) {
        created = object;
        object->SetActive(false);  // components wake once everything is in place
    }
    object->SetLocalPosition(fields.Vector3("position", Vec3::Zero()));
    object->SetLocalEulerAngles(fields.Vector3("rotation", Vec3::Zero()));
    object->SetLocalScale(fields.Vector3("scale", Vec3::One()));
    const bool active = fields.Bool("active", true);
    if (object != created) object->SetActive(active);
    else rootActive = active;

    // Components come before children, and in list order, so a factory sees neither the children
    // nor later components. References to those belong in AfterBuild.
    if (node.contains("components")) {
        const auto& list = node.at("components");
        if (!list.is_array()) fields.Fail("components", "expected a list of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = pointer + "/components/" + std::to_string(i);
            if (!list[i].is_object()) throw LayoutError(at, "expected an object");
            // This reader lasts for one pass of the loop; a factory that queues work must capture
            // a copy of it.
            LayoutFields component(list[i], at, after);
            const std::string type = component.RequiredString("type");
            const auto factory = Factories().find(type);
            if (factory == Factories().end()) component.Fail("type", "unknown component type \"" + type + "\"");
            factory->second(*object, component);
        }
    }
    if (node.contains("children")) {
        const auto& children = node.at("children");
        if (!children.is_array()) fields.Fail("children", "expected a list of objects");
        for (std::size_t i = 0; i < children.size(); ++i)
            BuildObject(children[i], pointer + "/children/" + std::to_string(i), world, object, created, rootActive,
                        after, depth + 1);
    }
}

}  // namespace

void LayoutLoader::RegisterComponent(const std::string& type, LayoutComponentFactory factory) {
    // Replaces an existing entry, built-in types included, and affects only components built
    // afterwards.
    Factories()[type] = std::move(factory);
}

LayoutResult LayoutLoader::LoadFile(const std::string& path, World& world, SceneObject* parent) {
    LayoutResult result;
    // Binary mode keeps the bytes as they are, so the size check counts what is in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = path + ": cannot open the layout file";
        Log::Error(result.error);
        return result;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which LoadText then reports as invalid JSON.
    text << in.rdbuf();
    if (text.str().size() > kMaxFileBytes) {
        result.error = path + ": layout file larger than 8 MB";
        Log::Error(result.error);
        return result;
    }
    return LoadText(text.str(), path, world, parent);
}

LayoutResult LayoutLoader::LoadText(const std::string& text, const std::string& sourceName, World& world,
                                    SceneObject* parent) {
    LayoutResult result;
    nlohmann::json doc;
    try {
        // The callback runs during parsing, so text nested too deep stops it early. Its exception
        // is caught below like a syntax error and gets the same prefix. Returning true keeps the
        // parsed value.
        doc = nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxJsonDepth) throw LayoutError("", "nested deeper than " + std::to_string(kMaxJsonDepth));
            return true;
        });
    } catch (const std::exception& e) {
        result.error = sourceName + ": not valid JSON: " + e.what();
        Log::Error(result.error);
        return result;
    }

    // Declared outside the try block so that the handler can still reach the root.
    SceneObject* created = nullptr;
    bool rootActive = true;
    AfterBuild after;
    try {
        if (!doc.is_object()) throw LayoutError("", "expected an object with \"root\"");
        if (!doc.contains("root")) throw LayoutError("/root", "missing (the layout's top object)");
        BuildObject(doc.at("root"), "/root", world, parent, created, rootActive, after, 0);
        // Runs in the order queued, a node's components before its children's. A queued function
        // must not call AfterBuild itself, since growing the vector would invalidate this loop.
        for (auto& fn : after) fn();
        created->SetActive(rootActive);
    } catch (const std::exception& e) {
        result.error = sourceName + ": " + e.what();
        Log::Error(result.error);
        // Still null when the failure came before the first object, for example when "root" or its
        // name is missing.
        if (created) world.Destroy(created);
        return result;
    }
    result.root = created;
    return result;
}

}  // namespace engine
