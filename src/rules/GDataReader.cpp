/*
 * Reads a string's byte count, then its body; if the body is cut short, the count stays consumed
 * and strObj is empty.
 */
#include "rules/GDataReader.h"

#include "persist/TextCodec.h"

namespace brindlex {

bool GDataReader::ReadString(BinaryReader& reader, std::string& strObj) {
    strObj.clear();
    std::uint16_t n = 0;
    if (!ReadValue(reader, n)) return false;
    if (n == 0) return true;
    std::string raw(n, '\0');
    if (!reader.ReadBytes(raw.data(), n)) return false;
    strObj = SanitizeUtf8(raw);
    return true;
}

}  // namespace brindlex
