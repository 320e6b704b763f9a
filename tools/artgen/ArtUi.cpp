// Generic interface pieces every screen layout uses: panels, buttons, close and paging
// buttons, bars, tint pixels, bubbles, plates, particles and the main-screen menu buttons.
#include <cmath>
#include <string>

#include "Catalog.h"
#include "Paint.h"
#include "Text.h"

namespace artgen {

namespace {

// A brown rounded rectangle with a cream one 12 px inside it. The brown edge runs from 4 to w - 8,
// so the right and bottom margins are 4 px wider than the left and top ones. The inner radius is 8
// less than the outer, so radius must stay above 8.
void Panel(cairo_t* cr, int w, int h, double radius) {
    double m = 4;
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, m, m, w - 2 * m - 4, h - 2 * m - 4, radius); }, pal::kBorder, 6, 0.2,
          kOutline);
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, m + 12, m + 12, w - 2 * m - 28, h - 2 * m - 28, radius - 8); },
         pal::kCream);
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, m + 12, m + 12, w - 2 * m - 28, h - 2 * m - 28, radius - 8); }, 3,
            Darker(pal::kBorder, 0.1));
    // little corner rivets
    double in = m + 24;
    // The +2 in the centres below and the -8 here even out the unequal margins: rivets land at x
    // 30 and w - 34, both 26 px inside the brown edge.
    double xs[2] = {in, w - in - 8}, ys[2] = {in, h - in - 8};
    for (double x : xs)
        for (double y : ys) Fill(cr, [&](cairo_t* c) { EllipsePath(c, x + 2, y + 2, 4, 4); }, Hex(0xE9D9B8));
}

// The dark base ends at y = h - 4 and the face, drawn over it, at h - 12, which leaves an 8 px lip
// that makes the button look raised. Anything centred on the face belongs at h / 2 - 4, not h / 2.
void Button(cairo_t* cr, int w, int h, Rgb col) {
    // The cap of 30 takes effect from h = 68 upwards, so the 96, 90 and 80 px buttons share one
    // corner radius; a lower button gets nearly semicircular ends.
    double r = std::min(h / 2.0 - 4, 30.0);
    // raised base
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 4, 10, w - 8, h - 14, r); }, Darker(col, 0.3));
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, 4, 10, w - 8, h - 14, r); });
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 4, 4, w - 8, h - 16, r); }, col, 5, 0.12);
    Gloss(cr, r * 0.8, 11, w * 0.35, 8);
}

// The face is centred 2 px above the middle to make room for the base disc 5 px below it. For an
// 88 px button r is 38, the face covers y 4 to 80 and the base reaches 85. Glyphs placed on top
// use the same h / 2 - 2 centre.
void RoundButton(cairo_t* cr, int w, int h, Rgb col) {
    double cx = w / 2.0, cy = h / 2.0 - 2, r = std::min(w, h) / 2.0 - 6;
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 5, r, r); }, Darker(col, 0.3));
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 5, r, r); });
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, col, r * 0.12);
    Gloss(cr, cx - r * 0.6, cy - r * 0.7, r * 0.5, r * 0.18);
}

// Defines one arrow, pointing right, and mirrors it for the left, so both directions keep the same
// outline.
void Arrow(cairo_t* cr, int w, int h, bool right) {
    cairo_save(cr);
    if (!right) {
        // Together the two calls map x to w - x; at w = 80 a point at x 70 lands at 10. The
        // translation has to come first, because in the other order the arrow would end up left of
        // the canvas.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    auto p = [&](cairo_t* c) {
        double x0 = 12, x1 = w - 10, y0 = 10, y1 = h - 10, cy = h / 2.0;
        cairo_new_sub_path(c);
        // Short curves stand in for the three corners. At the tip the control points reach x1 + 4
        // but the curve itself peaks at x1 + 2, which is x 72 on an 80 px canvas.
        cairo_move_to(c, x0 + 8, y0 + 6);
        cairo_line_to(c, x1 - 4, cy - 6);
        cairo_curve_to(c, x1 + 4, cy - 2, x1 + 4, cy + 2, x1 - 4, cy + 6);
        cairo_line_to(c, x0 + 8, y1 - 6);
        cairo_curve_to(c, x0, y1, x0 - 2, y1 - 10, x0, y1 - 16);
        cairo_line_to(c, x0, y0 + 16);
        cairo_curve_to(c, x0 - 2, y0 + 10, x0, y0, x0 + 8, y0 + 6);
        cairo_close_path(c);
    };
    Shape(cr, p, pal::kGold, 6);
    cairo_restore(cr);
}

