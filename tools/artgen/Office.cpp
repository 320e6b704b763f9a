#include "Office.h"

#include <cmath>

namespace artgen {

Rgb WorkColor(int workType) {
    switch (workType) {
        case 1: return pal::kBlue;
        case 2: return pal::kPink;
        default: return pal::kGreen;
    }
}

namespace {

void TextLines(cairo_t* cr, double x, double y, double w, int count, double gap, Rgb color, unsigned seed) {
    for (int i = 0; i < count; ++i) {
        double len = w * (0.55 + 0.45 * ((seed * 37 + i * 53) % 100) / 100.0);
        Line(cr, x, y + i * gap, x + len, y + i * gap, 4, color);
    }
}

}  // namespace

void DrawSheet(cairo_t* cr, double x, double y, double w, double h, int kind, bool variant) {
    auto sheet = [&](cairo_t* c) {
        if (variant && kind == 2) {
            // folded corner
            cairo_new_sub_path(c);
            cairo_move_to(c, x + 8, y);
            cairo_line_to(c, x + w - 34, y);
            cairo_line_to(c, x + w, y + 34);
            cairo_line_to(c, x + w, y + h - 8);
            cairo_arc(c, x + w - 8, y + h - 8, 8, 0, M_PI / 2);
            cairo_line_to(c, x + 8, y + h);
            cairo_arc(c, x + 8, y + h - 8, 8, M_PI / 2, M_PI);
            cairo_line_to(c, x, y + 8);
            cairo_arc(c, x + 8, y + 8, 8, M_PI, 1.5 * M_PI);
            cairo_close_path(c);
        } else {
            RoundRectPath(c, x, y, w, h, 8);
        }
    };
    Shape(cr, sheet, pal::kPaper, 5, 0.10);
    Rgb accent = WorkColor(kind == 3 ? 1 : kind + 1);
    if (kind == 3) accent = pal::kGold;
    double m = w * 0.12;
    switch (kind) {
        case 0: {  // planning notes: header band, checklist
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, x + m, y + m, w - 2 * m, h * 0.12, 5); }, accent);
            for (int i = 0; i < 5; ++i) {
                double yy = y + h * 0.32 + i * h * 0.12;
                FlatShape(cr, [&](cairo_t* c) { RoundRectPath(c, x + m, yy - 9, 18, 18, 4); }, pal::kWhite, 2.5);
                if (i < 2) GlyphCheck(cr, x + m + 9, yy, 20, pal::kGreen, 3);
                Line(cr, x + m + 30, yy, x + w - m - (i % 2) * 25, yy, 4, Hex(0xB7B4C2));
            }
            break;
        }
        case 1: {  // art sketch: a doodled face and swatches
            double cx = x + w / 2, cy = y + h * 0.40, r = w * 0.25;
            Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r * 1.05); }, 3.5, accent);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx - r * 0.35, cy - r * 0.1, 4, 5); }, accent);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + r * 0.35, cy - r * 0.1, 4, 5); }, accent);
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy + r * 0.2, r * 0.45, 0.3, M_PI - 0.3);
            cairo_set_line_width(cr, 3.5);
            SetColor(cr, accent);
            cairo_stroke(cr);
            Rgb sw[3] = {pal::kPink, pal::kGold, pal::kCyan};
            for (int i = 0; i < 3; ++i)
                FlatShape(cr,
                          [&](cairo_t* c) {
                              EllipsePath(c, x + m + 14 + i * (w - 2 * m - 28) / 2, y + h * 0.80, 12, 12);
                          },
                          sw[i], 2.5);
            break;
        }
        case 2: {  // code printout: indented coloured lines
            Rgb cols[4] = {pal::kGreen, pal::kBlue, pal::kPink, Hex(0xB7B4C2)};
            for (int i = 0; i < 9; ++i) {
                double indent = ((i % 4 == 1) || (i % 4 == 2)) ? 18 : 0;
                if (i == 5 || i == 6) indent = 36;
                double yy = y + h * 0.18 + i * h * 0.085;
                double len = (w - 2 * m - indent) * (0.4 + 0.5 * ((i * 29) % 10) / 10.0);
                Line(cr, x + m + indent, yy, x + m + indent + len * 0.35, yy, 4.5, cols[i % 4]);
                Line(cr, x + m + indent + len * 0.45, yy, x + m + indent + len, yy, 4.5, cols[(i + 2) % 4]);
            }
            break;
        }
        default: {  // spreadsheet: bar chart over a grid
            double gx = x + m, gy = y + h * 0.15, gw = w - 2 * m, gh = h * 0.4;
            for (int i = 0; i <= 4; ++i) Line(cr, gx, gy + i * gh / 4, gx + gw, gy + i * gh / 4, 2, Hex(0xD8D4E0));
            double hs[4] = {0.4, 0.7, 0.55, 0.95};
            for (int i = 0; i < 4; ++i) {
                double bw = gw / 6, bx = gx + gw * (0.08 + i * 0.23), bh = gh * hs[i];
                FlatShape(cr, [&](cairo_t* c) { RoundRectPath(c, bx, gy + gh - bh, bw, bh, 3); },
                          i == 3 ? pal::kGreen : accent, 2.5);
            }
            TextLines(cr, gx, y + h * 0.68, gw, 3, h * 0.1, Hex(0xB7B4C2), 3);
            break;
        }
    }
    if (!variant) return;
    switch (kind) {
        case 0: {  // sticky note
            double sx = x + w * 0.52, sy = y + h * 0.58, s = w * 0.4;
            cairo_save(cr);
            cairo_translate(cr, sx + s / 2, sy + s / 2);
            cairo_rotate(cr, 0.12);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -s / 2, -s / 2, s, s, 4); }, Hex(0xFFE16B), 4);
            Line(cr, -s * 0.3, -s * 0.1, s * 0.3, -s * 0.1, 3.5, Hex(0xC9A227));
            Line(cr, -s * 0.3, s * 0.12, s * 0.15, s * 0.12, 3.5, Hex(0xC9A227));
            cairo_restore(cr);
            break;
        }
        case 1: {  // coffee ring
            Outline(cr, [&](cairo_t* c) { EllipsePath(c, x + w * 0.7, y + h * 0.68, w * 0.17, w * 0.15); }, 5,
                    WithAlpha(Hex(0x8B5A3C), 0.55));
            break;
        }
        case 2: {  // folded corner flap
            auto flap = [&](cairo_t* c) { PolygonPath(c, {x + w - 34, y, x + w - 34, y + 34, x + w, y + 34}); };
            Shape(cr, flap, Hex(0xE6E1D3), 0);
            break;
        }
        default: {  // urgent stamp
            cairo_save(cr);
            cairo_translate(cr, x + w * 0.64, y + h * 0.78);
            cairo_rotate(cr, -0.25);
            Outline(cr, [&](cairo_t* c) { RoundRectPath(c, -w * 0.26, -18, w * 0.52, 36, 8); }, 4.5, pal::kRed);
            Line(cr, 0, -10, 0, 3, 5, pal::kRed);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 0, 11, 3, 3); }, pal::kRed);
            Fill(cr, [&](cairo_t* c) { StarPath(c, -w * 0.15, 0, 8, 3.5, 5); }, pal::kRed);
            Fill(cr, [&](cairo_t* c) { StarPath(c, w * 0.15, 0, 8, 3.5, 5); }, pal::kRed);
            cairo_restore(cr);
            break;
        }
    }
}

