#include "Glyphs.h"

#include <cmath>

namespace artgen {

void IconDisc(cairo_t* cr, double cx, double cy, double r, Rgb col) {
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 4, r, r); }, Darker(col, 0.3));
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, col, r * 0.1);
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r * 0.84, r * 0.84); }, 2.5, WithAlpha(pal::kWhite, 0.45));
}

void DrawUpArrow(cairo_t* cr, double cx, double cy, double s, Rgb col) {
    Shape(cr,
          [&](cairo_t* c) {
              PolygonPath(c, {cx, cy - s * 0.5, cx + s * 0.45, cy, cx + s * 0.18, cy, cx + s * 0.18, cy + s * 0.5,
                              cx - s * 0.18, cy + s * 0.5, cx - s * 0.18, cy, cx - s * 0.45, cy});
          },
          col, s * 0.06);
}

void DrawClock(cairo_t* cr, double cx, double cy, double r) {
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, pal::kPaper, r * 0.08);
    for (int i = 0; i < 12; i += 3) {
        double a = i * M_PI / 6;
        Line(cr, cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72, cx + std::cos(a) * r * 0.85,
             cy + std::sin(a) * r * 0.85, 3);
    }
    Line(cr, cx, cy, cx, cy - r * 0.62, 4.5);
    Line(cr, cx, cy, cx + r * 0.45, cy + r * 0.1, 4.5, pal::kRed);
}

void DrawPointer(cairo_t* cr, double cx, double cy, double s) {
    // A pointing hand: the index finger stands at the thumb side of the fist and the other
    // fingers are curled, so it always reads as pointing or tapping.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.18);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.27, -s * 0.52, s * 0.17, s * 0.62, s * 0.085); }, pal::kSkin, s * 0.03);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.24, -s * 0.1, s * 0.52, s * 0.5, s * 0.15); }, pal::kSkin, s * 0.04);
    for (int i = 0; i < 3; ++i) {
        double y = -s * 0.04 + i * s * 0.12;
        Line(cr, -s * 0.02, y, s * 0.2, y, std::max(2.5, s * 0.03), Darker(pal::kSkin, 0.3));
    }
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, -s * 0.25, s * 0.14, s * 0.1, s * 0.15); }, pal::kSkin, 0);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.2, s * 0.38, s * 0.44, s * 0.12, s * 0.04); }, pal::kWhite, 0);
    cairo_restore(cr);
}

void DrawSkillGlyph(cairo_t* cr, int skill, double cx, double cy, double s) {
    switch (skill) {
        case 1: {  // automatic clicking: clock and a tapping finger
            DrawClock(cr, cx - s * 0.12, cy - s * 0.08, s * 0.3);
            DrawPointer(cr, cx + s * 0.16, cy + s * 0.12, s * 0.55);
            for (int i = 0; i < 3; ++i)
                Line(cr, cx + s * 0.4, cy - s * 0.2 + i * s * 0.12, cx + s * 0.48, cy - s * 0.24 + i * s * 0.12, 4,
                     pal::kWhite);
            break;
        }
        case 2: {  // power boost: a fist with a rising arrow
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.3, cy - s * 0.12, s * 0.46, s * 0.4, s * 0.12); },
                  pal::kSkin, s * 0.04);
            for (int i = 0; i < 3; ++i)
                Line(cr, cx - s * 0.26 + i * s * 0.13, cy - s * 0.1, cx - s * 0.26 + i * s * 0.13, cy + s * 0.05, 3);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.22, cy + s * 0.28, s * 0.3, s * 0.16, 4); },
                  pal::kBlue, 0);
            DrawUpArrow(cr, cx + s * 0.27, cy - s * 0.14, s * 0.4, pal::kRed);
            break;
        }
        case 3: {  // heavy attack: a big hammer
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, -0.6);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.05, -s * 0.1, s * 0.1, s * 0.55, 4); }, pal::kWood, 0);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.3, -s * 0.36, s * 0.6, s * 0.28, s * 0.06); },
                  Hex(0x8C8999), s * 0.04);
            Gloss(cr, -s * 0.24, -s * 0.32, s * 0.3, s * 0.05);
            cairo_restore(cr);
            for (int i = 0; i < 5; ++i) {
                double a = M_PI * 0.55 + i * 0.35;
                Line(cr, cx + s * 0.2 + std::cos(a) * s * 0.2, cy + s * 0.3 + std::sin(a) * s * 0.05,
                     cx + s * 0.2 + std::cos(a) * s * 0.32, cy + s * 0.3 + std::sin(a) * s * 0.12, 4, pal::kGold);
            }
            break;
        }
        case 4: {  // money boost: money bag
            auto bag = [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, cx - s * 0.12, cy - s * 0.22);
                cairo_curve_to(c, cx - s * 0.45, cy - s * 0.05, cx - s * 0.42, cy + s * 0.4, cx, cy + s * 0.4);
                cairo_curve_to(c, cx + s * 0.42, cy + s * 0.4, cx + s * 0.45, cy - s * 0.05, cx + s * 0.12, cy - s * 0.22);
                cairo_close_path(c);
            };
            Shape(cr, bag, Hex(0xD9B36A), s * 0.05);
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - s * 0.16, cy - s * 0.4, cx + s * 0.16, cy - s * 0.4, cx + s * 0.1, cy - s * 0.22, cx - s * 0.1, cy - s * 0.22}); },
                  Hex(0xD9B36A), 0);
            Line(cr, cx - s * 0.14, cy - s * 0.23, cx + s * 0.14, cy - s * 0.23, 5, pal::kRed);
            GlyphCoin(cr, cx, cy + s * 0.1, s * 0.18);
            break;
        }
        default: {  // normal attack: tapping finger on a sheet
            cairo_save(cr);
            cairo_translate(cr, cx - s * 0.08, cy + s * 0.12);
            cairo_rotate(cr, -0.15);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.26, -s * 0.3, s * 0.5, s * 0.6, 5); }, pal::kPaper, 0);
            for (int i = 0; i < 3; ++i) Line(cr, -s * 0.16, -s * 0.14 + i * s * 0.12, s * 0.12, -s * 0.14 + i * s * 0.12, 3, Hex(0xB7B4C2));
            cairo_restore(cr);
            DrawPointer(cr, cx + s * 0.15, cy - s * 0.02, s * 0.55);
            for (int i = 0; i < 3; ++i) {
                double a = -M_PI * 0.9 + i * 0.4;
                Line(cr, cx + s * 0.1 + std::cos(a) * s * 0.3, cy - s * 0.28 + std::sin(a) * s * 0.12,
                     cx + s * 0.1 + std::cos(a) * s * 0.4, cy - s * 0.28 + std::sin(a) * s * 0.18, 4, pal::kGold);
            }
            break;
        }
    }
}

}  // namespace artgen
