#pragma once
// UTF-8 <-> UTF-16 conversion for the packet strings. Invalid input never
// throws: broken sequences become U+FFFD so a damaged file still loads.

#include <string>
#include <string_view>

namespace brindlex {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// Replaces invalid UTF-8 sequences by U+FFFD; valid text comes back unchanged.
std::string SanitizeUtf8(std::string_view bytes);
// The longest prefix of at most maxBytes bytes that does not split a code point.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);

}  // namespace brindlex
