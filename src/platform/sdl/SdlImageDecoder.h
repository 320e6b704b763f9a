#pragma once
// Decodes PNG (or any SDL_image format) bytes into RGBA pixels, for pictures that
// arrive inside packages rather than as files.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// False (and a logged reason) when the bytes are not a picture or exceed the size bound.
bool DecodeImageWithSdl(std::span<const std::uint8_t> encoded, int& width, int& height,
                        std::vector<std::uint8_t>& rgba);

}  // namespace engine
