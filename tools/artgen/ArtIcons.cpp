// Icons: currencies, message-box kinds, stars, shop tabs, suit state, sound switches,
// the partner-game banners, reward icons of the ad dialog, skill icons 1-5 and the locked picture.
#include <cmath>
#include <string>

#include "Catalog.h"
#include "Glyphs.h"
#include "Paint.h"
#include "Text.h"

namespace artgen {

namespace {

// Draws the interface icons with cairo and registers them in the Catalog, each as an entry holding
// a group, a name, a pixel size, two descriptive texts and a drawing callback. AddIconArt is the
// way in; its callbacks turn the width and height they are handed into a centre and a scale and
// pass these to the helpers above it. The helpers paint back to front, so the order of calls
// decides what covers what. Sizes are partly fractions of the scale and partly fixed pixels such
// as line widths and corner radii, so a changed canvas size alters the proportions.
void Cup(cairo_t* cr, double cx, double cy, double s) {
    // The handles are stroked twice, the wide pass for both sides first and the gold one on top at
    // half the width. With s = 100 that is 8 and then 4 pixels, which leaves a 2 pixel rim on each
    // side of the gold. The bowl comes later and hides the inner part of both rings.
    for (int side = -1; side <= 1; side += 2)
        Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx + side * s * 0.3, cy - s * 0.12, s * 0.14, s * 0.16); },
                s * 0.08);
    for (int side = -1; side <= 1; side += 2)
        Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx + side * s * 0.3, cy - s * 0.12, s * 0.14, s * 0.16); },
                s * 0.04, pal::kGold);
    // The path is kept as a callable because Shape takes a function that lays down the path. The
    // two curves mirror each other and meet at the lowest point, cy + 0.15 s.
    auto bowl = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - s * 0.3, cy - s * 0.35);
        cairo_line_to(c, cx + s * 0.3, cy - s * 0.35);
        cairo_curve_to(c, cx + s * 0.3, cy + s * 0.05, cx + s * 0.15, cy + s * 0.15, cx, cy + s * 0.15);
        cairo_curve_to(c, cx - s * 0.15, cy + s * 0.15, cx - s * 0.3, cy + s * 0.05, cx - s * 0.3, cy - s * 0.35);
        cairo_close_path(c);
    };
    // Stem, base and bowl overlap on purpose so that no gap shows: the stem spans cy + 0.1 s to cy
    // + 0.3 s, the base starts at 0.28 s and hides its foot, and the bowl reaches down to 0.15 s
    // and hides its top.
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.07, cy + s * 0.1, s * 0.14, s * 0.2, 3); }, pal::kGold, 0);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.25, cy + s * 0.28, s * 0.5, s * 0.14, 5); }, pal::kWood, 0);
    Shape(cr, bowl, pal::kGold, s * 0.05);
    GlyphStar(cr, cx, cy - s * 0.14, s * 0.12, pal::kWhite);
    Gloss(cr, cx - s * 0.22, cy - s * 0.3, s * 0.08, s * 0.2);
}

void Picture(cairo_t* cr, double cx, double cy, double s) {
    // From here to the restore the origin is the picture's centre, tilted by 0.1 radian (about 6
    // degrees) counterclockwise. Without the restore, the tilt would carry over into whatever is
    // drawn next on this context.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.1);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.42, -s * 0.34, s * 0.84, s * 0.68, 6); }, pal::kPaper, 4);
    // The image area ends at 0.16 s while the card goes on to 0.34 s, which gives the wide lower
    // margin of an instant photo; the other margins are 0.08 s. The hills below use the same 0.16
    // s as their base line.
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.34, -s * 0.26, s * 0.68, s * 0.42, 3); }, pal::kCyan);
    Fill(cr, [&](cairo_t* c) { PolygonPath(c, {-s * 0.34, s * 0.16, -s * 0.1, -s * 0.1, s * 0.06, s * 0.06, s * 0.16, -s * 0.04, s * 0.34, s * 0.16}); },
         pal::kGreen);
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, s * 0.18, -s * 0.14, s * 0.06, s * 0.06); }, pal::kGold);
    // Repeats the rectangle of the sky and is stroked last, so the line runs over the edge of the
    // hills.
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, -s * 0.34, -s * 0.26, s * 0.68, s * 0.42, 3); }, 2.5);
    cairo_restore(cr);
}

