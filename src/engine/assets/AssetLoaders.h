#pragma once
// The loaders of asset kinds by file extension (".json" layouts, ".png"
// textures, ".bytes" raw data, ".wav" clips, ...). Systems that can build an
// asset from a file register their loader here; the built-in resource folder
// and the packages ask it to turn a file into an Asset.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/assets/AssetSource.h"

namespace engine {

class AssetLoaders {
public:
    // Returns the asset, or null (logged by the loader) when the data is unusable.
    using Loader = std::function<std::shared_ptr<Asset>(const AssetSource& source)>;

    // The registry the game uses.
    static AssetLoaders& Default();

    // Adds or replaces the loader of an extension ("png" or ".png", any case).
    void Register(const std::string& extension, Loader loader);
    void Unregister(const std::string& extension);
    bool Has(const std::string& extension) const;
    // Registered extensions with the dot, in registration order (the order in
    // which a resource path without extension is tried).
    const std::vector<std::string>& Extensions() const { return mOrder; }
    void Clear();

    // Runs the loader of source.Extension(); null and a logged error when no
    // loader is registered or it throws. The asset gets source.Name().
    std::shared_ptr<Asset> Load(const AssetSource& source) const;

    static std::string NormalizeExtension(const std::string& extension);

private:
    std::map<std::string, Loader> mLoaders;
    std::vector<std::string> mOrder;
};

}  // namespace engine
