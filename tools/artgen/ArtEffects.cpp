// Main-screen moments and effects: the tutorial's pointing hand, the boss warning and mask,
// the boss result plates, the challenge button and timer, hit and smoke puffs, and the
// title screen's backdrop and turning rays.
#include <cmath>
#include <string>

#include "Catalog.h"
#include "Glyphs.h"
#include "Paint.h"
#include "People.h"
#include "Scene.h"

namespace artgen {

namespace {

void PointingHand(cairo_t* cr, int w, int h) {
    // finger pointing to the lower left, at the thing to tap
    cairo_save(cr);
    // Moving first makes the turn pivot on this point instead of the picture's corner. The angle
    // of -2.2 radians is about 126 degrees counterclockwise on screen.
    cairo_translate(cr, w * 0.58, h * 0.42);
    cairo_rotate(cr, -2.2);
    DrawPointer(cr, 0, 0, w * 0.8);
    cairo_restore(cr);
}

void BossMask(cairo_t* cr, int w, int h) {
    // The tint fades in between two circles around the centre. At 360x640 they have radii of 126
    // and 396.8: inside the first the picture stays clear, and the corners, 367 away, reach an
    // alpha of about 0.53, a little short of the full 0.6.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, w * 0.35, w / 2.0, h / 2.0, h * 0.62);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.28, 0.25, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.28, 0.25, 0.6);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void Hazard(cairo_t* cr, int w, int h) {
    Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 10, w, h - 20); }, pal::kRed, 0);
    // Clips to two bands 26 high, at y 10 to 36 and, for a height of 180, 144 to 170. The gold
    // fill and the stripes can then run past the bands without showing outside them.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 10, w, 26);
    cairo_rectangle(cr, 0, h - 36, w, 26);
    cairo_clip(cr);
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, pal::kGold);
    // Each stripe is 20 wide and shifts 26 to the right over a height of 26, so it leans at 45
    // degrees; one every 44 leaves 24 of gold between them. Starting at -40 and running past the
    // right side keeps both ends striped despite the lean.
    for (double x = -40; x < w + 40; x += 44) Fill(cr, [&](cairo_t* c) { PolygonPath(c, {x, 36.0, x + 20, 36.0, x + 46, 10.0, x + 26, 10.0}); }, pal::kInk);
    for (double x = -40; x < w + 40; x += 44) Fill(cr, [&](cairo_t* c) { PolygonPath(c, {x, h - 10.0, x + 20, h - 10.0, x + 46, h - 36.0, x + 26, h - 36.0}); }, pal::kInk);
    cairo_restore(cr);
    // These lines come after the restore so that the clip does not cut half their width away. They
    // cover the inner edges of the bands.
    Line(cr, 0, 36, w, 36, 4);
    Line(cr, 0, h - 36, w, h - 36, 4);
    for (int s = -1; s <= 1; s += 2) {
        // The offset is in fixed pixels. At a width of 720 the triangles stand at x 130 and 590;
        // with 230 + 44 on each side the band must be at least 548 wide to hold them.
        double cx = w / 2.0 + s * 230, cy = h / 2.0;
        Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx, cy - 40, cx + 44, cy + 34, cx - 44, cy + 34}); }, pal::kGold, 0, 0, 4);
        Line(cr, cx, cy - 16, cx, cy + 10, 8);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 22, 5, 5); }, pal::kInk);
    }
}

void ResultPlate(cairo_t* cr, int w, int h, bool won) {
    double cx = w / 2.0, cy = h / 2.0 + 20;
    if (won) {
        cairo_save(cr);
        // Undoes the 20 added to cy, so the rays turn about the exact centre of the picture.
        cairo_translate(cr, cx, cy - 20);
        for (int i = 0; i < 16; ++i) {
            // The turns add up, and sixteen of pi / 8 make one full circle. The restore after the
            // loop drops them again before the plate is drawn over the rays.
            cairo_rotate(cr, M_PI / 8);
            Fill(cr, [&](cairo_t* c) { PolygonPath(c, {0.0, 0.0, -24.0, -h * 0.55, 24.0, -h * 0.55}); }, WithAlpha(pal::kGold, 0.35));
        }
        cairo_restore(cr);
    }
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 40, 90, w - 80, h - 110, 34); }, won ? pal::kCream : Hex(0xD5D2DC), 7);
    if (won) {
        // Centred on y 90, the top edge of the plate, so the diamond sits half above it.
        GlyphDiamond(cr, cx, 90, 56);
        for (int s = -1; s <= 1; s += 2) GlyphStar(cr, cx + s * 100, 100, 26, pal::kGold);
    } else {
        // a little rain cloud over the plate
        for (int i = -1; i <= 1; ++i) Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + i * 46, 80 - (i == 0 ? 18 : 0), 42, 34); }, Hex(0x9C9AA6), 0, 0, 3.5);
        for (int i = -2; i <= 2; ++i) Line(cr, cx + i * 30, 130, cx + i * 30 - 8, 152, 5, pal::kBlue);
    }
}

