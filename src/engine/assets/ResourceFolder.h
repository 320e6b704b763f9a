#pragma once
// The built-in resources: a folder of files addressed by resource path, the
// path below the folder without extension ("data/table", "sound/click").
// A path is mapped to its file by trying the registered extensions in order;
// when no file matches exactly, the match ignores case (resource paths are
// often lower-cased while files keep their capitals).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/assets/AssetLoadOperation.h"
#include "engine/assets/AssetLoaders.h"

namespace engine {

class ResourceFolder {
public:
    // `loaders` must outlive the folder.
    explicit ResourceFolder(std::string root, const AssetLoaders& loaders = AssetLoaders::Default());

    const std::string& Root() const { return mRoot; }
    // The file of a resource path; nullopt when none (or the path would leave the folder).
    std::optional<std::string> Resolve(const std::string& resourcePath) const;
    // Loads now; null (logged) when the file is missing or unusable.
    std::shared_ptr<Asset> LoadSync(const std::string& resourcePath) const;
    // Loads in a later frame; the operation's Result() is null on failure.
    std::shared_ptr<AssetLoadOperation> LoadAsync(const std::string& resourcePath) const;
    // Forgets the case-insensitive index (files were added or removed).
    void Rescan();

private:
    void BuildIndex() const;
    // Why a resource path found no file: none at all, or only files of a kind no loader takes.
    std::string MissText(const std::string& resourcePath) const;

    std::string mRoot;
    const AssetLoaders& mLoaders;
    mutable bool mIndexed = false;
    // lower-case resource path -> files (relative, with extension)
    mutable std::map<std::string, std::vector<std::string>> mIndex;
};

// A relative path that stays below its folder: not empty, no leading "/", no
// "." or ".." component, no backslash, no NUL.
bool IsSafeAssetPath(const std::string& path);

}  // namespace engine
