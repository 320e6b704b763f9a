/*
 * Paints an office background with cairo from a scene number and an hour, using only shapes
 * computed here. DrawScene looks up a Light for the hour and a Room for the scene, then layers the
 * wall, the outside view clipped to each window, frames, floor and props. Over that go a tint that
 * spares the windows, the props that glow, and pools of lamp light. The order matters, because
 * each layer covers or colours what lies below it. Variety comes from a hash of fixed seeds, not
 * from a random generator, so the same scene and hour give the same picture.
 */
#include "Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Office.h"
#include "Paint.h"

namespace artgen {

namespace {

// Top left corner and size in scene pixels, with y growing downwards.
struct Rect {
    double x, y, w, h;
};

// LightFor and RoomFor fill their structs by position, so a field added or moved here must be
// matched in every row of the table.
struct Light {
    Rgb top, bottom;   // sky gradient
    // Fractions of the view shared by a room's windows, not of a single window, so the disc can
    // fall behind the wall between two of them.
    double sunX, sunY;  // in window-view units 0..1
    bool moon;
    double stars;     // 0..1
    // Colours the disc and its halo, for the moon as well, and the glitter on the sea.
    Rgb sun;
    // Used twice: mixed into distant scenery by ByTime and laid over the room by DrawScene.
    Rgb tint;
    // Zero switches off both uses of the tint, as at noon.
    double tintA;     // interior darkening
    double lamps;     // interior lamp glow 0..1
    double lights;    // share of lit windows outside
};

// Noon and any number without a case share the default row, which has no tint, lamps, stars or lit
// windows.
Light LightFor(int time) {
    switch (time) {
        case 1: return {Hex(0x9FD4F5), Hex(0xFDE3C4), 0.18, 0.72, false, 0, Hex(0xFFE3A0), Hex(0xFFD9A0), 0.06, 0, 0.1};
        case 3: return {Hex(0x6FA8DC), Hex(0xF7DDA4), 0.82, 0.42, false, 0, Hex(0xFFE49A), Hex(0xF7C76A), 0.08, 0.1, 0.05};
        case 4: return {Hex(0x6B5B9E), Hex(0xF7955A), 0.6, 0.84, false, 0.05, Hex(0xFF9E4F), Hex(0xF08A3C), 0.15, 0.35, 0.45};
        case 5: return {Hex(0x2C3A72), Hex(0x9A6E9C), 0.25, 0.28, true, 0.45, Hex(0xFFF6D8), Hex(0x3A3A80), 0.24, 0.75, 0.8};
        case 6: return {Hex(0x101838), Hex(0x2A3266), 0.72, 0.22, true, 1.0, Hex(0xFFF6D8), Hex(0x141838), 0.38, 1.0, 1.0};
        default: return {Hex(0x5AAEEA), Hex(0xC4E8FB), 0.7, 0.16, false, 0, Hex(0xFFE680), Hex(0xFFFFFF), 0, 0, 0};
    }
}

// Mixes two numbers into 32 scattered bits. Unsigned arithmetic wraps, so large products are well
// defined, and a negative index simply converts to a large value.
uint32_t Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
// Keeps the low 16 bits and divides by 65535, so both 0 and 1 can come out. Equal arguments give
// equal results, which callers use to get the same position twice.
double Rand01(uint32_t a, uint32_t b) { return (Hash(a, b) & 0xFFFF) / 65535.0; }

// ---- outside views -------------------------------------------------------

void SkyGradient(cairo_t* cr, const Rect& v, const Light& l) {
    // The gradient line runs straight down from the top of the view to its bottom, so the colour
    // depends on y alone.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, v.y, 0, v.y + v.h);
    cairo_pattern_add_color_stop_rgb(p, 0, l.top.r, l.top.g, l.top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, l.bottom.r, l.bottom.g, l.bottom.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, v.x, v.y, v.w, v.h);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours; leaving it
    // out would leak one pattern per call.
    cairo_pattern_destroy(p);
}

void Stars(cairo_t* cr, const Rect& v, double amount, uint32_t seed) {
    // Evening's 0.45 gives 27 stars and night's 1.0 gives 60. Each star depends only on its index,
    // so the evening stars stay in place when night adds more.
    int n = static_cast<int>(60 * amount);
    for (int i = 0; i < n; ++i) {
        // Even indexes serve x and odd ones y, so the two never share a draw. The factor 0.7 keeps
        // stars out of the lowest 30% of the view.
        double x = v.x + Rand01(seed, i * 2) * v.w, y = v.y + Rand01(seed, i * 2 + 1) * v.h * 0.7;
        double r = 1.2 + Rand01(seed + 7, i) * 2.2;
        Fill(cr, [&](cairo_t* c) { StarPath(c, x, y, r * 1.8, r * 0.5, 4); }, WithAlpha(pal::kWhite, 0.6 + 0.4 * Rand01(seed, i)));
    }
}

// Full strength a out to 0.3 of the radius, then a fade to nothing at r, so the edge of the filled
// circle doesn't show.
void Halo(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r * 0.3, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The position is a fraction of the view: at 0.72 and 0.22 the centre lies 72% across and 22%
// down.
void SunOrMoon(cairo_t* cr, const Rect& v, const Light& l, double scale = 1) {
    double x = v.x + l.sunX * v.w, y = v.y + l.sunY * v.h;
    if (l.moon) {
        Halo(cr, x, y, 80 * scale, l.sun, 0.3);
        cairo_save(cr);
        cairo_new_path(cr);
        EllipsePath(cr, x, y, 30 * scale, 30 * scale);
        EllipsePath(cr, x + 12 * scale, y - 8 * scale, 26 * scale, 26 * scale);
        // Even-odd clipping keeps what lies in just one of the two circles. Filling the first
        // circle through that clip leaves a crescent with its upper right bitten away; the part of
        // the second circle that sticks out is in the clip but never painted. The rule has to be
        // set before the clip, and the restore below undoes both.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        EllipsePath(cr, x, y, 30 * scale, 30 * scale);
        SetColor(cr, l.sun);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        Halo(cr, x, y, 95 * scale, l.sun, 0.5);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, x, y, 40 * scale, 40 * scale); }, l.sun);
    }
}