void Bookmark(cairo_t* cr, int w, int h, bool selected) {
    Rgb col = selected ? pal::kGold : Hex(0xCFC6B4);
    // A larger top means a lower tab, since y grows downwards. Both states end at h - 4, so at a
    // height of 90 the selected tab is 82 pixels tall and the other 72, and they still share a
    // base line.
    double top = selected ? 4 : 14;
    auto p = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 4, h - 4);
        cairo_line_to(c, 14, top + 18);
        // The shoulders have a fixed width, so the flat top runs from 36 to w - 36 and the tab
        // must be wider than 72 pixels. At 220 it runs from 36 to 184.
        cairo_curve_to(c, 16, top + 4, 22, top, 36, top);
        cairo_line_to(c, w - 36, top);
        cairo_curve_to(c, w - 22, top, w - 16, top + 4, w - 14, top + 18);
        cairo_line_to(c, w - 4, h - 4);
        cairo_close_path(c);
    };
    Shape(cr, p, col, 5);
    if (selected) Gloss(cr, 30, top + 8, w * 0.4, 7);
}

void Switch(cairo_t* cr, int w, int h, bool music, bool on) {
    // The off state uses one grey for both kinds, so only the symbol tells them apart then.
    Rgb col = on ? (music ? pal::kPink : pal::kBlue) : Hex(0xB3AFBD);
    // The radius comes from the width alone, so the canvas has to be about square. At 112 by 112
    // the radius is 50 and the centre lies at y 54; the 2 pixel lift leaves room for the darker
    // disc below.
    double cx = w / 2.0, cy = h / 2.0 - 2, r = w / 2.0 - 6;
    // The same disc, 5 pixels lower and darker, goes first so that only a crescent shows under the
    // button. At size 112 it reaches down to y 109.
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy + 5, r, r); }, Darker(col, 0.3));
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); }, col, r * 0.12);
    double s = r;
    if (music) {  // two quavers
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx - s * 0.3, cy + s * 0.32, s * 0.17, s * 0.13); }, pal::kWhite);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 0.28, cy + s * 0.22, s * 0.17, s * 0.13); }, pal::kWhite);
        // Each stem stands just inside the right edge of its note head: the left head ends at cx -
        // 0.13 s and its stem is at cx - 0.15 s. The beam then joins the two upper ends.
        Line(cr, cx - s * 0.15, cy + s * 0.3, cx - s * 0.15, cy - s * 0.35, 6, pal::kWhite);
        Line(cr, cx + s * 0.43, cy + s * 0.2, cx + s * 0.43, cy - s * 0.45, 6, pal::kWhite);
        Line(cr, cx - s * 0.15, cy - s * 0.35, cx + s * 0.43, cy - s * 0.45, 10, pal::kWhite);
    } else {  // speaker with waves
        Fill(cr, [&](cairo_t* c) {
            PolygonPath(c, {cx - s * 0.5, cy - s * 0.15, cx - s * 0.3, cy - s * 0.15, cx - s * 0.02, cy - s * 0.42,
                            cx - s * 0.02, cy + s * 0.42, cx - s * 0.3, cy + s * 0.15, cx - s * 0.5, cy + s * 0.15});
        }, pal::kWhite);
        // The waves appear only in the on state, so a muted speaker loses them as well as its
        // colour.
        if (on)
            for (int i = 0; i < 2; ++i) {
                // Clears the path first, because cairo_arc would otherwise draw a straight line
                // from the current point to the start of the arc.
                cairo_new_path(cr);
                // Opens to the right, about 46 degrees above and below the horizontal. With s = 50
                // the two radii are 14 and 24.
                cairo_arc(cr, cx - s * 0.05, cy, s * (0.28 + i * 0.2), -0.8, 0.8);
                cairo_set_line_width(cr, 6);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                SetColor(cr, pal::kWhite);
                cairo_stroke(cr);
            }
    }
    // The strike goes over the finished symbol. Its 13 pixel dark line under the 7 pixel red one
    // leaves a 3 pixel rim on each side, which keeps it readable on the white shapes.
    if (!on) {
        Line(cr, cx - s * 0.6, cy - s * 0.6, cx + s * 0.6, cy + s * 0.6, 13, pal::kInk);
        Line(cr, cx - s * 0.6, cy - s * 0.6, cx + s * 0.6, cy + s * 0.6, 7, pal::kRed);
    }
    Gloss(cr, cx - r * 0.6, cy - r * 0.72, r * 0.45, r * 0.15);
}

