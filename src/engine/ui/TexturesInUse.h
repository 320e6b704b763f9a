#pragma once
// What the widgets of a world draw now or may draw later: the sprite names of
// shown sprites and particle effects (they look their picture up by name each
// frame, so a hidden one simply finds it again when shown) and every texture
// a texture widget holds, shown or not (it keeps the handle itself). A
// picture outside both can be let go without any widget losing it.

#include <string>
#include <unordered_set>

#include "engine/render/TextureHandle.h"

namespace engine {

class World;

struct TexturesInUse {
    std::unordered_set<std::string> spriteNames;
    std::unordered_set<TextureHandle> textures;

    static TexturesInUse Collect(const World& world);
    bool Uses(const std::string& spriteName, TextureHandle texture) const {
        return spriteNames.count(spriteName) != 0 || (texture.Valid() && textures.count(texture) != 0);
    }
};

}  // namespace engine
