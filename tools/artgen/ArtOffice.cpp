// The main screen's office: desk, keyboard, side table, wall, floor, the pile's paper
// sheets, the hit-point bar fills, work-type icons, rank emblems and the desk phone.
#include <cmath>
#include <string>

#include "Catalog.h"
#include "Office.h"
#include "Paint.h"

namespace artgen {

namespace {

// Draws the furniture and surfaces of the office scene along with the work-type bars and icons,
// rank emblems and phone states that go with it. AddOfficeArt registers every picture with a
// callback that paints it on demand from the size passed in. Wall, floor, side table, bar fills
// and emblems are painted by the local helpers; desk, keyboard, sheets, work icons and phone are
// handed on to shared drawing functions. Work types are numbered 1 to 3 and ranks 1 to 3, and
// those numbers choose both colours and shapes.
void DrawBarFill(cairo_t* cr, int w, int h, Rgb col) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 2, 2, w - 4, h - 4, (h - 4) / 2.0); }, col, 0, 0, 3);
    cairo_save(cr);
    // The same pill outline becomes the clip, so stripes and highlight cannot spill over the round
    // ends. The clip also consumes the path, and the save and restore pair around it lifts it
    // again.
    RoundRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    cairo_clip(cr);
    // diagonal stripes read as "progress" and survive stretching
    for (double x = -h; x < w + h; x += 28) {
        // Each stripe leans right by the full height h. Starting at x = -h makes the first one
        // touch the top left corner; with h = 32 its top edge runs from 0 to 12.
        PolygonPath(cr, {x, (double)h, x + 12, (double)h, x + 12 + h, 0, x + h, 0});
    }
    // The stripes are gathered into one path and filled in a single call.
    SetColor(cr, WithAlpha(pal::kWhite, 0.16));
    cairo_fill(cr);
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 10, 6, w - 20, h * 0.22, h * 0.11); }, WithAlpha(pal::kWhite, 0.45));
    cairo_restore(cr);
    // Stripes and highlight are painted over the inner half of the border, so it is stroked again
    // once the clip is gone.
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, 2, 2, w - 4, h - 4, (h - 4) / 2.0); }, 3);
}

// rank picks colour, badge outline and number of stars. Only 1 to 3 are meaningful; the colour and
// outline choices treat everything else like 3, but the flames need exactly 3.
void DrawRankEmblem(cairo_t* cr, int w, int h, int rank) {
    double cx = w / 2.0, cy = h / 2.0;
    Rgb col = rank == 1 ? pal::kGreen : rank == 2 ? pal::kBlue : pal::kRed;
    if (rank == 3) {
        // flames behind the hard badge
        for (int i = 0; i < 7; ++i) {
            // Fans seven flames around straight up (-pi/2), 0.42 radians apart, so the outermost
            // lean about 72 degrees to either side.
            double a = -M_PI / 2 + (i - 3) * 0.42;
            cairo_save(cr);
            cairo_translate(cr, cx + std::cos(a) * 40, cy + std::sin(a) * 40);
            // Turns the upright ellipse so that its long axis points away from the centre. The
            // middle flame (i = 3) gets a rotation of zero.
            cairo_rotate(cr, a + M_PI / 2);
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, 0, -6, 11, 20); }, i % 2 ? pal::kOrange : pal::kGold, 0, 0, 3);
            cairo_restore(cr);
        }
    }
    // One path builder for the three outlines. It reads rank through the reference capture, so it
    // must not outlive this call.
    auto badge = [&](cairo_t* c) {
        if (rank == 1) {
            EllipsePath(c, cx, cy + 4, 48, 48);
        } else if (rank == 2) {
            cairo_new_sub_path(c);
            cairo_move_to(c, cx, cy - 50);
            cairo_line_to(c, cx + 46, cy - 34);
            cairo_curve_to(c, cx + 46, cy + 14, cx + 30, cy + 40, cx, cy + 56);
            cairo_curve_to(c, cx - 30, cy + 40, cx - 46, cy + 14, cx - 46, cy - 34);
            cairo_close_path(c);
        } else {
            StarPath(c, cx, cy + 6, 54, 40, 10, 0.31);
        }
    };
    Shape(cr, badge, col, 7);
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 5, 34, 34); }, 3, WithAlpha(pal::kWhite, 0.6));
    int stars = rank;
    for (int i = 0; i < stars; ++i) {
        // Centres the row for any count: two stars sit at -12 and +12, three at -24, 0 and +24.
        double off = (i - (stars - 1) / 2.0) * 24;
        // Of three stars the middle one is raised by 8 to form an arch.
        double sy = cy + 6 - (stars == 3 && i == 1 ? 8 : 0);
        GlyphStar(cr, cx + off, sy, stars == 1 ? 22 : 13, pal::kGold);
    }
    Gloss(cr, cx - 30, cy - 30, 22, 8);
}