void Clouds(cairo_t* cr, const Rect& v, const Light& l, uint32_t seed, int count) {
    Rgb col = Mix(pal::kWhite, l.bottom, 0.25);
    // At night clouds take the upper sky's colour and turn partly transparent, instead of glowing
    // white.
    if (l.moon) col = WithAlpha(Mix(l.top, pal::kWhite, 0.12), 0.6);
    for (int i = 0; i < count; ++i) {
        // The offsets 0, 50 and 99 give x, y and size separate draws as long as count stays below
        // 49.
        double x = v.x + Rand01(seed, i) * v.w, y = v.y + 30 + Rand01(seed, i + 50) * v.h * 0.35;
        double s = 30 + Rand01(seed, i + 99) * 30;
        // Three overlapping puffs, the middle one raised by 0.3 of the size, make one cloud.
        for (int k = 0; k < 3; ++k)
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, x + (k - 1) * s * 0.9, y + (k == 1 ? -s * 0.3 : 0), s, s * 0.6); }, WithAlpha(col, col.a * 0.85));
    }
}

Rgb ByTime(Rgb day, const Light& l) {
    // Far things take the colour of the light: warm at dusk, blue at night.
    Rgb c = Mix(day, l.bottom, 0.2);
    // The room's tint is strengthened for the distance: night's 0.38 becomes a weight of 0.608.
    // The cap of 0.7 takes effect only above a tintA of about 0.44 and keeps some of the object's
    // own colour.
    if (l.tintA > 0) c = Mix(c, l.tint, std::min(0.7, l.tintA * 1.6));
    return c;
}

// The base is the y of the ground line and the house grows upwards from it.
void Building(cairo_t* cr, double x, double base, double w, double h, Rgb col, const Light& l, uint32_t seed, double outline = 3) {
    Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, x, base - h, w, h); }, col, 0, 0, outline);
    // Windows are a seventh of the width but at least 6 wide. A house 70 wide and 100 high gets
    // windows of 10 by 13, in 3 columns and 3 rows. Because of that ratio there are never more
    // than 3 columns, and a house too small for a window gets a count of zero or less, which skips
    // the loops.
    double ww = std::max(6.0, w / 7), wh = ww * 1.3;
    int cols = static_cast<int>((w - ww) / (ww * 1.8));
    int rows = static_cast<int>((h - wh) / (wh * 1.7));
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            double wx = x + ww + k * ww * 1.8, wy = base - h + wh + r * wh * 1.7;
            // Multiplying the row by 31 gives each window its own number. With lights at 0 the
            // test never passes, so no window is lit at noon.
            bool lit = Rand01(seed, r * 31 + k) < l.lights;
            Rgb wc = lit ? Hex(0xFFE08A) : Mix(col, l.top, 0.45);
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, wx, wy, ww, wh); }, wc);
        }
}

// Fills the width with houses side by side. Each step moves on by at least wMin + 4, so a positive
// wMin guarantees an end; the last house may run past the right edge, where the window clip cuts
// it.
void Skyline(cairo_t* cr, const Rect& v, const Light& l, double base, double minH, double maxH, Rgb col, uint32_t seed, double wMin = 40) {
    double x = v.x - 10;
    int i = 0;
    while (x < v.x + v.w) {
        // Widths range from 1 to 2.4 times wMin, so a wMin of 60 gives 60 to 144. The draws for
        // height and shade start at 100 and 200, so the three series stay apart while a row has
        // fewer than 100 houses.
        double w = wMin + Rand01(seed, i) * wMin * 1.4;
        double h = minH + Rand01(seed, i + 100) * (maxH - minH);
        // Adding the index to the seed gives each house its own pattern of lit windows.
        Building(cr, x, base, w, h, Mix(col, Hex(0xFFFFFF), Rand01(seed, i + 200) * 0.15), l, seed + i);
        x += w + 4;
        ++i;
    }
}

// The crown is painted second and reaches down to 0.42 of s, which hides the trunk's top at 0.6. A
// tree is about 1.18 times s high, so 110 gives roughly 130 pixels.
void Tree(cairo_t* cr, double x, double base, double s, Rgb leaf) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, x - s * 0.08, base - s * 0.6, s * 0.16, s * 0.6, 4); }, Hex(0x8A5A3C), 0, 0, 3);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, x, base - s * 0.8, s * 0.42, s * 0.38); }, leaf, s * 0.05, 0.12, 3);
}

// Three triangles from the bottom up, each narrower and covering the tip of the one below. The top
// tip ends at 1.15 times s above the base.
void Pine(cairo_t* cr, double x, double base, double s, Rgb leaf) {
    for (int i = 0; i < 3; ++i) {
        double y = base - s * (0.25 + i * 0.25), hw = s * (0.32 - i * 0.07);
        Shape(cr, [&](cairo_t* c) { PolygonPath(c, {x - hw, y, x + hw, y, x, y - s * 0.4}); }, leaf, 0, 0, 3);
    }
}

