/*
 * Builds tiny PNG files in memory and feeds them to DecodeImageWithSdl, checking which input it
 * refuses and what it logs. Png assembles a file from Chunk, which in turn writes its numbers
 * through Be32. Because lengths and checksums are correct, a refusal comes from the stated size or
 * the format, not from a broken container.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, as PNG stores integers: 30000 (0x7530) becomes 00 00 75 30.
void Be32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers type and data, hence the joined body.
void Chunk(Bytes& out, const char* type, const Bytes& data) {
    Be32(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Be32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// An RGBA PNG stating the given size, with `rows` as its (filtered) pixel rows.
Bytes Png(std::uint32_t w, std::uint32_t h, const Bytes& rows) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Be32(ihdr, w);
    Be32(ihdr, h);
    // Bit depth 8, colour type 6 (RGBA), then default compression, default filtering and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
    // compress sets packedSize to the bytes really written; without the trim, IDAT would include
    // the unused tail of the buffer.
    packed.resize(packedSize);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

TEST(SdlImageDecoderFuzzRegression, AHeaderStatingAHugePictureIsRefusedBeforeDecoding) {
    // Found by fuzzing: a 100-byte picture whose header states 30000 x 30000
    // made the decoder allocate 3.6 GB (seconds of work) before the size bound
    // was looked at.
    struct Case {
        std::uint32_t w, h;
        std::string message;
    };
    // 8193x1 has few pixels, so it tests the limit on a side rather than on the area.
    const std::vector<Case> cases = {
        {30000, 30000, "Picture size 30000x30000 refused"},
        {8193, 1, "Picture size 8193x1 refused"},
        {1, 0x7FFFFFFF, "Picture size 1x2147483647 refused"},
        {0, 4, "Picture size 0x4 refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        engine::LogCapture log;
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        const auto start = std::chrono::steady_clock::now();
        // The 100 zero bytes are far too few rows for the larger sizes, so the logged message has
        // to show that the size caused the refusal.
        EXPECT_FALSE(engine::DecodeImageWithSdl(Png(c.w, c.h, Bytes(100, 0)), w, h, rgba));
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(rgba.empty());
    }
}

TEST(SdlImageDecoderFuzzRegression, OnlyPngPicturesAreDecoded) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // 2 x 1: one red and one half-transparent green pixel.
    const Bytes rows = {0, 255, 0, 0, 255, 0, 255, 0, 128};
    // The row's leading 0 is its filter type (none), so 9 bytes in give 8 bytes out.
    ASSERT_TRUE(engine::DecodeImageWithSdl(Png(2, 1, rows), w, h, rgba));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(rgba, (Bytes{255, 0, 0, 255, 0, 255, 0, 128}));

    // Another format's header cannot be checked before decoding, so it is refused.
    engine::LogCapture log;
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"99999\" height=\"99999\"/>";
    EXPECT_FALSE(engine::DecodeImageWithSdl(Bytes(svg.begin(), svg.end()), w, h, rgba));
    Bytes bmp = {'B', 'M'};
    bmp.resize(64, 0);
    EXPECT_FALSE(engine::DecodeImageWithSdl(bmp, w, h, rgba));
    // The capture starts after the successful decode, so it counts just the two refusals.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("not a PNG picture"));
}

}  // namespace
