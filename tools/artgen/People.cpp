/*
 * Paints the office people, the cat, the courier bird and its bag back to front, so whatever is
 * drawn later covers what came before. For the human colleagues DrawColleague fills a Person, lets
 * HalfFigure paint the body, hair and face, then adds a prop on top. The boss, cat, bird and bag
 * use their own fixed offsets instead. Loops over s = -1 and 1 mirror paired parts by multiplying
 * sideways offsets by s. Coordinates start at the context's current origin, with y pointing down.
 */
#include "People.h"

#include <cmath>

#include "Glyphs.h"
#include "Office.h"

namespace artgen {

namespace {

// Styles 1 and 3 add a mass behind the head in HairBack and still get the fringe from HairFront.
// Style 2 swaps the fringe for a hat, so the hair colour then shows only in the beard.
struct Person {
    Rgb skin, hair, shirt;
    int hairStyle;  // 0 short, 1 bun, 2 beanie, 3 long
    bool glasses, beard;
};

// Features scale with the head radius r while pen widths stay fixed. Order counts: the beard
// covers the lower cheeks, and the mouth must go over the beard to stay visible.
void Face(cairo_t* cr, double cx, double cy, double r, const Person& p, bool shouting) {
    // eyes
    for (int s = -1; s <= 1; s += 2) {
        double ex = cx + s * r * 0.36, ey = cy + r * 0.05;
        if (shouting) {
            Line(cr, ex - r * 0.14, ey - r * 0.2 - s * 0.0, ex + r * 0.14, ey - r * 0.12 + (s < 0 ? r * 0.1 : -r * 0.1), 5);
        }
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, ex, ey, r * 0.1, r * 0.13); }, pal::kInk);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, ex + r * 0.03, ey - r * 0.05, r * 0.035, r * 0.04); }, pal::kWhite);
        if (p.glasses) Outline(cr, [&](cairo_t* c) { RoundRectPath(c, ex - r * 0.22, ey - r * 0.18, r * 0.44, r * 0.34, r * 0.1); }, 4);
    }
    // The lenses are centred 0.36 r out and reach 0.22 r to each side, so their inner edges are
    // 0.14 r from the middle, exactly where this bridge begins and ends.
    if (p.glasses) Line(cr, cx - r * 0.14, cy + r * 0.02, cx + r * 0.14, cy + r * 0.02, 4);
    for (int s = -1; s <= 1; s += 2)
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * r * 0.55, cy + r * 0.35, r * 0.16, r * 0.1); }, WithAlpha(Hex(0xF28C8C), 0.45));
    if (p.beard) {
        auto beard = [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, cx - r * 0.9, cy + r * 0.1);
            // This curve dips to cy + r, just below the chin at 0.95 r; the next one returns
            // through cy + 0.4 r. The crescent between them is the beard.
            cairo_curve_to(c, cx - r * 0.8, cy + r * 1.3, cx + r * 0.8, cy + r * 1.3, cx + r * 0.9, cy + r * 0.1);
            cairo_curve_to(c, cx + r * 0.5, cy + r * 0.5, cx - r * 0.5, cy + r * 0.5, cx - r * 0.9, cy + r * 0.1);
            cairo_close_path(c);
        };
        Shape(cr, beard, p.hair, 4);
    }
    if (shouting) {
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + r * 0.5, r * 0.26, r * 0.2); }, Hex(0x7A3340), 0, 0, 3.5);
        Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx - r * 0.18, cy + r * 0.33, r * 0.36, r * 0.08, 2); }, pal::kWhite);
    } else {
        cairo_new_path(cr);
        // Angles run clockwise with y down, so the arc passes through the bottom of the circle and
        // gives a smile, with about 20 degrees trimmed from each end.
        cairo_arc(cr, cx, cy + r * 0.3, r * 0.22, 0.35, M_PI - 0.35);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, pal::kInk);
        cairo_stroke(cr);
    }
}

// Must run before the torso and head are painted. The long hair is 2.1 r wide against a head of 2
// r, so only a thin edge shows beside the face.
void HairBack(cairo_t* cr, double cx, double cy, double r, const Person& p) {
    if (p.hairStyle == 3)
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - r * 1.05, cy - r * 0.6, r * 2.1, r * 1.9, r * 0.8); }, p.hair, 4);
    if (p.hairStyle == 1) Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy - r * 1.1, r * 0.42, r * 0.38); }, p.hair, 4);
}