void Banner(cairo_t* cr, int w, int h, bool glade) {
    cairo_save(cr);
    // Everything up to the matching restore is clipped to this rounded rectangle, so hills and
    // mist may run past the edges of the banner.
    RoundRectPath(cr, 4, 4, w - 8, h - 8, 22);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    if (glade) {
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.82, 0.98);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.96, 0.92);
    } else {
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.52, 0.48, 0.70);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.84, 0.92);
    }
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so this releases only the one
    // obtained on creation.
    cairo_pattern_destroy(sky);
    if (glade) {
        // rolling hills, wind swirls and a windmill
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, w * 0.25, h * 1.05, w * 0.45, h * 0.45); }, Hex(0x7CCB7E));
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, w * 0.8, h * 1.1, w * 0.5, h * 0.5); }, pal::kGreen);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            double y = h * (0.22 + i * 0.12);
            cairo_move_to(cr, w * 0.08 + i * 40, y);
            cairo_curve_to(cr, w * 0.3, y - 20, w * 0.4, y + 20, w * 0.55 + i * 20, y);
            // The arc's centre lies 10 above the end of the curve and its radius is 10, so at
            // angle pi / 2 it starts exactly where the curve stops and the line has no kink. It
            // then turns three quarters of a circle and ends at the right. Changing the radius
            // means changing the y offset too.
            cairo_arc(cr, w * 0.55 + i * 20, y - 10, 10, M_PI / 2, M_PI * 2);
            cairo_set_line_width(cr, 5);
            SetColor(cr, WithAlpha(pal::kWhite, 0.9));
            cairo_stroke(cr);
        }
        double mx = w * 0.78, my = h * 0.5;
        Shape(cr, [&](cairo_t* c) { PolygonPath(c, {mx - 16, my, mx + 16, my, mx + 24, my + h * 0.4, mx - 24, my + h * 0.4}); },
              pal::kPaper, 0);
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, mx, my);
            // Quarter turns plus 0.3 radian, so the sails do not stand as an upright cross. Each
            // sail is drawn pointing up, from 4 to 58 pixels away from the axis, and the hub of
            // radius 6 painted afterwards covers the gap in the middle.
            cairo_rotate(cr, i * M_PI / 2 + 0.3);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -6, -58, 12, 54, 4); }, pal::kRed, 0, 0, 3);
            cairo_restore(cr);
        }
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, mx, my, 6, 6); }, pal::kInk);
    } else {
        // misty castle on a hill
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, w * 0.5, h * 1.2, w * 0.6, h * 0.55); }, Hex(0x6E6A8F));
        double bx = w * 0.5, by = h * 0.72;
        for (int i = -1; i <= 1; ++i) {
            // The middle tower is 120 tall and the outer two 84, all standing on the same base
            // line. At a height of 240 that line is y 172.8, so the middle roof peaks at about y
            // 13, which limits how far the towers can grow.
            double tx = bx + i * 62, th = i == 0 ? 120 : 84;
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, tx - 20, by - th, 40, th, 3); }, Hex(0xC9C2E0), 0, 0, 3);
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {tx - 26, by - th, tx + 26, by - th, tx, by - th - 40}); },
                  pal::kPurple, 0, 0, 3);
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, tx - 6, by - th + 20, 12, 18, 6); }, pal::kGold);
        }
        // The wall comes after the towers and covers their lowest 50 pixels, which ties the three
        // into one building.
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, bx - 80, by - 50, 160, 50, 3); }, Hex(0xC9C2E0), 0, 0, 3);
        Fill(cr, [&](cairo_t* c) { RoundRectPath(c, bx - 14, by - 34, 28, 34, 14); }, pal::kInk);
        // The mist is last and partly transparent, so the castle shows through it. The ellipses
        // alternate between 0.78 and 0.68 of the height to avoid a straight band.
        for (int i = 0; i < 4; ++i)
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, w * (0.1 + i * 0.28), h * (0.78 - (i % 2) * 0.1), w * 0.22, 18); },
                 WithAlpha(pal::kWhite, 0.6));
    }
    // Drops the clip before the title and border are drawn. The border follows the clip's own
    // edge, so with the clip still active the outer half of its stroke would be cut off.
    cairo_restore(cr);
    TextStyle st;
    st.lang = Lang::En;
    st.size = 40;
    st.color = pal::kWhite;
    st.outline = 8;
    st.outlineColor = pal::kInk;
    // The glade title is centred at 0.32 of the width, about x 154 of 480, to keep its middle away
    // from the windmill at 0.78.
    DrawTextCentered(cr, glade ? "Gladewind" : "Mistcastle", glade ? w * 0.32 : w * 0.5, h * 0.16 + 18, w * 0.6, st);
    Outline(cr, [&](cairo_t* c) { RoundRectPath(c, 4, 4, w - 8, h - 8, 22); }, 5);
}

