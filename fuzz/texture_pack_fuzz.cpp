// A downloaded texture pack: the input is the pack's content (length, name,
// data records); it is deflated and listed with its true MD5 as the content
// build does, so the unpacker reads every record and writes what it accepts.
#include <cstdint>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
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
    fuzzsupport::ClearScratch();
    const auto target = (fuzzsupport::ScratchDir() / "pack").string();
    // A full disk is the machine's trouble, not the unpacker's: that input is skipped.
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    if (ec) return 0;

    std::optional<std::vector<std::uint8_t>> stream(std::vector<std::uint8_t>(data, data + size));
    ZLibUtil::Compress(stream);
    if (stream) {
        (void)ZLibUtil::DeCompressPNGSave(*stream, target, brindlex::StringUtil::ToMD5(fuzzsupport::Span(data, size)));
    }
    // The raw input as the stream itself.
    (void)ZLibUtil::DeCompressPNGSave(fuzzsupport::Span(data, size), target, std::string(32, 'F'));
    return 0;
}
