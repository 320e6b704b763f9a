#pragma once
// Copies of layout objects that serve as templates (floating texts, effects,
// talk bubbles). A copy is built from the template's part of the layout text
// and, when its time is up, kept for the next use instead of destroyed, so a
// running stage does not build scene trees on every tap.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace engine {
class Prefab;
}

namespace brindlex {

class TemplateCopies {
public:
    // The layout the templates come from and its copy on screen; drops every kept copy.
    void SetLayout(const std::shared_ptr<engine::Prefab>& layout, engine::SceneObject* layoutRoot);
    // A fresh-looking copy of `tmpl` under `parent`, active, its tweens restarted
    // and its effects playing; null (logged) when the layout has no text for it.
    engine::SceneObject* Acquire(engine::SceneObject* tmpl, engine::SceneObject* parent);
    // The copy goes out of sight and waits for the next Acquire of its template.
    void Release(engine::SceneObject* copy);
    // Copies built so far (kept ones included).
    int Built() const { return mBuilt; }

private:
    struct TweenTiming {
        float duration;
        float delay;
        bool enabled;
    };
    struct Kind {
        std::string text;  // {"root": subtree}
        std::vector<TweenTiming> tweens;  // the template's, in tree order
        std::vector<engine::Handle<engine::SceneObject>> free;
    };
    Kind* KindOf(engine::SceneObject* tmpl);

    std::shared_ptr<engine::Prefab> mLayout;
    engine::Handle<engine::SceneObject> mRoot;
    std::map<const engine::SceneObject*, Kind> mKinds;
    std::map<const engine::SceneObject*, const engine::SceneObject*> mTemplateOf;  // copy -> template
    int mBuilt = 0;
};

}  // namespace brindlex
