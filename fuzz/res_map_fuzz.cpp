// The resource map file: the input as the JSON text (scrambled as the file
// holds it) and as the raw file bytes.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "resources/RMSData.h"

using brindlex::RMSData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    std::vector<std::uint8_t> scrambled(data, data + size);
    for (auto& b : scrambled) b ^= RMSData::XOR_BYTE();
    RMSData map;
    if (map.LoadBytes(scrambled, "fuzz")) {
        // A map that loaded writes out and reads back.
        (void)RMSData::Decode(RMSData::Encode(map.ResDataAy()), "fuzz-again");
    }
    (void)RMSData::Decode(fuzzsupport::Span(data, size), "fuzz-raw");
    return 0;
}
