/*
 * Carries an asset's name and extension with bytes that are either given up front or read from a
 * file on request, and splits file names into stem and extension.
 */
#include "engine/assets/AssetSource.h"
#include "engine/AsciiCase.h"

#include <algorithm>
#include <cctype>

#include "engine/FileSystem.h"

namespace engine {

AssetSource AssetSource::FromBytes(std::string name, std::string extension, std::vector<std::uint8_t> bytes) {
    AssetSource s;
    s.mName = std::move(name);
    s.mExtension = std::move(extension);
    s.mBytes = std::move(bytes);
    // Keeps Bytes() from trying to read the empty path.
    s.mTriedRead = true;
    return s;
}

AssetSource AssetSource::FromFile(std::string name, std::string extension, std::string path) {
    AssetSource s;
    s.mName = std::move(name);
    s.mExtension = std::move(extension);
    s.mFilePath = std::move(path);
    return s;
}

const std::vector<std::uint8_t>* AssetSource::Bytes() const {
    if (!mTriedRead) {
        // Set before the read, so a failed read is not repeated and later calls return null at
        // once.
        mTriedRead = true;
        mBytes = fs_util::ReadWholeFile(mFilePath);
    }
    return mBytes ? &*mBytes : nullptr;
}

std::string AssetExtensionOf(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return AsciiLower(fileName.substr(dot));
}

std::string AssetStemOf(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A leading dot is kept: ".png" stays ".png", while "ui/a.b.png" gives "a.b".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace engine