void HairFront(cairo_t* cr, double cx, double cy, double r, const Person& p) {
    // The hat replaces all front hair, hence the early return. Its brim spans cy - 0.36 r to cy -
    // 0.06 r and so hides the dome's flat lower edge at cy - 0.2 r.
    if (p.hairStyle == 2) {  // beanie
        Shape(cr, [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, cx - r * 1.02, cy - r * 0.2);
            cairo_curve_to(c, cx - r * 1.0, cy - r * 1.4, cx + r * 1.0, cy - r * 1.4, cx + r * 1.02, cy - r * 0.2);
            cairo_close_path(c);
        }, pal::kRed, 5);
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - r * 1.08, cy - r * 0.36, r * 2.16, r * 0.3, r * 0.12); }, Darker(pal::kRed, 0.1), 0, 0, 3);
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy - r * 1.08, r * 0.16, r * 0.16); }, pal::kPaper, 0, 0, 3);
        return;
    }
    Shape(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - r * 1.0, cy + r * 0.05);
        cairo_curve_to(c, cx - r * 1.05, cy - r * 1.2, cx + r * 1.05, cy - r * 1.2, cx + r * 1.0, cy + r * 0.05);
        cairo_curve_to(c, cx + r * 0.6, cy - r * 0.45, cx - r * 0.2, cy - r * 0.5, cx - r * 1.0, cy + r * 0.05);
        cairo_close_path(c);
    }, p.hair, 4);
}

void HalfFigure(cairo_t* cr, double w, double h, const Person& p, bool shouting, double headR) {
    // The 34 units above the head leave room for a bun: with headR 64 the head centre is at y 98
    // and the bun tops out 1.48 headR higher, at about 3.3.
    double cx = w / 2, cy = headR + 34;
    // torso
    auto torso = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // Stopping 2 units short of h keeps the outer half of the outline, 1.75 wide, inside the
        // box.
        cairo_move_to(c, cx - w * 0.44, h - 2);
        cairo_curve_to(c, cx - w * 0.44, cy + headR * 1.2, cx - w * 0.2, cy + headR * 0.95, cx, cy + headR * 0.95);
        cairo_curve_to(c, cx + w * 0.2, cy + headR * 0.95, cx + w * 0.44, cy + headR * 1.2, cx + w * 0.44, h - 2);
        cairo_close_path(c);
    };
    // Order matters from here on: back hair goes behind the shoulders, the neck sits on the shirt,
    // the head hides the top of the neck, and front hair and face come last.
    HairBack(cr, cx, cy, headR, p);
    Shape(cr, torso, p.shirt, 6);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - headR * 0.3, cy + headR * 0.6, headR * 0.6, headR * 0.5, 8); }, Darker(p.skin, 0.1), 0);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, headR, headR * 0.95); }, p.skin, 6);
    HairFront(cr, cx, cy, headR, p);
    Face(cr, cx, cy, headR, p, shouting);
}

