#pragma once
// What a loader gets: the asset's name (file stem), its lower-case extension
// with the dot, the file it came from (empty inside a package) and its bytes.
// Bytes are read on first use, so loaders that prefer the path never read them.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AssetSource {
public:
    using Reader = std::function<std::optional<std::vector<std::uint8_t>>()>;

    // From bytes already in memory (a package entry).
    static AssetSource FromBytes(std::string name, std::string extension, std::vector<std::uint8_t> bytes);
    // From a file; its bytes are read (bounded) only when asked for.
    static AssetSource FromFile(std::string name, std::string extension, std::string path);

    const std::string& Name() const { return mName; }
    const std::string& Extension() const { return mExtension; }
    const std::string& FilePath() const { return mFilePath; }
    // Null when the file cannot be read (logged).
    const std::vector<std::uint8_t>* Bytes() const;

private:
    std::string mName;
    std::string mExtension;
    std::string mFilePath;
    mutable std::optional<std::vector<std::uint8_t>> mBytes;
    mutable bool mTriedRead = false;
};

// Lower-case extension with the dot ("" when the name has none).
std::string AssetExtensionOf(const std::string& fileName);
// The file name without directory and extension.
std::string AssetStemOf(const std::string& fileName);

}  // namespace engine
