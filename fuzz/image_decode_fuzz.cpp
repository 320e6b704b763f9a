// Pictures that arrive inside packages, decoded for the texture store.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "platform/sdl/SdlImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    (void)engine::DecodeImageWithSdl(fuzzsupport::Span(data, size), width, height, rgba);
    return 0;
}
