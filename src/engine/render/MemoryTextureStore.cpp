/*
 * Hands out numbered texture handles and keeps a size, a path and pixel bytes under each id. Load
 * and Create check their input before taking an id, so a rejected texture is logged, gives the
 * empty handle and leaves the store as it was. Ids count up from 1, and Release does not give one
 * back for reuse.
 */
#include "engine/render/MemoryTextureStore.h"

#include <array>
#include <fstream>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr int kMaxSide = 16384;

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

TextureHandle MemoryTextureStore::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture not found: ", path);
        return {};
    }
    // 24 bytes reach just past the height: signature 0-7, chunk length 8-11, chunk type 12-15,
    // width 16-19, height 20-23.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(std::begin(kSignature), std::end(kSignature), head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
        Log::Error("Texture is not a PNG file: ", path);
        return {};
    }
    const auto w = BigEndian32(&head[16]);
    const auto h = BigEndian32(&head[20]);
    // Checked while still unsigned, since a huge header value could turn negative when cast to
    // int.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        Log::Error("Texture has a bad size (", w, " x ", h, "): ", path);
        return {};
    }
    const std::uint32_t id = mNextId++;
    // Pixels stay empty here; only Create fills them.
    mTextures[id] = Entry{{static_cast<int>(w), static_cast<int>(h)}, path, {}};
    return {id};
}

TextureHandle MemoryTextureStore::Create(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || rgba == nullptr) {
        Log::Error("Cannot create a texture of ", width, " x ", height);
        return {};
    }
    const std::uint32_t id = mNextId++;
    Entry e{{width, height}, {}, {}};
    // Copies the bytes, so the caller's buffer is not needed after the call; a 2 x 3 image takes 2
    // * 3 * 4 = 24 bytes.
    e.pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    mTextures[id] = std::move(e);
    return {id};
}

TextureSize MemoryTextureStore::Size(TextureHandle texture) const {
    const auto it = mTextures.find(texture.id);
    return it == mTextures.end() ? TextureSize{} : it->second.size;
}

void MemoryTextureStore::Release(TextureHandle texture) { mTextures.erase(texture.id); }

std::string MemoryTextureStore::PathOf(TextureHandle texture) const {
    const auto it = mTextures.find(texture.id);
    return it == mTextures.end() ? std::string{} : it->second.path;
}

}  // namespace engine
