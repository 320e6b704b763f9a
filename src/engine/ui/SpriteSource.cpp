/*
 * Maps sprite names to PNG files and loads each texture when it is first asked for. The
 * constructor walks the folder once and fills mFiles; Find answers from mFound and only checks,
 * looks up and loads a name it has not met before. The destructor releases the loaded textures, so
 * the texture store must outlive this object.
 */
#include "engine/ui/SpriteSource.h"

#include <filesystem>

#include "engine/Log.h"

namespace engine {

FolderSpriteSource::FolderSpriteSource(std::string folder, TextureStore& textures)
    : mFolder(std::move(folder)), mTextures(textures) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(mFolder, ec)) {
        Log::Error("Sprite folder not found: ", mFolder);
        return;
    }
    fs::recursive_directory_iterator it(mFolder, fs::directory_options::skip_permission_denied, ec), end;
    // A failed step ends the scan through ec and keeps the files indexed so far.
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
        const std::string name = it->path().stem().string();
        // emplace keeps the first path; directory order is unspecified, so which duplicate wins is
        // not fixed.
        if (!mFiles.emplace(name, it->path().string()).second)
            Log::Warning("Sprite ", name, " exists twice; using ", mFiles[name]);
    }
}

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
    // Single dots inside a name are allowed, as in "a.b", but "a..b" is refused.
    return name.find("..") == std::string::npos;
}

SpriteFrame FolderSpriteSource::Find(const std::string& name) {
    if (const auto it = mFound.find(name); it != mFound.end()) return it->second;
    SpriteFrame frame;
    if (!IsSafeName(name)) {
        Log::Error("Refused sprite name \"", name, "\"");
    } else {
        const auto file = mFiles.find(name);
        if (file == mFiles.end()) {
            Log::Error("Sprite not found: ", name, " (in ", mFolder, ")");
        } else {
            frame.texture = mTextures.Load(file->second);
            frame.size = mTextures.Size(frame.texture);
        }
    }
    // Failures are stored too, so a missing sprite drawn each frame is searched for and logged
    // only once.
    mFound[name] = frame;
    return frame;
}

}  // namespace engine