void DrawKeyboard(cairo_t* cr, double x, double y, double w, double h) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, x, y, w, h, 10); }, Hex(0x4B4957), 4, 0.2);
    int cols = 10, rows = 3;
    double kw = (w - 16) / cols, kh = (h - 14) / rows;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            double kx = x + 8 + k * kw + 2, ky = y + 6 + r * kh + 1;
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, kx, ky, kw - 4, kh - 4, 3); }, Hex(0xE7E4EE));
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, kx, ky + kh - 8, kw - 4, 4, 2); }, Hex(0xB9B5C6));
        }
}

void DrawDesk(cairo_t* cr, double x, double y, double w, double h) {
    double topH = h * 0.24;
    // front panel
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, x + 16, y + topH - 10, w - 32, h - topH + 6, 14); },
          Darker(pal::kWood, 0.08), 8, 0.14);
    // drawers
    for (int i = 0; i < 2; ++i) {
        double dx = i == 0 ? x + 40 : x + w - 40 - w * 0.28;
        double dw = w * 0.28;
        for (int j = 0; j < 2; ++j) {
            double dy = y + topH + 22 + j * (h - topH - 40) / 2;
            double dh = (h - topH - 60) / 2;
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, dx, dy, dw, dh, 10); }, pal::kWood, 5, 0.12);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, dx + dw / 2 - 22, dy + dh / 2 - 6, 44, 12, 6); },
                  Hex(0xEFE6D8), 0, 0, 3);
        }
    }
    // wood grain on the middle panel
    for (int i = 0; i < 4; ++i) {
        double gy = y + topH + 30 + i * 34;
        Line(cr, x + w * 0.36, gy, x + w * 0.64 - (i % 2) * 30, gy, 3, WithAlpha(Darker(pal::kWood, 0.3), 0.5));
    }
    // top
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, x + 2, y + 2, w - 4, topH, 16); }, Lighter(pal::kWood, 0.12), 6,
          0.12);
    Line(cr, x + 24, y + topH * 0.35, x + w * 0.3, y + topH * 0.35, 4, WithAlpha(pal::kWhite, 0.45));
}