// Paints what is seen outside. Many shapes run beyond v, so the caller must have clipped to the
// window first. Within a scene the far things come first and the near ones cover them.
void View(cairo_t* cr, int scene, const Rect& v, const Light& l, int time) {
    bool space = scene == 9;
    if (space) {
        Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, v.x, v.y, v.w, v.h); }, Hex(0x0C1030));
        Stars(cr, v, 1.0, 99);
        // the Earth turns through its day as the studio's clock runs
        double ex = v.x + v.w * (0.2 + 0.1 * time), ey = v.y + v.h * 0.36, er = 70;
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, ex, ey, er, er); }, pal::kBlue, 0, 0, 3);
        for (int i = 0; i < 3; ++i)
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, ex - 30 + i * 26, ey - 20 + (i % 2) * 34, 22, 14); }, pal::kGreen);
        // The shadow's centre slides right as the hours pass: 28 pixels from the globe's centre at
        // phase 0, 98 at time 5, so less and less of the globe is dark. Time 6 wraps round to the
        // same phase as time 0.
        double phase = (time % 6) / 6.0;
        cairo_save(cr);
        // Clipping to the globe keeps the shadow from darkening the sky beside it.
        EllipsePath(cr, ex, ey, er, er);
        cairo_clip(cr);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, ex + er * (0.4 + phase * 1.2), ey, er, er * 1.05); }, WithAlpha(Hex(0x0C1030), 0.55));
        cairo_restore(cr);
        // moon dust hills
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, v.x + v.w * 0.3, v.y + v.h + 40, v.w * 0.6, 120); }, Hex(0xB9B6C6));
        // Both hills are ellipses centred below the view, so only their tops show: this one rises
        // 50 pixels, the one behind it 80.
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, v.x + v.w * 0.85, v.y + v.h + 60, v.w * 0.45, 110); }, Hex(0xA19EB2));
        for (int i = 0; i < 4; ++i)
            Outline(cr, [&](cairo_t* c) { EllipsePath(c, v.x + 60 + i * 110, v.y + v.h - 30 + (i % 2) * 12, 20, 6); }, 3, Hex(0x8C8999));
        // Space needs no sky gradient, clouds or sun. This branch never reads the Light, so its
        // changes over the day come from time alone.
        return;
    }
    SkyGradient(cr, v, l);
    if (l.stars > 0) Stars(cr, v, l.stars, 7 + scene);
    // The line where sky meets land or water, 72% down unless the scene sets its own. The setting
    // sun is placed by it too, so it must be final before the sun is drawn.
    double horizon = v.y + v.h * 0.72;
    switch (scene) {
        case 5: horizon = v.y + v.h * 0.58; break;
        case 8: horizon = v.y + v.h * 0.62; break;
        default: break;
    }
    Clouds(cr, v, l, 11 + scene, l.moon ? 1 : scene == 8 ? 2 : 3);
    Light sunLight = l;
    // Replaces the table's height on a copy. By the sea the horizon is at 0.58, so the sun goes to
    // 0.53, which is 18 pixels above the line in a view 360 high. Its radius is 40, so the sea
    // painted later covers the lower part.
    if (time == 4) sunLight.sunY = (horizon - v.y) / v.h - 0.05;  // the setting sun sits on the horizon
    // Comes after the clouds and before the scenery, so the disc passes in front of the clouds but
    // behind houses and hills.
    SunOrMoon(cr, v, sunLight);
    double bottom = v.y + v.h;
    switch (scene) {
        case 0: {  // a quiet street with trees
            Skyline(cr, v, l, bottom - 30, 60, 120, ByTime(Hex(0xE8C9A0), l), 3, 60);
            for (int i = 0; i < 4; ++i) Tree(cr, v.x + 40 + i * v.w / 3.5, bottom - 20, 110, ByTime(pal::kGreen, l));
            // The street is painted last and is 30 high, while the trees stand 20 above the
            // bottom, so it covers the lowest 10 pixels of their trunks.
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, v.x, bottom - 30, v.w, 30); }, ByTime(Hex(0x8C8999), l));
            break;
        }
        case 1: {  // park with a pond
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, v.x + v.w * 0.3, bottom + 40, v.w * 0.7, v.h * 0.4); }, ByTime(Hex(0x7CCB7E), l));
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, v.x + v.w * 0.9, bottom + 60, v.w * 0.6, v.h * 0.42); }, ByTime(pal::kGreen, l));
            // The pond must follow both hills, which would otherwise cover it.
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, v.x + v.w * 0.6, bottom - 30, 90, 22); }, ByTime(pal::kCyan, l));
            for (int i = 0; i < 5; ++i) Tree(cr, v.x + 30 + i * v.w / 4.5, bottom - 60 - (i % 2) * 20, 90 + (i % 3) * 20, ByTime(Darker(pal::kGreen, 0.1), l));
            break;
        }
        case 2: {  // low-rise city with water towers
            Skyline(cr, v, l, bottom, 90, 200, ByTime(Hex(0xC7826B), l), 21, 50);
            for (int i = 0; i < 2; ++i) {
                // Here y is the underside of the tank; the legs run 30 pixels down from it.
                double x = v.x + 90 + i * 220, y = bottom - 190 - i * 10;
                Shape(cr, [&](cairo_t* c) { RoundRectPath(c, x - 22, y - 40, 44, 40, 6); }, ByTime(pal::kWood, l), 0, 0, 3);
                Line(cr, x - 16, y, x - 20, y + 30, 3);
                Line(cr, x + 16, y, x + 20, y + 30, 3);
            }
            break;
        }
        case 3: {  // rooftop: the city spreads out beyond the railing
            // The far row has narrower houses and a higher base; the near row is painted over it,
            // and the difference in scale gives the depth.
            Skyline(cr, v, l, horizon + 40, 60, 180, ByTime(Hex(0x9AA6C8), l), 31, 34);
            Skyline(cr, v, l, bottom, 40, 110, ByTime(Hex(0x7B86A8), l), 37, 70);
            break;
        }
        case 4: {  // high above the city
            Skyline(cr, v, l, horizon, 40, 120, ByTime(Hex(0xA9B4D0), l), 41, 26);
            // The base lies 40 below the view, so houses 80 to 260 high show only 40 to 220
            // pixels, as if seen from above.
            Skyline(cr, v, l, bottom + 40, 80, 260, ByTime(Hex(0x6C7898), l), 43, 46);
            break;
        }
        case 5: {  // the sea
            Rgb sea = ByTime(Hex(0x3FA7D6), l);
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, v.x, horizon, v.w, bottom - horizon); }, sea);
            // Both ends ask for the same draw, so each wave is a level dash 40 long. The last one
            // sits 140 below the horizon, still within the 151 pixels of sea.
            for (int i = 0; i < 6; ++i)
                Line(cr, v.x + Rand01(5, i) * v.w, horizon + 20 + i * 24, v.x + Rand01(5, i) * v.w + 40, horizon + 20 + i * 24, 4, WithAlpha(pal::kWhite, 0.5));
            // Uses the same x as the sun or moon, so the glitter lies right below it. The dashes
            // shrink from a half width of 30 at the horizon to 6.
            double sx = v.x + l.sunX * v.w;
            for (int i = 0; i < 5; ++i) Line(cr, sx - 30 + i * 6, horizon + 10 + i * 20, sx + 30 - i * 6, horizon + 10 + i * 20, 5, WithAlpha(l.sun, 0.6));
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, v.x + v.w * 0.15, bottom + 20, v.w * 0.45, 70); }, ByTime(Hex(0xF3D9A4), l));
            double px = v.x + v.w * 0.12, py = bottom - 30;
            cairo_new_path(cr);
            cairo_move_to(cr, px, py);
            cairo_curve_to(cr, px + 10, py - 80, px + 30, py - 120, px + 40, py - 150);
            cairo_set_line_width(cr, 14);
            SetColor(cr, pal::kInk);
            // The trunk is stroked twice along one path, 14 wide in ink and then 9 in wood, which
            // leaves an ink edge of 2.5 on each side. A plain stroke would drop the path before
            // the second pass.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 9);
            SetColor(cr, ByTime(pal::kWood, l));
            cairo_stroke(cr);
            for (int i = 0; i < 5; ++i) {
                cairo_save(cr);
                cairo_translate(cr, px + 40, py - 150);
                // Five palm leaves fan out from -2.6 to 0.2 radians, from the left over the top to
                // just below level on the right. The save and restore around each one stop the
                // turns from adding up.
                cairo_rotate(cr, -2.6 + i * 0.7);
                Shape(cr, [&](cairo_t* c) { EllipsePath(c, 40, 0, 44, 12); }, ByTime(pal::kGreen, l), 0, 0, 3);
                cairo_restore(cr);
            }
            break;
        }
        case 6: {  // mountains and pines
            Rgb far = ByTime(Hex(0x8E9CC4), l), near = ByTime(Hex(0x5E7FA8), l);
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {v.x - 20, bottom, v.x + v.w * 0.3, v.y + v.h * 0.3, v.x + v.w * 0.6, bottom}); }, far, 0, 0, 3);
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {v.x + v.w * 0.3, bottom, v.x + v.w * 0.72, v.y + v.h * 0.22, v.x + v.w + 40, bottom}); }, near, 0, 0, 3);
            // The snow shares its top point with the nearer peak, so the two must move together.
            // It skips ByTime and stays white at every hour.
            Fill(cr, [&](cairo_t* c) { PolygonPath(c, {v.x + v.w * 0.72, v.y + v.h * 0.22, v.x + v.w * 0.64, v.y + v.h * 0.36, v.x + v.w * 0.7, v.y + v.h * 0.33, v.x + v.w * 0.75, v.y + v.h * 0.37, v.x + v.w * 0.8, v.y + v.h * 0.34}); }, pal::kWhite);
            for (int i = 0; i < 7; ++i) Pine(cr, v.x + 20 + i * v.w / 6.5, bottom + 4, 90 + (i % 3) * 26, ByTime(Hex(0x2F7D5B), l));
            break;
        }
        case 7: {  // neon city
            Rgb bcol = ByTime(Hex(0x4A3D6E), l);
            Light neon = l;
            // Works on a copy so that at least about a third of the windows are lit, even at noon
            // when the table says none.
            neon.lights = std::max(0.35, l.lights);
            Skyline(cr, v, neon, bottom, 120, 260, bcol, 71, 56);
            Rgb signs[3] = {pal::kPink, pal::kCyan, pal::kGold};
            for (int i = 0; i < 3; ++i) {
                double x = v.x + 50 + i * v.w / 3, y = bottom - 170 + (i % 2) * 40;
                // A wide faint stroke under a narrow solid one looks like a glowing tube. The sign
                // colours skip ByTime, so dusk doesn't dull them.
                Outline(cr, [&](cairo_t* c) { RoundRectPath(c, x, y, 70, 28, 10); }, 9, WithAlpha(signs[i], 0.35));
                Outline(cr, [&](cairo_t* c) { RoundRectPath(c, x, y, 70, 28, 10); }, 4, signs[i]);
            }
            break;
        }
        case 8: {  // above the clouds
            Rgb cloud = ByTime(Hex(0xFFFFFF), l);
            // Each row sits 40 lower than the last and takes more of the sky's bottom colour, with
            // weights of 0.1, 0.22 and 0.34.
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 8; ++i)
                    Fill(cr, [&](cairo_t* c) { EllipsePath(c, v.x + i * v.w / 6 - 20 + row * 30, horizon + row * 40, 70, 34); }, Mix(cloud, l.bottom, 0.1 + row * 0.12));
            Building(cr, v.x + v.w * 0.7, horizon + 20, 46, 160, ByTime(Hex(0x9AA6C8), l), l, 81);
            // The mast stands on the middle of the roof: half of the width 46 is 23, and a height
            // of 160 from a base 20 below the horizon puts the roof at 140 above it.
            Line(cr, v.x + v.w * 0.7 + 23, horizon - 140, v.x + v.w * 0.7 + 23, horizon - 180, 4);
            // Closes the gap below the last cloud row. The height is more than needed and the
            // window clip cuts the rest.
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, v.x, horizon + 100, v.w, v.h); }, Mix(cloud, l.bottom, 0.3));
            break;
        }
        case 10: {  // headquarters: skyline over the river
            Skyline(cr, v, l, horizon, 100, 260, ByTime(Hex(0x8FA0C8), l), 101, 38);
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, v.x, horizon, v.w, bottom - horizon); }, ByTime(Hex(0x4F8FC0), l));
            for (int i = 0; i < 5; ++i)
                Line(cr, v.x + Rand01(9, i) * v.w, horizon + 14 + i * 16, v.x + Rand01(9, i) * v.w + 50, horizon + 14 + i * 16, 4, WithAlpha(pal::kWhite, 0.4));
            break;
        }
        default: break;
    }
}