// Body and tail form a single path, so the outline runs round the tail with no line across the
// joint. At 300 x 170 the body covers y 4 to 134 and the tail ends at (126, 164), left of its root
// at x 136 to 174, so it leans to the left.
void Bubble(cairo_t* cr, int w, int h) {
    double tail = 34;
    auto p = [&](cairo_t* c) {
        double bw = w - 10, bh = h - tail - 6, r = 34;
        double x = 4, y = 4;
        cairo_new_sub_path(c);
        // Clockwise from the top right corner. cairo_arc joins its start to the current point with
        // a straight line, which is why the plain edges are not spelled out.
        cairo_arc(c, x + bw - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(c, x + bw - r, y + bh - r, r, 0, M_PI / 2);
        cairo_line_to(c, w * 0.5 + 24, y + bh);
        cairo_line_to(c, w * 0.42, h - 6);
        cairo_line_to(c, w * 0.5 - 14, y + bh);
        cairo_arc(c, x + r, y + bh - r, r, M_PI / 2, M_PI);
        cairo_arc(c, x + r, y + r, r, M_PI, 1.5 * M_PI);
        cairo_close_path(c);
    };
    Shape(cr, p, pal::kWhite, 5, 0.08);
}

// The two ribbon ends come first and the plate covers their inner 30 px: the left end stops at x
// 70 while the plate starts at 40, and the right side mirrors this.
void TitlePlate(cairo_t* cr, int w, int h) {
    // ribbon ends
    for (int side = 0; side < 2; ++side) {
        double x = side ? w - 70 : 4;
        auto end = [&](cairo_t* c) {
            // The two point lists mirror each other about w / 2: outer edge at 8 and w - 8, notch
            // at 22 and w - 22, inner edge at 70 and w - 70. Change them together.
            if (side)
                PolygonPath(c, {x, 22.0, x + 62, 22.0, x + 48, h / 2.0 + 8, x + 62, h - 6.0, x, h - 6.0});
            else
                PolygonPath(c, {x + 66, 22.0, x + 4, 22.0, x + 18, h / 2.0 + 8, x + 4, h - 6.0, x + 66, h - 6.0});
        };
        Shape(cr, end, Darker(pal::kRed, 0.15), 0);
    }
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 40, 6, w - 80, h - 22, 16); }, pal::kRed, 6);
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, 50, 14, w - 100, h - 38, 10); }, 2.5, WithAlpha(pal::kWhite, 0.6));
}

