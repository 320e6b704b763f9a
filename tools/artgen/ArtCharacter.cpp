// Po's layers: bodies, hands, eyes (with the blink picture), eyebrows, mouths, makeup and
// hats for the eighteen suits, the textured wig as a split colour/alpha picture, and one
// icon per suit showing Po wearing it.
#include <cmath>
#include <cstdio>
#include <string>

#include "Catalog.h"
#include "Character.h"
#include "Glyphs.h"
#include "Paint.h"

namespace artgen {

namespace {

// Pads to two digits, so 6 gives "06" and 23 gives "23". It expects v to be zero or more, since
// the 0 would go in front of a minus sign.
std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Which suit skill indices wear a layer, for the "used by" column.
std::string SuitsWith(const std::function<bool(const SuitLook&)>& pred) {
    std::string out;
    // Tests the eighteen suits 6 to 23 in order and puts a comma before each match but the first,
    // giving text like "suit 7, 12". With no match the result is just "suit " with nothing after
    // it.
    for (int s = 6; s <= 23; ++s)
        if (pred(LookForSuit(s))) out += (out.empty() ? "" : ", ") + std::to_string(s);
    return "suit " + out;
}

// The wig drawn once, then split: colour over a flat backing, and its coverage as grey.
void DrawWigHalf(cairo_t* cr, int w, int h, bool alpha) {
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // A new image surface starts fully transparent, so after the drawing its alpha channel is
    // exactly the wig's coverage.
    cairo_t* t = cairo_create(tmp);
    DrawPopartWig(t);
    cairo_destroy(t);
    if (alpha) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Paints white through the alpha of tmp and ignores its colours. Over the black backing, a
        // pixel the wig half covers becomes mid grey, and one it misses stays black.
        cairo_mask_surface(cr, tmp, 0, 0);
    } else {
        // Backing in the wig's own hue keeps edge pixels from darkening when sampled.
        SetColor(cr, Hex(0xE3A06A));
        cairo_paint(cr);
        cairo_set_source_surface(cr, tmp, 0, 0);
        cairo_paint(cr);
    }
    // Any source pattern that cr still holds keeps its own reference to the surface, so only this
    // function's reference is given up here.
    cairo_surface_destroy(tmp);
}

// The limits are tested from low to high and the first that fits wins: suit 10 fails the first
// test and gets pink from the second. The order therefore matters. Everything above 21 falls
// through to the grey at the end.
Rgb SuitIconColor(int suit) {
    if (suit <= 8) return pal::kBlue;    // planning power, critical rate, critical bonus
    if (suit <= 11) return pal::kPink;   // art
    if (suit <= 14) return pal::kGreen;  // program
    if (suit <= 16) return pal::kCyan;   // automatic clicking time and cool-down
    if (suit <= 18) return pal::kOrange; // power boost time and cool-down
    if (suit == 19) return pal::kRed;    // heavy attack cool-down
    if (suit == 20) return pal::kPurple; // normal attack
    if (suit == 21) return pal::kGold;   // money boost
    return Hex(0x6F6A7A);                // boss hit points and boss time
}

void SuitIcon(cairo_t* cr, int w, int h, int suit) {
    // At 128x128 this gives a centre of (64, 62) and a radius of 58.
    double cx = w / 2.0, cy = h / 2.0 - 2, r = w / 2.0 - 6;
    IconDisc(cr, cx, cy, r, SuitIconColor(suit));
    cairo_save(cr);
    // Starts from an empty path, so that nothing left over from the disc can join the clip below.
    // The clip is 5 smaller than the disc and keeps the figure off its rim.
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, r - 5, r - 5);
    cairo_clip(cr);
    double s = 0.41;
    // Puts the point (160, 80) of Po's drawing on the centre of the disc: 64 - 65.6 = -1.6 and 62
    // - 32.8 = 29.2. The move comes before the scale because it is in icon pixels; after it, the
    // offsets would shrink by 0.41 as well.
    cairo_translate(cr, cx - 160 * s, cy - 80 * s);
    cairo_scale(cr, s, s);
    DrawPo(cr, LookForSuit(suit), false);
    cairo_restore(cr);
    // Drawn after the restore, so the rim is neither clipped nor scaled down with the figure.
    Outline(cr, [&](cairo_t* c) { EllipsePath(c, cx, cy, r, r); });
}

}  // namespace

