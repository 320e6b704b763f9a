/*
 * Picks a font family and name suffix per language and draws centred text as a filled path.
 * DrawTextCentered takes its family from FontFamily, measures with Pango and shrinks before it
 * places anything. The halo is stroked first and the fill goes over it.
 */
#include "Text.h"

#include <pango/pangocairo.h>

namespace artgen {

const char* FontFamily(Lang lang) {
    switch (lang) {
        case Lang::Tw: return "Noto Sans CJK TC";
        case Lang::Ch: return "Noto Sans CJK SC";
        case Lang::Jp: return "Noto Sans CJK JP";
        case Lang::En: return "Noto Sans CJK JP";  // Latin glyphs come from the same family
    }
    return "Noto Sans CJK TC";
}

const char* LangSuffix(Lang lang) {
    switch (lang) {
        case Lang::Tw: return "";
        case Lang::Ch: return "_ch";
        case Lang::Jp: return "_jp";
        case Lang::En: return "_en";
    }
    return "";
}

void DrawTextCentered(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, TextStyle style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_text(layout, text.c_str(), -1);
    double size = style.size;
    int w = 0, h = 0;
    // At 28 pixels the sizes run 28, 25.76, 23.7 and so on; below 8 the shrinking stops, whatever
    // the width.
    for (int tries = 0; tries < 30; ++tries) {
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, FontFamily(style.lang));
        pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        w = logical.width;
        h = logical.height;
        if (w <= maxWidth || size < 8) break;
        size *= 0.92;
    }
    cairo_save(cr);
    // Uses the last measured box: 100 by 20 around (360, 50) starts at (310, 40).
    cairo_move_to(cr, cx - w / 2.0, cy - h / 2.0);
    pango_cairo_layout_path(cr, layout);
    if (style.outline > 0) {
        cairo_set_line_width(cr, style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, style.outlineColor);
        // A plain stroke would consume the path that the fill still needs.
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, style.color);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

}  // namespace artgen
