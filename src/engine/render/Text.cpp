/*
 * Joins a block's runs into one string and counts code points by counting the bytes that are not
 * UTF-8 continuation bytes (10xxxxxx).
 */
#include "engine/render/Text.h"

namespace engine {

std::string TextBlock::PlainText() const {
    std::string out;
    for (const auto& run : runs) out += run.text;
    return out;
}

int CountCodepoints(const std::string& utf8) {
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace engine
