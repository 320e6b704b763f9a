#pragma once
// Typed reads from one JSON object of a layout, each failure naming the JSON
// pointer of the value (the loader adds the file name).

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math3D.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"

namespace engine {

class SceneObject;

struct LayoutError : std::runtime_error {
    LayoutError(const std::string& pointer, const std::string& problem)
        : std::runtime_error(pointer + ": " + problem) {}
};

class LayoutFields {
public:
    LayoutFields(const nlohmann::json& object, std::string pointer,
                 std::vector<std::function<void()>>& afterBuild)
        : mObject(object), mPointer(std::move(pointer)), mAfterBuild(afterBuild) {}

    const std::string& Pointer() const { return mPointer; }
    std::string PointerOf(const std::string& key) const { return mPointer + "/" + key; }
    bool Has(const std::string& key) const { return mObject.contains(key); }
    const nlohmann::json& Raw(const std::string& key) const;

    std::string String(const std::string& key, const std::string& fallback) const;
    std::string RequiredString(const std::string& key) const;
    float Number(const std::string& key, float fallback) const;
    int Integer(const std::string& key, int fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    Vec3 Vector3(const std::string& key, const Vec3& fallback) const;
    Point2 Vector2(const std::string& key, const Point2& fallback) const;
    // "rrggbb", "rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
    Color ColorValue(const std::string& key, const Color& fallback) const;
    // A method name or a list of method names.
    std::vector<std::string> Methods(const std::string& key) const;

    // Runs once the whole tree exists (for references to other objects by path).
    void AfterBuild(std::function<void()> fn) const { mAfterBuild.push_back(std::move(fn)); }
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

private:
    const nlohmann::json& mObject;
    std::string mPointer;
    std::vector<std::function<void()>>& mAfterBuild;
};

// Reads a colour from a JSON value; nothing if it is not one.
std::optional<Color> ColorFromJson(const nlohmann::json& value);

}  // namespace engine
