#pragma once
// Breaks a text block into lines: at spaces for Latin words, between any two
// CJK characters, at '\n', and inside a word only when it alone is too wide.
// Closing punctuation never starts a line and an opening bracket or quote
// never ends one (they move with their neighbour) unless that cannot fit.
// Backends supply the width measure; positions are in the measure's units.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Text.h"

namespace engine {

struct TextSegment {
    std::string text;
    Color color;
    float x = 0.0f;  // from the block's left edge
    float width = 0.0f;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0.0f;
    float offset = 0.0f;  // alignment shift inside the block
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;  // block width: the wrap width if set, else the widest line
    float lineHeight = 0.0f;
    float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

using TextMeasure = std::function<float(std::string_view utf8)>;

// `maxWidth` and `lineHeight` are in the measure's units (0 = no wrapping).
TextLayout LayoutText(const TextBlock& block, float maxWidth, float lineHeight, const TextMeasure& measure);

}  // namespace engine
