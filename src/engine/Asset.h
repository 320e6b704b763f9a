#pragma once
// A loaded object handed out by a resource loader: a layout template, a texture,
// raw bytes, an audio clip. Shared: the loader may cache it while callers hold it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& AssetName() const { return mAssetName; }
    void SetAssetName(std::string name) { mAssetName = std::move(name); }

private:
    std::string mAssetName;
};

// Raw file contents (data tables, text files).
class BytesAsset : public Asset {
public:
    explicit BytesAsset(std::vector<std::uint8_t> bytes = {}) : mBytes(std::move(bytes)) {}
    const std::vector<std::uint8_t>& Bytes() const { return mBytes; }

private:
    std::vector<std::uint8_t> mBytes;
};

// A scene tree template: each Instantiate builds a fresh copy under `parent`.
class Prefab : public Asset {
public:
    // Returns the copy's root, or null (logged) when the template cannot be built.
    virtual SceneObject* Instantiate(SceneObject* parent) const = 0;
};

}  // namespace engine