// Builds a Markdown table with one row for each layer, in draw order. The positions come from the
// same layer boxes that size the pictures, so the table follows when a box changes.
std::string CharacterAnchorsTable() {
    // Offsets are in canvas units from the centre of the body sprite, y up.
    auto row = [](const std::string& layer, const LayerBox& b, double cx, double cy, const std::string& note) {
        char buf[256];
        // The y difference is taken the other way round from x, because the pictures count y
        // downwards and the table upwards: a layer centred 30 below the body centre gets -30. Text
        // beyond the buffer would be cut off, not overrun it, so a long note loses its end.
        std::snprintf(buf, sizeof buf, "| %s | %dx%d | (%g, %g) | %s |\n", layer.c_str(), b.w, b.h, cx - kBodyBox.cx,
                      kBodyBox.cy - cy, note.c_str());
        return std::string(buf);
    };
    std::string t = "| Layer (draw order) | Size | Centre | Note |\n|---|---|---|---|\n";
    t += row("body_NN (Sprite_Po_body)", kBodyBox, kBodyBox.cx, kBodyBox.cy, "head, hair and shoulders");
    t += row("eye_NN (Sprite_Po_eye)", kEyeBox, kEyeBox.cx, kEyeBox.cy, "open eyes");
    t += row("eye_00_blink (Sprite_Po_eye01)", kEyeBox, kEyeBox.cx, kEyeBox.cy, "closed eyes, over the open ones while blinking");
    t += row("eyebow_00 (Sprite_Po_eyebow)", kEyebrowBox, kEyebrowBox.cx, kEyebrowBox.cy, "");
    t += row("mouth_NN (Sprite_Po_mouth)", kMouthBox, kMouthBox.cx, kMouthBox.cy, "");
    t += row("makeup_NN (Sprite_Po_makeup)", kMakeupBox, kMakeupBox.cx, kMakeupBox.cy, "over the mouth (the ninja mask covers it)");
    t += row("popart_12 (Sprite_Popart_p01)", kHatBox, kHatBox.cx, kHatBox.cy, "texture widget; split halves popart_12_rgb / _alpha");
    t += row("hat_NN (Sprite_Popart_p02)", kHatBox, kHatBox.cx, kHatBox.cy, "");
    // Both hands share one picture and one box, so their centres come from separate constants
    // instead of the box.
    t += row("hand_NN (Sprite_PoHand_R)", kHandBox, kHandRightX, kHandY, "in front of the desk, on the keyboard");
    t += row("hand_NN (Sprite_PoHand_L)", kHandBox, kHandLeftX, kHandY, "same sprite mirrored (scale x -1)");
    return t;
}