void ChallengeButton(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0 - 2, r = w / 2.0 - 6;
    // A darker disc 5 lower, drawn first, so that just a crescent shows under the button as its
    // thickness. At a size of 120 it ends at 58 + 5 + 54 = 117, still inside the picture.
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 5, r, r); }, Darker(pal::kRed, 0.3));
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, pal::kRed, r * 0.12);
    cairo_save(cr);
    EllipsePath(cr, cx, cy, r - 6, r - 6);
    cairo_clip(cr);
    // Puts the point (180, 150) of the boss drawing 10 pixels below the centre of the button. At a
    // size of 120 the shift is 60 - 75.6 = -15.6 across and 58 - 63 + 10 = 5 down.
    cairo_translate(cr, cx - 180 * 0.42, cy - 150 * 0.42 + 10);
    cairo_scale(cr, 0.42, 0.42);
    DrawBoss(cr, true);
    cairo_restore(cr);
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); });
    // Comes last so that the shine lies over the boss as well as the button.
    Gloss(cr, cx - r * 0.6, cy - r * 0.72, r * 0.4, r * 0.14);
}

void AlarmClock(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0 + 4, r = w * 0.34;
    // Bells and feet are drawn before the case, which then hides their inner parts. The feet, for
    // example, start about 0.94 r from the centre, just inside the circle.
    for (int s = -1; s <= 1; s += 2) Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * r * 0.7, cy - r * 0.9, r * 0.3, r * 0.22); }, pal::kGold, 0, 0, 3.5);
    for (int s = -1; s <= 1; s += 2) Line(cr, cx + s * r * 0.5, cy + r * 0.8, cx + s * r * 0.8, cy + r * 1.1, 6);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, pal::kRed, 5);
    DrawClock(cr, cx, cy, r * 0.75);
}

void HitBurst(cairo_t* cr, int w, int h) {
    Fill(cr, [&](cairo_t* c) { StarPath(c, w / 2.0, h / 2.0, w / 2.0 - 2, w * 0.22, 8, 0.2); }, pal::kWhite);
    // The gold star goes over the white one and is smaller, 0.3 of the width against nearly half,
    // so a white edge stays visible all round.
    Fill(cr, [&](cairo_t* c) { StarPath(c, w / 2.0, h / 2.0, w * 0.3, w * 0.12, 8, 0.6); }, WithAlpha(pal::kGold, 0.8));
}

void Smoke(cairo_t* cr, int w, int h) {
    for (int i = 0; i < 4; ++i) {
        // Four puffs a quarter turn apart, with 0.4 radians added so that they do not sit squarely
        // on the axes. Each reaches at most 0.16 + 0.24 = 0.4 of the size from the centre, 25.6 of
        // the 32 pixels available at 64x64.
        double a = i * M_PI / 2 + 0.4;
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0 + std::cos(a) * w * 0.16, h / 2.0 + std::sin(a) * h * 0.16, w * 0.24, h * 0.24); }, pal::kWhite);
    }
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w * 0.26, h * 0.26); }, pal::kWhite);
}

void Rays(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0;
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        // The current point is the centre, so the arc first adds a straight line to its own start,
        // and closing the path makes a wedge. Each wedge covers pi / 16 of every pi / 8, so rays
        // and gaps are equally wide. The radius of half the width keeps the figure round, so it
        // can turn without corners showing.
        cairo_arc(cr, cx, cy, w / 2.0, a, a + M_PI / 16);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
}

