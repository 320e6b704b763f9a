#pragma once
// Text drawn into pictures: Noto Sans CJK in the picture's own language.
#include <cairo.h>

#include <string>

#include "Paint.h"

namespace artgen {

enum class Lang { Tw, Ch, Jp, En };

const char* FontFamily(Lang lang);
// The sprite-name suffix of a language: "" for traditional Chinese, then "_ch", "_jp", "_en".
const char* LangSuffix(Lang lang);

struct TextStyle {
    Lang lang = Lang::En;
    double size = 28;  // pixels
    Rgb color = pal::kInk;
    bool bold = true;
    double outline = 0;  // width of a light halo behind the glyphs, 0 for none
    Rgb outlineColor = pal::kWhite;
};

// Draws text centred at (cx, cy); shrinks the size until it fits maxWidth.
void DrawTextCentered(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, TextStyle style);

}  // namespace artgen
