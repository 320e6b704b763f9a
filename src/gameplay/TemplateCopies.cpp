/*
 * Hands out copies of template objects and takes them back for reuse. KindOf cuts a template's
 * subtree out of the layout's JSON text on first use and keeps it with the template's tween
 * timings; Acquire reuses a free copy or builds one from that text, and Release hides the copy and
 * puts it back on the free list. mKinds is keyed by template address and mTemplateOf leads from a
 * copy to its template, so SetLayout has to run again whenever the layout objects are replaced.
 */
#include "gameplay/TemplateCopies.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/assets/LayoutPrefab.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Tweener.h"

namespace brindlex {

namespace {
// Kept copies per template; more than this many at once are destroyed when done.
constexpr std::size_t kMaxKept = 64;

// The names from the layout root (exclusive) down to `obj`.
bool PathFromRoot(const engine::SceneObject* root, const engine::SceneObject* obj, std::vector<std::string>& out) {
    // Names are gathered from the leaf upwards and then reversed: obj_damage inside
    // Panel_Layer_Top gives {"Panel_Layer_Top", "obj_damage"}. When the root is never met the
    // result is false and `out` holds leftovers.
    for (const engine::SceneObject* at = obj; at; at = at->Parent()) {
        if (at == root) {
            std::reverse(out.begin(), out.end());
            return true;
        }
        out.push_back(at->Name());
    }
    return false;
}

// Looks at direct children only, and the first one with the name wins.
const nlohmann::json* ChildNamed(const nlohmann::json& node, const std::string& name) {
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (const auto& child : *children)
        if (child.value("name", "") == name) return &child;
    return nullptr;
}
}  // namespace

void TemplateCopies::SetLayout(const std::shared_ptr<engine::Prefab>& layout, engine::SceneObject* layoutRoot) {
    // Only waiting copies are destroyed here. One still in use loses its mTemplateOf entry below,
    // so its later Release finds no kind and destroys it.
    for (auto& [tmpl, kind] : mKinds)
        for (auto& copy : kind.free)
            if (engine::SceneObject* obj = copy.Get(); obj && obj->GetWorld()) obj->GetWorld()->Destroy(obj);
    mKinds.clear();
    mTemplateOf.clear();
    mLayout = layout;
    mRoot = layoutRoot;
}

TemplateCopies::Kind* TemplateCopies::KindOf(engine::SceneObject* tmpl) {
    // The entry is made before the checks that can fail, so an empty text marks a template that
    // could not be copied: later calls return null without parsing or warning again.
    if (const auto it = mKinds.find(tmpl); it != mKinds.end()) return it->second.text.empty() ? nullptr : &it->second;
    Kind& kind = mKinds[tmpl];
    const auto* prefab = dynamic_cast<const engine::LayoutPrefab*>(mLayout.get());
    std::vector<std::string> path;
    if (!prefab || !PathFromRoot(mRoot.Get(), tmpl, path)) {
        engine::Log::Warning("No layout text to copy ", tmpl->Name(), " from");
        return nullptr;
    }
    // Parsing is told not to throw; broken text gives a value that is not an object, which ends in
    // the warning below.
    const nlohmann::json doc = nlohmann::json::parse(prefab->Text(), nullptr, false);
    const nlohmann::json* node = doc.is_object() && doc.contains("root") ? &doc["root"] : nullptr;
    for (const std::string& name : path)
        if (node) node = ChildNamed(*node, name);
    if (!node) {
        engine::Log::Warning("The layout text has no ", tmpl->Name(), " to copy");
        return nullptr;
    }
    // Timings are read from the live template on its first use, and every later copy is set back
    // to these values.
    for (const engine::Tweener* tween : tmpl->GetComponentsInChildren<engine::Tweener>(true))
        kind.tweens.push_back({tween->duration, tween->delay, tween->Enabled()});
    // The subtree is copied because its "active" flag is forced on, as a template may be laid out
    // hidden. Wrapping it in "root" gives it the shape of a whole layout text.
    nlohmann::json one = *node;
    one["active"] = true;
    kind.text = nlohmann::json{{"root", one}}.dump();
    return &kind;
}

engine::SceneObject* TemplateCopies::Acquire(engine::SceneObject* tmpl, engine::SceneObject* parent) {
    if (!tmpl || !parent || !parent->GetWorld()) return nullptr;
    Kind* kind = KindOf(tmpl);
    if (!kind) return nullptr;
    engine::SceneObject* copy = nullptr;
    // A kept copy may have been destroyed meanwhile, for example with its parent; its handle then
    // gives null and is dropped, and the next one is tried.
    while (!copy && !kind->free.empty()) {
        copy = kind->free.back().Get();
        kind->free.pop_back();
    }
    if (copy) {
        copy->SetParent(parent, false);
        copy->SetActive(true);
    } else {
        const engine::LayoutResult built = engine::LayoutLoader::LoadText(kind->text, tmpl->Name(), *parent->GetWorld(), parent);
        if (!built.root) {
            engine::Log::Warning("Copy of ", tmpl->Name(), " failed: ", built.error);
            return nullptr;
        }
        copy = built.root;
        ++mBuilt;
        mTemplateOf[copy] = tmpl;
    }
    copy->SetLocalRotation(tmpl->LocalRotation());
    // A used copy's tweens switched themselves off when they finished, and the
    // game may have changed their timing (a critical hit's slower number): each
    // starts again as the template has it. The copy shares the template's tree.
    const auto tweens = copy->GetComponentsInChildren<engine::Tweener>(true);
    // Tweens are paired by position in the tree, so tweens beyond the recorded list keep their own
    // timing. One that the template has disabled is rewound but not played.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        engine::Tweener* tween = tweens[i];
        if (i < kind->tweens.size()) {
            const TweenTiming& laidOut = kind->tweens[i];
            tween->duration = laidOut.duration;
            tween->delay = laidOut.delay;
            tween->SetEnabled(laidOut.enabled);
        }
        tween->ResetToBeginning();
        if (tween->Enabled()) tween->PlayForward();
    }
    for (engine::ParticleEffect* fx : copy->GetComponentsInChildren<engine::ParticleEffect>(true)) fx->Play();
    return copy;
}

void TemplateCopies::Release(engine::SceneObject* copy) {
    if (!copy) return;
    const auto it = mTemplateOf.find(copy);
    Kind* kind = nullptr;
    if (it != mTemplateOf.end())
        if (const auto k = mKinds.find(it->second); k != mKinds.end()) kind = &k->second;
    // A copy that is unknown, or comes when 64 are already waiting, is destroyed. Its map entry
    // goes first, since the key is a bare address that a later object could get.
    if (!kind || kind->free.size() >= kMaxKept) {
        if (it != mTemplateOf.end()) mTemplateOf.erase(it);
        if (copy->GetWorld()) copy->GetWorld()->Destroy(copy);
        return;
    }
    copy->SetActive(false);
    // The mTemplateOf entry stays for the next round. Release must be called once per Acquire, or
    // the same copy would wait twice and be handed to two users.
    kind->free.emplace_back(copy);
}

}  // namespace brindlex