void DrawWall(cairo_t* cr, int w, int h) {
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, pal::kWall);
    // soft vertical panels
    for (int x = 0; x < w; x += 120) Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, x, 0, 60, h * 0.72); }, Darker(pal::kWall, 0.03));
    // wainscot and skirting
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, h * 0.72, w, h * 0.28); }, Hex(0xD7CBB5));
    // Covers the seam where the upper wall meets the wainscot, so it has to follow both fills.
    Line(cr, 0, h * 0.72, w, h * 0.72, 5, pal::kBorder);
    // Panels are 60 wide with gaps of 30. They end at 0.94 h, which is 394.8 for the 420 high wall
    // and so stays above the skirting that starts at 402.
    for (int x = 40; x < w; x += 90)
        Outline(cr, [&](cairo_t* c) { RoundRectPath(c, x, h * 0.76, 60, h * 0.18, 6); }, 3, Darker(Hex(0xD7CBB5), 0.12));
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, h - 18, w, 18); }, pal::kBorder);
}

void DrawFloor(cairo_t* cr, int w, int h) {
    Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, Hex(0xB9865E));
    for (int row = 0; row * 50 < h; ++row) {
        double y = row * 50;
        // Boards are 46 high in rows of 50, so a strip of the base colour stays visible under
        // each.
        Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, y, w, 46); }, row % 2 ? Hex(0xC39068) : Hex(0xB9865E));
        Line(cr, 0, y, w, y, 3, Darker(Hex(0xB9865E), 0.25));
        // Odd rows start their joints at x = 90, half a board in, so that joints never line up
        // between neighbouring rows.
        for (int x = (row % 2) * 90; x < w; x += 180) Line(cr, x, y, x, y + 50, 3, Darker(Hex(0xB9865E), 0.25));
    }
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h * 0.35, w * 0.42, h * 0.16); }, WithAlpha(Hex(0x3A3550), 0.12));
}

// The legs come first because the table top, from y = 20 to 54, must hide their upper ends at y =
// 40. Their height of h - 44 leaves 4 pixels free at the bottom.
void DrawSideTable(cairo_t* cr, int w, int h) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 24, 40, 18, h - 44, 6); }, Darker(pal::kWood, 0.15), 0);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, w - 42, 40, 18, h - 44, 6); }, Darker(pal::kWood, 0.15), 0);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 6, 20, w - 12, 34, 12); }, Lighter(pal::kWood, 0.1), 5);
}

}  // namespace

