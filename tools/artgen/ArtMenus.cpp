// Pictures of the menu screens beyond the named sprites: shop goods, achievement kinds,
// and small glyph icons for buttons (level up, language, rules).
#include <cmath>
#include <string>

#include "Catalog.h"
#include "Glyphs.h"
#include "Office.h"
#include "Paint.h"
#include "People.h"

namespace artgen {

namespace {

// Paints the shop goods, the achievement badges and a few button glyphs, and registers each as a
// named picture with its pixel size, a description, its place of use and a draw callback.
// AddMenuArt is the entry point; the helpers above it keep no state and draw straight onto the
// cairo context they receive. The two shop helpers take the whole picture size and an item number,
// while the glyph helpers take a centre and a scale and express positions as fractions of it.
// Later drawing covers earlier drawing, so the order of calls inside a helper is part of the
// picture.
void CoinPile(cairo_t* cr, int w, int h, int size) {
    double cx = w / 2.0, base = h * 0.78;
    if (size == 3) {  // a chest overflowing with coins
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 62, base - 56, 124, 70, 10); }, pal::kWood, 6);
        Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 62, base - 36, 124, 12); }, pal::kGold);
        Outline(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 62, base - 36, 124, 12); }, 3);
        // Spreads seven coins from cx - 48 to cx + 48. Odd ones sit 10 higher, and the middle one
        // (i = 3) gets 18 more, so it peaks at base - 94 and the heap looks rounded.
        for (int i = 0; i < 7; ++i) GlyphCoin(cr, cx - 48 + i * 16, base - 66 - (i % 2) * 10 - (i == 3 ? 18 : 0), 17);
        return;
    }
    int rows = size == 1 ? 2 : 3;
    for (int r = 0; r < rows; ++r) {
        // Each row up has one stack fewer: size 2 gives rows of 3, 2 and 1 stacks, size 1 gives 2
        // and 1.
        int n = rows - r;
        for (int i = 0; i < n; ++i) {
            // Subtracting half of n - 1 keeps a row centred for odd and even n: three stacks land
            // at -34, 0 and +34, two at -17 and +17, which puts the upper stacks over the gaps
            // below.
            double x = cx + (i - (n - 1) / 2.0) * 34;
            // Stacks also get lower towards the top: row 0 has three edge-on discs, row 1 two, row
            // 2 one. They are drawn bottom up so that each disc overlaps the one beneath it.
            for (int k = 0; k < 3 - r; ++k) {
                double y = base - r * 36 - k * 9;
                Shape(cr, [&](cairo_t* c) { EllipsePath(c, x, y, 20, 8); }, Darker(pal::kGold, 0.08), 0, 0, 3);
            }
            // The face-on coin goes last, 8 above the next free disc position; for row 0 that is
            // base - 27 - 8 = base - 35.
            GlyphCoin(cr, x, base - r * 36 - (3 - r) * 9 - 8, 18);
        }
    }
}

// Sizes 1 and 2 return early, so any other value ends up as the chest. Unlike CoinPile, positions
// are measured from the middle of the picture, not from a ground line.
void DiamondPack(cairo_t* cr, int w, int h, int size) {
    double cx = w / 2.0, cy = h / 2.0;
    if (size == 1) {
        GlyphDiamond(cr, cx, cy, 40);
        return;
    }
    if (size == 2) {  // a pouch of diamonds
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 16, 44, 36); }, pal::kPurple, 6);
        // The index runs from -1 to 1 so that it doubles as the sideways offset; the middle
        // diamond is lifted by 10.
        for (int i = -1; i <= 1; ++i) GlyphDiamond(cr, cx + i * 26, cy - 18 - (i == 0 ? 10 : 0), 18);
        return;
    }
    // a treasure chest of diamonds
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 60, cy - 4, 120, 58, 10); }, pal::kBlue, 6);
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 60, cy + 10, 120, 10); }, pal::kGold);
    Outline(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 60, cy + 10, 120, 10); }, 3);
    for (int i = 0; i < 5; ++i) GlyphDiamond(cr, cx - 40 + i * 20, cy - 14 - (i % 2) * 12, 16);
    for (int i = 0; i < 3; ++i) Fill(cr, [&](cairo_t* c) { StarPath(c, cx - 50 + i * 50, cy - 44 + (i % 2) * 8, 8, 3, 4); }, pal::kWhite);
}

