// Panels of the opening and ending sequences: how Po left the old job and founded the
// studio, and how the studio looks back at the end. 600 x 800 comic panels.
#include <cmath>
#include <functional>
#include <string>

#include "Catalog.h"
#include "Character.h"
#include "Compose.h"
#include "Glyphs.h"
#include "Office.h"
#include "Paint.h"
#include "People.h"
#include "Scene.h"

namespace artgen {

namespace {

// Composes the full-page comic panels of the opening and ending from small props, shared figures
// and backdrops. Panels lists each scene as a name, a description, a place of use and a draw
// function, and AddStoryArt turns that list into catalog entries, laying the common frame over all
// scenes that do not opt out. Scenes are painted back to front: backdrop, figures, then tables and
// props that cover the figures' lower parts. Coordinates are absolute within the kW x kH page, and
// any scene that moves, scales or clips the context restores it before returning.
void NightRoom(cairo_t* cr) {
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, Hex(0x2E3560));
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 340, 80, 200, 240, 10); }, Hex(0x141B3A));
    // Multiplying and taking the remainder scatters the stars the same way on every run and keeps
    // their centres within the window: x from 360 to 529, y from 100 to 299. For i = 5 that is
    // (375, 165).
    for (int i = 0; i < 12; ++i) Fill(cr, [&](cairo_t* c) { StarPath(c, 360 + (i * 37) % 170, 100 + (i * 53) % 200, 4, 1.5, 4); }, pal::kWhite);
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, 500, 130, 22, 22); }, Hex(0xFFF6D8));
    // The frame comes last so that it covers the edge of the window pane.
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, 340, 80, 200, 240, 10); }, 10, Hex(0x5A5870));
}

// cy is the hinge: the lid rises 0.62 s above it and the keyboard part lies just below. The star's
// offset of 0.31 s is the middle of the screen area.
void Laptop(cairo_t* cr, double cx, double cy, double s) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.5, cy - s * 0.62, s, s * 0.62, 10); }, Hex(0xB7B4C2), 5);
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.44, cy - s * 0.56, s * 0.88, s * 0.5, 6); }, pal::kCyan);
    GlyphStar(cr, cx, cy - s * 0.31, s * 0.12, pal::kGold);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.6, cy, s * 1.2, s * 0.1, 6); }, Hex(0x9C9AA6), 0, 0, 3.5);
}

void ThoughtBubble(cairo_t* cr, double cx, double cy, double r) {
    // The trail towards the thinker runs down to the left with radii of 12, 9 and 6.
    for (int i = 0; i < 3; ++i) Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx - r * 0.9 - i * 24, cy + r * 0.8 + i * 26, 12 - i * 3, 12 - i * 3); }, pal::kWhite, 0, 0, 3);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.45, r * 0.5, r * 0.42); }, pal::kWhite, 0, 0, 3);
    }
    // The six puffs each have an outline, which would show as lines inside the cloud. This
    // borderless ellipse paints over them and leaves just the outer bumps.
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r * 0.85, r * 0.62); }, pal::kWhite);
}

void Bulb(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // The rays run from 0.7 s to 0.95 s, clear of the glass with its radius of 0.45 s. With s
        // = 260 they reach 247 from the centre, which fits the half page of 300.
        Line(cr, cx + std::cos(a) * s * 0.7, cy + std::sin(a) * s * 0.7, cx + std::cos(a) * s * 0.95, cy + std::sin(a) * s * 0.95, 9, pal::kGold);
    }
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy - s * 0.1, s * 0.45, s * 0.45); }, Hex(0xFFE16B), 8);
    // The cap starts at 0.28 s while the glass ends at 0.35 s, so it must come second to cover the
    // bottom of the glass.
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.18, cy + s * 0.28, s * 0.36, s * 0.28, 6); }, Hex(0xB7B4C2), 0, 0, 4);
    Gloss(cr, cx - s * 0.3, cy - s * 0.35, s * 0.18, s * 0.08);
}

