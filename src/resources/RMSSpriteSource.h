#pragma once
// Sprites by name through the resource map: the widgets' sprite lookup
// (engine::UiContext::SetSprites) served by the resource manager. A name is
// taken from the preload cache when there, else loaded at once from the
// built-in resources; textures stay held while the source lives.

#include <map>
#include <memory>
#include <string>

#include "engine/assets/TextureAsset.h"
#include "engine/ui/SpriteSource.h"

namespace brindlex {

class RMSSpriteSource : public engine::SpriteSource {
public:
    // An invalid frame (logged once per name) when the map lacks the name or
    // the resource is not a picture.
    engine::SpriteFrame Find(const std::string& name) override;
    void Clear() { mFound.clear(); }

private:
    struct Found {
        std::shared_ptr<engine::TextureAsset> texture;
        engine::SpriteFrame frame;
    };
    std::map<std::string, Found> mFound;  // misses are kept too (no texture)
};

}  // namespace brindlex
