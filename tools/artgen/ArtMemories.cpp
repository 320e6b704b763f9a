// The twelve memory pictures: story moments of the studio, framed like photos for the
// rank-clear screen and the album. Each is composed from the rooms, Po and the colleagues.
#include <cmath>
#include <functional>
#include <string>

#include "Catalog.h"
#include "Compose.h"
#include "Character.h"
#include "Glyphs.h"
#include "Office.h"
#include "Paint.h"
#include "People.h"
#include "Scene.h"

namespace artgen {

namespace {

// Holds the memory pictures as a table of stage number, description and drawing callback, and
// turns each row into a Catalog entry. Moments builds the table, and AddMemoryArt wraps each
// callback so that the scene is clipped and a photo frame goes on top. The scenes use absolute
// coordinates on a canvas of kW by kH and paint from back to front: background, figures, then
// whatever stands before them. The stage number also forms the entry name, so two rows with the
// same stage would get the same name.
struct Moment {
    int stage;
    const char* what;
    std::function<void(cairo_t*)> draw;
};

// Builds a new vector on every call. The outer callbacks capture nothing, so they can be copied
// and kept; the inner ones capture by reference and are meant only for the drawing call they are
// passed to.
std::vector<Moment> Moments() {
    return {
        {0, "the first day: Po carries a moving box into the tiny office", [](cairo_t* cr) {
             Backdrop(cr, 0, 1);
             PoAt(cr, 6, 300, 500, 1.25);
             cairo_save(cr);
             // Puts the origin at the middle of the box, which then covers x 130 to 470 and y 580
             // to 800. It comes after Po, so it lies in front, and the mug and plant are placed
             // relative to its upper edge at -110.
             cairo_translate(cr, 300, 690);
             Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, -170, -110, 340, 220); }, Hex(0xD9A86C), 8);
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, -30, -110, 60, 220); }, WithAlpha(Hex(0xFFF1C9), 0.8));
             DrawMug(cr, -100, -150, 70, pal::kBlue);
             DrawPlant(cr, 110, -108, 90);
             cairo_restore(cr);
         }},
        {30, "the first colleague: the designer joins and waves hello", [](cairo_t* cr) {
             Backdrop(cr, 0, 2);
             ColleagueAt(cr, 1, 420, 520, 1.35);
             PoAt(cr, 6, 200, 540, 1.05);
             // The table follows the figures so that it covers them from its edge downwards, and
             // the mug follows the table so that it is not covered itself. The other table scenes
             // keep the same order.
             TableEdge(cr, 660, pal::kWood);
             DrawMug(cr, 460, 640, 60, pal::kPink);
         }},
        {50, "the first prototype runs on the monitor", [](cairo_t* cr) {
             Backdrop(cr, 1, 5);
             ColleagueAt(cr, 2, 470, 520, 1.2, true);
             PoAt(cr, 8, 160, 520, 1.0);
             // Drawn after both figures, so where they overlap the monitor is in front.
             Monitor(cr, 310, 560, 300, 200);
             TableEdge(cr, 690, pal::kWood);
         }},
        {100, "the first game ships: Po lifts the boxed game, confetti", [](cairo_t* cr) {
             Backdrop(cr, 2, 3);
             Confetti(cr, 40, 3);
             PoAt(cr, 10, 300, 520, 1.2);
             GameBox(cr, 300, 680, 230);
         }},
        {150, "rooftop barbecue at sunset with the whole team", [](cairo_t* cr) {
             Backdrop(cr, 3, 4);
             ColleagueAt(cr, 1, 110, 560, 1.0);
             ColleagueAt(cr, 3, 490, 560, 1.0, true);
             PoAt(cr, 20, 300, 520, 1.0);
             TableEdge(cr, 680, Hex(0xF4EEE2));
             for (int i = 0; i < 3; ++i) DrawMug(cr, 160 + i * 140, 670, 50, i == 1 ? pal::kGold : pal::kCyan);
         }},
        {200, "the team trip to the sea", [](cairo_t* cr) {
             Backdrop(cr, 5, 3, 110);
             ColleagueAt(cr, 4, 470, 600, 0.9);
             PoAt(cr, 18, 260, 560, 1.1);
             // The sand is the top of a large ellipse centred at y 820 with a vertical radius of
             // 160, so it rises to y 660 in the middle. Painting it after the figures lets it
             // cover their lower ends.
             Fill(cr, [&](cairo_t* c) { EllipsePath(c, 300, 820, 420, 160); }, Hex(0xF3D9A4));
             Shape(cr, [&](cairo_t* c) { EllipsePath(c, 470, 720, 60, 40); }, pal::kRed, 5);
         }},
        {300, "award night: Po holds up the trophy in the spotlight", [](cairo_t* cr) {
             // This scene calls no Backdrop, so it has to cover the whole canvas itself before
             // anything else.
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, Hex(0x2C2340));
             // Stripes of 35 pixels repeat every 70, which leaves equal strips of the dark ground
             // between them as the folds of a curtain.
             for (int i = 0; i < 9; ++i) Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, i * 70.0, 0, 35, 420); }, Hex(0x6E2E4E));
             Spotlight(cr, 300, 220);
             PoAt(cr, 6, 300, 480, 1.15);
             Trophy(cr, 300, 610, 170);
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 700, kW, 100); }, Hex(0x6B4E33));
             Line(cr, 0, 700, kW, 700, 5);
             Confetti(cr, 24, 9);
         }},
        {400, "crunch night: pizza, coffee and tired eyes", [](cairo_t* cr) {
             Backdrop(cr, 4, 6);
             ColleagueAt(cr, 2, 460, 540, 1.1, true);
             PoAt(cr, 15, 200, 530, 1.05);
             TableEdge(cr, 680, Hex(0x6E6A7A));
             Pizza(cr, 300, 690, 220);
             DrawMug(cr, 110, 660, 56, pal::kPaper);
             DrawMug(cr, 500, 670, 50, pal::kGreen);
         }},
        {500, "the launch party in the neon studio", [](cairo_t* cr) {
             Backdrop(cr, 7, 5);
             Confetti(cr, 50, 17);
             ColleagueAt(cr, 1, 110, 570, 0.95);
             ColleagueAt(cr, 3, 490, 570, 0.95, true);
             PoAt(cr, 18, 300, 520, 1.05);
             TableEdge(cr, 690, Hex(0x4B3B6B));
             // cake
             Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 220, 600, 160, 90, 12); }, pal::kPink, 6);
             // Has the same left edge, width and corner radius as the cake, so it sits on it as a
             // layer of icing 24 pixels deep.
             Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 220, 600, 160, 24, 12); }, pal::kPaper, 0, 0, 3);
             for (int i = 0; i < 3; ++i) {
                 // The candles run from y 566 to 602 and so sink 2 pixels into the cake, whose top
                 // is at 600. Each flame is centred on its candle: for i = 1 the candle spans x
                 // 294 to 304 and the flame sits at 299.
                 Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 254 + i * 40, 566, 10, 36, 4); }, pal::kCyan, 0, 0, 3);
                 Fill(cr, [&](cairo_t* c) { EllipsePath(c, 259 + i * 40, 558, 6, 9); }, pal::kGold);
             }
         }},
        {600, "the fan meeting: a crowd waving glow sticks", [](cairo_t* cr) {
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, Hex(0x3B2F5C));
             Spotlight(cr, 300, 260);
             Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 120, 70, 360, 90, 20); }, pal::kGold, 6);
             GlyphStar(cr, 300, 115, 30, pal::kPaper);
             PoAt(cr, 17, 300, 390, 0.95);
             // The stage front comes after Po and the crowd after the stage, which places the
             // audience nearest to the viewer.
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 500, kW, 40); }, Hex(0x6B4E33));
             Line(cr, 0, 500, kW, 500, 5);
             Heads(cr, 600, 6, 3);
         }},
        {800, "moving into the headquarters: cutting the red ribbon", [](cairo_t* cr) {
             Backdrop(cr, 10, 3);
             ColleagueAt(cr, 3, 110, 560, 0.9);
             ColleagueAt(cr, 2, 490, 560, 0.9, true);
             PoAt(cr, 16, 300, 520, 1.05);
             cairo_new_path(cr);
             cairo_move_to(cr, 0, 640);
             cairo_curve_to(cr, 200, 690, 400, 690, kW, 640);
             cairo_set_line_width(cr, 26);
             SetColor(cr, pal::kInk);
             // Keeps the path for the second stroke; a plain cairo_stroke would clear it and the
             // red pass would draw nothing. Widths of 26 and 18 leave a 4 pixel dark edge on each
             // side.
             cairo_stroke_preserve(cr);
             cairo_set_line_width(cr, 18);
             SetColor(cr, pal::kRed);
             cairo_stroke(cr);
             // The bow sits over the lowest part of the ribbon: halfway along, the curve is at y
             // 677.5, within the bow's range of 644 to 700.
             Shape(cr, [&](cairo_t* c) { EllipsePath(c, 300, 672, 40, 28); }, pal::kRed, 5);
             // big scissors
             cairo_save(cr);
             cairo_translate(cr, 380, 640);
             cairo_rotate(cr, -0.5);
             // Blades and handles are mirrored about the x axis by s = -1 and 1, with the joint at
             // the origin. The rotation above turns the blades up to the right by about 29
             // degrees.
             for (int s = -1; s <= 1; s += 2) Shape(cr, [&](cairo_t* c) { PolygonPath(c, {0.0, 0.0, 90.0, s * 10.0, 90.0, s * 2.0}); }, Hex(0xD5D8E0), 0, 0, 3);
             for (int s = -1; s <= 1; s += 2) Outline(cr, [&](cairo_t* c) { EllipsePath(c, -24, s * 16.0, 18, 12); }, 8, pal::kBlue);
             cairo_restore(cr);
         }},
        {1000, "the whole team under the fireworks", [](cairo_t* cr) {
             cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH);
             cairo_pattern_add_color_stop_rgb(p, 0, 0.06, 0.09, 0.22);
             cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.2, 0.4);
             cairo_set_source(cr, p);
             cairo_paint(cr);
             cairo_pattern_destroy(p);
             Firework(cr, 150, 150, 80, pal::kPink);
             Firework(cr, 430, 120, 100, pal::kGold);
             Firework(cr, 320, 270, 60, pal::kCyan);
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 420, kW, 380); }, Hex(0x2A2440));
             // The remainder of i by 3 gives roof lines at 380, 340 and 300 in turn. The houses
             // are 60 wide at steps of 80, and the dark block painted before them fills the gaps
             // from y 420 down. Both come after the fireworks, so sparks that fall low vanish
             // behind the skyline.
             for (int i = 0; i < 8; ++i) Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, i * 80.0, 380 - (i % 3) * 40, 60, 420); }, Hex(0x3A3358));
             ColleagueAt(cr, 1, 95, 590, 0.85);
             ColleagueAt(cr, 2, 505, 590, 0.85, true);
             ColleagueAt(cr, 3, 190, 640, 0.8);
             ColleagueAt(cr, 4, 420, 660, 0.7);
             // Po follows the colleagues so as to stand in front of them where they overlap.
             PoAt(cr, 23, 300, 560, 0.95);
             Confetti(cr, 30, 41);
         }},
    };
}

}  // namespace

void AddMemoryArt(Catalog& c) {
    // The temporary vector lives only until the loop ends, which is why each callback below takes
    // its own copy of draw instead of a reference to m.
    for (const auto& m : Moments())
        c.Add({"memory", "Lv" + std::to_string(m.stage), kW, kH, std::string("memory picture: ") + m.what,
               m.stage == 0 ? "rank-clear screen and album (opening memory)" : m.stage == 1000 ? "rank-clear screen and album (ending memory)" : "rank-clear screen and album",
               [draw = m.draw](cairo_t* cr, int, int) {
                   // The clip keeps a scene inside the border, since many shapes run past the
                   // canvas. It must be lifted before PhotoFrame, or the part of the frame that
                   // lies in the border would be cut away.
                   cairo_save(cr);
                   RoundRectPath(cr, kBorder, kBorder, kW - 2 * kBorder, kH - 2 * kBorder, 10);
                   cairo_clip(cr);
                   draw(cr);
                   cairo_restore(cr);
                   PhotoFrame(cr);
               }});
}

}  // namespace artgen
