#include "Compose.h"

#include <cmath>

#include "Character.h"
#include "Glyphs.h"
#include "Office.h"
#include "People.h"
#include "Scene.h"

namespace artgen {


// The room behind a moment: the upper part of a background, scaled to the photo.
void Backdrop(cairo_t* cr, int scene, int time, double top) {
    cairo_save(cr);
    double s = kW / double(kSceneW) * 1.08;
    cairo_translate(cr, -kSceneW * (s - kW / double(kSceneW)) / 2, -top * s);
    cairo_scale(cr, s, s);
    DrawScene(cr, scene, time);
    cairo_restore(cr);
}

void PoAt(cairo_t* cr, int suit, double cx, double cy, double scale, bool hands, bool closed) {
    cairo_save(cr);
    cairo_translate(cr, cx - kBodyBox.cx * scale, cy - kBodyBox.cy * scale);
    cairo_scale(cr, scale, scale);
    DrawPo(cr, LookForSuit(suit), hands, closed);
    cairo_restore(cr);
}

void ColleagueAt(cairo_t* cr, int which, double cx, double cy, double scale, bool flip) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, flip ? -scale : scale, scale);
    cairo_translate(cr, -110, -150);
    DrawColleague(cr, which);
    cairo_restore(cr);
}

void Confetti(cairo_t* cr, int count, unsigned seed) {
    Rgb cols[5] = {pal::kPink, pal::kGold, pal::kCyan, pal::kGreen, pal::kBlue};
    for (int i = 0; i < count; ++i) {
        unsigned h = (seed + i * 2654435761u) >> 7;
        double x = kBorder + (h % 1000) / 1000.0 * (kW - 2 * kBorder);
        double y = kBorder + ((h / 1000) % 1000) / 1000.0 * (kH * 0.7);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, (h % 628) / 100.0);
        Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, -7, -4, 14, 8); }, cols[i % 5], 0, 0, 2);
        cairo_restore(cr);
    }
}

void Firework(cairo_t* cr, double x, double y, double r, Rgb col) {
    for (int i = 0; i < 14; ++i) {
        double a = i * M_PI / 7;
        Line(cr, x + std::cos(a) * r * 0.3, y + std::sin(a) * r * 0.3, x + std::cos(a) * r, y + std::sin(a) * r, 5, col);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, x + std::cos(a) * r * 1.1, y + std::sin(a) * r * 1.1, 4, 4); }, pal::kWhite);
    }
}

void TableEdge(cairo_t* cr, double y, Rgb col) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -20, y, kW + 40, kH - y + 30, 18); }, col, 6);
    Line(cr, 0, y + 24, kW, y + 24, 4, Darker(col, 0.2));
}

void GameBox(cairo_t* cr, double cx, double cy, double s) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.4, cy - s * 0.5, s * 0.8, s, 8); }, pal::kBlue, 6);
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.32, cy - s * 0.42, s * 0.64, s * 0.5, 6); }, pal::kCyan);
    GlyphStar(cr, cx, cy - s * 0.17, s * 0.16, pal::kGold);
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - s * 0.08, cy - s * 0.5, s * 0.16, s); }, WithAlpha(pal::kRed, 0.9));
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx - s * 0.14, cy - s * 0.54, s * 0.14, s * 0.08); }, pal::kRed, 0, 0, 3);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 0.14, cy - s * 0.54, s * 0.14, s * 0.08); }, pal::kRed, 0, 0, 3);
}

void Monitor(cairo_t* cr, double cx, double cy, double w, double h) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - w / 2, cy - h / 2, w, h, 14); }, Hex(0x3B3A48), 6);
    cairo_save(cr);
    RoundRectPath(cr, cx - w / 2 + 14, cy - h / 2 + 14, w - 28, h - 28, 6);
    cairo_clip(cr);
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - w / 2, cy - h / 2, w, h); }, Hex(0x9FD4F5));
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - w / 2, cy + h * 0.15, w, h); }, pal::kGreen);
    // a tiny platform game on the screen
    for (int i = 0; i < 3; ++i) Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - w * 0.35 + i * w * 0.25, cy + h * 0.05 - i * 18, 50, 14); }, pal::kWood, 0, 0, 2.5);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx - w * 0.05, cy - h * 0.12, 16, 16); }, pal::kPink, 0, 0, 3);
    GlyphCoin(cr, cx + w * 0.25, cy - h * 0.2, 12);
    cairo_restore(cr);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 20, cy + h / 2, 40, 40, 4); }, Hex(0x3B3A48), 0, 0, 3);
}

