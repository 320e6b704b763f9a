#pragma once
// Decodes PNG bytes into RGBA pixels, for pictures that arrive inside packages
// rather than as files. Only PNG: its header gives the size, which is checked
// against the bound before anything is allocated for the picture.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// False (and a logged reason) when the bytes are not a picture or exceed the size bound.
bool DecodeImageWithSdl(std::span<const std::uint8_t> encoded, int& width, int& height,
                        std::vector<std::uint8_t>& rgba);

}  // namespace engine