void AddOfficeArt(Catalog& c) {
    c.Add({"work", "desk", 720, 300, "Po's wooden desk, front view with four drawers", "main screen desk (Sprite_Table)",
           [](cairo_t* cr, int w, int h) { DrawDesk(cr, 0, 0, w, h); }});
    // Inset by 3 on all sides, which leaves room for the outline.
    c.Add({"work", "keyboard", 300, 76, "dark keyboard, three rows of keys", "main screen, under Po's hands",
           [](cairo_t* cr, int w, int h) { DrawKeyboard(cr, 3, 3, w - 6, h - 6); }});
    c.Add({"work", "table", 220, 160, "small side table the phone stands on", "main screen beside the desk",
           [](cairo_t* cr, int w, int h) { DrawSideTable(cr, w, h); }});
    c.Add({"work", "wall", 720, 420, "office wall with wainscot and skirting", "main screen wall strip (Obj_Wall)",
           [](cairo_t* cr, int w, int h) { DrawWall(cr, w, h); }, true});
    c.Add({"work", "floor", 720, 400, "wooden floor boards with a soft shadow", "main screen floor under the desk",
           [](cairo_t* cr, int w, int h) { DrawFloor(cr, w, h); }, true});

    const char* kinds[4] = {"planning notes with a checklist", "art sketch with colour swatches",
                            "code printout with coloured lines", "spreadsheet with a bar chart"};
    const char* extras[4] = {"and a sticky note", "and a coffee ring", "with a folded corner", "and an urgent stamp"};
    for (int v = 0; v < 2; ++v)
        for (int k = 0; k < 4; ++k) {
            // The plain round (v = 0) yields work01 to work04, the second adds an "a". For v = 1
            // and k = 2 the name is work03a, a code printout with a folded corner.
            std::string name = "work0" + std::to_string(k + 1) + (v ? "a" : "");
            std::string what = std::string("paper sheet: ") + kinds[k] + (v ? std::string(" ") + extras[k] : "");
            // The sheet starts at 4 and is 12 smaller than the picture, so 4 pixels stay free at
            // the left and top and 8 at the right and bottom.
            c.Add({"work", name, 180, 230, what, "main screen pile of work (sheet sprites 01-09)",
                   [k, v](cairo_t* cr, int w, int h) { DrawSheet(cr, 4, 4, w - 12, h - 12, k, v == 1); }});
        }

    // Ties a picture name to the work type that WorkColor turns into the bar's colour. The icons
    // below use the same type numbers, so a bar and its icon must be changed together.
    struct Bar {
        const char* name;
        int type;
        const char* what;
    } bars[3] = {{"bar01b", 1, "planning blue"}, {"bar01c", 2, "art pink"}, {"bar01d", 3, "program green"}};
    // The callback copies b.type instead of holding b, because bars is a local array that is gone
    // when this function returns.
    for (auto& b : bars)
        c.Add({"ui", b.name, 400, 32, std::string("hit-point bar fill, ") + b.what, "main screen hit-point bar Foreground",
               [t = b.type](cairo_t* cr, int w, int h) { DrawBarFill(cr, w, h, WorkColor(t)); }});

    struct Icon {
        const char* name;
        int type;
        const char* what;
    } icons[3] = {{"icon_planning", 1, "blue clipboard with ticks"},
                  {"icon_art", 2, "pink palette with a brush"},
                  {"icon_code", 3, "green code window"}};
    for (auto& i : icons)
        c.Add({"ui", i.name, 96, 96, std::string("work-type icon: ") + i.what, "main screen hit-point bar icon_work",
               [t = i.type](cairo_t* cr, int w, int h) { DrawWorkGlyph(cr, t, w / 2.0, h / 2.0, w); }});

    const char* ranks[3] = {"easy: green round badge, one star", "normal: blue shield, two stars",
                            "hard: red star badge in flames, three stars"};
    // Ranks 1 to 3 become the names bold14, bold15 and bold16, since 3 + r is appended to "bold1".
    for (int r = 1; r <= 3; ++r)
        c.Add({"ui", "bold1" + std::to_string(3 + r), 128, 128, std::string("rank emblem, ") + ranks[r - 1],
               "main screen mode hint (bold)", [r](cairo_t* cr, int w, int h) { DrawRankEmblem(cr, w, h, r); }});

    // Both phone states use the same centre and size, so swapping the pictures does not make the
    // phone jump.
    c.Add({"ui", "icon_mobil_on", 128, 128, "red desk phone ringing, glow and ring marks", "main screen phone (Obj_Mobile)",
           [](cairo_t* cr, int w, int h) { DrawPhone(cr, w / 2.0, h / 2.0 + 6, w, true); }});
    c.Add({"ui", "icon_mobil_off", 128, 128, "grey desk phone at rest", "main screen phone (Obj_Mobile)",
           [](cairo_t* cr, int w, int h) { DrawPhone(cr, w / 2.0, h / 2.0 + 6, w, false); }});
}

}  // namespace artgen
