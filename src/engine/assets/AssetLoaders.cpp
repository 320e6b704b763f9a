/*
 * Maps normalized extensions to loader functions and runs the one that matches a source. The map
 * finds the loader while a separate list keeps registration order, so the two must change
 * together. Registering, removing and looking up share one normalization, so "PNG" and ".png"
 * reach the same loader.
 */
#include "engine/assets/AssetLoaders.h"
#include "engine/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/Log.h"

namespace engine {

AssetLoaders& AssetLoaders::Default() {
    static AssetLoaders registry;
    return registry;
}

std::string AssetLoaders::NormalizeExtension(const std::string& extension) {
    std::string ext = AsciiLower(extension);
    if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
    return ext;
}

void AssetLoaders::Register(const std::string& extension, Loader loader) {
    const std::string ext = NormalizeExtension(extension);
    // A size below 2 means an empty extension or a lone dot; an empty std::function would throw
    // when called.
    if (ext.size() < 2 || !loader) {
        Log::Error("AssetLoaders: refused loader for extension \"", extension, "\"");
        return;
    }
    // Replacing a loader keeps its place: after png, wav and png again, ".png" is still tried
    // first.
    if (mLoaders.find(ext) == mLoaders.end()) mOrder.push_back(ext);
    mLoaders[ext] = std::move(loader);
}

void AssetLoaders::Unregister(const std::string& extension) {
    const std::string ext = NormalizeExtension(extension);
    mLoaders.erase(ext);
    std::erase(mOrder, ext);
}

bool AssetLoaders::Has(const std::string& extension) const {
    return mLoaders.count(NormalizeExtension(extension)) != 0;
}

void AssetLoaders::Clear() {
    mLoaders.clear();
    mOrder.clear();
}

std::shared_ptr<Asset> AssetLoaders::Load(const AssetSource& source) const {
    auto it = mLoaders.find(NormalizeExtension(source.Extension()));
    if (it == mLoaders.end()) {
        Log::Error("AssetLoaders: no loader for \"", source.Extension(), "\" (", source.Name(), ")");
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        // Exceptions from a loader end here as a logged null, so callers only have to handle null.
        asset = it->second(source);
    } catch (const std::exception& e) {
        Log::Error("AssetLoaders: loading ", source.Name(), source.Extension(), " failed: ", e.what());
        return nullptr;
    } catch (...) {
        Log::Error("AssetLoaders: loading ", source.Name(), source.Extension(), " failed");
        return nullptr;
    }
    if (asset) asset->SetAssetName(source.Name());
    return asset;
}

}  // namespace engine
