#pragma once
// Name searches over the scene graph. Screens find their parts with these after a
// layout loads, so the search order is part of the contract: direct children first,
// then each child's subtree in child order.

#include <string>
#include <vector>

#include "engine/SceneObject.h"

namespace brindlex {

class SceneObjectUtil {
public:
    static engine::SceneObject* FindChildSceneObjectByName(const engine::SceneObject* g, const std::string& name);
    static std::vector<engine::SceneObject*> FindAllChildSceneObjectByPrefixName(const engine::SceneObject* g,
                                                                                 const std::string& prefixName);
    // The first object named "BOX" among `parent` and its descendants, parent first.
    static engine::SceneObject* FindBoxInChildSceneObjectByName(engine::SceneObject* parent);
    static void SetGobjActive(engine::SceneObject* gObj, bool isActive);
    // "item_12" -> 12; -1 when the last "_" piece is not a decimal number.
    static int GetIDFromObjName(const engine::SceneObject* gObj);
    static std::string GetPathName(const engine::SceneObject* g);
    static std::string GetFullPathName(const engine::SceneObject* g);
};

}  // namespace brindlex
