/*
 * Decodes a real built icon, then checks that a truncated copy, junk bytes and empty input are
 * each refused with an error logged. It is skipped when the icon has not been built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The empty braces are the end-of-stream iterator; a file that fails to open yields an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SdlImageDecoder, DecodesABuiltPictureAndRefusesGarbage) {
    const std::filesystem::path coin = std::filesystem::path(BRX_BUILT_DATA_DIR) / "Resources/ui/icon_coin.png";
    if (!std::filesystem::exists(coin)) GTEST_SKIP() << "content not built";
    const auto bytes = ReadFile(coin);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(engine::DecodeImageWithSdl(bytes, w, h, rgba));
    EXPECT_GT(w, 0);
    EXPECT_EQ(rgba.size(), static_cast<std::size_t>(w) * h * 4);

    engine::LogCapture log;
    // The first third keeps the genuine start of the file, so this refusal depends on noticing
    // missing data.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 3));
    EXPECT_FALSE(engine::DecodeImageWithSdl(cut, w, h, rgba));
    const std::vector<std::uint8_t> junk(100, 0x41);
    EXPECT_FALSE(engine::DecodeImageWithSdl(junk, w, h, rgba));
    EXPECT_FALSE(engine::DecodeImageWithSdl({}, w, h, rgba));
    // At least one error per refusal; a decode may log more.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 3);
}

}  // namespace