// Offsets are fixed distances from the middle and the bottom edge, so w and h move the cat without
// scaling it. In a 220 by 300 box the head centre lands at 110, 120.
void Cat(cairo_t* cr, double w, double h) {
    Rgb fur = pal::kOrange, light = Hex(0xF9D7B0);
    double cx = w / 2;
    // tail
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 50, h - 30);
    cairo_curve_to(cr, cx + 110, h - 40, cx + 100, h - 150, cx + 70, h - 160);
    cairo_set_line_width(cr, 26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, pal::kInk);
    // The same curve is stroked twice, 26 wide in ink and then 19 in fur, which leaves a 3.5 rim
    // on each side. Drawing it before the body hides its root.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 19);
    SetColor(cr, fur);
    cairo_stroke(cr);
    // body
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, h - 80, 72, 80); }, fur, 7);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, h - 66, 40, 56); }, light, 0, 0, 3);
    for (int s = -1; s <= 1; s += 2) Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 30, h - 12, 22, 12); }, light, 0, 0, 3);
    // head
    double hy = h - 180;
    // Ears come before the head, whose ellipse then covers their two lower corners.
    for (int s = -1; s <= 1; s += 2) {
        Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx + s * 20.0, hy - 44, cx + s * 62.0, hy - 76, cx + s * 64.0, hy - 20}); }, fur, 0);
        Fill(cr, [&](cairo_t* c) { PolygonPath(c, {cx + s * 30.0, hy - 44, cx + s * 56.0, hy - 64, cx + s * 56.0, hy - 30}); }, pal::kPink);
    }
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, hy, 70, 58); }, fur, 6);
    for (int i = -1; i <= 1; ++i) Line(cr, cx + i * 16, hy - 54, cx + i * 14, hy - 36, 5, Darker(fur, 0.25));
    for (int s = -1; s <= 1; s += 2) {
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 26, hy + 2, 8, 11); }, pal::kInk);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 26 + 2, hy - 3, 3, 3); }, pal::kWhite);
        for (int k = -1; k <= 1; k += 2) Line(cr, cx + s * 44, hy + 20 + k * 4, cx + s * 84, hy + 16 + k * 10, 3);
    }
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - 8, hy + 14, cx + 8, hy + 14, cx, hy + 22}); }, pal::kPink, 0, 0, 3);
    cairo_new_path(cr);
    cairo_arc(cr, cx - 8, hy + 24, 8, 0.2, M_PI - 0.6);
    cairo_arc(cr, cx + 8, hy + 24, 8, 0.6, M_PI - 0.2);
    cairo_set_line_width(cr, 3);
    SetColor(cr, pal::kInk);
    cairo_stroke(cr);
    // staff badge on a collar
    Line(cr, cx - 44, hy + 50, cx + 44, hy + 50, 8, pal::kBlue);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, hy + 62, 10, 10); }, pal::kGold, 0, 0, 3);
}

}  // namespace

// Props come after HalfFigure so that they lie over the torso. A value other than 1, 2 or 3 draws
// the cat, so no input leaves the picture empty.
void DrawColleague(cairo_t* cr, int which) {
    const double w = 220, h = 300;
    switch (which) {
        case 1: {  // designer with a pink bun and a stylus
            Person p{pal::kSkin, pal::kPink, Hex(0x8E6CCF), 1, false, false};
            HalfFigure(cr, w, h, p, false, 64);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 24, 200, 90, 70, 8); }, Hex(0x3B3A48), 4);
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 32, 208, 74, 54, 4); }, pal::kCyan);
            Line(cr, 48, 250, 90, 222, 4, pal::kPink);
            break;
        }
        case 2: {  // bearded programmer in a beanie with a mug
            Person p{Hex(0xE8B894), Hex(0x6B4226), pal::kGreen, 2, true, true};
            HalfFigure(cr, w, h, p, false, 66);
            DrawMug(cr, 170, 240, 54, pal::kPaper);
            Fill(cr, [&](cairo_t* c) { StarPath(c, 166, 240, 9, 4, 5); }, pal::kGreen);
            break;
        }
        case 3: {  // planner with glasses and a clipboard
            Person p{Hex(0xF3CBA6), Hex(0x2E2B3A), pal::kBlue, 0, true, false};
            HalfFigure(cr, w, h, p, false, 62);
            cairo_save(cr);
            // Moving the origin before rotating makes the clipboard turn about its own centre, by
            // about 8.6 degrees clockwise, which is why the glyph is drawn at 0, 0.
            cairo_translate(cr, 150, 236);
            cairo_rotate(cr, 0.15);
            DrawWorkGlyph(cr, 1, 0, 0, 90);
            cairo_restore(cr);
            break;
        }
        default:
            Cat(cr, w, h);
            break;
    }
}

