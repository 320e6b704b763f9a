// zlib streams as they come from the data server or a package: the plain
// inflate, the bounded inflate, a package saved to disk, and a packed texture.
#include <cstdint>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "engine/render/MemoryTextureStore.h"
#include "resources/RMSGlobal.h"
#include "resources/StringUtil.h"
#include "resources/ZLibUtil.h"

using brindlex::ZLibUtil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    static const bool init = [] {
        ZLibUtil::Init();
        ZLibUtil::AllocateBuffer();
        return true;
    }();
    (void)init;
    if (size == 0) return 0;
    const auto bytes = fuzzsupport::Span(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0: {
            std::optional<std::vector<std::uint8_t>> b(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            ZLibUtil::DeCompress(b, 1u << 20);
            break;
        }
        case 1: {
            std::vector<std::uint8_t> out(4096);
            (void)ZLibUtil::InflateInto(bytes, out.data(), out.size());
            break;
        }
        case 2: {
            fuzzsupport::ClearScratch();
            const auto path = (fuzzsupport::ScratchDir() / "pkg" / "a.pkg").string();
            // A wrong MD5 and then the right one, so both paths are taken.
            (void)ZLibUtil::DeCompressSave(bytes, path, std::string(32, '0'));
            std::optional<std::vector<std::uint8_t>> plain(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            ZLibUtil::DeCompress(plain, ZLibUtil::BUFFER_SIZE);
            if (plain) (void)ZLibUtil::DeCompressSave(bytes, path, brindlex::StringUtil::ToMD5(*plain));
            break;
        }
        case 3: {
            // The stream as it is stored.
            engine::MemoryTextureStore store;
            std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
            (void)ZLibUtil::DeCompressPNG(copy, store);
            break;
        }
        case 4: {
            // The input as the texture's inner bytes (size, format, pixels), packed
            // the way the texture packer does, so the header checks see it.
            std::optional<std::vector<std::uint8_t>> packed(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            ZLibUtil::Compress(packed);
            if (!packed) break;
            brindlex::StringUtil::XorBytes(&*packed, brindlex::RMSGlobal::PNG_XOR_BYTE(), 0);
            engine::MemoryTextureStore store;
            (void)ZLibUtil::DeCompressPNG(*packed, store);
            break;
        }
    }
    return 0;
}
