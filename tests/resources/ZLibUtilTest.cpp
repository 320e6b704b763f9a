/*
 * Checks the compressed formats in both directions: plain zlib streams, packages saved to disk,
 * packs that hold many files, and scrambled textures. Helpers at the top lay out each format byte
 * by byte, and the last test compares the writing functions with them. The saving functions return
 * 0 on success, 1 for data that cannot be used or a missing buffer, and 2 when the digest differs.
 * Package tests rely on the shared buffer that the fixture allocates, and texture tests call Init
 * first.
 */
#include "resources/ZLibUtil.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>

#include "../persist/TempDir.h"
#include "engine/Log.h"
#include "engine/render/MemoryTextureStore.h"
#include "resources/RMSGlobal.h"
#include "resources/StringUtil.h"

namespace brindlex {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Level 9 goes through ZLibUtil::Compress, so most tests read streams made by the class itself.
// Other levels call zlib directly; the buffer-size test uses level 1, zlib's fastest.
Bytes Deflate(const Bytes& data, int level = 9) {
    std::optional<Bytes> b = data;
    if (level == 9) {
        ZLibUtil::Compress(b);
        return *b;
    }
    // compressBound gives the worst-case size. compress2 then overwrites n with the real length,
    // so the resize must come after it to cut off the unused tail.
    uLongf n = compressBound(static_cast<uLong>(data.size()));
    Bytes out(n);
    compress2(out.data(), &n, data.data(), static_cast<uLong>(data.size()), level);
    out.resize(n);
    return out;
}

// Gives the same bytes for the same length, so a test can call it again to get the expected data.
// The shifted index makes neighbouring blocks of 256 differ: byte 0 is 0, while byte 256 is 1.
Bytes Pattern(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 8));
    return b;
}

// Lowest byte first: 1000, or 0x3E8, becomes E8 03 00 00.
void PutU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A record is a four-byte data length, a one-byte name length, the name and then the data.
// "Icon_PNG_a" with 40 bytes takes 4 + 1 + 10 + 40 = 55 bytes. The single length byte limits a
// name to 255 characters.
void AddRecord(Bytes& pack, const std::string& name, const Bytes& data) {
    PutU32(pack, static_cast<std::uint32_t>(data.size()));
    pack.push_back(static_cast<std::uint8_t>(name.size()));
    pack.insert(pack.end(), name.begin(), name.end());
    pack.insert(pack.end(), data.begin(), data.end());
}

class ZLibUtilTest : public ::testing::Test {
protected:
    void SetUp() override { ZLibUtil::AllocateBuffer(); }
    // One test releases the buffer itself, so a second release has to be harmless.
    void TearDown() override { ZLibUtil::ReleaseBuffer(); }
    test::TempDir dir;
    engine::LogCapture log;
};

TEST_F(ZLibUtilTest, CompressWritesALevelNineZlibStreamThatRoundTrips) {
    const Bytes data = Pattern(100000);
    std::optional<Bytes> b = data;
    ZLibUtil::Compress(b);
    ASSERT_TRUE(b.has_value());
    ASSERT_GE(b->size(), 2u);
    EXPECT_EQ((*b)[0], 0x78);
    EXPECT_EQ((*b)[1], 0xDA);  // best compression
    ZLibUtil::DeCompress(b);
    EXPECT_EQ(b, data);
    // An absent value stays absent and is not treated as an empty stream.
    std::optional<Bytes> none;
    ZLibUtil::DeCompress(none);
    EXPECT_FALSE(none.has_value());
}

TEST_F(ZLibUtilTest, DeCompressRefusesDamagedCutAndOversizedStreams) {
    const Bytes good = Deflate(Pattern(5000));
    Bytes flipped = good;
    flipped[good.size() / 2] ^= 0x55;
    Bytes badAdler = good;
    // A zlib stream ends with the Adler-32 checksum of its data. Changing the last bit leaves the
    // compressed part whole, so only the checksum comparison can catch this case.
    badAdler.back() ^= 1;
    // Cutting six bytes removes the four checksum bytes and the last two of the compressed data.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"not zlib", {1, 2, 3, 4, 5, 6}},
        {"cut short", Bytes(good.begin(), good.end() - 6)},
        {"flipped", flipped},
        {"bad checksum", badAdler},
    };
    for (const auto& [what, bytes] : cases) {
        std::optional<Bytes> b = bytes;
        ZLibUtil::DeCompress(b);
        EXPECT_FALSE(b.has_value()) << what;
    }
    // A small stream that inflates to 64 MiB is stopped at the bound.
    std::optional<Bytes> bomb = Deflate(Bytes(64u * 1024 * 1024, 0));
    // Shows that the input really is small, so a check on the compressed size alone could not stop
    // it.
    ASSERT_LT(bomb->size(), 100000u);
    ZLibUtil::DeCompress(bomb, 1024 * 1024);
    EXPECT_FALSE(bomb.has_value());
}