// The shouting flag changes brows, eyes, mouth and arms and adds steam; the rest is shared. Arms
// and fist are painted last because they lie across the suit.
void DrawBoss(cairo_t* cr, bool shouting) {
    const double w = 360, h = 420;
    Person p{Hex(0xF0BE9A), Hex(0x4A4A52), pal::kRed, 0, false, false};
    double cx = w / 2, cy = 130, r = 92;
    // big shoulders in a red suit
    auto torso = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 8, h - 2);
        cairo_curve_to(c, 6, 270, 60, 220, cx, 220);
        cairo_curve_to(c, w - 60, 220, w - 6, 270, w - 8, h - 2);
        cairo_close_path(c);
    };
    Shape(cr, torso, pal::kRed, 10);
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - 40, 224.0, cx + 40, 224.0, cx, 330.0}); }, pal::kWhite, 0, 0, 3);
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - 12, 232.0, cx + 12, 232.0, cx + 18, 330.0, cx, 350.0, cx - 18, 330.0}); }, pal::kGold, 0, 0, 3);
    for (int s = -1; s <= 1; s += 2)
        Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx + s * 10.0, h - 2, cx + s * 46.0, 222.0, cx + s * 90.0, 234.0, cx + s * 62.0, 290.0}); },
              Darker(pal::kRed, 0.15), 0, 0, 3);
    // head, a fringe of grey hair and a moustache
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r * 1.02); }, p.skin, 8);
    for (int s = -1; s <= 1; s += 2)
        {
            auto tuft = [&](cairo_t* c) {
                // Every sideways offset below is multiplied by s around this anchor, so one
                // outline serves both temples: x is 266 on the right and 94 on the left.
                double x = cx + s * (r - 6);
                cairo_new_sub_path(c);
                cairo_move_to(c, x - s * 10, cy - 44);
                cairo_curve_to(c, x + s * 22, cy - 40, x + s * 26, cy - 10, x + s * 14, cy + 20);
                cairo_curve_to(c, x + s * 6, cy + 6, x - s * 4, cy + 10, x - s * 8, cy + 16);
                cairo_curve_to(c, x - s * 4, cy - 4, x - s * 14, cy - 24, x - s * 10, cy - 44);
                cairo_close_path(c);
            };
            Shape(cr, tuft, Hex(0x8C8999), 0, 0, 3.5);
        }
    Gloss(cr, cx - 40, cy - 78, 50, 12);
    for (int s = -1; s <= 1; s += 2) {
        // The brow above this point drops 16 units from its outer to its inner end, and 20 when
        // shouting, because the outer end rises by 4.
        double ex = cx + s * 34, ey = cy - 6;
        // angry brows
        Line(cr, ex + s * 22, ey - 36 + (shouting ? -4 : 0), ex - s * 16, ey - 20, 10, p.hair);
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, ex, ey, 14, shouting ? 15 : 11); }, pal::kWhite, 0, 0, 3);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, ex - s * 2, ey + 2, 6, 6); }, pal::kInk);
    }
    // The open mouth starts at cy + 26. The moustache is drawn later, and its middle, from cy + 24
    // to cy + 32, overlaps that upper edge.
    if (shouting) {
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 52, 32, 26); }, Hex(0x7A3340), 0, 0, 4);
        Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 22, cy + 30, 44, 10, 3); }, pal::kWhite);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 66, 14, 7); }, pal::kPink);
        // steam puffs
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 2; ++i)
                Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * (r + 26 + i * 20), cy - 70 - i * 26, 16 - i * 4, 13 - i * 3); }, pal::kWhite, 0, 0, 3);
    } else {
        Line(cr, cx - 22, cy + 54, cx + 22, cy + 50, 6);
    }
    auto moustache = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx, cy + 24);
        cairo_curve_to(c, cx - 20, cy + 12, cx - 56, cy + 18, cx - 62, cy + 40);
        cairo_curve_to(c, cx - 40, cy + 34, cx - 20, cy + 38, cx, cy + 32);
        cairo_curve_to(c, cx + 20, cy + 38, cx + 40, cy + 34, cx + 62, cy + 40);
        cairo_curve_to(c, cx + 56, cy + 18, cx + 20, cy + 12, cx, cy + 24);
        cairo_close_path(c);
    };
    Shape(cr, moustache, p.hair, 0);
    if (shouting) {
        // a raised fist, shaking, with motion marks
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, w - 120, 250, 70, 130, 30); }, pal::kRed, 5);
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, w - 124, 208, 76, 62, 24); }, p.skin, 4);
        for (int i = 0; i < 3; ++i) Line(cr, w - 112 + i * 20, 214, w - 112 + i * 20, 232, 3, Darker(p.skin, 0.3));
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            // Negative angles lie above the centre with y down. This arc marks the upper left of
            // the fist and the next one the upper right, at radius 56 and then 70.
            cairo_arc(cr, w - 86, 236, 56 + k * 14, -2.4, -1.9);
            cairo_set_line_width(cr, 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetColor(cr, pal::kInk);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, w - 86, 236, 56 + k * 14, -1.2, -0.7);
            cairo_stroke(cr);
        }
    } else {
        // arms crossed
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 70, 300, 220, 70, 34); }, Darker(pal::kRed, 0.08), 6);
        for (int s = -1; s <= 1; s += 2)
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 86, 322, 26, 22); }, p.skin, 0, 0, 3.5);
    }
}