void Trophy(cairo_t* cr, double cx, double cy, double s) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.3, cy + s * 0.3, s * 0.6, s * 0.2, 6); }, pal::kWood, 0);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.06, cy + s * 0.05, s * 0.12, s * 0.28, 3); }, pal::kGold, 0, 0, 3);
    Shape(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - s * 0.35, cy - s * 0.45);
        cairo_line_to(c, cx + s * 0.35, cy - s * 0.45);
        cairo_curve_to(c, cx + s * 0.35, cy, cx + s * 0.15, cy + s * 0.08, cx, cy + s * 0.08);
        cairo_curve_to(c, cx - s * 0.15, cy + s * 0.08, cx - s * 0.35, cy, cx - s * 0.35, cy - s * 0.45);
        cairo_close_path(c);
    }, pal::kGold, 8);
    GlyphStar(cr, cx, cy - s * 0.22, s * 0.12, pal::kWhite);
}

void Pizza(cairo_t* cr, double cx, double cy, double s) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s / 2, cy - s * 0.1, s, s * 0.22, 6); }, Hex(0xE3B87E), 4);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy - s * 0.12, s * 0.44, s * 0.14); }, pal::kGold, 0, 0, 3);
    for (int i = 0; i < 5; ++i)
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx - s * 0.3 + i * s * 0.15, cy - s * 0.12 + ((i % 2) ? 4 : -4), 8, 5); }, pal::kRed);
}

void Spotlight(cairo_t* cr, double x, double w) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.7, 0.15);
    cairo_set_source(cr, p);
    PolygonPath(cr, {x - 40, 0.0, x + 40, 0.0, x + w, double(kH), x - w, double(kH)});
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Heads(cairo_t* cr, double y, int count, unsigned seed) {
    Rgb hair[4] = {pal::kHair, pal::kInk, pal::kPink, Hex(0xC98B5A)};
    for (int i = 0; i < count; ++i) {
        double x = kBorder + 30 + i * (kW - 2 * kBorder - 60) / (count - 1.0);
        double yy = y + ((seed + i * 7) % 3) * 14;
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, x, yy + 60, 50, 40); }, i % 2 ? pal::kBlue : pal::kPink, 0, 0, 3);
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, x, yy, 34, 34); }, pal::kSkin, 0, 0, 3);
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, x, yy - 16, 34, 20); }, hair[(seed + i) % 4], 0, 0, 3);
        // waving glow sticks
        if (i % 2 == 0) {
            Line(cr, x + 30, yy + 20, x + 50, yy - 40, 10, pal::kInk);
            Line(cr, x + 30, yy + 20, x + 50, yy - 40, 6, i % 4 ? pal::kCyan : pal::kGold);
        }
    }
}

void PhotoFrame(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kW, kH);
    RoundRectPath(cr, kBorder, kBorder, kW - 2 * kBorder, kH - 2 * kBorder, 10);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, pal::kPaper);
    cairo_fill(cr);
    cairo_restore(cr);
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, kBorder, kBorder, kW - 2 * kBorder, kH - 2 * kBorder, 10); }, 4);
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, 2, 2, kW - 4, kH - 4, 14); }, 4);
    // tape at the top corners
    for (int s = 0; s < 2; ++s) {
        cairo_save(cr);
        cairo_translate(cr, s ? kW - 60 : 60, 18);
        cairo_rotate(cr, s ? 0.5 : -0.5);
        Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, -44, -14, 88, 28); }, WithAlpha(Hex(0xFFE16B), 0.75));
        cairo_restore(cr);
    }
}

void StoryFrame(cairo_t* cr) {
    // Story panels of the opening and ending: a rounded comic-panel border.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kW, kH);
    RoundRectPath(cr, 10, 10, kW - 20, kH - 20, 26);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, 10, 10, kW - 20, kH - 20, 26); }, 7);
}

}  // namespace artgen