// Draws one symbol centred on (cx, cy) in a box about s wide. The case numbers must stay in step
// with the kinds and discs arrays in AddMenuArt, which are indexed by the same kind.
void AchievementGlyph(cairo_t* cr, int kind, double cx, double cy, double s) {
    switch (kind) {
        case 0: {  // story: an open photo album
            // side mirrors one page outline into the left and the right page; both share the spine
            // at x = cx.
            for (int side = -1; side <= 1; side += 2)
                Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx, cy - s * 0.28, cx + side * s * 0.46, cy - s * 0.34, cx + side * s * 0.46, cy + s * 0.3, cx, cy + s * 0.36}); },
                      pal::kPaper, 0, 0, 3.5);
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.38, cy - s * 0.22, s * 0.3, s * 0.24, 3); }, pal::kCyan);
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx + s * 0.08, cy - s * 0.2, s * 0.3, s * 0.24, 3); }, pal::kPink);
            break;
        }
        case 1: GlyphCoin(cr, cx - s * 0.12, cy + s * 0.06, s * 0.3); GlyphCoin(cr, cx + s * 0.16, cy - s * 0.12, s * 0.26); break;
        case 2: DrawPointer(cr, cx, cy, s * 0.8); break;
        case 3: {
            cairo_save(cr);
            // DrawBird uses the fixed coordinates of its 180 x 140 picture, so its middle (90, 70)
            // has to be moved onto (cx, cy). The translation happens before the scaling and is
            // therefore already multiplied by s / 180.
            cairo_translate(cr, cx - 90 * s / 180 * 1.0, cy - 70 * s / 180 * 1.0);
            cairo_scale(cr, s / 180, s / 180);
            DrawBird(cr, false);
            cairo_restore(cr);
            break;
        }
        case 4: {  // stages cleared: a sheet with a big tick
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.3, cy - s * 0.38, s * 0.6, s * 0.76, 6); }, pal::kPaper, 4);
            GlyphCheck(cr, cx, cy, s * 0.5, pal::kGreen, 6);
            break;
        }
        case 5: DrawSkillGlyph(cr, 2, cx, cy, s * 0.95); break;
        case 6: {  // skills used: a lightning bolt
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx + s * 0.08, cy - s * 0.45, cx - s * 0.26, cy + s * 0.06, cx - s * 0.02, cy + s * 0.06, cx - s * 0.1, cy + s * 0.45, cx + s * 0.26, cy - s * 0.08, cx + s * 0.02, cy - s * 0.08}); },
                  pal::kGold, 4);
            break;
        }
        case 7: {  // suit levels: a shirt on a hanger
            Shape(cr, [&](cairo_t* c) {
                PolygonPath(c, {cx - s * 0.16, cy - s * 0.3, cx - s * 0.42, cy - s * 0.16, cx - s * 0.32, cy + s * 0.02, cx - s * 0.24, cy - s * 0.04, cx - s * 0.24, cy + s * 0.38,
                                cx + s * 0.24, cy + s * 0.38, cx + s * 0.24, cy - s * 0.04, cx + s * 0.32, cy + s * 0.02, cx + s * 0.42, cy - s * 0.16, cx + s * 0.16, cy - s * 0.3});
            }, pal::kPink, 4);
            Line(cr, cx - s * 0.14, cy - s * 0.3, cx, cy - s * 0.42, 4);
            Line(cr, cx + s * 0.14, cy - s * 0.3, cx, cy - s * 0.42, 4);
            break;
        }
        // Catches kind 8 and also any number without a case of its own.
        default: {  // highest stage: a flag on a hill
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + s * 0.42, s * 0.5, s * 0.16); }, pal::kGreen);
            // Drawn after the hill, so the pole's foot at 0.36 s stands in front of the hilltop,
            // which begins at about 0.26 s.
            Line(cr, cx - s * 0.1, cy + s * 0.36, cx - s * 0.1, cy - s * 0.42, 6);
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - s * 0.1, cy - s * 0.42, cx + s * 0.36, cy - s * 0.28, cx - s * 0.1, cy - s * 0.12}); }, pal::kRed, 0, 0, 3.5);
            break;
        }
    }
}

void Globe(cairo_t* cr, double cx, double cy, double r) {
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, pal::kCyan, r * 0.1);
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r * 0.45, r); }, 3);
    Line(cr, cx - r, cy, cx + r, cy, 3);
    // At half the radius a circle is about 0.866 r wide to each side, so 0.85 r ends these
    // parallels just inside the rim.
    Line(cr, cx - r * 0.85, cy - r * 0.5, cx + r * 0.85, cy - r * 0.5, 3);
    Line(cr, cx - r * 0.85, cy + r * 0.5, cx + r * 0.85, cy + r * 0.5, 3);
    Line(cr, cx, cy - r, cx, cy + r, 3);
}

