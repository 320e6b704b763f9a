// Word pictures drawn once per display language: the tab buttons of the skill and album
// screens and the title logo. The four versions of one sprite share size and layout.
#include <cmath>
#include <string>
#include <vector>

#include "Catalog.h"
#include "Paint.h"
#include "Text.h"

namespace artgen {

namespace {

// One label in four languages. The conditional chain in get() tests Tw, Ch and Jp in turn, so a
// Lang outside those three yields the English text. The pointers borrow string literals and own
// nothing.
struct Words {
    const char* tw;
    const char* ch;
    const char* jp;
    const char* en;
    const char* get(Lang l) const { return l == Lang::Tw ? tw : l == Lang::Ch ? ch : l == Lang::Jp ? jp : en; }
};

// D: the tab of the page shown; N: another tab; N2: another tab when three tabs stand in a row.
enum class TabState { D, N, N2 };

// Both kinds of tab stand on y = h - 4, but an unselected one starts 10 px lower, so at h = 84 the
// selected tab is 76 px tall and the others 66.
void Tab(cairo_t* cr, int w, int h, TabState state, Rgb accent, const std::string& text, Lang lang) {
    bool on = state == TabState::D;
    double top = on ? 4 : 14;
    Rgb face = on ? pal::kCream : state == TabState::N ? Hex(0xD9CDB8) : Hex(0xCBD3DC);
    auto p = [&](cairo_t* c) {
        // Runs clockwise from the bottom left. Arcs of radius 22 centred at x = 26 and w - 26 meet
        // the side edges at 4 and w - 4, and the lower corners stay square.
        cairo_new_sub_path(c);
        cairo_move_to(c, 4, h - 4);
        cairo_line_to(c, 4, top + 22);
        cairo_arc(c, 26, top + 22, 22, M_PI, 1.5 * M_PI);
        cairo_line_to(c, w - 26, top);
        cairo_arc(c, w - 26, top + 22, 22, 1.5 * M_PI, 2 * M_PI);
        cairo_line_to(c, w - 4, h - 4);
        cairo_close_path(c);
    };
    Shape(cr, p, face, 5, 0.1);
    // colour stripe telling the tabs apart
    Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 18, top + 8, w - 36, 8, 4); }, on ? accent : WithAlpha(accent, 0.45));
    TextStyle st;
    st.lang = lang;
    st.size = 32;
    st.color = on ? pal::kInk : Hex(0x6F6A7A);
    // Half the tab's height plus 6 px puts the text below the stripe: with h = 84 the centre is y
    // 50 when selected and 55 when not.
    DrawTextCentered(cr, text, w / 2.0, top + (h - top) / 2.0 + 6, w - 36, st);
}

// Paints back to front: burst, sheets, title, ribbon tails, ribbon, ribbon text. Positions follow
// w and h, while font sizes, pen widths and the sheets are fixed pixels, so a new canvas size
// needs those retuned.
void Logo(cairo_t* cr, int w, int h, Lang lang, const std::string& title, const std::string& ribbon) {
    double cx = w / 2.0;
    // burst behind the title
    cairo_save(cr);
    // The star is built with radius 1 and stretched by the scale, at 600 x 340 to radii 282 and
    // 129.2. The path outlives cairo_restore, so the stroke below uses an unscaled, even pen.
    cairo_translate(cr, cx, h * 0.42);
    cairo_scale(cr, w * 0.47, h * 0.38);
    StarPath(cr, 0, 0, 1, 0.86, 18);
    cairo_restore(cr);
    SetColor(cr, pal::kGold);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, pal::kInk);
    cairo_stroke(cr);
    // paper sheets flying off the top
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // At 600 x 340 the sheets land at x 96, 300 and 504, the middle one 17 px lower, and lean
        // by -0.4, 0 and 0.4 radians.
        cairo_translate(cr, w * (0.16 + i * 0.34), h * (0.12 + (i % 2) * 0.05));
        cairo_rotate(cr, -0.4 + i * 0.4);
        Shape(cr, [&](cairo_t* c) { RoundRectPath(c, -22, -28, 44, 56, 5); }, pal::kPaper, 3);
        Line(cr, -12, -10, 12, -10, 3, pal::kBlue);
        Line(cr, -12, 2, 8, 2, 3, pal::kPink);
        Line(cr, -12, 14, 12, 14, 3, pal::kGreen);
        cairo_restore(cr);
    }
    TextStyle st;
    st.lang = lang;
    st.size = 92;
    st.color = pal::kWhite;
    st.outline = 16;
    st.outlineColor = pal::kInk;
    DrawTextCentered(cr, title, cx, h * 0.43, w * 0.86, st);
    // ribbon
    double ry = h * 0.78, rw = w * 0.7, rh = 58;
    // With w = 600 the left tail spans x 50 to 100 and the ribbon starts at 90, so the ribbon,
    // drawn later, hides the inner end. The point at cx - rw / 2 - 22 cuts the notch.
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - rw / 2 - 40, ry - rh / 2 + 12, cx - rw / 2 + 10, ry - rh / 2 + 12, cx - rw / 2 + 10, ry + rh / 2 + 12, cx - rw / 2 - 40, ry + rh / 2 + 12, cx - rw / 2 - 22, ry + 12}); },
          Darker(pal::kBlue, 0.2), 0);
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx + rw / 2 + 40, ry - rh / 2 + 12, cx + rw / 2 - 10, ry - rh / 2 + 12, cx + rw / 2 - 10, ry + rh / 2 + 12, cx + rw / 2 + 40, ry + rh / 2 + 12, cx + rw / 2 + 22, ry + 12}); },
          Darker(pal::kBlue, 0.2), 0);
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - rw / 2, ry - rh / 2, rw, rh, 12); }, pal::kBlue, 5);
    TextStyle rs;
    rs.lang = lang;
    rs.size = 34;
    rs.color = pal::kWhite;
    DrawTextCentered(cr, ribbon, cx, ry, rw - 40, rs);
}

}  // namespace

