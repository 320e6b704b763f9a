#pragma once
// Creates, loads and frees textures. Failures log and give an invalid handle.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/TextureHandle.h"

namespace engine {

class TextureStore {
public:
    virtual ~TextureStore() = default;

    // Loads a PNG (or any format the backend reads) from a file path.
    virtual TextureHandle Load(const std::string& path) = 0;
    // Copies width x height RGBA bytes (row-major, top row first).
    virtual TextureHandle Create(int width, int height, const std::uint8_t* rgba) = 0;
    // {0, 0} for an invalid or released handle.
    virtual TextureSize Size(TextureHandle texture) const = 0;
    // Releasing an invalid or already released handle does nothing.
    virtual void Release(TextureHandle texture) = 0;
    // Textures held (loaded or created, not yet released).
    virtual std::size_t Count() const = 0;
};

}  // namespace engine
