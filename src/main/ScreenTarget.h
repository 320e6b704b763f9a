#pragma once
// Finding a control of a live screen by its path of names and where to touch
// it: shared by the scripted player and the autoplay.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace brindlex {

// Screen names shown and still loading, for messages.
std::string VisibleScreens();

// The active object SCREEN/NAME[/NAME...] of a visible, loaded screen, or null with a reason.
engine::SceneObject* FindScreenObject(const std::vector<std::string>& path, const std::string& text,
                                      std::string& reason);

// The centre of `object`'s touch area when a tap there reaches it, or a reason why not.
std::optional<engine::Point2> TouchPoint(engine::World& world, engine::SceneObject& object, const std::string& text,
                                         std::string& reason);

// Both of the above.
std::optional<engine::Point2> ClickTarget(engine::World& world, const std::vector<std::string>& path,
                                          const std::string& text, std::string& reason);

}  // namespace brindlex
