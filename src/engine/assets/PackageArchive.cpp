/*
 * Parses a package's entry table in one pass, checks every entry's range against the data behind
 * it, and only then takes over the bytes. Lookups scan the entry list and find the data at the
 * data start plus the entry's offset. Assets built from entries are cached under the requested
 * name until the package is closed.
 */
#include "engine/assets/PackageArchive.h"

#include <cstring>
#include <set>

#include "engine/Log.h"

namespace engine {

namespace {
// Little-endian reader over bytes it does not own. U16 and U32 do no bounds check, so Has must
// cover their bytes first.
struct Cursor {
    const std::vector<std::uint8_t>& bytes;
    std::size_t pos = 0;
    // Subtracting instead of adding n to pos keeps a huge n from overflowing; the first test keeps
    // the subtraction from wrapping.
    bool Has(std::size_t n) const { return pos <= bytes.size() && bytes.size() - pos >= n; }
    std::uint16_t U16() {
        // Low byte first: 0x2C, 0x01 reads as 0x012C, which is 300.
        std::uint16_t v = static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
        pos += 2;
        return v;
    }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[pos + i]) << (8 * i);
        pos += 4;
        return v;
    }
};

std::unique_ptr<PackageArchive> Refuse(std::string* error, const std::string& why) {
    Log::Error("Package refused: ", why);
    if (error) *error = why;
    return nullptr;
}
}  // namespace

std::unique_ptr<PackageArchive> PackageArchive::Open(std::vector<std::uint8_t> bytes, std::string* error,
                                                     const PackageLimits& limits) {
    if (bytes.size() > limits.maxBytes)
        return Refuse(error, "archive of " + std::to_string(bytes.size()) + " bytes passes the limit");
    Cursor in{bytes};
    // The 4 extra bytes are the entry count, so the U32 below needs no check of its own.
    if (!in.Has(sizeof(kPackageMagic) + 4) || std::memcmp(bytes.data(), kPackageMagic, sizeof(kPackageMagic)) != 0)
        return Refuse(error, "not a package (bad magic)");
    in.pos = sizeof(kPackageMagic);
    const std::uint32_t count = in.U32();
    if (count > limits.maxEntries) return Refuse(error, "entry count " + std::to_string(count) + " passes the limit");

    std::unique_ptr<PackageArchive> pkg(new PackageArchive());
    std::set<std::string> names;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.Has(2)) return Refuse(error, "entry table cut short");
        const std::uint16_t nameLen = in.U16();
        // The 8 is the offset and size behind the name, so this one check covers all three reads.
        if (!in.Has(static_cast<std::size_t>(nameLen) + 8)) return Refuse(error, "entry table cut short");
        Entry e;
        e.name.assign(reinterpret_cast<const char*>(bytes.data() + in.pos), nameLen);
        in.pos += nameLen;
        e.offset = in.U32();
        e.size = in.U32();
        const std::string problem = PackageNameProblem(e.name, limits);
        if (!problem.empty()) return Refuse(error, "entry " + std::to_string(i) + ": " + problem);
        if (!names.insert(e.name).second) return Refuse(error, "repeated entry \"" + e.name + "\"");
        pkg->mEntries.push_back(std::move(e));
    }
    // The data area starts where the table ends, which is known only after the loop; ranges
    // therefore need a second pass.
    pkg->mDataStart = in.pos;
    const std::uint64_t dataSize = bytes.size() - in.pos;
    // The sum is made in 64 bits: offset 4294967295 plus size 2 would wrap to 1 in 32 bits and
    // pass.
    for (const Entry& e : pkg->mEntries)
        if (static_cast<std::uint64_t>(e.offset) + e.size > dataSize)
            return Refuse(error, "entry \"" + e.name + "\" runs past the data");
    // Moved last, because the cursor and the checks above still read the bytes.
    pkg->mBytes = std::move(bytes);
    pkg->mOpen = true;
    return pkg;
}

std::vector<std::string> PackageArchive::EntryNames() const {
    std::vector<std::string> out;
    if (!mOpen) return out;
    for (const Entry& e : mEntries) out.push_back(e.name);
    return out;
}

bool PackageArchive::Contains(const std::string& entryName) const { return EntryBytes(entryName).has_value(); }

std::optional<std::span<const std::uint8_t>> PackageArchive::EntryBytes(const std::string& entryName) const {
    if (!mOpen) return std::nullopt;
    // The returned span points into mBytes, so it must not be used after Close.
    for (const Entry& e : mEntries)
        if (e.name == entryName) return std::span<const std::uint8_t>(mBytes.data() + mDataStart + e.offset, e.size);
    return std::nullopt;
}

std::shared_ptr<Asset> PackageArchive::TakeAsset(const std::string& assetName, const AssetLoaders& loaders) {
    if (!mOpen) {
        Log::Error("Package: ", assetName, " asked of a closed package");
        return nullptr;
    }
    if (auto it = mTaken.find(assetName); it != mTaken.end()) return it->second;
    // Extension order decides, not archive order: with .json registered before .png, "ui/a.json"
    // wins over "ui/a.png" for "ui/a".
    for (const std::string& ext : loaders.Extensions()) {
        for (const Entry& e : mEntries) {
            // The length must match exactly, so "hero2.png" (9) is not taken for "hero" plus
            // ".png" (8).
            if (e.name.size() != assetName.size() + ext.size() || e.name.compare(0, assetName.size(), assetName) != 0)
                continue;
            // The extension is compared in lower case, so "hero.PNG" matches ".png"; the part
            // before it must match in case.
            if (AssetExtensionOf(e.name) != ext) continue;
            const std::uint8_t* p = mBytes.data() + mDataStart + e.offset;
            auto asset = loaders.Load(
                AssetSource::FromBytes(AssetStemOf(e.name), ext, std::vector<std::uint8_t>(p, p + e.size)));
            // A failed load is not cached, so the next call runs the loader again; other
            // extensions are not tried.
            if (asset) mTaken[assetName] = asset;
            return asset;
        }
    }
    Log::Warning("Package: no asset ", assetName);
    return nullptr;
}

void PackageArchive::Close() {
    mOpen = false;
    mTaken.clear();
    mEntries.clear();
    mBytes.clear();
    // clear() keeps the capacity; this asks for the memory to be given back.
    mBytes.shrink_to_fit();
}

}  // namespace engine
