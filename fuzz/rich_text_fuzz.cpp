// Label text with markup, as it comes from the text tables.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/render/Color.h"
#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    const std::string text = fuzzsupport::Text(data, size);
    (void)engine::ParseRichText(text, engine::Color::White());
    (void)engine::StripRichText(text);
    return 0;
}