void Clapper(cairo_t* cr, double cx, double cy, double s) {
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - s * 0.42, cy - s * 0.18, s * 0.84, s * 0.56, 8); }, Hex(0x3B3A48),
          4, 0.2);
    Fill(cr, [&](cairo_t* c) { PolygonPath(c, {cx - s * 0.12, cy - s * 0.02, cx + s * 0.2, cy + s * 0.1, cx - s * 0.12, cy + s * 0.24}); },
         pal::kWhite);
    cairo_save(cr);
    // Moves the origin to the left end of the bar, so the rotation works like a hinge there and
    // lifts the right end by 0.25 radian, about 14 degrees.
    cairo_translate(cr, cx - s * 0.42, cy - s * 0.22);
    cairo_rotate(cr, -0.25);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 0, -s * 0.14, s * 0.84, s * 0.14, 4); }, pal::kWhite, 0);
    // Each stripe is 0.1 s wide, leans by 0.06 s and sits 0.2 s after the one before. The last
    // ends at 0.76 s, within the bar's length of 0.84 s.
    for (int i = 0; i < 4; ++i)
        Fill(cr, [&](cairo_t* c) { PolygonPath(c, {s * (0.06 + i * 0.2), -s * 0.13, s * (0.16 + i * 0.2), -s * 0.13, s * (0.1 + i * 0.2), -s * 0.01, s * (0.0 + i * 0.2), -s * 0.01}); },
             pal::kInk);
    cairo_restore(cr);
}

}  // namespace