// ---- rooms ---------------------------------------------------------------

struct Room {
    // Also the source of the skirting, the ceiling strip and most wall patterns, which are lighter
    // or darker shades of it.
    Rgb wall;
    int wallPattern;  // 0 plain stripes, 1 brick, 2 wood, 3 glass grid, 4 metal panels
    Rgb floor;
    // Must hold at least one window and run from left to right, because DrawScene spans the view
    // from the first to the last.
    std::vector<Rect> windows;
    int frame;  // 0 wood, 1 white, 2 dark metal, 3 round portholes
};

// The wall ends and the floor begins at kFloorY, which is also where standing props have their
// base.
constexpr double kFloorY = 770, kCeilY = 70;

// The default row serves scene 10 and any number without a case, as the default in Props does.
Room RoomFor(int scene) {
    switch (scene) {
        case 0: return {Hex(0xEDE3CF), 0, Hex(0xB9865E), {{210, 170, 300, 280}}, 0};
        case 1: return {Hex(0xDDEBD7), 0, Hex(0xC49A6C), {{110, 160, 230, 320}, {380, 160, 230, 320}}, 1};
        case 2: return {Hex(0xC46F55), 1, Hex(0x8F6A52), {{170, 140, 380, 380}}, 2};
        case 3: return {Hex(0xE9E4D8), 3, Hex(0xA8A4B3), {{40, 100, 640, 560}}, 2};
        case 4: return {Hex(0xBFC8D8), 0, Hex(0x7F8798), {{60, 130, 600, 420}}, 2};
        case 5: return {Hex(0xF4E4C1), 0, Hex(0xD8B98A), {{90, 150, 540, 360}}, 1};
        case 6: return {Hex(0xB0794E), 2, Hex(0x8A5A3C), {{150, 150, 420, 360}}, 0};
        case 7: return {Hex(0x4B3B6B), 0, Hex(0x3B3A48), {{330, 140, 330, 400}}, 2};
        case 8: return {Hex(0xE4E8F0), 0, Hex(0xC9CEDB), {{40, 120, 300, 480}, {380, 120, 300, 480}}, 1};
        case 9: return {Hex(0xD5D8E0), 4, Hex(0x8C8F9E), {{130, 190, 200, 200}, {390, 190, 200, 200}}, 3};
        default: return {Hex(0xF2EDE2), 0, Hex(0x6E5A4C), {{40, 110, 190, 560}, {265, 110, 190, 560}, {490, 110, 190, 560}}, 2};
    }
}