void Flame(cairo_t* cr, int w, int h) {
    // One outline at two sizes. The curves are measured from the middle of the base, so scaling
    // with sx and sy keeps both flames standing on the same spot. At 64x96 the inner tip is at 90
    // - 96 * 0.94 * 0.6, about 36 from the top.
    auto flame = [&](cairo_t* c, double sx, double sy) {
        double cx = w / 2.0, base = h - 6;
        cairo_new_sub_path(c);
        cairo_move_to(c, cx, base);
        cairo_curve_to(c, cx - w * 0.45 * sx, base, cx - w * 0.42 * sx, base - h * 0.45 * sy, cx - w * 0.1 * sx, base - h * 0.62 * sy);
        cairo_curve_to(c, cx - w * 0.12 * sx, base - h * 0.8 * sy, cx, base - h * 0.88 * sy, cx + w * 0.06 * sx, base - h * 0.94 * sy);
        cairo_curve_to(c, cx + w * 0.1 * sx, base - h * 0.7 * sy, cx + w * 0.45 * sx, base - h * 0.5 * sy, cx + w * 0.4 * sx, base - h * 0.22 * sy);
        cairo_curve_to(c, cx + w * 0.36 * sx, base - h * 0.04, cx + w * 0.2 * sx, base, cx, base);
        cairo_close_path(c);
    };
    Shape(cr, [&](cairo_t* c) { flame(c, 1, 1); }, pal::kOrange, 0);
    Fill(cr, [&](cairo_t* c) { flame(c, 0.55, 0.6); }, pal::kGold);
}

void SpeedLine(cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    // Both stops are white and only the alpha changes, so the streak fades without turning grey.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
    cairo_set_source(cr, p);
    // The corner radius is half the bar's height, 6 at a height of 16, which makes the ends fully
    // round.
    RoundRectPath(cr, 0, 2, w, h - 4, (h - 4) / 2.0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// The sizes given here reach the drawing functions as w and h. Several of those mix fixed pixels
// with fractions of the size, such as the bands in Hazard and the plate in ResultPlate, so
// changing a size here calls for another look at the picture.
void AddEffectArt(Catalog& c) {
    c.Add({"ui", "flame", 64, 96, "orange and gold flame", "power boost effect (Effect_power), hard rank",
           [](cairo_t* cr, int w, int h) { Flame(cr, w, h); }});
    c.Add({"ui", "speed_line", 120, 16, "white speed streak fading to the left, for tinting", "automatic clicking effect (Effect_hurry)",
           [](cairo_t* cr, int w, int h) { SpeedLine(cr, w, h); }});
    c.Add({"ui", "hand_point", 140, 140, "pointing hand for the tutorial", "tutorial hand markers",
           [](cairo_t* cr, int w, int h) { PointingHand(cr, w, h); }});
    c.Add({"ui", "boss_mask", 360, 640, "red vignette over the screen during a boss (scale 2x)", "main screen Sprite_Mask",
           [](cairo_t* cr, int w, int h) { BossMask(cr, w, h); }});
    c.Add({"ui", "boss_warning", 720, 180, "red warning band with hazard stripes and alarm triangles", "main screen Boss coming",
           [](cairo_t* cr, int w, int h) { Hazard(cr, w, h); }});
    c.Add({"ui", "boss_clear", 560, 420, "cream result plate under a diamond and gold rays", "main screen Clear popup",
           [](cairo_t* cr, int w, int h) { ResultPlate(cr, w, h, true); }});
    c.Add({"ui", "boss_fail", 560, 420, "grey result plate under a rain cloud", "main screen fail popup",
           [](cairo_t* cr, int w, int h) { ResultPlate(cr, w, h, false); }});
    c.Add({"ui", "btn_boss", 120, 120, "round red button with the shouting boss", "main screen Button_boss (challenge the boss)",
           [](cairo_t* cr, int w, int h) { ChallengeButton(cr, w, h); }});
    c.Add({"ui", "icon_time", 96, 96, "red alarm clock", "main screen boss timer",
           [](cairo_t* cr, int w, int h) { AlarmClock(cr, w, h); }});
    c.Add({"ui", "hit_burst", 128, 128, "white and gold burst", "tap hit effect (Effect_hit)",
           [](cairo_t* cr, int w, int h) { HitBurst(cr, w, h); }});
    c.Add({"ui", "smoke", 64, 64, "white puff of dust for tinting", "pile smoke (smoke01), clear effect",
           [](cairo_t* cr, int w, int h) { Smoke(cr, w, h); }});
    c.Add({"ui", "title_rays", 720, 720, "soft white rays that turn behind the logo", "title screen line",
           [](cairo_t* cr, int w, int h) { Rays(cr, w, h); }});
    // Takes no notice of the size passed in, because DrawScene is called with just a scene and a
    // time of day; the entry is therefore registered at the scene's own size.
    c.Add({"bg", "title_bg", kSceneW, kSceneH, "title backdrop: the headquarters at sunset", "title screen background",
           [](cairo_t* cr, int, int) { DrawScene(cr, 10, 4); }, true});
}

}  // namespace artgen