void AddCharacterArt(Catalog& c) {
    for (int id : BodyIds()) {
        // Body 4 is described as also serving any other suit. SuitsWith only tries 6 to 23, so
        // that part has to be added by hand.
        std::string where = id == 4 ? "Sprite_Po_body, " + SuitsWith([](const SuitLook& l) { return l.body == 4; }) + " and any other"
                                    : "Sprite_Po_body, " + SuitsWith([id](const SuitLook& l) { return l.body == id; });
        // The lambda copies id, so each entry draws its own body even if it is called after the
        // loop has moved on.
        c.Add({"character", "body_" + Two(id), kBodyBox.w, kBodyBox.h, "Po's head, hair and shoulders, " + BodyWhat(id),
               where, [id](cairo_t* cr, int, int) { DrawBody(cr, id); }});
    }
    for (int id : HandIds())
        c.Add({"character", "hand_" + Two(id), kHandBox.w, kHandBox.h, "Po's hand (right; left is mirrored), " + HandWhat(id),
               "Sprite_PoHand_R / _L, " + SuitsWith([id](const SuitLook& l) { return l.hand == id; }),
               [id](cairo_t* cr, int, int) { DrawHand(cr, id); }});
    for (int id : HatIds())
        c.Add({"character", "hat_" + Two(id), kHatBox.w, kHatBox.h, "Po's hat: " + HatWhat(id),
               "Sprite_Popart_p02, " + SuitsWith([id](const SuitLook& l) { return l.hat == id; }),
               [id](cairo_t* cr, int, int) { DrawHat(cr, id); }});
    c.Add({"character", "popart_12", kHatBox.w, kHatBox.h, "rainbow afro wig (whole picture)",
           "Sprite_Popart_p01 texture, suit 12", [](cairo_t* cr, int, int) { DrawPopartWig(cr); }});
    // Both halves draw the whole wig again at the same size, so colour and coverage line up pixel
    // for pixel when they are combined.
    c.Add({"character", "popart_12_rgb", kHatBox.w, kHatBox.h, "rainbow afro wig, colour half (opaque)",
           "Sprite_Popart_p01 split texture, suit 12", [](cairo_t* cr, int w, int h) { DrawWigHalf(cr, w, h, false); }});
    c.Add({"character", "popart_12_alpha", kHatBox.w, kHatBox.h, "rainbow afro wig, coverage half (white = opaque)",
           "Sprite_Popart_p01 split texture, suit 12", [](cairo_t* cr, int w, int h) { DrawWigHalf(cr, w, h, true); }});

    // From here on the suits are written out by hand, not worked out with SuitsWith, so these
    // texts must be updated whenever LookForSuit changes.
    c.Add({"character", "eye_00", kEyeBox.w, kEyeBox.h, "Po's round open eyes", "Sprite_Po_eye, every blinking suit",
           [](cairo_t* cr, int, int) { DrawEyes(cr, 0, false); }});
    // Uses the same box as the open eyes, so the closed ones can lie over them without an offset.
    c.Add({"character", "eye_00_blink", kEyeBox.w, kEyeBox.h, "Po's eyes closed (blink)", "Sprite_Po_eye01, every blinking suit",
           [](cairo_t* cr, int, int) { DrawEyes(cr, 0, true); }});
    c.Add({"character", "eye_09", kEyeBox.w, kEyeBox.h, "narrowed determined eyes", "Sprite_Po_eye, suit 14",
           [](cairo_t* cr, int, int) { DrawEyes(cr, 9, false); }});
    c.Add({"character", "eye_10", kEyeBox.w, kEyeBox.h, "half-lidded tired eyes with dark bags", "Sprite_Po_eye, suit 15",
           [](cairo_t* cr, int, int) { DrawEyes(cr, 10, false); }});
    c.Add({"character", "eyebow_00", kEyebrowBox.w, kEyebrowBox.h, "Po's eyebrows", "Sprite_Po_eyebow, every suit",
           [](cairo_t* cr, int, int) { DrawEyebrows(cr); }});
    c.Add({"character", "mouth_00", kMouthBox.w, kMouthBox.h, "open smile", "Sprite_Po_mouth, every suit but 15",
           [](cairo_t* cr, int, int) { DrawMouth(cr, 0); }});
    c.Add({"character", "mouth_10", kMouthBox.w, kMouthBox.h, "groaning open mouth", "Sprite_Po_mouth, suit 15",
           [](cairo_t* cr, int, int) { DrawMouth(cr, 10); }});
    c.Add({"character", "makeup_05", kMakeupBox.w, kMakeupBox.h, "cat nose and whiskers", "Sprite_Po_makeup, suit 7",
           [](cairo_t* cr, int, int) { DrawMakeup(cr, 5); }});
    c.Add({"character", "makeup_09", kMakeupBox.w, kMakeupBox.h, "ninja cloth mask over nose and mouth", "Sprite_Po_makeup, suit 14",
           [](cairo_t* cr, int, int) { DrawMakeup(cr, 9); }});
    c.Add({"character", "makeup_13", kMakeupBox.w, kMakeupBox.h, "party glitter stars on the cheeks", "Sprite_Po_makeup, suit 18",
           [](cairo_t* cr, int, int) { DrawMakeup(cr, 13); }});

    // The same range as in SuitsWith; a new suit has to be added to both loops. Names run from
    // icon_skill_06 to icon_skill_23.
    for (int s = 6; s <= 23; ++s)
        c.Add({"skill", "icon_skill_" + Two(s), 128, 128, "suit icon: Po wearing suit " + std::to_string(s) + ", disc in the skill's colour",
               "skill screen equipment entries (IconName)", [s](cairo_t* cr, int w, int h) { SuitIcon(cr, w, h, s); }});

}

}  // namespace artgen