void Scroll(cairo_t* cr, double cx, double cy, double s) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.32, cy - s * 0.36, s * 0.64, s * 0.72, 6); }, pal::kPaper, 4);
    // The rollers are centred on the top and bottom edges of the paper, hence the 0.07 s shift by
    // half their height. They come after the paper to hide its cut edges.
    for (int side = -1; side <= 1; side += 2)
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.4, cy + side * s * 0.36 - s * 0.07, s * 0.8, s * 0.14, s * 0.07); }, pal::kWood, 0, 0, 3);
    // Odd lines stop 0.1 s short of the even ones, which gives the ragged right edge of written
    // text.
    for (int i = 0; i < 4; ++i) Line(cr, cx - s * 0.2, cy - s * 0.16 + i * s * 0.11, cx + s * 0.2 - (i % 2) * s * 0.1, cy - s * 0.16 + i * s * 0.11, 3.5, Hex(0x8C8999));
}

}  // namespace

void AddMenuArt(Catalog& c) {
    const char* coinWhat[3] = {"two small stacks of coins", "a pyramid of coin stacks", "a chest overflowing with coins"};
    const char* diaWhat[3] = {"one diamond", "a purple pouch of diamonds", "a blue chest of diamonds"};
    // Items count from 1 in names and draw calls, while the text arrays count from 0, hence i - 1.
    // The callbacks capture i by value, so each keeps its own number after the loop has moved on.
    for (int i = 1; i <= 3; ++i) {
        c.Add({"ui", "shop_coin_" + std::to_string(i), 160, 160, std::string("shop gold item ") + std::to_string(i) + ": " + coinWhat[i - 1],
               "shop gold page items 1-3", [i](cairo_t* cr, int w, int h) { CoinPile(cr, w, h, i); }});
        c.Add({"ui", "shop_diamond_" + std::to_string(i), 160, 160, std::string("shop diamond pack ") + std::to_string(i) + ": " + diaWhat[i - 1],
               "shop diamond page items 1-3", [i](cairo_t* cr, int w, int h) { DiamondPack(cr, w, h, i); }});
    }
    const char* kinds[9] = {"memories: open photo album", "coins held: two coins", "taps: tapping finger",
                            "bird ads: the courier bird", "stages cleared: ticked sheet", "skill levels: fist and arrow",
                            "skills used: lightning bolt", "suit levels: shirt on a hanger", "highest stage: flag on a hill"};
    // Same order as kinds: entry k colours the disc behind symbol k.
    Rgb discs[9] = {pal::kGold, pal::kGold, pal::kPurple, pal::kCyan, pal::kGreen, pal::kOrange, pal::kBlue, pal::kPink, pal::kRed};
    for (int k = 0; k < 9; ++k)
        c.Add({"ui", "icon_achieve_" + std::to_string(k), 112, 112, std::string("achievement kind ") + std::to_string(k) + ", " + kinds[k],
               "album achievement entries (by achievement kind)", [k, col = discs[k]](cairo_t* cr, int w, int h) {
                   // The disc is lightened because some symbols use the same palette colour, such
                   // as the pink shirt of kind 7, and would sink into it. At 112 pixels the radius
                   // is 50 and the symbol box about 76; both share a centre 2 above the middle.
                   IconDisc(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6, Lighter(col, 0.35));
                   AchievementGlyph(cr, k, w / 2.0, h / 2.0 - 2, w * 0.68);
               }});
    c.Add({"ui", "icon_up", 64, 64, "green upward arrow", "level-up buttons (BTN_up), level-up hints",
           [](cairo_t* cr, int w, int h) { DrawUpArrow(cr, w / 2.0, h / 2.0, w * 0.85, pal::kGreen); }});
    c.Add({"ui", "icon_language", 96, 96, "globe", "title screen BTN_language",
           [](cairo_t* cr, int w, int h) { Globe(cr, w / 2.0, h / 2.0, w * 0.42); }});
    c.Add({"ui", "icon_rule", 96, 96, "paper scroll", "option screen BTN_rule, title screen Rules",
           [](cairo_t* cr, int w, int h) { Scroll(cr, w / 2.0, h / 2.0, w * 0.95); }});
}

}  // namespace artgen