// The clip, the frame, the glint and the tint's holes all take their outline from here, so they
// stay aligned when a shape changes.
void WindowPath(cairo_t* c, const Rect& r, int frame) {
    if (frame == 3)
        EllipsePath(c, r.x + r.w / 2, r.y + r.h / 2, r.w / 2, r.h / 2);
    else if (frame == 2 && r.w > 300 && r.h < 420)
        RoundRectPath(c, r.x, r.y, r.w, r.h, 6);
    else
        RoundRectPath(c, r.x, r.y, r.w, r.h, frame == 1 ? 14 : 8);
}

void WallPattern(cairo_t* cr, const Room& room) {
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kSceneW, kFloorY); }, room.wall);
    switch (room.wallPattern) {
        case 1:  // brick
            for (int row = 0; row * 36 < kFloorY; ++row)
                for (int k = -1; k < 10; ++k) {
                    // Odd rows shift by half a brick. Starting at k = -1 fills the gap this leaves
                    // at the left edge.
                    double x = k * 90 + (row % 2) * 45, y = row * 36;
                    // The hash picks one of ten shades, from no white up to a weight of 9/80,
                    // fixed for each brick.
                    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, x + 3, y + 3, 84, 30, 5); }, Mix(room.wall, Hex(0xFFFFFF), (Hash(row, k) % 10) / 80.0));
                }
            break;
        case 2:  // wood panels
            for (int x = 0; x < kSceneW; x += 80) {
                // Integer division numbers the boards, and three shades repeat across them.
                Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, x, 0, 80, kFloorY); }, Mix(room.wall, Hex(0xFFFFFF), (x / 80 % 3) * 0.05));
                Line(cr, x, 0, x, kFloorY, 3, Darker(room.wall, 0.2));
            }
            break;
        case 3:  // glass wall grid of the rooftop office
            for (int x = 0; x <= kSceneW; x += 120) Line(cr, x, 0, x, kFloorY, 5, Darker(room.wall, 0.1));
            break;
        case 4:  // metal panels with rivets
            for (int y = 0; y < kFloorY; y += 160)
                for (int x = 0; x < kSceneW; x += 180) {
                    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, x + 6, y + 6, 168, 148, 12); }, 3, Darker(room.wall, 0.12));
                    // The remainder picks left or right and the quotient picks top or bottom,
                    // which puts one rivet 12 pixels inside each corner of the panel.
                    for (int k = 0; k < 4; ++k)
                        Fill(cr, [&](cairo_t* c) { EllipsePath(c, x + 18 + (k % 2) * 144, y + 18 + (k / 2) * 124, 4, 4); }, Darker(room.wall, 0.18));
                }
            break;
        default:
            for (int x = 0; x < kSceneW; x += 96)
                Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, x, 0, 48, kFloorY); }, Darker(room.wall, 0.025));
            break;
    }
}

