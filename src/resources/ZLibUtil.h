#pragma once
// zlib streams of the content system: downloaded packages and texture packs
// are inflated into large reusable buffers, checked against the file list's
// MD5 and written to disk; packed textures become engine textures. Every
// inflate is bounded by its buffer, so a hostile stream cannot grow memory.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/TextureHandle.h"

namespace engine {
class TextureStore;
}

namespace brindlex {

class ZLibUtil {
public:
    static constexpr std::int32_t BUFFER_SIZE = 11534336;     // 11 MiB package buffer
    static constexpr std::int32_t PNG_BUFFER_SIZE = 5242880;  // 5 MiB texture buffer
    // Default bound for DeCompress of a plain byte array.
    static constexpr std::size_t kMaxInflateBytes = 64u * 1024u * 1024u;

    // Packed-texture format codes (byte 2 of the payload), as the texture packer writes them.
    static constexpr std::uint8_t kFormatAlpha8 = 1;
    static constexpr std::uint8_t kFormatRGB24 = 3;
    static constexpr std::uint8_t kFormatRGBA32 = 4;

    static void Init();
    static void AllocateBuffer();
    // Frees the package buffer; while an unpack (on any thread) holds it, the
    // buffer is freed when that unpack ends instead.
    static void ReleaseBuffer();

    // 0 = written, 1 = inflate or write failed, 2 = MD5 mismatch (nothing written).
    static std::int32_t DeCompressSave(std::span<const std::uint8_t> sourceBytes, const std::string& savePath,
                                       const std::string& chkMD5);
    // Texture pack: one "<savePath>/<name>.pkg" per record; same result codes.
    static std::int32_t DeCompressPNGSave(std::span<const std::uint8_t> sourceBytes, const std::string& savePath,
                                          const std::string& chkMD5);
    // One packed texture into a texture of the store; an invalid handle on
    // failure. Unscrambles sourceBytes in place (the caller's bytes change).
    static engine::TextureHandle DeCompressPNG(std::vector<std::uint8_t>& sourceBytes, engine::TextureStore& store);

    // Replace the bytes by their zlib stream (level 9) / by the inflated
    // content; none on failure (inflate stops at maxBytes of output).
    static void Compress(std::optional<std::vector<std::uint8_t>>& sourceBytes);
    static void DeCompress(std::optional<std::vector<std::uint8_t>>& sourceBytes,
                           std::size_t maxBytes = kMaxInflateBytes);

    // The package buffer after the last inflate into it.
    static std::span<const std::uint8_t> BufferData();
    static std::int32_t DataLen();
    // The texture buffer after the last texture inflate; raw pixels start at byte 3.
    static std::span<const std::uint8_t> PNGBufferData();
    static std::int32_t PNGDataLen();
    static const std::uint8_t* BufferPNGRawPtr();

    // Inflates a whole zlib stream into out[0, capacity); the byte count, or
    // nullopt when the stream is damaged, cut short or larger than capacity.
    static std::optional<std::size_t> InflateInto(std::span<const std::uint8_t> source, std::uint8_t* out,
                                                  std::size_t capacity);

    // The writing side, for the content tools: a packed texture file (zlib
    // stream of size, format and pixels, scrambled) and a texture pack (zlib
    // stream of length/name/data records). None when the input cannot be
    // described (size above 65535, pixel count not matching, name too long).
    struct PackRecord {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    static std::optional<std::vector<std::uint8_t>> EncodePackedTexture(int size, std::uint8_t format,
                                                                        std::span<const std::uint8_t> pixels);
    static std::optional<std::vector<std::uint8_t>> EncodeTexturePack(const std::vector<PackRecord>& records);
    // The payload of a texture pack before compression (its MD5 goes into the file list).
    static std::optional<std::vector<std::uint8_t>> TexturePackPayload(const std::vector<PackRecord>& records);

private:
    static bool DeCompressBuffer(std::span<const std::uint8_t> sourceBytes, std::span<std::uint8_t> buffer);
    static bool DeCompressPNGBuffer(std::span<const std::uint8_t> sourceBytes);
};

}  // namespace brindlex
