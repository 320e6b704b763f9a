/*
 * Searches an object's subtree by name, switches objects on or off, and reads ids and paths out of
 * names. The searches recurse through the children and return raw pointers that do not own the
 * objects, so a result must not be used after its object is gone.
 */
#include "present/SceneObjectUtil.h"

#include <charconv>
#include <cstdint>

namespace brindlex {

using engine::SceneObject;

SceneObject* SceneObjectUtil::FindChildSceneObjectByName(const SceneObject* g, const std::string& name) {
    if (!g) return nullptr;
    for (const auto& child : g->Children())
        if (child->Name() == name) return child.get();
    // This pass starts only when no direct child matched, so a direct child wins over a deeper
    // object of the same name under an earlier sibling.
    for (const auto& child : g->Children())
        if (SceneObject* found = FindChildSceneObjectByName(child.get(), name)) return found;
    return nullptr;
}

std::vector<SceneObject*> SceneObjectUtil::FindAllChildSceneObjectByPrefixName(const SceneObject* g,
                                                                               const std::string& prefixName) {
    std::vector<SceneObject*> out;
    if (!g) return out;
    // Only the first characters of the name are compared, so an empty prefix matches every
    // descendant.
    for (const auto& child : g->Children())
        if (child->Name().compare(0, prefixName.size(), prefixName) == 0) out.push_back(child.get());
    for (const auto& child : g->Children()) {
        auto deeper = FindAllChildSceneObjectByPrefixName(child.get(), prefixName);
        out.insert(out.end(), deeper.begin(), deeper.end());
    }
    return out;
}

SceneObject* SceneObjectUtil::FindBoxInChildSceneObjectByName(SceneObject* parent) {
    if (!parent) return nullptr;
    if (parent->Name() == "BOX") return parent;
    for (const auto& child : parent->Children())
        if (SceneObject* found = FindBoxInChildSceneObjectByName(child.get())) return found;
    return nullptr;
}

void SceneObjectUtil::SetGobjActive(SceneObject* gObj, bool isActive) {
    if (gObj && gObj->ActiveSelf() != isActive) gObj->SetActive(isActive);
}

int SceneObjectUtil::GetIDFromObjName(const SceneObject* gObj) {
    if (!gObj) return -1;
    const std::string& name = gObj->Name();
    const std::size_t cut = name.rfind('_');
    // Without an underscore the whole name is tried, so an object named 12 gives 12.
    const std::string piece = cut == std::string::npos ? name : name.substr(cut + 1);
    const char* first = piece.data();
    const char* last = first + piece.size();
    if (first != last && *first == '+') ++first;  // from_chars takes only '-'
    std::int32_t value = 0;
    auto [end, err] = std::from_chars(first, last, value);
    // The number must fill the whole piece. item_12a stops before the a, item_ has no digits, and
    // a value too big for 32 bits is out of range, so all three give -1.
    if (err != std::errc() || end != last || first == last) return -1;
    return value;
}

std::string SceneObjectUtil::GetPathName(const SceneObject* g) {
    if (!g) return {};
    return g->Parent() ? g->Parent()->Name() + "/" + g->Name() : g->Name();
}

std::string SceneObjectUtil::GetFullPathName(const SceneObject* g) {
    if (!g) return {};
    std::string path = g->Name();
    // Each ancestor goes in front of what is there, so the topmost one ends up first, as in
    // root/panel/button.
    for (const SceneObject* p = g->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace brindlex