void DrawBird(cairo_t* cr, bool wingsDown) {
    Rgb body = pal::kCyan, belly = pal::kPaper;
    double cx = 84, cy = 78;
    // tail
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - 50, cy + 4, cx - 84, cy - 16, cx - 80, cy + 22}); }, Darker(body, 0.1), 0);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, 52, 42); }, body, 6);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + 12, cy + 14, 32, 24); }, belly, 0, 0, 3);
    // the wing: a feather-shaped ellipse from the shoulder, raised or lowered for the flap
    cairo_save(cr);
    cairo_translate(cr, cx - 8, cy - 2);
    // The origin now sits at the shoulder and the wing reaches 66 units along x. A turn of 2.3
    // radians puts its tip about 44 left and 49 below; -2.3 puts it as far above.
    cairo_rotate(cr, wingsDown ? 2.3 : -2.3);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, 30, 0, 36, 15); }, Darker(body, 0.08), 4);
    for (int i = 0; i < 2; ++i) Line(cr, 36 + i * 14, -6, 48 + i * 12, 4, 3, Darker(body, 0.3));
    cairo_restore(cr);
    // eye and beak
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + 26, cy - 12, 7, 9); }, pal::kInk);
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + 28, cy - 15, 2.5, 3); }, pal::kWhite);
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx + 46, cy - 10, cx + 76, cy - 2, cx + 46, cy + 6}); }, pal::kGold, 0);
    // courier cap
    Shape(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - 12, cy - 36);
        cairo_curve_to(c, cx - 10, cy - 70, cx + 34, cy - 70, cx + 36, cy - 36);
        cairo_close_path(c);
    }, pal::kRed, 3);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx + 14, cy - 42, 40, 10, 5); }, Darker(pal::kRed, 0.15), 0, 0, 3);
    // feet holding the strap
    Line(cr, cx - 4, cy + 38, cx - 4, cy + 52, 4);
    Line(cr, cx + 12, cy + 38, cx + 12, cy + 52, 4);
}

void DrawBonusBag(cairo_t* cr) {
    double cx = 55, cy = 70;
    Line(cr, cx - 14, 6, cx - 8, 28, 4);
    Line(cr, cx + 14, 6, cx + 8, 28, 4);
    auto bag = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - 16, cy - 40);
        // The handles bulge far beyond the neck, yet the curve itself reaches only about 45 to
        // each side, which keeps the sack inside a 110 wide box.
        cairo_curve_to(c, cx - 60, cy - 10, cx - 54, cy + 44, cx, cy + 44);
        cairo_curve_to(c, cx + 54, cy + 44, cx + 60, cy - 10, cx + 16, cy - 40);
        cairo_close_path(c);
    };
    Shape(cr, bag, Hex(0xB98552), 6);
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - 22, cy - 52, cx + 22, cy - 52, cx + 14, cy - 38, cx - 14, cy - 38}); }, Hex(0xB98552), 0, 0, 3);
    // The tie runs 6 wide along cy - 39 and hides the seam where the flared mouth, ending at cy -
    // 38, meets the sack, starting at cy - 40.
    Line(cr, cx - 18, cy - 39, cx + 18, cy - 39, 6, pal::kRed);
    GlyphDiamond(cr, cx, cy + 6, 22);
}

}  // namespace artgen