void Frames(cairo_t* cr, const Room& room) {
    Rgb fc = room.frame == 0 ? pal::kWood : room.frame == 1 ? pal::kWhite : Hex(0x4B4957);
    // Portholes have a grey of their own, which replaces the dark metal picked above.
    if (room.frame == 3) fc = Hex(0x8C8F9E);
    for (const auto& r : room.windows) {
        cairo_save(cr);
        cairo_new_path(cr);
        WindowPath(cr, {r.x - 14, r.y - 14, r.w + 28, r.h + 28}, room.frame);
        WindowPath(cr, r, room.frame);
        // With the opening inside an outline 14 pixels larger, even-odd fills only the ring
        // between them and leaves the view visible. The path is kept so that the stroke can ink
        // both edges.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetColor(cr, fc);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, kOutline);
        SetColor(cr, pal::kInk);
        cairo_stroke(cr);
        cairo_restore(cr);
        if (room.frame == 3) {
            for (int k = 0; k < 8; ++k) {
                double a = k * M_PI / 4;
                // Adding 7 to the radius puts the eight bolts in the middle of the 14 pixel ring.
                Fill(cr, [&](cairo_t* c) { EllipsePath(c, r.x + r.w / 2 + std::cos(a) * (r.w / 2 + 7), r.y + r.h / 2 + std::sin(a) * (r.h / 2 + 7), 4, 4); }, pal::kInk);
            }
            // Portholes get no bars, sill or glint.
            continue;
        }
        // mullions
        if (r.w > 200) Line(cr, r.x + r.w / 2, r.y, r.x + r.w / 2, r.y + r.h, 8, fc);
        // The glass wall is left without a crossbar.
        if (r.h > 200 && room.wallPattern != 3) Line(cr, r.x, r.y + r.h * 0.45, r.x + r.w, r.y + r.h * 0.45, 8, fc);
        // Inking the upright's edges after the crossbar makes the upright look as if it stands in
        // front.
        if (r.w > 200) Outline(cr, [&](cairo_t* c) { cairo_rectangle(c, r.x + r.w / 2 - 4, r.y, 8, r.h); }, 2.5);
        // sill
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, r.x - 24, r.y + r.h + 10, r.w + 48, 18, 6); }, Lighter(fc, 0.1), 0, 0, 3);
        // glass glint
        cairo_save(cr);
        // The clip holds the glint within the opening, and the restore lifts it again before the
        // next window.
        WindowPath(cr, r, room.frame);
        cairo_clip(cr);
        Line(cr, r.x + 20, r.y + 70, r.x + 70, r.y + 20, 10, WithAlpha(pal::kWhite, 0.22));
        Line(cr, r.x + 20, r.y + 110, r.x + 110, r.y + 20, 5, WithAlpha(pal::kWhite, 0.18));
        cairo_restore(cr);
    }
}

void Poster(cairo_t* cr, double x, double y, double w, double h, Rgb col, int kind) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, x, y, w, h, 6); }, pal::kPaper, 4);
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, x + 8, y + 8, w - 16, h - 16, 4); }, col);
    double cx = x + w / 2, cy = y + h / 2;
    // Kinds 0 and 1 are drawn here; higher ones go to the work glyphs shifted down by one, so kind
    // 3 asks for glyph 2.
    if (kind == 0)
        GlyphStar(cr, cx, cy, w * 0.28, pal::kGold);
    else if (kind == 1)
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, w * 0.25, w * 0.25); }, pal::kPaper, 0, 0, 3);
    else
        DrawWorkGlyph(cr, kind - 1, cx, cy, w * 0.7);
}

// The hands are fixed and don't follow the hour being painted.
void Clock(cairo_t* cr, double cx, double cy, double r) {
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, pal::kPaper, 4);
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r - 7, r - 7); }, 3, pal::kRed);
    Line(cr, cx, cy, cx, cy - r * 0.6, 4);
    Line(cr, cx, cy, cx + r * 0.45, cy + r * 0.1, 4);
}

// The y is the top of the board, so books and plant stand on it. The board is painted last and
// covers their lower edges.
void Shelf(cairo_t* cr, double x, double y, double w, uint32_t seed) {
    Rgb cols[5] = {pal::kBlue, pal::kPink, pal::kGreen, pal::kGold, pal::kPurple};
    double bx = x + 10;
    int i = 0;
    // Only a book's left edge is tested, so the last one can reach up to 24 pixels past 70% of the
    // width. The rest is left for the plant.
    while (bx < x + w * 0.7) {
        double bw = 14 + Rand01(seed, i) * 10, bh = 40 + Rand01(seed, i + 9) * 22;
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, bx, y - bh, bw, bh, 3); }, cols[(seed + i) % 5], 0, 0, 3);
        bx += bw + 2;
        ++i;
    }
    DrawPlant(cr, x + w * 0.85, y, 60);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, x, y, w, 14, 5); }, pal::kWood, 0, 0, 3);
}

void Whiteboard(cairo_t* cr, double x, double y, double w, double h) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, x, y, w, h, 8); }, Hex(0xB7B4C2), 0);
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, x + 8, y + 8, w - 16, h - 16, 5); }, pal::kWhite);
    Rgb notes[4] = {Hex(0xFFE16B), pal::kPink, pal::kCyan, Hex(0xA8E6A1)};
    for (int i = 0; i < 4; ++i) {
        // The remainder and quotient of i make a grid of two by two. Steps of 0.45 with notes of
        // 0.32 leave a gap between them that scales with the board.
        double nx = x + 18 + (i % 2) * (w * 0.45), ny = y + 18 + (i / 2) * (h * 0.45);
        Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, nx, ny, w * 0.32, h * 0.32); }, notes[i], 0, 0, 2.5);
    }
    Line(cr, x + w * 0.2, y + h * 0.85, x + w * 0.8, y + h * 0.82, 3, pal::kBlue);
}

void Boxes(cairo_t* cr, double x, double base) {
    Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, x, base - 90, 120, 90); }, Hex(0xD9A86C), 5);
    // Reaches from 160 to 90 above the base, so it rests exactly on the lower box.
    Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, x + 20, base - 160, 90, 70); }, Hex(0xE3B87E), 5);
    Line(cr, x, base - 60, x + 120, base - 60, 3, Darker(Hex(0xD9A86C), 0.2));
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, x + 55, base - 160, 16, 70); }, WithAlpha(Hex(0xFFF1C9), 0.8));
}

void StringLights(cairo_t* cr, double x0, double x1, double y, double sag, double glow) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y + sag, x0 + (x1 - x0) * 0.7, y + sag, x1, y);
    cairo_set_line_width(cr, 3);
    SetColor(cr, pal::kInk);
    cairo_stroke(cr);
    Rgb cols[4] = {pal::kGold, pal::kPink, pal::kCyan, pal::kGreen};
    for (int i = 1; i < 12; ++i) {
        double t = i / 12.0;
        // With both control points at sag, the wire's height is 3t(1 - t) times sag, which is the
        // same as 0.75 * 4 * t(1 - t). A sag of 60 therefore dips 45 in the middle. The extra 8
        // hangs the bulb below the wire; change the curve and this line together.
        double bx = x0 + (x1 - x0) * t, by = y + sag * 0.75 * 4 * t * (1 - t) * 1.0 + 8;
        if (glow > 0) Fill(cr, [&](cairo_t* c) { EllipsePath(c, bx, by, 16, 16); }, WithAlpha(cols[i % 4], 0.3 * glow));
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, bx, by, 7, 9); }, cols[i % 4], 0, 0, 2.5);
    }
}

