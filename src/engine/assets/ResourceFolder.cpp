/*
 * Turns resource paths without extension into files under a root folder and loads them, at once or
 * through a deferred operation. Resolving probes the path as spelled with each registered
 * extension, then falls back to a lower-cased index of the whole tree, which is built on first
 * need and kept until a rescan. Both ways of loading resolve first and pass the file found to the
 * loader registry; a miss is explained from the same index.
 */
#include "engine/assets/ResourceFolder.h"
#include "engine/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

namespace {
std::string Lower(std::string s) { return AsciiLower(std::move(s)); }
}  // namespace

// Accepts relative paths made of non-empty parts: "ui/main" passes, while "ui//main", "ui/" and
// "../x" do not.
bool IsSafeAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash: for "ui/" start becomes 3,
    // equal to the size, and that part is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

ResourceFolder::ResourceFolder(std::string root, const AssetLoaders& loaders)
    : mRoot(std::move(root)), mLoaders(loaders) {}

void ResourceFolder::Rescan() {
    // Only drops the index; the next lookup that needs it scans the folder again.
    mIndexed = false;
    mIndex.clear();
}

void ResourceFolder::BuildIndex() const {
    // Set before the folder check, so a missing root is not scanned again on each miss, only after
    // Rescan.
    mIndexed = true;
    mIndex.clear();
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(mRoot, ec)) {
        Log::Error("ResourceFolder: no folder ", mRoot);
        return;
    }
    const fs::path root(mRoot);
    // Length to cut, separator included: "data" and "data/" both give 5, so "data/ui/A.png" leaves
    // "ui/A.png".
    const std::size_t prefix = root.generic_string().size() + (root.generic_string().ends_with('/') ? 0 : 1);
    // An error while advancing ends the walk without throwing, and files indexed before it stay.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The iterator's paths start with the root as given; cut it off as text (no lookups per file).
        const std::string full = it->path().generic_string();
        if (full.size() <= prefix) continue;
        const std::string rel = full.substr(prefix);
        const std::string ext = AssetExtensionOf(rel);
        // Without extension and case, "ui/A.png" and "ui/a.json" share the key "ui/a", and its
        // list holds both.
        const std::string key = Lower(rel.substr(0, rel.size() - ext.size()));
        mIndex[key].push_back(rel);
    }
}

std::optional<std::string> ResourceFolder::Resolve(const std::string& resourcePath) const {
    if (!IsSafeAssetPath(resourcePath)) {
        Log::Error("ResourceFolder: refused resource path \"", resourcePath, "\"");
        return std::nullopt;
    }
    // A file spelled exactly as asked wins over one that differs in case, and finding it needs no
    // index.
    for (const std::string& ext : mLoaders.Extensions()) {
        std::string file = mRoot + "/" + resourcePath + ext;
        if (fs_util::FileExists(file)) return file;
    }
    if (!mIndexed) BuildIndex();
    auto it = mIndex.find(Lower(resourcePath));
    if (it == mIndex.end()) return std::nullopt;
    // Extension order decides first; among files that differ only in case, the first one indexed
    // wins, and directory order is unspecified.
    for (const std::string& ext : mLoaders.Extensions())
        for (const std::string& rel : it->second)
            if (AssetExtensionOf(rel) == ext) return mRoot + "/" + rel;
    return std::nullopt;
}

// Expects a path that Resolve has just missed: files still indexed under it then have extensions
// without a loader, and those are listed, such as ".psd, .txt".
std::string ResourceFolder::MissText(const std::string& resourcePath) const {
    if (!mIndexed) BuildIndex();
    const auto it = mIndex.find(Lower(resourcePath));
    std::string kinds;
    if (it != mIndex.end())
        for (const std::string& rel : it->second) kinds += (kinds.empty() ? "" : ", ") + AssetExtensionOf(rel);
    if (kinds.empty()) return Log::Concat("ResourceFolder: no resource ", resourcePath, " in ", mRoot);
    return Log::Concat("ResourceFolder: ", resourcePath, " in ", mRoot, " is only there as ", kinds,
                       ", a kind no loader takes");
}

std::shared_ptr<Asset> ResourceFolder::LoadSync(const std::string& resourcePath) const {
    const auto file = Resolve(resourcePath);
    if (!file) {
        if (IsSafeAssetPath(resourcePath)) Log::Warning(MissText(resourcePath));
        return nullptr;
    }
    return mLoaders.Load(AssetSource::FromFile(AssetStemOf(*file), AssetExtensionOf(*file), *file));
}

std::shared_ptr<AssetLoadOperation> ResourceFolder::LoadAsync(const std::string& resourcePath) const {
    // Copies: the operation may outlive this folder object.
    const AssetLoaders* loaders = &mLoaders;
    // The lookup happens now; only reading and building wait for the poll. A miss text is also
    // made now but logged then.
    auto file = Resolve(resourcePath);
    // A refused path was reported by Resolve already.
    const std::string miss = file || !IsSafeAssetPath(resourcePath) ? std::string() : MissText(resourcePath);
    // The registry is captured by pointer, so it must outlive the operation.
    return std::make_shared<AssetLoadOperation>([file, loaders, miss]() -> std::shared_ptr<Asset> {
        if (!file) {
            if (!miss.empty()) Log::Warning(miss);
            return nullptr;
        }
        return loaders->Load(AssetSource::FromFile(AssetStemOf(*file), AssetExtensionOf(*file), *file));
    });
}

}  // namespace engine
