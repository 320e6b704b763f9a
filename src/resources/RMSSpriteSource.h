#pragma once
// Sprites by name through the resource map: the widgets' sprite lookup
// (engine::UiContext::SetSprites) served by the resource manager. A name is
// taken from the preload cache when there, else loaded at once from the
// built-in resources; textures stay held until ReleaseUnused lets go of the
// ones no widget uses any more (a later Find loads them again).

#include <map>
#include <memory>
#include <string>

#include "engine/assets/TextureAsset.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/TexturesInUse.h"

namespace brindlex {

class RMSSpriteSource : public engine::SpriteSource {
public:
    // An invalid frame (logged once per name) when the map lacks the name or
    // the resource is not a picture.
    engine::SpriteFrame Find(const std::string& name) override;
    void Clear() { mFound.clear(); }
    // Lets go of the pictures of at least `minPixels` that `use` does not
    // name, and did not name at the `unusedChecks` - 1 calls before either;
    // small ones (icons, buttons) stay, being cheap and often shown. Gives
    // the number let go.
    std::size_t ReleaseUnused(const engine::TexturesInUse& use, long long minPixels, int unusedChecks = 1);
    std::size_t HeldCount() const;

private:
    struct Found {
        std::shared_ptr<engine::TextureAsset> texture;
        engine::SpriteFrame frame;
        int unusedChecks = 0;  // calls of ReleaseUnused in a row that found it unused
    };
    std::map<std::string, Found> mFound;  // misses are kept too (no texture)
};

}  // namespace brindlex
