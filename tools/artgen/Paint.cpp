/*
 * Builds cairo paths and paints them as filled, ink-outlined shapes. The path functions append a
 * closed sub-path; Fill, Outline and Shape clear the current path, call a PathFn to rebuild it,
 * then use it up. Shape may call its PathFn three times, so the callable must build the same path
 * each time. Colour, line width, caps and joins set while stroking stay on the context, so a later
 * raw stroke starts from them.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Unpacks 0xRRGGBB byte by byte: 0xF5C142 becomes 245/255, 193/255 and 66/255. Bits above the low
// 24 are dropped; opacity comes only from a.
Rgb Hex(unsigned v, double a) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, a};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb Darker(Rgb c, double amount) {
    // Shade towards a cool dark rather than black so shadows stay friendly.
    Rgb d = Mix(c, Hex(0x3A3550), amount * 1.6);
    // Mix has also pulled alpha towards the opaque shade, so the input's own alpha is put back.
    d.a = c.a;
    return d;
}

Rgb Lighter(Rgb c, double amount) {
    Rgb l = Mix(c, pal::kWhite, amount);
    l.a = c.a;
    return l;
}

Rgb WithAlpha(Rgb c, double a) {
    c.a = a;
    return c;
}

void SetColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capping r at half the shorter side keeps corners from overlapping: in a 40 by 10 box a
    // radius of 8 becomes 5 and the ends turn into half circles.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Points are transformed as they are added, so the path stays an ellipse after the restore
    // while a later stroke gets an evenly wide pen. Neither radius may be 0, since cairo rejects a
    // zero scale.
    cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? rOuter : rInner;
        // Tips and notches alternate every pi / points, starting at the top. Five points give 36
        // degree steps: tip at -90, notch at -54.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    bool first = true;
    // Reads x, y pairs; the second test drops an unpaired last value instead of reading past the
    // end.
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) {
        if (first)
            cairo_move_to(cr, *it, *(it + 1));
        else
            cairo_line_to(cr, *it, *(it + 1));
        first = false;
    }
    cairo_close_path(cr);
}

void Fill(cairo_t* cr, const PathFn& path, Rgb color) {
    cairo_new_path(cr);
    path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
}

void Outline(cairo_t* cr, const PathFn& path, double width, Rgb color) {
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, color);
    cairo_stroke(cr);
}

void Shape(cairo_t* cr, const PathFn& path, Rgb base, double shadeOffset, double shadeAmount, double outline) {
    if (shadeOffset > 0) {
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        cairo_clip(cr);
        SetColor(cr, Darker(base, shadeAmount));
        cairo_paint(cr);
        // The lit part is the shape moved up-left: what stays dark is a crescent at the lower right.
        cairo_translate(cr, -shadeOffset, -shadeOffset);
        cairo_new_path(cr);
        // The path is built again because cairo fixes points under the matrix in force when they
        // are added; the clip still holds the unmoved shape, so the shifted copy cannot spill
        // outside it.
        path(cr);
        SetColor(cr, base);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        Fill(cr, path, base);
    }
    // Stroked after the restore, because the clip would cut off the outer half of the line.
    if (outline > 0) Outline(cr, path, outline);
}

void FlatShape(cairo_t* cr, const PathFn& path, Rgb base, double outline) { Shape(cr, path, base, 0, 0, outline); }

// Adds to the current path without clearing it, so the path must be empty on entry, as Fill and
// Shape leave it.
void Gloss(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    RoundRectPath(cr, x, y, w, h, h / 2);
    SetColor(cr, WithAlpha(pal::kWhite, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb color) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, color);
    cairo_stroke(cr);
}

void GlyphCoin(cairo_t* cr, double cx, double cy, double r) {
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, pal::kGold, r * 0.12);
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r * 0.68, r * 0.68); }, std::max(2.0, r * 0.06),
            Darker(pal::kGold, 0.35));
    // An embossed star keeps the coin free of any real currency sign.
    Fill(cr, [&](cairo_t* c) { StarPath(c, cx + r * 0.04, cy + r * 0.05, r * 0.42, r * 0.2, 5); }, Darker(pal::kGold, 0.3));
    // The light star covers all but a thin lower right rim of the dark one, which sits 0.04 r and
    // 0.05 r away.
    Fill(cr, [&](cairo_t* c) { StarPath(c, cx, cy, r * 0.42, r * 0.2, 5); }, Lighter(pal::kGold, 0.35));
    Gloss(cr, cx - r * 0.55, cy - r * 0.62, r * 0.4, r * 0.16);
}

void GlyphDiamond(cairo_t* cr, double cx, double cy, double r) {
    auto outer = [&](cairo_t* c) {
        PolygonPath(c, {cx - r, cy - r * 0.3, cx - r * 0.5, cy - r * 0.8, cx + r * 0.5, cy - r * 0.8, cx + r,
                        cy - r * 0.3, cx, cy + r * 0.9});
    };
    Shape(cr, outer, pal::kCyan, r * 0.1);
    // facets
    cairo_save(cr);
    cairo_new_path(cr);
    PolygonPath(cr, {cx - r, cy - r * 0.3, cx + r, cy - r * 0.3, cx + r * 0.5, cy - r * 0.8, cx - r * 0.5,
                     cy - r * 0.8});
    SetColor(cr, Lighter(pal::kCyan, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    Line(cr, cx - r, cy - r * 0.3, cx + r, cy - r * 0.3, std::max(2.0, r * 0.07));
    Line(cr, cx - r * 0.35, cy - r * 0.3, cx, cy + r * 0.85, std::max(1.5, r * 0.05), Darker(pal::kCyan, 0.4));
    Line(cr, cx + r * 0.35, cy - r * 0.3, cx, cy + r * 0.85, std::max(1.5, r * 0.05), Darker(pal::kCyan, 0.4));
    // The crown fill has painted over the inner half of the first outline, so the rim is stroked
    // again.
    Outline(cr, outer, std::max(2.5, r * 0.09));
}

void GlyphStar(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    auto p = [&](cairo_t* c) { StarPath(c, cx, cy, r, r * 0.48, 5); };
    Shape(cr, p, fill, r * 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void GlyphCheck(cairo_t* cr, double cx, double cy, double s, Rgb color, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.42, cy);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width + 5);
    SetColor(cr, pal::kInk);
    // Preserving the path lets the same tick be stroked again, narrower by 5, which leaves 2.5 of
    // ink on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, color);
    cairo_stroke(cr);
}

void GlyphCross(cairo_t* cr, double cx, double cy, double s, Rgb color, double width) {
    // Both arms are inked before either is coloured; done arm by arm, the second arm's ink would
    // cut across the first arm's colour.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.35, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.35, cy + s * 0.35);
        cairo_move_to(cr, cx + s * 0.35, cy - s * 0.35);
        cairo_line_to(cr, cx - s * 0.35, cy + s * 0.35);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, pass == 0 ? width + 5 : width);
        SetColor(cr, pass == 0 ? pal::kInk : color);
        cairo_stroke(cr);
    }
}

}  // namespace artgen
