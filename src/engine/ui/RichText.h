#pragma once
// Label markup: "[rrggbb]" or "[rrggbbaa]" starts a colour, "[-]" returns to
// the previous one; style tags ([b] [i] [u] [s] [sub] [sup] [url=..] and their
// closing forms, [c] [/c]) are removed. Anything else in brackets is text.

#include <string>
#include <vector>

#include "engine/render/Text.h"

namespace engine {

std::vector<TextRun> ParseRichText(const std::string& text, const Color& baseColor);

// A run with the address of the [url=...] link it lies in ("" outside links).
struct LinkedRun {
    TextRun run;
    std::string url;
};
// The runs as ParseRichText gives them, split where a link starts or ends.
std::vector<LinkedRun> ParseRichTextLinks(const std::string& text, const Color& baseColor);
// The text without any markup.
std::string StripRichText(const std::string& text);

}  // namespace engine
