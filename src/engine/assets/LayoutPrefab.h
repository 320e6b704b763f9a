#pragma once
// A screen layout (JSON text) as a Prefab: each Instantiate builds a fresh
// scene tree from the text with the layout loader.

#include <string>

#include "engine/Asset.h"

namespace engine {

class LayoutPrefab : public Prefab {
public:
    LayoutPrefab(std::string text, std::string sourceName)
        : mText(std::move(text)), mSourceName(std::move(sourceName)) {}

    // Builds under `parent` (null: a new root of the current world). Null and
    // a logged reason when the layout is broken or there is no world.
    SceneObject* Instantiate(SceneObject* parent) const override;
    const std::string& Text() const { return mText; }

private:
    std::string mText;
    std::string mSourceName;
};

}  // namespace engine
