#include "engine/ui/SpriteSource.h"

#include <filesystem>

#include "engine/Log.h"

namespace engine {

FolderSpriteSource::FolderSpriteSource(std::string folder, TextureStore& textures)
    : mFolder(std::move(folder)), mTextures(textures) {}

FolderSpriteSource::~FolderSpriteSource() {
    for (auto& [name, frame] : mFound)
        if (frame.Valid()) mTextures.Release(frame.texture);
}

bool FolderSpriteSource::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return name.find("..") == std::string::npos;
}

SpriteFrame FolderSpriteSource::Find(const std::string& name) {
    if (const auto it = mFound.find(name); it != mFound.end()) return it->second;
    SpriteFrame frame;
    if (!IsSafeName(name)) {
        Log::Error("Refused sprite name \"", name, "\"");
    } else {
        const std::string path = (std::filesystem::path(mFolder) / (name + ".png")).string();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            Log::Error("Sprite not found: ", name, " (", path, ")");
        } else {
            frame.texture = mTextures.Load(path);
            frame.size = mTextures.Size(frame.texture);
        }
    }
    mFound[name] = frame;
    return frame;
}

}  // namespace engine