// Each part is stroked twice, first wide in the default colour and then narrower in gold. The
// difference leaves an edge of 3 on both sides, as in (14 - 8) / 2 and (16 - 10) / 2.
void Key(cairo_t* cr, double cx, double cy, double s) {
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx - s * 0.3, cy, s * 0.2, s * 0.2); }, 14);
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx - s * 0.3, cy, s * 0.2, s * 0.2); }, 8, pal::kGold);
    Line(cr, cx - s * 0.1, cy, cx + s * 0.45, cy, 16);
    Line(cr, cx - s * 0.1, cy, cx + s * 0.45, cy, 10, pal::kGold);
    for (int i = 0; i < 2; ++i) {
        // The teeth start on the shaft's centre line, so their gold stroke runs into the shaft's
        // gold without a gap.
        Line(cr, cx + s * (0.3 + i * 0.12), cy, cx + s * (0.3 + i * 0.12), cy + s * 0.14, 14);
        Line(cr, cx + s * (0.3 + i * 0.12), cy, cx + s * (0.3 + i * 0.12), cy + s * 0.14, 8, pal::kGold);
    }
}

// base is the floor line. The frame adds 16 at the left, right and top but nothing below, so door
// and frame stand on the same line.
void Door(cairo_t* cr, double cx, double base, double w, double h) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - w / 2 - 16, base - h - 16, w + 32, h + 16, 8); }, pal::kWhite, 0);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - w / 2, base - h, w, h, 6); }, pal::kWood, 7);
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + w * 0.35, base - h * 0.45, 8, 8); }, pal::kGold);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - w * 0.3, base - h * 0.85, w * 0.6, h * 0.18, 6); }, pal::kPaper, 0, 0, 3);
    GlyphStar(cr, cx, base - h * 0.76, h * 0.05, pal::kGold);
}

// One scene of the story. The text pointers refer to string literals, so copies of a Panel can
// share them.
struct Panel {
    const char* name;
    const char* what;
    // A std::string, unlike its neighbours, because some entries append a screen name to the
    // common sequence label.
    std::string where;
    std::function<void(cairo_t*)> draw;
    // Defaults to true, so an entry only mentions it to do without the frame; op_021 is the one
    // that does.
    bool framed = true;
};

