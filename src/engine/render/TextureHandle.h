#pragma once
// A texture owned by the renderer's texture store; 0 means "no texture".

#include <cstdint>
#include <functional>

namespace engine {

struct TextureHandle {
    std::uint32_t id = 0;
    bool Valid() const { return id != 0; }
    explicit operator bool() const { return Valid(); }
    bool operator==(const TextureHandle&) const = default;
};

struct TextureSize {
    int width = 0;
    int height = 0;
    long long Pixels() const { return static_cast<long long>(width) * height; }
    bool operator==(const TextureSize&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::TextureHandle> {
    std::size_t operator()(const engine::TextureHandle& h) const noexcept { return h.id; }
};