void CeilingLamp(cairo_t* cr, double x, double glow) {
    Line(cr, x, 0, x, 60, 3);
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {x - 40, 100.0, x + 40, 100.0, x + 20, 60.0, x - 20, 60.0}); }, pal::kGold, 0, 0, 3);
    // Only the colour tells whether the lamp is on; its light on the room comes from the pools in
    // DrawScene.
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, x, 102, 14, 7); }, glow > 0 ? Hex(0xFFF1C9) : Hex(0xE9E4D8));
}

void NeonHeart(cairo_t* cr, double glow) {
    double cx = 170, cy = 300;
    // One path serves all three strokes, so halo, tube and bright core lie exactly on each other.
    auto heart = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx, cy + 70);
        cairo_curve_to(c, cx - 120, cy - 10, cx - 60, cy - 90, cx, cy - 40);
        cairo_curve_to(c, cx + 60, cy - 90, cx + 120, cy - 10, cx, cy + 70);
        cairo_close_path(c);
    };
    Outline(cr, heart, 22 + 14 * glow, WithAlpha(pal::kPink, 0.3 + 0.2 * glow));
    Outline(cr, heart, 8, pal::kPink);
    // At glow 0 the core is fully transparent, which leaves the pink tube looking switched off.
    Outline(cr, heart, 3, WithAlpha(pal::kWhite, 0.5 * glow));
    Outline(cr, [&](cairo_t* c) { StarPath(c, cx, cy, 24, 10, 5); }, 6, pal::kCyan);
}

// Things that give their own light are drawn again over the hour's tint.
void LuminousProps(cairo_t* cr, int scene, const Light& l) {
    // In the morning and at noon the lamps are 0, so the versions drawn by Props remain as they
    // are.
    if (l.lamps <= 0) return;
    switch (scene) {
        // Positions here and in the next case must equal those in Props, or a second string would
        // appear beside the first.
        case 2: StringLights(cr, 20, 700, 70, 60, l.lamps); break;
        case 3: StringLights(cr, 40, 680, 96, 50, l.lamps); break;
        case 7: NeonHeart(cr, l.lamps); break;
        default: break;
    }
}

// Runs after the floor, so plants and boxes stand in front of the skirting, and before the tint,
// so the hour colours them with the room.
void Props(cairo_t* cr, int scene, const Light& l) {
    switch (scene) {
        case 0:
            Poster(cr, 60, 220, 100, 130, pal::kBlue, 0);
            Clock(cr, 610, 250, 42);
            Boxes(cr, 560, kFloorY + 4);
            CeilingLamp(cr, 360, l.lamps);
            break;
        case 1:
            Clock(cr, 360, 110, 36);
            Whiteboard(cr, 630, 200, 80, 200);
            Shelf(cr, 0, 560, 96, 3);
            DrawPlant(cr, 640, kFloorY, 120);
            break;
        case 2:
            Shelf(cr, 20, 300, 130, 5);
            Shelf(cr, 570, 330, 130, 8);
            StringLights(cr, 20, 700, 70, 60, l.lamps);
            Poster(cr, 590, 400, 90, 110, pal::kPink, 3);
            break;
        case 3:
            // railing of the roof terrace across the glass
            Line(cr, 40, 540, 680, 540, 10, Hex(0x4B4957));
            // The posts end at 660, the lower edge of the glass (100 + 560).
            for (int x = 60; x < 680; x += 60) Line(cr, x, 540, x, 660, 6, Hex(0x4B4957));
            DrawPlant(cr, 80, kFloorY, 140);
            DrawPlant(cr, 650, kFloorY, 120);
            StringLights(cr, 40, 680, 96, 50, l.lamps);
            break;
        case 4:
            Poster(cr, 20, 620, 80, 100, pal::kGreen, 4);
            Clock(cr, 360, 95, 30);
            DrawPlant(cr, 660, kFloorY, 110);
            break;
        case 5:
            Poster(cr, 20, 200, 60, 90, pal::kCyan, 1);
            DrawPlant(cr, 60, kFloorY, 150);
            Shelf(cr, 620, 620, 90, 2);
            break;
        case 6:
            Shelf(cr, 10, 560, 130, 6);
            Clock(cr, 640, 260, 40);
            // deer head plaque made of cardboard
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, 80, 240, 46, 54); }, pal::kWood, 5);
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, 80, 250, 24, 30); }, Hex(0xE3B87E), 0, 0, 3);
            // The sign mirrors one antler into the other, 14 pixels either side of the middle at
            // the foot and 40 at the tip.
            for (int s = -1; s <= 1; s += 2) Line(cr, 80 + s * 14, 200, 80 + s * 40, 150, 6, Hex(0xE3B87E));
            break;
        case 7: {
            // Drawn unlit here; LuminousProps lights it over the tint when the lamps are on.
            NeonHeart(cr, 0);
            Shelf(cr, 20, 620, 150, 4);
            break;
        }
        case 8:
            Clock(cr, 360, 90, 30);
            DrawPlant(cr, 360, kFloorY, 110);
            break;
        case 9:
            // pipes and a mission patch
            Line(cr, 0, 470, 720, 470, 18, Hex(0xA9ACBA));
            // A thinner, lighter stroke along the middle makes the flat band look like a round
            // pipe.
            Line(cr, 0, 470, 720, 470, 6, Hex(0xC9CCD8));
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, 360, 110, 40, 40); }, pal::kBlue, 4);
            GlyphStar(cr, 360, 112, 22, pal::kGold);
            for (int i = 0; i < 3; ++i)
                Fill(cr, [&](cairo_t* c) { EllipsePath(c, 640 + i * 18, 560, 6, 6); }, i == 0 ? pal::kGreen : i == 1 ? pal::kGold : pal::kRed);
            break;
        default:
            // the headquarters' emblem above the windows
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 230, 20, 260, 70, 30); }, pal::kGold, 5);
            GlyphStar(cr, 360, 56, 26, pal::kPaper);
            DrawPlant(cr, 40, kFloorY, 130);
            DrawPlant(cr, 680, kFloorY, 130);
            break;
    }
}