// Builds the list afresh on each call. The draw functions capture nothing and take everything from
// the context, so they can be copied and run in any order.
std::vector<Panel> Panels() {
    const char* op = "opening sequence";
    const char* ed = "ending sequence";
    return {
        {"op_01", "late at night Po dreams of making games at the laptop", op, [](cairo_t* cr) {
             NightRoom(cr);
             PoAt(cr, 8, 220, 520, 1.1);
             // The table edge follows Po to hide the lower body, and the laptop follows the table
             // so that it stands on top.
             TableEdge(cr, 660, Hex(0x6E5A4C));
             Laptop(cr, 230, 672, 220);
             ThoughtBubble(cr, 440, 420, 110);
             GlyphStar(cr, 400, 410, 34, pal::kGold);
             GlyphCoin(cr, 480, 440, 28);
             DrawWorkGlyph(cr, 3, 440, 360, 60);
         }},
        {"op_02", "Po walks out of the old job with a box while the boss shouts", op, [](cairo_t* cr) {
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, Hex(0xB9B6C6));
             for (int i = 0; i < 5; ++i) Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, i * 130.0, 0, 60, kH); }, Hex(0xA9A6B8));
             cairo_save(cr);
             // The boss's picture is 360 x 420, so at 0.8 it takes up 288 x 336 from (120, 120),
             // behind and to the left of Po.
             cairo_translate(cr, 120, 120);
             cairo_scale(cr, 0.8, 0.8);
             DrawBoss(cr, true);
             cairo_restore(cr);
             PoAt(cr, 6, 380, 560, 1.05);
             // Drawn over Po so that the box appears to be carried in front; the plant and the mug
             // come afterwards to stick out at its top edge.
             Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, 250, 660, 260, 160); }, Hex(0xD9A86C), 7);
             DrawPlant(cr, 320, 662, 80);
             DrawMug(cr, 440, 630, 56, pal::kBlue);
         }},
        {"op_021", "the idea: a light bulb flashes on (no backdrop)", op, [](cairo_t* cr) {
             Bulb(cr, kW / 2.0, kH / 2.0, 260);
         }, false},
        {"op_03", "Po gets the key of the tiny office", op, [](cairo_t* cr) {
             Backdrop(cr, 0, 1);
             PoAt(cr, 6, 300, 540, 1.15);
             Key(cr, 300, 700, 220);
             Confetti(cr, 16, 5);
         }},
        {"op_031", "the door of the new studio with its star sign", op, [](cairo_t* cr) {
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, Hex(0xEDE3CF));
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 700, kW, 100); }, Hex(0xB9865E));
             Door(cr, 300, 700, 260, 520);
             DrawPlant(cr, 80, 700, 150);
             // The boxes are stacked by their numbers: the lower one ends at 610 + 90 = 700, the
             // floor line, and the upper one at 540 + 70 = 610, the lower one's top.
             Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, 440, 610, 120, 90); }, Hex(0xD9A86C), 5);
             Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, 460, 540, 90, 70); }, Hex(0xE3B87E), 5);
         }},
        {"op_04", "the first morning at work: Po behind a pile of paper", op, [](cairo_t* cr) {
             Backdrop(cr, 0, 2);
             PoAt(cr, 6, 300, 480, 1.1);
             TableEdge(cr, 620, pal::kWood);
             // Even sheets pile up on the left and odd ones on the right, each 16 higher than the
             // last: x is 60, 340, 100, 380, 140. The odd ones are drawn with their extra detail.
             for (int i = 0; i < 5; ++i) DrawSheet(cr, 60 + i * 20 + (i % 2) * 260, 500 - i * 16, 150, 190, i % 4, i % 2 == 1);
         }},
        {"ed_01", "the team cheers at the headquarters", ed, [](cairo_t* cr) {
             Backdrop(cr, 10, 2);
             Confetti(cr, 40, 23);
             ColleagueAt(cr, 1, 110, 560, 0.95);
             ColleagueAt(cr, 2, 490, 560, 0.95, true);
             PoAt(cr, 23, 300, 520, 1.05);
             TableEdge(cr, 690, pal::kWood);
             Trophy(cr, 300, 700, 120);
         }},
        {"ed_02", "Po looks at the wall of memory photos", ed, [](cairo_t* cr) {
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, Hex(0xF2EDE2));
             Rgb cols[6] = {pal::kBlue, pal::kPink, pal::kGreen, pal::kGold, pal::kCyan, pal::kPurple};
             for (int i = 0; i < 6; ++i) {
                 // A grid of three columns and two rows; i / 3 is an integer division. Photo 4
                 // gets x = 230 and y = 260.
                 double x = 60 + (i % 3) * 170, y = 70 + (i / 3) * 190;
                 cairo_save(cr);
                 // Moves the origin to the photo's middle so that the tilt turns it about its own
                 // centre. The restore at the end of each round keeps the offsets from adding up.
                 cairo_translate(cr, x + 70, y + 80);
                 cairo_rotate(cr, (i % 2 ? 0.06 : -0.06));
                 Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -70, -80, 140, 160, 6); }, pal::kPaper, 4);
                 Fill(cr, [&](cairo_t* c) { RoundRectPath(c, -58, -68, 116, 110, 4); }, cols[i]);
                 GlyphStar(cr, 0, -14, 22, pal::kPaper);
                 cairo_restore(cr);
             }
             PoAt(cr, 23, 300, 640, 1.0);
         }},
        {"ed_03", "the tiny first office at sunset, empty and quiet", ed, [](cairo_t* cr) { Backdrop(cr, 0, 4); }},
        {"ed_04", "the old team photo from the first year (still picture)", ed, [](cairo_t* cr) {
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, Hex(0xE9D9B8));
             cairo_save(cr);
             cairo_translate(cr, 300, 380);
             cairo_rotate(cr, -0.05);
             Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -230, -280, 460, 520, 10); }, pal::kPaper, 6);
             // The picture area leaves a border of 24 at the left, top and right and a wider strip
             // of 96 at the bottom, like an instant photo. It is clipped after the rotation, so
             // the cut edges are tilted along with the paper.
             cairo_rectangle(cr, -206, -256, 412, 400);
             cairo_clip(cr);
             cairo_translate(cr, -206, -256);
             // Shrinks a page-wide scene to the 412 x 400 picture area. Both factors divide by kW,
             // so the top 600 units of the 800 high scene fill the height and the clip cuts off
             // the rest.
             cairo_scale(cr, 412.0 / kW, 400.0 / kW * 1.0);
             Backdrop(cr, 1, 2);
             ColleagueAt(cr, 1, 140, 560, 1.1);
             ColleagueAt(cr, 2, 460, 560, 1.1, true);
             PoAt(cr, 6, 300, 560, 1.2);
             cairo_restore(cr);
             // the photo's tint of age
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, WithAlpha(Hex(0xC98B5A), 0.12));
         }},
        {"ed_05", "Po on the rooftop at night looking at the city", ed, [](cairo_t* cr) {
             Backdrop(cr, 3, 6);
             PoAt(cr, 23, 300, 600, 1.0, false, true);
         }},
        {"ed_051", "close-up of Po smiling with closed eyes", ed, [](cairo_t* cr) {
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, Hex(0x2E3560));
             for (int i = 0; i < 20; ++i) Fill(cr, [&](cairo_t* c) { StarPath(c, 40 + (i * 71) % 520, 40 + (i * 113) % 300, 5, 2, 4); }, pal::kWhite);
             PoAt(cr, 6, 300, 520, 2.0, false, true);
         }},
        {"ed_letter", "a sheet of letter paper for the typed lines", ed + std::string(" typewriter pages 06, 08, 081"), [](cairo_t* cr) {
             Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, kW, kH); }, Hex(0x3B3A48));
             Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 50, 50, kW - 100, kH - 100, 10); }, pal::kPaper, 6);
             // Fourteen ruled lines, 44 apart, from y = 130 to 702, which stays inside the sheet's
             // lower edge at 750.
             for (int i = 0; i < 14; ++i) Line(cr, 90, 130 + i * 44, kW - 90, 130 + i * 44, 2, Hex(0xD8D4E0));
             Line(cr, 120, 70, 120, kH - 70, 2, WithAlpha(pal::kRed, 0.4));
         }},
        {"ed_07", "Po and the old boss shake hands, the boss smiles at last", ed, [](cairo_t* cr) {
             Backdrop(cr, 10, 3);
             cairo_save(cr);
             cairo_translate(cr, 300, 260);
             cairo_scale(cr, 0.8, 0.8);
             DrawBoss(cr, false);
             cairo_restore(cr);
             PoAt(cr, 23, 170, 560, 1.0);
             // A single skin-coloured ellipse serves as the clasped hands, so it has to come after
             // both figures.
             Shape(cr, [&](cairo_t* c) { EllipsePath(c, 300, 680, 50, 36); }, pal::kSkin, 6);
             Confetti(cr, 20, 31);
         }},
        {"ed_09", "fireworks over the headquarters", ed, [](cairo_t* cr) {
             Backdrop(cr, 10, 6);
             Firework(cr, 150, 180, 80, pal::kPink);
             Firework(cr, 440, 150, 100, pal::kGold);
             Firework(cr, 300, 300, 60, pal::kCyan);
         }},
        {"ed_10", "credits backdrop: dark blue with stars and a gold star", ed + std::string(" credits"), [](cairo_t* cr) {
             // The gradient runs straight down the page, from dark blue at the top to a lighter
             // violet at the bottom.
             cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH);
             cairo_pattern_add_color_stop_rgb(p, 0, 0.06, 0.09, 0.22);
             cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.16, 0.34);
             cairo_set_source(cr, p);
             cairo_paint(cr);
             cairo_pattern_destroy(p);
             // Same remainder scatter as in NightRoom, here over nearly the whole page: x from 30
             // to 569 and y from 30 to 769, with outer radii cycling through 4, 5 and 6.
             for (int i = 0; i < 40; ++i) Fill(cr, [&](cairo_t* c) { StarPath(c, 30 + (i * 131) % 540, 30 + (i * 197) % 740, 4 + i % 3, 1.5, 4); }, WithAlpha(pal::kWhite, 0.7));
             GlyphStar(cr, 300, 110, 50, pal::kGold);
         }},
    };
}

}  // namespace

void AddStoryArt(Catalog& c) {
    // The list is a temporary that lives only as long as this loop, so the callback takes copies
    // of draw and framed rather than a reference to p.
    for (const auto& p : Panels())
        c.Add({"story", p.name, kW, kH, std::string("story panel: ") + p.what, p.where,
               [draw = p.draw, framed = p.framed](cairo_t* cr, int, int) {
                   // An unframed panel ends with its own drawing, so op_021 stays a bare bulb with
                   // nothing painted around it.
                   if (!framed) {
                       draw(cr);
                       return;
                   }
                   // The frame goes on after the scene, so it covers whatever the scene draws at
                   // the page edges.
                   draw(cr);
                   StoryFrame(cr);
               }});
}

}  // namespace artgen