// kind indexes cols without a range check and must be 0 to 3; 3 is the one that reaches the
// default branch. Icon sizes are fractions of s, half the button's width, so a 120 px button works
// with s = 60.
void MenuButton(cairo_t* cr, int w, int h, int kind) {
    Rgb cols[4] = {pal::kBlue, pal::kPink, pal::kGray, pal::kGreen};
    RoundButton(cr, w, h, cols[kind]);
    double cx = w / 2.0, cy = h / 2.0 - 2, s = w * 0.5;
    switch (kind) {
        case 0: {  // skill book
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.45, cy - s * 0.5, s * 0.9, s, 6); }, pal::kPaper, 0);
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.45, cy - s * 0.5, s * 0.18, s, 4); }, pal::kGold);
            // Outlined again because the gold strip has just covered the inner half of the line on
            // the left side.
            Outline(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.45, cy - s * 0.5, s * 0.9, s, 6); });
            GlyphStar(cr, cx + s * 0.08, cy, s * 0.25, pal::kGold);
            break;
        }
        case 1: {  // album: photo with a heart
            cairo_save(cr);
            // Moving the origin to the face centre lets the picture turn about its own middle;
            // coordinates up to the restore are relative to that point. The angle of -0.12 radians
            // tips it about 7 degrees anticlockwise.
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, -0.12);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.5, -s * 0.42, s, s * 0.84, 5); }, pal::kPaper, 0);
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.4, -s * 0.32, s * 0.8, s * 0.5, 3); }, pal::kCyan);
            Fill(cr, [&](cairo_t* c) { PolygonPath(c, {-s * 0.4, s * 0.18, -s * 0.1, -s * 0.1, s * 0.12, s * 0.18}); },
                 pal::kGreen);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, s * 0.22, -s * 0.15, s * 0.08, s * 0.08); }, pal::kGold);
            cairo_restore(cr);
            break;
        }
        case 2: {  // options gear
            auto gear = [&](cairo_t* c) {
                cairo_new_sub_path(c);
                int teeth = 8;
                // Sixteen arcs of 22.5 degrees alternate between two radii, 30 and 22.8 when s =
                // 60. The line cairo adds from the end of one arc to the start of the next becomes
                // the side of a tooth.
                for (int i = 0; i < teeth * 2; ++i) {
                    double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
                    double r = (i % 2 == 0) ? s * 0.5 : s * 0.38;
                    cairo_arc(c, cx, cy, r, a0, a1);
                }
                cairo_close_path(c);
            };
            Shape(cr, gear, pal::kPaper, 4);
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, s * 0.16, s * 0.16); }, pal::kGray, 0);
            break;
        }
        default: {  // shop cart
            // The handle and frame are an open line, so they are stroked by hand. The new path
            // drops leftover points that would otherwise join the stroke, and the basket drawn
            // afterwards covers part of the line.
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.55, cy - s * 0.4);
            cairo_line_to(cr, cx - s * 0.38, cy - s * 0.4);
            cairo_line_to(cr, cx - s * 0.25, cy + s * 0.18);
            cairo_line_to(cr, cx + s * 0.4, cy + s * 0.18);
            cairo_set_line_width(cr, 9);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetColor(cr, pal::kInk);
            cairo_stroke(cr);
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - s * 0.34, cy - s * 0.26, cx + s * 0.52, cy - s * 0.26, cx + s * 0.4, cy + s * 0.1, cx - s * 0.24, cy + s * 0.1}); },
                  pal::kPaper, 0);
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx - s * 0.18, cy + s * 0.4, s * 0.1, s * 0.1); }, pal::kPaper, 0);
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 0.32, cy + s * 0.4, s * 0.1, s * 0.1); }, pal::kPaper, 0);
            GlyphCoin(cr, cx + s * 0.08, cy - s * 0.48, s * 0.2);
            break;
        }
    }
}

}  // namespace