TEST_F(ZLibUtilTest, PackageOfExactlyTheBufferSizeFitsAndOneMoreByteFails) {
    // The buffer size is an inclusive limit: exactly that many bytes pass.
    const Bytes exact(ZLibUtil::BUFFER_SIZE, 0x33);
    EXPECT_EQ(ZLibUtil::DeCompressSave(Deflate(exact, 1), dir.File("exact.pkg"), ""), 0);
    EXPECT_EQ(ZLibUtil::DataLen(), ZLibUtil::BUFFER_SIZE);
    EXPECT_EQ(fs::file_size(dir.File("exact.pkg")), static_cast<std::uintmax_t>(ZLibUtil::BUFFER_SIZE));
    const Bytes over(ZLibUtil::BUFFER_SIZE + 1, 0x33);
    EXPECT_EQ(ZLibUtil::DeCompressSave(Deflate(over, 1), dir.File("over.pkg"), ""), 1);
    // After a failure the length falls back to 0, so the previous package's length is not left
    // standing.
    EXPECT_EQ(ZLibUtil::DataLen(), 0);
    EXPECT_FALSE(fs::exists(dir.File("over.pkg")));
}

TEST_F(ZLibUtilTest, DeCompressSaveChecksTheDigestExactly) {
    const Bytes payload = Pattern(3000);
    const std::string md5 = StringUtil::ToMD5(payload);
    std::string lower = md5;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The digest is compared with its letter case, so the same hex digits in lower case count as a
    // mismatch.
    EXPECT_EQ(ZLibUtil::DeCompressSave(Deflate(payload), dir.File("a.pkg"), lower), 2);
    EXPECT_FALSE(fs::exists(dir.File("a.pkg")));
    // The folder "sub" does not exist yet; saving has to create it.
    EXPECT_EQ(ZLibUtil::DeCompressSave(Deflate(payload), dir.File("sub/a.pkg"), md5), 0);
    EXPECT_EQ(test::ReadBytes(dir.File("sub/a.pkg")), payload);
    EXPECT_EQ(ZLibUtil::DeCompressSave(Bytes{1, 2, 3}, dir.File("b.pkg"), ""), 1);
}

TEST_F(ZLibUtilTest, WithoutItsBufferNothingInflates) {
    ZLibUtil::ReleaseBuffer();
    EXPECT_EQ(ZLibUtil::DeCompressSave(Deflate(Pattern(10)), dir.File("x.pkg"), ""), 1);
    EXPECT_TRUE(log.Contains("not allocated"));
}

TEST_F(ZLibUtilTest, TexturePackWritesOneFilePerRecord) {
    Bytes pack;
    AddRecord(pack, "Icon_PNG_a", Pattern(40));
    AddRecord(pack, "Icon_PNG_b", Bytes{9});
    // The digest covers the pack before compression, not the deflated bytes that are passed in.
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(Deflate(pack), dir.Path(), StringUtil::ToMD5(pack)), 0);
    EXPECT_EQ(test::ReadBytes(dir.File("Icon_PNG_a.pkg")), Pattern(40));
    EXPECT_EQ(test::ReadBytes(dir.File("Icon_PNG_b.pkg")), Bytes{9});
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(Deflate(pack), dir.Path(), "0"), 2);
}

TEST_F(ZLibUtilTest, BrokenTexturePackRecordsFailAndKeepEarlierFiles) {
    Bytes runsPast;
    AddRecord(runsPast, "first", Bytes{1, 2});
    // The header claims 1000 data bytes for a record named "z", but the pack ends right after the
    // name.
    PutU32(runsPast, 1000);  // claims more than is there
    runsPast.push_back(1);
    runsPast.push_back('z');
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(Deflate(runsPast), dir.File("p"), ""), 1);
    // Records are written as they are read, so a later broken one does not take back the files
    // before it.
    EXPECT_EQ(test::ReadBytes(dir.File("p/first.pkg")), (Bytes{1, 2}));
    EXPECT_FALSE(fs::exists(dir.File("p/z.pkg")));

    Bytes shortHeader;
    AddRecord(shortHeader, "ok", Bytes{1});
    // One stray byte is too short for the five bytes that come before a name, so it is an error
    // and not ignored padding.
    shortHeader.push_back(0);
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(Deflate(shortHeader), dir.File("q"), ""), 1);

    // A record name may not climb out of the target folder.
    Bytes escape;
    AddRecord(escape, "../outside", Bytes{1});
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(Deflate(escape), dir.File("r"), ""), 1);
    // From the target folder "r" the name would lead one level up, which is where this looks.
    EXPECT_FALSE(fs::exists(dir.File("outside.pkg")));
}

// The payload is a two-byte side length, low byte first, a format byte and the raw pixels; side 2
// starts with 02 00. It is deflated first and scrambled afterwards, so a reader must undo the XOR
// before it inflates.
Bytes PackedTexture(int size, std::uint8_t format, const Bytes& pixels) {
    Bytes payload{static_cast<std::uint8_t>(size & 0xFF), static_cast<std::uint8_t>(size >> 8), format};
    payload.insert(payload.end(), pixels.begin(), pixels.end());
    Bytes file = Deflate(payload);
    StringUtil::XorBytes(&file, RMSGlobal::PNG_XOR_BYTE(), 0);
    return file;
}