// Registers 48 tab pictures and 4 logos: three tabs with two states and two with three, times four
// languages. Nothing is drawn until a stored function is called.
void AddTabArt(Catalog& c) {
    struct T {
        const char* id;
        Words words;
        Rgb accent;
        const char* where;
        bool hasN2;
    } tabs[] = {
        {"01", {"技能", "技能", "スキル", "Skills"}, pal::kBlue, "skill screen BTN_01 (skills tab)", false},
        {"02", {"服裝", "服装", "衣装", "Suits"}, pal::kPink, "skill screen BTN_02 (suits tab)", false},
        {"03", {"回憶", "回忆", "思い出", "Memories"}, pal::kGold, "album BTN_03 (memories tab)", true},
        {"04", {"成就", "成就", "実績", "Awards"}, pal::kGreen, "album BTN_04 (achievements tab)", true},
        {"05", {"背景", "背景", "背景", "Rooms"}, pal::kCyan, "album BTN_05 (backgrounds tab)", false},
    };
    const Lang langs[4] = {Lang::Tw, Lang::Ch, Lang::Jp, Lang::En};
    const char* langName[4] = {"traditional Chinese", "simplified Chinese", "Japanese", "English"};
    for (const auto& t : tabs) {
        std::vector<std::pair<TabState, const char*>> states = {{TabState::D, "D"}, {TabState::N, "N"}};
        if (t.hasN2) states.push_back({TabState::N2, "N2"});
        for (auto [state, sname] : states)
            for (int l = 0; l < 4; ++l) {
                std::string name = std::string("btn_") + t.id + "_" + sname + LangSuffix(langs[l]);
                std::string text = t.words.get(langs[l]);
                std::string what = std::string(state == TabState::D ? "tab, selected" : state == TabState::N ? "tab, not selected" : "tab, not selected (three-tab row)") +
                                   ": \"" + text + "\" in " + langName[l];
                c.Add({"ui", name, 220, 84, what, t.where,
                       [state, accent = t.accent, text, lang = langs[l]](cairo_t* cr, int w, int h) {
                           Tab(cr, w, h, state, accent, text, lang);
                       }});
            }
    }
    struct L {
        const char* name;
        Lang lang;
        const char* title;
        const char* ribbon;
    } logos[] = {{"logo_tw", Lang::Tw, "點點辦公室", "BRINDLEX"},
                 {"logo_ch", Lang::Ch, "点点办公室", "BRINDLEX"},
                 {"logo_jp", Lang::Jp, "ポチポチ会社", "BRINDLEX"},
                 {"logo_en", Lang::En, "Brindlex", "OFFICE CLICKER"}};
    // Copying l copies its pointers, which stay valid because string literals live as long as the
    // program.
    for (const auto& l : logos)
        c.Add({"ui", l.name, 600, 340, std::string("title logo \"") + l.title + "\" on a gold burst, ribbon \"" + l.ribbon + "\"",
               "title screen logo", [l](cairo_t* cr, int w, int h) { Logo(cr, w, h, l.lang, l.title, l.ribbon); }});
}

}  // namespace artgen