void FloorAndCeiling(cairo_t* cr, const Room& room) {
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, kFloorY, kSceneW, kSceneH - kFloorY); }, room.floor);
    for (int row = 0; kFloorY + row * 60 < kSceneH; ++row) {
        // The first line is 26 below the start of the floor, exactly at the skirting's lower edge,
        // so no half board shows above it.
        double y = kFloorY + 26 + row * 60;
        Line(cr, 0, y, kSceneW, y, 3, Darker(room.floor, 0.2));
        // Odd rows start 120 in, half of the 240 between joints, so joints don't line up from row
        // to row.
        for (int x = (row % 2) * 120; x < kSceneW; x += 240) Line(cr, x, y, x, y + 60, 3, Darker(room.floor, 0.2));
    }
    // Covers the seam from 4 above the floor line to 26 below it, so it has to follow both wall
    // and floor.
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, kFloorY - 4, kSceneW, 30); }, Darker(room.wall, 0.25));
    Line(cr, 0, kFloorY - 4, kSceneW, kFloorY - 4, 4);
    Line(cr, 0, kFloorY + 26, kSceneW, kFloorY + 26, 4);
    // The glass wall has no ceiling strip; other rooms get one 30 pixels high.
    if (room.wallPattern != 3) {
        Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kSceneW, kCeilY - 40); }, Lighter(room.wall, 0.3));
        Line(cr, 0, kCeilY - 40, kSceneW, kCeilY - 40, 4, Darker(room.wall, 0.2));
    }
}

}  // namespace

const char* SceneWhat(int scene) {
    // The position in the list is the scene number, so the order must match RoomFor, View and
    // Props. Raising kSceneCount without adding a text would leave a null pointer at the end.
    static const char* kWhat[kSceneCount] = {
        "the tiny first office: one window onto a quiet street, moving boxes",
        "a bigger room: two windows onto the park, whiteboard and plants",
        "the brick loft: big window over the low-rise city, shelves and string lights",
        "the rooftop office: glass wall over the city, terrace railing",
        "the high-rise floor: panorama window over the skyline",
        "the seaside office: window onto the beach and a palm",
        "the mountain lodge: wood panels, view of peaks and pines",
        "the neon studio: purple wall, neon heart, window onto the neon city",
        "the top floor above the clouds: two tall windows",
        "the moon base office: portholes onto the Earth and moon dust",
        "the headquarters: three tall windows over the river skyline, gold emblem"};
    // A number out of range gives an empty string, never null. The texts are literals, so callers
    // need not free or copy them.
    return scene >= 0 && scene < kSceneCount ? kWhat[scene] : "";
}

const char* TimeWhat(int time) {
    // Same numbering as LightFor, plus 0 for a still picture, which DrawScene lights as noon.
    static const char* kWhat[7] = {"still", "morning", "noon", "afternoon", "sunset", "evening", "night"};
    return time >= 0 && time <= 6 ? kWhat[time] : "";
}

void DrawScene(cairo_t* cr, int scene, int time) {
    // Only the light is swapped for time 0. View still gets the plain time, so the Earth over the
    // moon base stands further left at 0 than at noon.
    Light l = LightFor(time == 0 ? 2 : time);
    Room room = RoomFor(scene);
    cairo_save(cr);
    WallPattern(cr, room);
    for (const auto& w : room.windows) {
        cairo_save(cr);
        cairo_new_path(cr);
        WindowPath(cr, w, room.frame);
        // Each pass clips to one window and the restore at its end lifts the clip. Without that
        // the next clip would meet this one, and separate windows share no area, so nothing more
        // would show.
        cairo_clip(cr);
        // one shared view through every window of the room
        Rect view{room.windows.front().x, room.windows.front().y,
                  room.windows.back().x + room.windows.back().w - room.windows.front().x, 0};
        // The view reaches down to the lowest window edge. In scene 8, windows at 40 and 380, each
        // 300 by 480, give one view 640 wide and 480 high.
        double maxBottom = 0;
        for (const auto& o : room.windows) maxBottom = std::max(maxBottom, o.y + o.h);
        view.h = maxBottom - view.y;
        View(cr, scene, view, l, time);
        cairo_restore(cr);
    }
    // Frames come after the view because they cover the hard edge of the clip and put bars across
    // the glass.
    Frames(cr, room);
    FloorAndCeiling(cr, room);
    Props(cr, scene, l);
    // Interior light of the hour; the view keeps its own colours.
    if (l.tintA > 0) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, kSceneW, kSceneH);
        for (const auto& w : room.windows) WindowPath(cr, w, room.frame);
        // Counts the window outlines inside the full rectangle as holes, so the tint falls on the
        // room only. This relies on a room's windows not overlapping.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetColor(cr, WithAlpha(l.tint, l.tintA));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Must come after the tint, which would otherwise dull the glow.
    LuminousProps(cr, scene, l);
    // The afternoon counts as well: lamps of 0.1 give a faint pool with an alpha of 0.028, against
    // 0.28 at night.
    if (l.lamps > 0) {
        // warm pools of lamp light at dusk and night
        double xs[2] = {180, 540};
        for (double x : xs) {
            // Starts as a small circle at lamp height and widens to a radius of 420 centred 240
            // lower, so the light spreads downwards. The small circle lies wholly inside the large
            // one, which keeps the fade smooth on every side.
            cairo_pattern_t* p = cairo_pattern_create_radial(x, 120, 10, x, 360, 420);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.6, 0.28 * l.lamps);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.6, 0);
            cairo_set_source(cr, p);
            // Painting the whole surface is fine because the pattern is transparent beyond the
            // outer circle. The two pools overlap, so the middle of the room gets light from both.
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        }
    }
    cairo_restore(cr);
}

}  // namespace artgen