TEST_F(ZLibUtilTest, PackedTextureBecomesATexture) {
    engine::MemoryTextureStore store;
    ZLibUtil::Init();
    Bytes rgba = Pattern(2 * 2 * 4);
    Bytes file = PackedTexture(2, ZLibUtil::kFormatRGBA32, rgba);
    const auto tex = ZLibUtil::DeCompressPNG(file, store);
    ASSERT_TRUE(tex.Valid());
    EXPECT_EQ(store.Size(tex), (engine::TextureSize{2, 2}));
    // The pixels start after the three header bytes of the inflated payload, without being copied
    // elsewhere.
    EXPECT_EQ(ZLibUtil::BufferPNGRawPtr(), ZLibUtil::PNGBufferData().data() + 3);
    // Three bytes per pixel: 3 * 3 * 3 = 27.
    Bytes rgb = PackedTexture(3, ZLibUtil::kFormatRGB24, Pattern(27));
    EXPECT_TRUE(ZLibUtil::DeCompressPNG(rgb, store).Valid());
}

TEST_F(ZLibUtilTest, BadPackedTexturesGiveNoTexture) {
    engine::MemoryTextureStore store;
    ZLibUtil::Init();
    Bytes notStream{1, 2, 3, 4};
    EXPECT_FALSE(ZLibUtil::DeCompressPNG(notStream, store).Valid());
    // The caller's bytes were unscrambled in place.
    EXPECT_EQ(notStream, (Bytes{static_cast<std::uint8_t>(1 ^ RMSGlobal::PNG_XOR_BYTE()),
                                static_cast<std::uint8_t>(2 ^ RMSGlobal::PNG_XOR_BYTE()),
                                static_cast<std::uint8_t>(3 ^ RMSGlobal::PNG_XOR_BYTE()),
                                static_cast<std::uint8_t>(4 ^ RMSGlobal::PNG_XOR_BYTE())}));
    // A 4 x 4 RGBA picture needs 64 bytes, not 10.
    Bytes wrongLength = PackedTexture(4, ZLibUtil::kFormatRGBA32, Pattern(10));
    EXPECT_FALSE(ZLibUtil::DeCompressPNG(wrongLength, store).Valid());
    // Four bytes would be right for one RGBA pixel, so only the format number is at fault.
    Bytes unknownFormat = PackedTexture(1, 99, Pattern(4));
    EXPECT_FALSE(ZLibUtil::DeCompressPNG(unknownFormat, store).Valid());
    // With the three header bytes the payload is longer than PNG_BUFFER_SIZE.
    Bytes tooBig = PackedTexture(1, ZLibUtil::kFormatRGBA32, Bytes(ZLibUtil::PNG_BUFFER_SIZE, 0));
    EXPECT_FALSE(ZLibUtil::DeCompressPNG(tooBig, store).Valid());
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(ZLibUtilTest, TheWritingSideMatchesTheReadingSide) {
    engine::MemoryTextureStore store;
    ZLibUtil::Init();
    const Bytes pixels = Pattern(4 * 4 * 4);
    auto file = ZLibUtil::EncodePackedTexture(4, ZLibUtil::kFormatRGBA32, pixels);
    ASSERT_TRUE(file);
    // Equal bytes require both sides to use the same compression level as well as the same layout.
    EXPECT_EQ(*file, PackedTexture(4, ZLibUtil::kFormatRGBA32, pixels));
    EXPECT_EQ(store.Size(ZLibUtil::DeCompressPNG(*file, store)), (engine::TextureSize{4, 4}));
    EXPECT_FALSE(ZLibUtil::EncodePackedTexture(4, ZLibUtil::kFormatRGBA32, Pattern(10)));
    EXPECT_FALSE(ZLibUtil::EncodePackedTexture(2, 42, Pattern(16)));

    // The second record has no data; it is still valid and must produce a file.
    const std::vector<ZLibUtil::PackRecord> records = {{"a_PNG", Pattern(9)}, {"b_PNG", {}}};
    auto pack = ZLibUtil::EncodeTexturePack(records);
    ASSERT_TRUE(pack);
    const auto md5 = StringUtil::ToMD5(*ZLibUtil::TexturePackPayload(records));
    EXPECT_EQ(ZLibUtil::DeCompressPNGSave(*pack, dir.Path(), md5), 0);
    EXPECT_EQ(test::ReadBytes(dir.File("a_PNG.pkg")), Pattern(9));
    EXPECT_TRUE(fs::exists(dir.File("b_PNG.pkg")));
    // A length of 256 does not fit the one-byte name field, where it would wrap to 0.
    EXPECT_FALSE(ZLibUtil::EncodeTexturePack({{std::string(256, 'n'), {}}}));
}

}  // namespace
}  // namespace brindlex