void DrawPhone(cairo_t* cr, double cx, double cy, double s, bool lit) {
    double u = s / 128.0;
    if (lit) {
        for (int i = 3; i >= 1; --i)
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, 40 * u + i * 10 * u, 34 * u + i * 9 * u); },
                 WithAlpha(pal::kGold, 0.14));
    }
    Rgb body = lit ? pal::kRed : Hex(0xA6A2B3);
    // base
    Shape(cr,
          [&](cairo_t* c) {
              PolygonPath(c, {cx - 40 * u, cy + 30 * u, cx - 30 * u, cy - 8 * u, cx + 30 * u, cy - 8 * u,
                              cx + 40 * u, cy + 30 * u});
          },
          body, 5 * u);
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 40 * u, cy + 24 * u, 80 * u, 10 * u, 5 * u); }, body);
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 40 * u, cy + 24 * u, 80 * u, 10 * u, 5 * u); }, 3.5);
    // dial
    FlatShape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 11 * u, 15 * u, 15 * u); }, pal::kPaper, 3);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4.5 - M_PI * 0.9;
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + std::cos(a) * 10 * u, cy + 11 * u + std::sin(a) * 10 * u, 2.2 * u, 2.2 * u); },
             pal::kInk);
    }
    // handset
    auto handset = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - 44 * u, cy - 14 * u);
        cairo_curve_to(c, cx - 46 * u, cy - 34 * u, cx - 30 * u, cy - 36 * u, cx - 24 * u, cy - 30 * u);
        cairo_curve_to(c, cx - 10 * u, cy - 26 * u, cx + 10 * u, cy - 26 * u, cx + 24 * u, cy - 30 * u);
        cairo_curve_to(c, cx + 30 * u, cy - 36 * u, cx + 46 * u, cy - 34 * u, cx + 44 * u, cy - 14 * u);
        cairo_line_to(c, cx + 26 * u, cy - 12 * u);
        cairo_curve_to(c, cx + 20 * u, cy - 18 * u, cx - 20 * u, cy - 18 * u, cx - 26 * u, cy - 12 * u);
        cairo_close_path(c);
    };
    Shape(cr, handset, Darker(body, 0.1), 4 * u);
    Gloss(cr, cx - 22 * u, cy - 28 * u, 16 * u, 5 * u);
    if (lit) {
        // ringing marks
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, cx, cy - 20 * u, (50 + i * 10) * u, side < 0 ? M_PI * 1.05 : -0.35,
                          side < 0 ? M_PI * 1.35 : -0.05);
                cairo_set_line_width(cr, 5 * u);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                SetColor(cr, pal::kInk);
                cairo_stroke(cr);
            }
        }
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + 28 * u, cy + 2 * u, 6 * u, 6 * u); }, pal::kGold, 0, 0, 2.5);
    }
}

void DrawMug(cairo_t* cr, double cx, double cy, double s, Rgb color) {
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 0.42, cy, s * 0.2, s * 0.22); }, s * 0.12);
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 0.42, cy, s * 0.2, s * 0.22); }, s * 0.06, color);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.4, cy - s * 0.45, s * 0.75, s * 0.9, s * 0.15); }, color,
          s * 0.08, 0.16, std::max(2.5, s * 0.06));
    Gloss(cr, cx - s * 0.3, cy - s * 0.35, s * 0.1, s * 0.45);
}

