#pragma once
// Reads a package archive (see PackageFormat.h) from bytes and hands out its
// entries as assets. Closing drops the bytes; assets already handed out stay
// valid because callers share them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/PackageFormat.h"

namespace engine {

class PackageArchive {
public:
    // Null, with the reason in `error` (and the log), for a damaged or hostile
    // archive: bad magic, counts or sizes past the limits, entries outside the
    // data, refused or repeated names. Nothing is half-opened.
    static std::unique_ptr<PackageArchive> Open(std::vector<std::uint8_t> bytes, std::string* error = nullptr,
                                                const PackageLimits& limits = {});

    bool IsOpen() const { return mOpen; }
    // Entry names as stored, in archive order; empty once closed.
    std::vector<std::string> EntryNames() const;
    bool Contains(const std::string& entryName) const;
    // An entry's bytes; nullopt when missing or closed.
    std::optional<std::span<const std::uint8_t>> EntryBytes(const std::string& entryName) const;

    // The asset named `assetName`: the entry whose name without extension
    // equals it (extensions tried in the registry's order). The same asset
    // object is returned for repeated calls. Null (logged) when missing,
    // closed or unusable.
    std::shared_ptr<Asset> TakeAsset(const std::string& assetName, const AssetLoaders& loaders = AssetLoaders::Default());

    // Drops the bytes and the package's own references to assets.
    void Close();

private:
    struct Entry {
        std::string name;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    PackageArchive() = default;

    std::vector<std::uint8_t> mBytes;
    std::size_t mDataStart = 0;
    std::vector<Entry> mEntries;
    std::map<std::string, std::shared_ptr<Asset>> mTaken;
    bool mOpen = false;
};

}  // namespace engine