void AddIconArt(Catalog& c) {
    // Shorthand for square entries in the "ui" group: the one size serves as width and height.
    // Entries that are not square, or belong to another group, call c.Add directly.
    auto icon = [&](const std::string& name, int size, const std::string& what, const std::string& where, DrawFn fn) {
        c.Add({"ui", name, size, size, what, where, std::move(fn)});
    };
    icon("icon_coin", 112, "gold coin", "ad dialog coin reward, coin labels, floating coins",
         [](cairo_t* cr, int w, int h) { GlyphCoin(cr, w / 2.0, h / 2.0, w * 0.42); });
    icon("icon_dimond", 112, "cyan diamond", "ad dialog diamond reward, message box kind Diamond",
         [](cairo_t* cr, int w, int h) { GlyphDiamond(cr, w / 2.0, h / 2.0, w * 0.42); });
    icon("icon_cup", 112, "gold trophy cup with a star", "message box kind Achievement",
         [](cairo_t* cr, int w, int h) { Cup(cr, w / 2.0, h / 2.0, w * 0.9); });
    icon("icon_pic", 112, "framed landscape photo", "message box kind Pic",
         [](cairo_t* cr, int w, int h) { Picture(cr, w / 2.0, h / 2.0, w * 0.95); });
    // Both star entries use the same canvas, centre and radius and differ only in colour, so one
    // can take the other's place without a jump.
    icon("icon_star01", 96, "earned star, gold", "album achievement stars",
         [](cairo_t* cr, int w, int h) { GlyphStar(cr, w / 2.0, h / 2.0 + 3, w * 0.44, pal::kGold); });
    icon("icon_star02", 96, "star not yet earned, grey", "album achievement stars",
         [](cairo_t* cr, int w, int h) { GlyphStar(cr, w / 2.0, h / 2.0 + 3, w * 0.44, Hex(0xCFCBD6)); });
    c.Add({"ui", "icon_bookmark", 220, 90, "selected shop tab, gold bookmark", "shop tab Background",
           [](cairo_t* cr, int w, int h) { Bookmark(cr, w, h, true); }});
    c.Add({"ui", "icon_bookmark02", 220, 90, "shop tab not selected, muted and lower", "shop tab Background",
           [](cairo_t* cr, int w, int h) { Bookmark(cr, w, h, false); }});
    c.Add({"ui", "btn_equipped", 180, 72, "green pill with a white tick: suit worn", "suit entries (BTN_use/use)",
           [](cairo_t* cr, int w, int h) {
               // The corner radius is half the inner height, 32 pixels at a height of 72, which
               // makes the ends full half circles. The btn_use entry repeats the same outline so
               // that the two pills match.
               Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 4, 4, w - 8, h - 8, (h - 8) / 2.0); }, pal::kGreen, 5);
               GlyphCheck(cr, w / 2.0, h / 2.0, h * 0.7, pal::kWhite, 7);
           }});
    c.Add({"ui", "btn_use", 180, 72, "cream pill with a coat hanger: wear this suit", "suit entries (BTN_use/use)",
           [](cairo_t* cr, int w, int h) {
               Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 4, 4, w - 8, h - 8, (h - 8) / 2.0); }, pal::kCream, 5);
               double cx = w / 2.0, cy = h / 2.0;
               cairo_new_path(cr);
               cairo_move_to(cr, cx - 34, cy + 14);
               cairo_line_to(cr, cx, cy - 6);
               cairo_line_to(cr, cx + 34, cy + 14);
               cairo_close_path(cr);
               // Starts a second subpath at the top of the closed triangle, so neck and hook are
               // stroked together with it in a single pass.
               cairo_move_to(cr, cx, cy - 6);
               cairo_line_to(cr, cx, cy - 12);
               // The arc begins at (cx, cy - 16), and cairo joins it to the current point at cy -
               // 12, which lengthens the neck. It passes over the top to the right and 36 degrees
               // further, forming the open end of the hook.
               cairo_arc(cr, cx + 6, cy - 16, 6, M_PI, M_PI * 2.2);
               cairo_set_line_width(cr, 5);
               cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
               cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
               SetColor(cr, pal::kBorder);
               cairo_stroke(cr);
           }});
    for (int m = 0; m < 2; ++m)
        for (int on = 1; on >= 0; --on) {
            // The two loops produce btn_music_on, btn_music_off, btn_sound_on and btn_sound_off,
            // in that order. The callback captures m and on by value because it outlives the loop
            // variables.
            std::string name = std::string(m == 0 ? "btn_music" : "btn_sound") + (on ? "_on" : "_off");
            std::string what = std::string(m == 0 ? "music switch, quavers" : "sound switch, speaker") +
                               (on ? ", lit" : ", grey and struck through");
            c.Add({"ui", name, 112, 112, what, "option screen BTN_music / BTN_sound",
                   [m, on](cairo_t* cr, int w, int h) { Switch(cr, w, h, m == 0, on == 1); }});
        }
    c.Add({"ui", "icon_glade", 480, 240, "partner game banner Gladewind: windy hills and a windmill",
           "option screen carousel (icon_AD)", [](cairo_t* cr, int w, int h) { Banner(cr, w, h, true); }});
    c.Add({"ui", "icon_mist", 480, 240, "partner game banner Mistcastle: castle in the mist",
           "option screen carousel (icon_AD)", [](cairo_t* cr, int w, int h) { Banner(cr, w, h, false); }});
    icon("icon_AD", 112, "film clapper with a play mark", "ad offers, watch-video buttons",
         [](cairo_t* cr, int w, int h) {
             IconDisc(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6, pal::kRed);
             Clapper(cr, w / 2.0, h / 2.0 - 2, w * 0.75);
         });

    // Reward icons of the ad dialog: the three boosts.
    struct R {
        const char* name;
        // Number passed to DrawSkillGlyph, counted from 1 as for the skill icons below. It does
        // not follow the digits in the name: icon_skill01 shows glyph 2 and icon_skill02 shows
        // glyph 1.
        int skill;
        // Repeats by hand the colour that the same glyph has in the skills table below; change
        // both together to keep them alike.
        Rgb col;
        const char* what;
    } rewards[] = {{"icon_skill01", 2, pal::kOrange, "damage boost: fist and rising arrow"},
                   {"icon_skill02", 1, pal::kCyan, "automatic clicking: clock and tapping finger"},
                   {"icon_skill03", 4, pal::kGold, "money boost: money bag"}};
    // The callback copies the whole row, since the rewards array is gone once AddIconArt returns.
    for (auto& r : rewards)
        icon(r.name, 112, std::string("ad reward icon, ") + r.what, "ad dialog reward icon",
             [r](cairo_t* cr, int w, int h) {
                 IconDisc(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6, r.col);
                 DrawSkillGlyph(cr, r.skill, w / 2.0, h / 2.0 - 2, w * 0.7);
             });

    // Skill icons of the five active and attack skills.
    struct S {
        Rgb col;
        const char* what;
    } skills[5] = {{pal::kCyan, "automatic clicking: clock and tapping finger"},
                   {pal::kOrange, "power boost: fist and rising arrow"},
                   {pal::kRed, "heavy attack: hammer"},
                   {pal::kGold, "money boost: money bag"},
                   {pal::kPurple, "normal attack: finger tapping a sheet"}};
    // The table counts from 0 but names and glyphs count from 1: i = 3 gives icon_skill_04, glyph
    // 4, the money bag on gold. The order of the rows therefore has to follow the glyph numbers.
    for (int i = 0; i < 5; ++i)
        c.Add({"skill", "icon_skill_0" + std::to_string(i + 1), 128, 128, std::string("skill icon, ") + skills[i].what,
               "skill buttons and skill screen (IconName)", [i, s = skills[i]](cairo_t* cr, int w, int h) {
                   IconDisc(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6, s.col);
                   DrawSkillGlyph(cr, i + 1, w / 2.0, h / 2.0 - 2, w * 0.72);
               }});

    c.Add({"memory", "unknow", 600, 800, "locked memory: dark frame, padlock and question mark",
           "album locked memory entries", [](cairo_t* cr, int w, int h) {
               Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 4, 4, w - 8, h - 8, 30); }, pal::kBorder, 0);
               Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 28, 28, w - 56, h - 56, 16); }, Hex(0x4B4957));
               for (int i = 0; i < 14; ++i)
                   Line(cr, 28, 28 + i * 60.0, 28 + i * 60.0, 28, 10, WithAlpha(pal::kWhite, 0.04));
               double cx = w / 2.0, cy = h / 2.0;
               Outline(cr, [&](cairo_t* c) {
                   cairo_new_sub_path(c);
                   // cairo adds a full turn when the end angle is smaller than the start, so pi to
                   // 0 runs over the upper half and gives the arch of the shackle. Stroked at 34
                   // and then at 24, it keeps a 5 pixel dark rim on both sides.
                   cairo_arc(c, cx, cy - 40, 70, M_PI, 0);
               }, 34, pal::kInk);
               Outline(cr, [&](cairo_t* c) {
                   cairo_new_sub_path(c);
                   cairo_arc(c, cx, cy - 40, 70, M_PI, 0);
               }, 24, Hex(0xB3AFBD));
               // Drawn after the shackle, whose ends stop at cy - 40; the body starts at cy - 50
               // and so hides them.
               Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 120, cy - 50, 240, 190, 28); }, pal::kGold, 10);
               TextStyle st;
               st.size = 120;
               st.color = pal::kInk;
               DrawTextCentered(cr, "?", cx, cy + 42, 200, st);
           }});
}

}  // namespace artgen