void DrawPlant(cairo_t* cr, double cx, double baseY, double s) {
    for (int i = -2; i <= 2; ++i) {
        double a = i * 0.45;
        cairo_save(cr);
        cairo_translate(cr, cx, baseY - s * 0.45);
        cairo_rotate(cr, a);
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, 0, -s * 0.35, s * 0.14, s * 0.36); },
              i % 2 ? pal::kGreen : Darker(pal::kGreen, 0.12), s * 0.03);
        cairo_restore(cr);
    }
    Shape(cr,
          [&](cairo_t* c) {
              PolygonPath(c, {cx - s * 0.32, baseY - s * 0.5, cx + s * 0.32, baseY - s * 0.5, cx + s * 0.24, baseY,
                              cx - s * 0.24, baseY});
          },
          pal::kOrange, s * 0.05);
}

void DrawWorkGlyph(cairo_t* cr, int workType, double cx, double cy, double s) {
    double u = s / 96.0;
    Rgb col = WorkColor(workType);
    if (workType == 1) {  // clipboard
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 30 * u, cy - 36 * u, 60 * u, 76 * u, 8 * u); }, col, 5 * u);
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 22 * u, cy - 26 * u, 44 * u, 58 * u, 4 * u); }, pal::kPaper,
              0, 0, 3);
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 14 * u, cy - 42 * u, 28 * u, 14 * u, 5 * u); },
              Hex(0xB7B4C2), 0, 0, 3);
        for (int i = 0; i < 3; ++i) {
            double y = cy - 12 * u + i * 14 * u;
            GlyphCheck(cr, cx - 12 * u, y, 14 * u, col, 2.5 * u);
            Line(cr, cx - 2 * u, y, cx + 14 * u, y, 3.5 * u, Hex(0x8C8999));
        }
    } else if (workType == 2) {  // palette and brush
        auto palette = [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, cx - 38 * u, cy + 4 * u);
            cairo_curve_to(c, cx - 40 * u, cy - 30 * u, cx + 10 * u, cy - 44 * u, cx + 32 * u, cy - 20 * u);
            cairo_curve_to(c, cx + 48 * u, cy - 2 * u, cx + 30 * u, cy + 36 * u, cx + 2 * u, cy + 36 * u);
            cairo_curve_to(c, cx - 10 * u, cy + 36 * u, cx - 6 * u, cy + 20 * u, cx - 16 * u, cy + 18 * u);
            cairo_curve_to(c, cx - 28 * u, cy + 16 * u, cx - 37 * u, cy + 22 * u, cx - 38 * u, cy + 4 * u);
            cairo_close_path(c);
        };
        Shape(cr, palette, Hex(0xF3D9B1), 5 * u);
        Rgb dots[4] = {col, pal::kBlue, pal::kGold, pal::kGreen};
        double px[4] = {-20, -2, 18, 22}, py[4] = {-10, -24, -16, 8};
        for (int i = 0; i < 4; ++i)
            FlatShape(cr, [&](cairo_t* c) { EllipsePath(c, cx + px[i] * u, cy + py[i] * u, 7 * u, 7 * u); }, dots[i], 2.5);
        cairo_save(cr);
        cairo_translate(cr, cx + 4 * u, cy + 14 * u);
        cairo_rotate(cr, -0.8);
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -4 * u, -34 * u, 8 * u, 40 * u, 4 * u); }, pal::kWood, 0, 0, 3);
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, 0, -40 * u, 6 * u, 10 * u); }, col, 0, 0, 3);
        cairo_restore(cr);
    } else {  // code window
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 40 * u, cy - 32 * u, 80 * u, 64 * u, 9 * u); }, Hex(0x3B3A48),
              5 * u, 0.2);
        Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 38 * u, cy - 30 * u, 76 * u, 14 * u, 7 * u); }, col);
        for (int i = 0; i < 3; ++i)
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx - 30 * u + i * 9 * u, cy - 23 * u, 2.6 * u, 2.6 * u); }, pal::kWhite);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 10 * u, cy - 6 * u);
        cairo_line_to(cr, cx - 24 * u, cy + 8 * u);
        cairo_line_to(cr, cx - 10 * u, cy + 22 * u);
        cairo_move_to(cr, cx + 10 * u, cy - 6 * u);
        cairo_line_to(cr, cx + 24 * u, cy + 8 * u);
        cairo_line_to(cr, cx + 10 * u, cy + 22 * u);
        cairo_move_to(cr, cx + 5 * u, cy - 8 * u);
        cairo_line_to(cr, cx - 5 * u, cy + 24 * u);
        cairo_set_line_width(cr, 5 * u);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, Lighter(col, 0.3));
        cairo_stroke(cr);
    }
}

}  // namespace artgen