// Fills the catalog with sizes, notes and drawing functions; no picture is drawn here. The
// functions run after this one has returned, so they capture values and never a reference to a
// local table. The w and h they receive replace the literal sizes in their formulas.
void AddUiArt(Catalog& c) {
    struct P {
        const char* name;
        int w, h;
        const char* what;
    } panels[] = {{"panel_large", 660, 980, "large cream panel with brown border (menus)"},
                  {"panel_medium", 600, 640, "medium cream panel (dialogs, ad dialog)"},
                  {"panel_small", 560, 380, "small cream panel (message box)"},
                  {"panel_9", 96, 96, "nine-slice cream panel, 32 px borders"}};
    // Just the 96 px panel falls under the 200 px limit and gets radius 30. Its brown rectangle is
    // 84 px wide, too narrow for two corners of 44.
    for (auto& p : panels)
        c.Add({"ui", p.name, p.w, p.h, p.what, "screen layouts",
               [r = p.w < 200 ? 30.0 : 44.0](cairo_t* cr, int w, int h) { Panel(cr, w, h, r); }});
    c.Add({"ui", "title_plate", 440, 100, "red ribbon title plate", "screen titles",
           [](cairo_t* cr, int w, int h) { TitlePlate(cr, w, h); }});

    struct B {
        const char* col;
        Rgb rgb;
    } btns[] = {{"green", pal::kGreen}, {"blue", pal::kBlue}, {"red", pal::kRed}, {"yellow", pal::kGold}};
    // Both sizes go through Button, and the small one adds _s to the name, as in btn_green and
    // btn_green_s. The faces stay blank so that the layouts can put text on them.
    for (auto& b : btns) {
        c.Add({"ui", std::string("btn_") + b.col, 280, 96, std::string("large ") + b.col + " button, blank face",
               "screen layouts (labels on top)", [rgb = b.rgb](cairo_t* cr, int w, int h) { Button(cr, w, h, rgb); }});
        c.Add({"ui", std::string("btn_") + b.col + "_s", 200, 80, std::string("small ") + b.col + " button, blank face",
               "screen layouts (labels on top)", [rgb = b.rgb](cairo_t* cr, int w, int h) { Button(cr, w, h, rgb); }});
    }
    c.Add({"ui", "btn_x", 88, 88, "round red close button with a white cross", "BTN_X of every screen",
           [](cairo_t* cr, int w, int h) {
               RoundButton(cr, w, h, pal::kRed);
               // Centred on the raised face of RoundButton, 2 px above the middle of the canvas.
               GlyphCross(cr, w / 2.0, h / 2.0 - 2, w * 0.5, pal::kWhite, 7);
           }});
    c.Add({"ui", "btn_ok", 88, 88, "round green button with a white tick", "Button_O, icon_hook",
           [](cairo_t* cr, int w, int h) {
               RoundButton(cr, w, h, pal::kGreen);
               GlyphCheck(cr, w / 2.0, h / 2.0 - 2, w * 0.55, pal::kWhite, 7);
           }});
    c.Add({"ui", "arrow_l", 80, 100, "gold paging arrow pointing left", "BTN_L of paged screens",
           [](cairo_t* cr, int w, int h) { Arrow(cr, w, h, false); }});
    c.Add({"ui", "arrow_r", 80, 100, "gold paging arrow pointing right", "BTN_R of paged screens",
           [](cairo_t* cr, int w, int h) { Arrow(cr, w, h, true); }});
    c.Add({"ui", "bar_frame", 420, 48, "progress-bar frame, dark trough", "hit-point bar, loading bar, achievement bars",
           [](cairo_t* cr, int w, int h) {
               // A radius of half the height gives round ends. The trough inside is w - 20 by h -
               // 16, which is 400 x 32 at offset (10, 8): exactly the size of bar_fill. Resizing
               // one picture means resizing the other.
               Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 3, 3, w - 6, h - 6, (h - 6) / 2.0); }, Hex(0x4B4957), 0);
               Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 10, 8, w - 20, h - 16, (h - 16) / 2.0); }, Hex(0x302F3A));
           }});
    c.Add({"ui", "bar_fill", 400, 32, "white progress fill for tinting", "loading and achievement bars",
           [](cairo_t* cr, int w, int h) {
               // White keeps its shade free for the tint. The slightly darker band in the lower 45
               // percent, 14.4 px of 32, survives tinting as a soft shadow.
               Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 0, 0, w, h, h / 2.0); }, pal::kWhite);
               Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 0, h * 0.55, w, h * 0.45, h * 0.22); }, Hex(0xE4E2EA));
           }});
    // The trailing true sets opaque, which holds because cairo_paint covers the whole canvas. The
    // other entries here leave the flag at false.
    c.Add({"ui", "white", 8, 8, "plain white square for tinting", "masks, flashes, fades",
           [](cairo_t* cr, int, int) { cairo_set_source_rgb(cr, 1, 1, 1); cairo_paint(cr); }, true});
    c.Add({"ui", "round_white", 64, 64, "white rounded square for tinting (9-slice, 20 px)", "plates, masks",
           [](cairo_t* cr, int w, int h) { Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 0, 0, w, h, 20); }, pal::kWhite); }});
    c.Add({"ui", "circle_white", 64, 64, "white disc for tinting", "skill cool-down mask, dots",
           [](cairo_t* cr, int w, int h) { Fill(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0, h / 2.0); }, pal::kWhite); }});
    c.Add({"ui", "bubble", 300, 170, "white speech bubble, tail at the bottom", "colleague and boss talk (obj_text)",
           [](cairo_t* cr, int w, int h) { Bubble(cr, w, h); }});
    c.Add({"ui", "dot", 16, 16, "soft white dot", "particle effects",
           [](cairo_t* cr, int w, int h) {
               // Alpha is 1 at the centre, 0.8 at 4 px and 0 at the 8 px rim. A cairo gradient
               // repeats its last stop beyond the end, so the corners of the square stay clear as
               // well.
               cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
               cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
               cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.8);
               cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
               cairo_set_source(cr, p);
               cairo_paint(cr);
               // The context holds its own reference to its source, so the reference from the
               // create call has to be dropped here or the pattern leaks.
               cairo_pattern_destroy(p);
           }});
    // An inner radius of 4 against an outer one of 19 makes the four points thin; the star below
    // uses 8.8 for a fuller shape.
    c.Add({"ui", "spark", 40, 40, "white four-point sparkle", "particle effects (Effect_star, hit)",
           [](cairo_t* cr, int w, int h) { Fill(cr, [&](cairo_t* c) { StarPath(c, w / 2.0, h / 2.0, w / 2.0 - 1, w * 0.1, 4); }, pal::kWhite); }});
    c.Add({"ui", "star_particle", 40, 40, "white five-point star", "particle effects (clear, level up)",
           [](cairo_t* cr, int w, int h) { Fill(cr, [&](cairo_t* c) { StarPath(c, w / 2.0, h / 2.0 + 2, w / 2.0 - 1, w * 0.22, 5); }, pal::kWhite); }});
    c.Add({"ui", "damage_plate", 180, 70, "gold burst plate behind a damage number", "floating damage numbers",
           [](cairo_t* cr, int w, int h) {
               cairo_save(cr);
               cairo_translate(cr, w / 2.0, h / 2.0);
               // Stretches a star of radius 1 to radii 86 and 31 at 180 x 70. The scale is undone
               // before stroking, since it would also multiply the 3.5 px pen by those factors and
               // make the rim uneven.
               cairo_scale(cr, w / 2.0 - 4, h / 2.0 - 4);
               StarPath(cr, 0, 0, 1, 0.8, 14);
               cairo_restore(cr);
               SetColor(cr, pal::kGold);
               cairo_fill_preserve(cr);
               cairo_set_line_width(cr, 3.5);
               SetColor(cr, pal::kInk);
               cairo_stroke(cr);
           }});
    c.Add({"ui", "icon_new", 64, 64, "red round badge with a white exclamation mark", "Sprite_New markers",
           [](cairo_t* cr, int w, int h) {
               Shape(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 4); }, pal::kRed, 4);
               // Bar and dot of the exclamation mark: at 64 px the bar runs from y 16.6 to 35.8
               // and the dot sits at 46.1, leaving a clear gap.
               Line(cr, w / 2.0, h * 0.26, w / 2.0, h * 0.56, 8, pal::kWhite);
               Fill(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h * 0.72, 4.5, 4.5); }, pal::kWhite);
           }});
    c.Add({"ui", "icon_max", 120, 56, "gold plate reading MAX", "suit entries at their last level (Max)",
           [](cairo_t* cr, int w, int h) {
               Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 4, 4, w - 8, h - 8, 16); }, pal::kGold, 4);
               // No language is set, so the default of TextStyle applies and one picture serves
               // all languages.
               TextStyle st;
               st.size = 30;
               st.color = pal::kWhite;
               st.outline = 6;
               st.outlineColor = pal::kInk;
               DrawTextCentered(cr, "MAX", w / 2.0, h / 2.0, w - 20, st);
           }});
    c.Add({"ui", "loading", 128, 128, "waiting ring of eight dots fading round", "waiting indicator (Loading)",
           [](cairo_t* cr, int w, int h) {
               for (int i = 0; i < 8; ++i) {
                   // Starts at the top and goes clockwise in steps of 45 degrees. Radius grows
                   // from 6 to 15.1 and alpha from 0.4 to 0.96, so the last dot reads as the head
                   // of the ring. It reaches 57.1 px from the centre, inside the 64 px available.
                   double a = i * M_PI / 4 - M_PI / 2;
                   double r = 6 + i * 1.3;
                   Shape(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0 + std::cos(a) * 42, h / 2.0 + std::sin(a) * 42, r, r); },
                         WithAlpha(Mix(pal::kCream, pal::kGold, i / 7.0), 0.4 + i * 0.08), 0, 0, 3);
               }
           }});
    c.Add({"ui", "btn_skill_frame", 136, 136, "round gold-rimmed skill button frame", "BTN_skill01-04",
           [](cairo_t* cr, int w, int h) {
               // Disc radii of 64 and 52 leave a 12 px gold rim. The middle is filled with cream
               // and is not a hole.
               Shape(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 4); }, pal::kGold, 5);
               Shape(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 16, h / 2.0 - 16); }, pal::kCream, 0, 0, 3);
           }});
    c.Add({"ui", "skill_mask", 112, 112, "dark translucent disc over a cooling skill", "skill button mask, useless_mask",
           [](cairo_t* cr, int w, int h) { Fill(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0, h / 2.0); }, WithAlpha(pal::kInk, 0.62)); }});
    c.Add({"ui", "skill_ring", 144, 144, "bright ring shown after a skill is used", "skill button USE ring",
           [](cairo_t* cr, int w, int h) {
               // Two strokes along one circle: 12 px of ink under 6 px of gold leaves 3 px of ink
               // on either side. Nothing is filled, so the inside stays transparent. The outer
               // edge lies at 70 px, 2 px short of the border.
               Outline(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 8, h / 2.0 - 8); }, 12, pal::kInk);
               Outline(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 8, h / 2.0 - 8); }, 6, pal::kGold);
           }});
    const char* menus[4] = {"btn_menu_skill", "btn_menu_album", "btn_menu_option", "btn_menu_shop"};
    const char* menuWhat[4] = {"blue round button with a skill book", "pink round button with a photo",
                               "grey round button with a gear", "green round button with a shopping cart"};
    const char* menuWhere[4] = {"BTN_achievement (skill screen)", "Button_record (album)", "BTN_option", "BTN_buy"};
    // The index also becomes the kind given to MenuButton, so the three arrays above and the
    // colours and cases there must keep the same order: 0 skill, 1 album, 2 options, 3 shop.
    for (int i = 0; i < 4; ++i)
        c.Add({"ui", menus[i], 120, 120, menuWhat[i], std::string("main screen ") + menuWhere[i],
               [i](cairo_t* cr, int w, int h) { MenuButton(cr, w, h, i); }});
    c.Add({"ui", "bold08", 200, 60, "price plate: cream pill with a coin slot on the left", "price labels on skill and shop entries",
           [](cairo_t* cr, int w, int h) {
               Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 4, 6, w - 8, h - 12, (h - 12) / 2.0); }, pal::kCream, 4);
               // At h = 60 the slot is a disc of radius 18 centred at x 32. It follows the height,
               // so it stays at the left end if the plate is made wider.
               Fill(cr, [&](cairo_t* c) { EllipsePath(c, h / 2.0 + 2, h / 2.0, h / 2.0 - 12, h / 2.0 - 12); }, Hex(0xEADBC0));
           }});
    c.Add({"ui", "icon_hook", 72, 72, "green tick", "OK buttons (icon_hook), language check marks (Sprite_hook)",
           [](cairo_t* cr, int w, int h) { GlyphCheck(cr, w / 2.0, h / 2.0, w * 0.8, pal::kGreen, 9); }});

    struct L {
        const char* name;
        Lang lang;
        const char* text;
    } langs[] = {{"btn_lang_tw", Lang::Tw, "繁體中文"}, {"btn_lang_ch", Lang::Ch, "简体中文"},
                 {"btn_lang_jp", Lang::Jp, "日本語"}, {"btn_lang_en", Lang::En, "English"}};
    for (auto& l : langs)
        c.Add({"ui", l.name, 260, 90, std::string("cream button naming a language in itself: ") + l.text,
               "title and option screens BTN_tw/ch/jp/en", [lang = l.lang, text = std::string(l.text)](cairo_t* cr, int w, int h) {
                   Button(cr, w, h, pal::kCream);
                   TextStyle st;
                   st.lang = lang;
                   st.size = 34;
                   // The -4 centres the text on the face of Button, which runs from y 4 to h - 12,
                   // and not on the whole canvas with its lip.
                   DrawTextCentered(cr, text, w / 2.0, h / 2.0 - 4, w - 40, st);
               }});

    // Main-screen plates are solid: the software renderer copies opaque pixels and skips clear
    // ones, while every half-transparent pixel has to be mixed.
    c.Add({"ui", "hud_top", 720, 136, "ink top bar with rounded lower corners and a cream inner line", "main screen top bar (Obj_WorkHpBar)",
           [](cairo_t* cr, int w, int h) {
               // Starting at y -40 pushes the upper rounded corners off the canvas, so just the
               // lower ones show. The bar's lower edge is at h - 6, y 130 of 136, and the inner
               // line follows 10 px above it.
               RoundRectPath(cr, 6, -40, w - 12, h + 34, 34);
               SetColor(cr, pal::kInk);
               cairo_fill(cr);
               RoundRectPath(cr, 14, -40, w - 28, h + 24, 28);
               cairo_set_line_width(cr, 3);
               SetColor(cr, Mix(pal::kInk, pal::kCream, 0.35));
               cairo_stroke(cr);
           }});
    c.Add({"ui", "hud_tray", 720, 124, "ink tray with rounded upper corners under the menu buttons", "main screen Obj_ButtonList",
           [](cairo_t* cr, int w, int h) {
               // The height of h + 40 puts the lower corners below the canvas, the reverse of the
               // top bar, so the tray is round at the top and square at the bottom.
               RoundRectPath(cr, 0, 6, w, h + 40, 40);
               SetColor(cr, pal::kInk);
               cairo_fill(cr);
               // Kept between x 40 and w - 40, the straight part of the edge between the two
               // corners of radius 40.
               Line(cr, 40, 14, w - 40, 14, 3, Mix(pal::kInk, pal::kCream, 0.35));
           }});
    c.Add({"ui", "hud_stage", 104, 104, "cream stage badge with an ink rim", "main screen stage number (Label_level)",
           [](cairo_t* cr, int w, int h) {
               Shape(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 4); }, pal::kCream, 5);
               Outline(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 12, h / 2.0 - 12); }, 3, pal::kGold);
           }});
    c.Add({"ui", "hud_pill", 200, 60, "ink pill plate behind floating coin, diamond and hint texts", "main screen floating texts",
           [](cairo_t* cr, int w, int h) {
               // A radius of half the plate's height gives semicircular ends. The path is kept
               // after the fill so that the rim can be stroked along the same edge.
               RoundRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
               SetColor(cr, pal::kInk);
               cairo_fill_preserve(cr);
               cairo_set_line_width(cr, 3);
               SetColor(cr, Mix(pal::kInk, pal::kGold, 0.5));
               cairo_stroke(cr);
           }});
    c.Add({"ui", "skill_glow", 160, 160, "cyan ring of light around a running skill", "skill buttons (Effect_ working)",
           [](cairo_t* cr, int w, int h) {
               // White 5 px wide over cyan 14 px wide leaves 4.5 px of cyan on both sides, a
               // bright core with a coloured glow. The middle stays clear for the button beneath.
               Outline(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 10, h / 2.0 - 10); }, 14, pal::kCyan);
               Outline(cr, [&](cairo_t* c) { EllipsePath(c, w / 2.0, h / 2.0, w / 2.0 - 10, h / 2.0 - 10); }, 5, pal::kWhite);
           }});
    c.Add({"ui", "boss_frame", 360, 640, "red glow along the screen edges during a boss, clear inside (scale 2x)", "main screen Sprite_Mask",
           [](cairo_t* cr, int w, int h) {
               // Only a band along the edges is tinted: the clear middle costs nothing to draw.
               const double band = 34;
               // Sides in order: top, bottom, left, right. vertical describes the direction of the
               // fade, not of the band, so it is true for the top and bottom. In the corners two
               // bands overlap and blend, raising the alpha at the very corner from 0.62 to about
               // 0.86.
               for (int i = 0; i < 4; ++i) {
                   const bool vertical = i < 2;
                   const double len = vertical ? w : h;
                   // The gradient starts at the screen edge and ends at the inner side of the
                   // band, so the first stop is the strong one on all four sides.
                   cairo_pattern_t* p = vertical ? cairo_pattern_create_linear(0, i == 0 ? 0 : h, 0, i == 0 ? band : h - band)
                                                 : cairo_pattern_create_linear(i == 2 ? 0 : w, 0, i == 2 ? band : w - band, 0);
                   cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.28, 0.25, 0.62);
                   cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.28, 0.25, 0);
                   cairo_set_source(cr, p);
                   if (vertical) cairo_rectangle(cr, 0, i == 0 ? 0 : h - band, len, band);
                   else cairo_rectangle(cr, i == 2 ? 0 : w - band, 0, band, len);
                   cairo_fill(cr);
                   cairo_pattern_destroy(p);
               }
           }});
    c.Add({"ui", "speed_burst", 96, 96, "three white speed streaks fading to the left, for tinting", "automatic clicking effect (Effect_hurry)",
           [](cairo_t* cr, int w, int h) {
               // Columns are the height, left end and right end as fractions of the canvas. At 96
               // px the first streak lies at y 21.1 and runs from x 9.6 to 96.
               const double rows[3][3] = {{0.22, 0.1, 1.0}, {0.5, 0.0, 0.9}, {0.78, 0.25, 1.0}};
               for (const auto& r : rows) {
                   // A gradient per streak, spanning that streak's own length, takes each from
                   // clear at its left end to full white at its right.
                   cairo_pattern_t* p = cairo_pattern_create_linear(w * r[1], 0, w * r[2], 0);
                   cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
                   cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
                   cairo_set_source(cr, p);
                   RoundRectPath(cr, w * r[1], h * r[0] - 5, w * (r[2] - r[1]), 10, 5);
                   cairo_fill(cr);
                   cairo_pattern_destroy(p);
               }
           }});
}

}  // namespace artgen
