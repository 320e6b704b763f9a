/*
 * Goes from a path of names to a point on the canvas in two steps: first the object is looked up
 * below its screen, then the middle of its touch box is tested against whatever lies in front.
 * Each step stops at the first obstacle and writes `reason`, which is left alone on success.
 * `text` is the caller's wording of the path and serves only for those messages.
 */
#include "main/ScreenTarget.h"

#include "app/ScreenRegistry.h"
#include "engine/World.h"
#include "engine/input/HitTest.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/CanvasTransform.h"
#include "present/SceneObjectUtil.h"

namespace brindlex {

// Gives text such as "A, B; loading: C"; with only C still loading it is "none; loading: C".
std::string VisibleScreens() {
    std::string shown, loading;
    for (const std::string& name : ScreenRegistry::Names()) {
        const ScreenRegistry::Entry* entry = ScreenRegistry::Find(name);
        if (!entry || !entry->visible()) continue;
        std::string& list = entry->loaded() ? shown : loading;
        list += (list.empty() ? "" : ", ") + name;
    }
    return (shown.empty() ? "none" : shown) + (loading.empty() ? "" : "; loading: " + loading);
}

// path[0] picks the screen and each further name is searched for below the object found before it,
// so a path of one name gives the screen's own object. The checks run from missing to hidden to
// loading, and object() is asked for only once the screen is loaded.
engine::SceneObject* FindScreenObject(const std::vector<std::string>& path, const std::string& text,
                                      std::string& reason) {
    const ScreenRegistry::Entry* screen = path.empty() ? nullptr : ScreenRegistry::Find(path[0]);
    if (!screen) {
        reason = "no screen " + (path.empty() ? std::string() : path[0]) + " (visible: " + VisibleScreens() + ")";
        return nullptr;
    }
    if (!screen->visible()) {
        reason = "screen " + path[0] + " is hidden";
        return nullptr;
    }
    if (!screen->loaded()) {
        reason = "screen " + path[0] + " is still loading";
        return nullptr;
    }
    engine::SceneObject* object = screen->object();
    for (std::size_t i = 1; i < path.size() && object; ++i)
        object = SceneObjectUtil::FindChildSceneObjectByName(object, path[i]);
    if (!object) {
        reason = "no object " + text;
        return nullptr;
    }
    // Covers a hidden parent too, not just the object's own switch.
    if (!object->ActiveInHierarchy()) {
        reason = text + " is hidden";
        return nullptr;
    }
    return object;
}

std::optional<engine::Point2> TouchPoint(engine::World& world, engine::SceneObject& object, const std::string& text,
                                         std::string& reason) {
    auto* collider = object.GetComponent<engine::BoxCollider>();
    const engine::Rect2 box = collider ? collider->LocalBox() : engine::Rect2{};
    if (!collider || !collider->Enabled() || box.w <= 0.0f || box.h <= 0.0f) {
        reason = text + " has no touch area";
        return std::nullopt;
    }
    // The box is in the object's own space, so its middle is taken there and then transformed: x =
    // -50 with w = 100 gives 0 before the transform.
    const engine::Point2 centre =
        engine::CanvasTransformOf(object).Apply({box.x + box.w * 0.5f, box.y + box.h * 0.5f});
    engine::BoxCollider* front = engine::HitTest::Pick(world, centre);
    // Only the object's own collider counts as a hit. A child's collider lying over the middle is
    // reported as covering it, and a point where nothing is picked fails too.
    if (front != collider) {
        reason = text + " is covered by " +
                 (front ? SceneObjectUtil::GetFullPathName(front->Owner()) : std::string("nothing touchable"));
        return std::nullopt;
    }
    return centre;
}

std::optional<engine::Point2> ClickTarget(engine::World& world, const std::vector<std::string>& path,
                                          const std::string& text, std::string& reason) {
    engine::SceneObject* object = FindScreenObject(path, text, reason);
    if (!object) return std::nullopt;
    return TouchPoint(world, *object, text, reason);
}

}  // namespace brindlex
