#pragma once
// Finds sprites by name. The resource manager provides its own source later;
// FolderSpriteSource reads <name>.png from a folder and the folders below it
// (names are unique across them).

#include <string>
#include <unordered_map>

#include "engine/render/Geometry.h"
#include "engine/render/TextureStore.h"

namespace engine {

struct SpriteFrame {
    TextureHandle texture;
    Rect2 uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture (v down)
    TextureSize size;                  // natural size in canvas units
    bool Valid() const { return texture.Valid(); }
};

class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    // An invalid frame when there is no such sprite.
    virtual SpriteFrame Find(const std::string& name) = 0;
};

class FolderSpriteSource : public SpriteSource {
public:
    // Indexes the PNG files below `folder` once; a missing folder is logged.
    FolderSpriteSource(std::string folder, TextureStore& textures);
    ~FolderSpriteSource() override;
    FolderSpriteSource(const FolderSpriteSource&) = delete;
    FolderSpriteSource& operator=(const FolderSpriteSource&) = delete;

    // Names are plain file stems; anything that could leave the folder is refused.
    SpriteFrame Find(const std::string& name) override;
    static bool IsSafeName(const std::string& name);
    std::size_t IndexedCount() const { return mFiles.size(); }

private:
    std::string mFolder;
    TextureStore& mTextures;
    std::unordered_map<std::string, std::string> mFiles;  // name -> path
    std::unordered_map<std::string, SpriteFrame> mFound;  // misses cached too (invalid)
};

}  // namespace engine
