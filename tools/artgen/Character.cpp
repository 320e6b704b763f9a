/*
 * Draws Po as a stack of layers: body, eyes, eyebrows, mouth, makeup, hat and hands. A layer has
 * its own drawing function, which works in the pixels of that layer's box, and the boxes say where
 * the layers sit on the body. LookForSuit turns a suit index into layer ids, and DrawPo takes such
 * a look and paints the layers in order, moving the origin to each box in turn. The same numeric
 * ids run through the id lists, the descriptions and the switches of the drawing functions, so a
 * new outfit has to be entered in all of them.
 */
#include "Character.h"

#include <cmath>

namespace artgen {

// Fields are name, width, height and the centre in body pixels, as DrawPo uses them. The top left
// corner is the centre minus half the size, so the eye box starts at (80, 92).
const LayerBox kBodyBox{"body", 320, 300, 160, 150};
const LayerBox kEyeBox{"eye", 160, 60, 160, 122};
const LayerBox kEyebrowBox{"eyebow", 160, 30, 160, 84};
const LayerBox kMouthBox{"mouth", 80, 44, 160, 162};
const LayerBox kMakeupBox{"makeup", 220, 130, 160, 140};
// Starts at (30, -80), so hats reach up to 80 px above the top of the body picture. A canvas for
// the whole figure needs that headroom.
const LayerBox kHatBox{"hat", 260, 240, 160, 40};
// Describes the right hand; DrawPo takes the left one from the same box, mirrored.
const LayerBox kHandBox{"hand", 100, 100, kHandRightX, kHandY};

namespace {

// The head covers x 74 to 246 and y 30 to 194. The hats, the wig and the ninja hood are fitted to
// this ellipse, so moving or resizing it means adjusting them too.
constexpr double kHeadX = 160, kHeadY = 112, kHeadRx = 86, kHeadRy = 82;

// Body 10 is the one with green skin. DrawHand repeats the same colour for hand 10, and the two
// must match.
Rgb SkinFor(int body) { return body == 10 ? Hex(0xB9D99E) : pal::kSkin; }

// Symmetrical about x 160. It ends at y 302, just past the 300 px box, so the chest runs off the
// lower edge without a gap. DrawBody uses this path three times: to fill, to clip and to outline.
void Torso(cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 22, 302);
    cairo_curve_to(c, 24, 240, 40, 206, 92, 196);
    cairo_curve_to(c, 120, 190, 200, 190, 228, 196);
    cairo_curve_to(c, 280, 206, 296, 240, 298, 302);
    cairo_close_path(c);
}

// The two values of s, -1 and 1, mirror one triangle about x 160. Both flaps share the tip at
// (160, 206), and their outer points fall at x 120 and 200.
void Collar(cairo_t* cr, Rgb col) {
    for (int s = -1; s <= 1; s += 2)
        Shape(cr, [&](cairo_t* c) { PolygonPath(c, {160.0, 206.0, 160 + s * 34.0, 188.0, 160 + s * 40.0, 214.0}); }, col, 0, 0,
              3);
}

// Knot first, then the blade, which begins with the knot's lower edge, x 154 to 166 at y 212. The
// tip at y 304 lies below the torso and relies on the clip set in DrawBody.
void Tie(cairo_t* cr, Rgb col) {
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {150.0, 198.0, 170.0, 198.0, 166.0, 212.0, 154.0, 212.0}); }, col, 0, 0, 3);
    Shape(cr, [&](cairo_t* c) { PolygonPath(c, {154.0, 212.0, 166.0, 212.0, 176.0, 290.0, 160.0, 304.0, 144.0, 290.0}); }, col, 3);
}

// A vertical row of n buttons going down from y0; y0 = 226, n = 3 and gap = 26 give y 226, 252 and
// 278. With n = 0 nothing is drawn.
void Buttons(cairo_t* cr, double x, double y0, int n, double gap, Rgb col) {
    for (int i = 0; i < n; ++i) FlatShape(cr, [&](cairo_t* c) { EllipsePath(c, x, y0 + i * gap, 5, 5); }, col, 2.5);
}

// The flaps leave an opening that narrows from 88 px at the top to 16 px at the bottom. Whatever
// shows there, shirt or tie, must be drawn before the lapels, which then cover its edges.
void Lapels(cairo_t* cr, Rgb col) {
    for (int s = -1; s <= 1; s += 2)
        Shape(cr,
              [&](cairo_t* c) {
                  PolygonPath(c, {160 + s * 8.0, 300.0, 160 + s * 44.0, 194.0, 160 + s * 70.0, 202.0, 160 + s * 56.0, 236.0,
                                  160 + s * 66.0, 246.0});
              },
              col, 0, 0, 3);
}

void Hair(cairo_t* cr, int body) {
    if (body == 9) return;  // the ninja's hood covers it
    Rgb hair = body == 10 ? Hex(0x5E6B57) : pal::kHair;
    // One closed outline: over the crown from left to right, then back along the fringe in three
    // curves whose joints form the points of hair. It sits slightly outside the head ellipse so
    // that no skin shows above it.
    auto cap = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, kHeadX - kHeadRx - 2, kHeadY + 4);
        cairo_curve_to(c, kHeadX - kHeadRx - 6, kHeadY - 70, kHeadX - 40, kHeadY - kHeadRy - 14, kHeadX + 4,
                       kHeadY - kHeadRy - 10);
        cairo_curve_to(c, kHeadX + 60, kHeadY - kHeadRy - 8, kHeadX + kHeadRx + 8, kHeadY - 50, kHeadX + kHeadRx + 2,
                       kHeadY + 4);
        // fringe
        cairo_curve_to(c, kHeadX + 70, kHeadY - 30, kHeadX + 40, kHeadY - 44, kHeadX + 18, kHeadY - 36);
        cairo_curve_to(c, kHeadX + 4, kHeadY - 56, kHeadX - 20, kHeadY - 50, kHeadX - 30, kHeadY - 40);
        cairo_curve_to(c, kHeadX - 52, kHeadY - 46, kHeadX - 74, kHeadY - 26, kHeadX - kHeadRx - 2, kHeadY + 4);
        cairo_close_path(c);
    };
    Shape(cr, cap, hair, 5, 0.14);
    // the tuft that makes Po recognisable
    auto tuft = [&](cairo_t* c) {
        // The base lies within the cap's top edge and both use the same colour, so the tuft seems
        // to grow out of the hair. It has to follow the cap, whose outline would otherwise cut
        // across it.
        cairo_new_sub_path(c);
        cairo_move_to(c, kHeadX - 6, kHeadY - kHeadRy - 8);
        cairo_curve_to(c, kHeadX - 10, kHeadY - kHeadRy - 40, kHeadX + 22, kHeadY - kHeadRy - 46, kHeadX + 26,
                       kHeadY - kHeadRy - 30);
        cairo_curve_to(c, kHeadX + 10, kHeadY - kHeadRy - 30, kHeadX + 8, kHeadY - kHeadRy - 16, kHeadX + 10,
                       kHeadY - kHeadRy - 6);
        cairo_close_path(c);
    };
    Shape(cr, tuft, hair, 0);
    Gloss(cr, kHeadX - 56, kHeadY - 62, 30, 9);
}

// Ears and neck come before the skull, which covers what should be hidden: the inner part of the
// ears, centred 2 px inside the head's edge, and the neck from y 172 to the chin at 194. DrawBody
// calls this after the torso, so the neck overlaps the collar.
void Head(cairo_t* cr, int body) {
    Rgb skin = SkinFor(body);
    for (int s = -1; s <= 1; s += 2)
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, kHeadX + s * (kHeadRx - 2), kHeadY + 10, 16, 20); }, skin, 3);
    // neck
    Shape(cr, [&](cairo_t* c) { RoundRectPath(c, kHeadX - 24, kHeadY + 60, 48, 40, 12); }, Darker(skin, 0.1), 0);
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, kHeadX, kHeadY, kHeadRx, kHeadRy); }, skin, 7, 0.12);
    // cheeks
    for (int s = -1; s <= 1; s += 2)
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, kHeadX + s * 52, kHeadY + 30, 15, 9); }, WithAlpha(Hex(0xF28C8C), 0.45));
}

// Adds the clothes on top of the plain torso. DrawBody clips to the torso first, so shapes may run
// past its edge, as the pocket of body 6 does at y 316. An id without a case keeps the plain
// colour from BodyColor.
void BodyDetails(cairo_t* cr, int id) {
    switch (id) {
        case 1:  // intern: polo and lanyard with a badge
            Collar(cr, Lighter(pal::kGold, 0.2));
            Line(cr, 128, 198, 152, 262, 5, pal::kBlue);
            Line(cr, 192, 198, 168, 262, 5, pal::kBlue);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 140, 256, 40, 44, 6); }, pal::kWhite, 3);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 160, 270, 8, 8); }, pal::kSkin);
            Line(cr, 148, 288, 172, 288, 3, pal::kGray);
            break;
        case 2:  // art smock with paint spots over a striped shirt
            Collar(cr, pal::kWhite);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 96, 214, 128, 100, 24); }, Hex(0xF4EEE2), 4);
            Line(cr, 106, 216, 90, 200, 5, Hex(0xF4EEE2));
            Line(cr, 214, 216, 230, 200, 5, Hex(0xF4EEE2));
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 130, 246, 9, 7); }, pal::kBlue);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 186, 262, 8, 8); }, pal::kGold);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 150, 280, 10, 6); }, pal::kGreen);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 200, 236, 6, 6); }, pal::kRed);
            break;
        case 3:  // night owl: dark sweater with a moon patch
            Line(cr, 110, 198, 210, 198, 8, Darker(Hex(0x3C4A7A), 0.2));
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 206, 254, 16, 16); }, pal::kGold);
            // Covers part of the gold disc with the sweater colour to leave a crescent. The cover
            // is 2 px smaller and shifted by (8, -6), and its colour must equal BodyColor(3) or
            // the disc would show.
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 214, 248, 14, 14); }, Hex(0x3C4A7A));
            for (int i = 0; i < 3; ++i) Fill(cr, [&](cairo_t* c) { StarPath(c, 96 + i * 24.0, 240 + (i % 2) * 20.0, 6, 2.5, 4); }, pal::kPaper);
            break;
        case 4:  // default: white shirt, blue tie
            Collar(cr, pal::kWhite);
            Tie(cr, pal::kBlue);
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 196, 232, 30, 26, 4); }, Darker(pal::kPaper, 0.06));
            Line(cr, 204, 228, 204, 244, 4, pal::kRed);
            break;
        case 5:  // cat hoodie: orange with a paw
            for (int s = -1; s <= 1; s += 2) Line(cr, 160 + s * 14, 204, 160 + s * 18, 246, 4, pal::kWhite);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 160, 272, 16, 13); }, Hex(0xF7C5A0));
            // Three toes at x 148, 160 and 172; the middle one sits 4 px higher, at y 248, to give
            // the paw its arch.
            for (int i = -1; i <= 1; ++i) Fill(cr, [&](cairo_t* c) { EllipsePath(c, 160 + i * 12, 252 - (i == 0 ? 4 : 0), 6, 6); }, Hex(0xF7C5A0));
            for (int i = 0; i < 3; ++i) Line(cr, 60 + i * 12, 250 + i * 6, 80 + i * 12, 246 + i * 6, 5, Darker(pal::kOrange, 0.2));
            break;
        case 6:  // hoodie programmer: green hoodie, strings and pocket
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, 160, 200, 74, 18); }, Darker(pal::kGreen, 0.1), 0, 0, 3);
            for (int s = -1; s <= 1; s += 2) {
                Line(cr, 160 + s * 16, 206, 160 + s * 20, 250, 4, pal::kWhite);
                Fill(cr, [&](cairo_t* c) { EllipsePath(c, 160 + s * 20, 252, 4, 5); }, pal::kWhite);
            }
            // The lower edge at y 316 is cut off by the clip, which makes the pocket run down out
            // of the picture.
            Outline(cr, [&](cairo_t* c) { RoundRectPath(c, 116, 266, 88, 50, 14); }, 3.5, Darker(pal::kGreen, 0.3));
            Line(cr, 136, 232, 150, 232, 4, Lighter(pal::kGreen, 0.5));
            break;
        case 8:  // lab coat over a purple shirt
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {126.0, 196.0, 194.0, 196.0, 160.0, 262.0}); }, pal::kPurple, 0, 0, 3);
            Lapels(cr, pal::kWhite);
            Outline(cr, [&](cairo_t* c) { RoundRectPath(c, 84, 244, 40, 34, 6); }, 3, pal::kGray);
            // The pens start 8 and 12 px above the pocket's top edge at y 244, so they seem to
            // stick out of it.
            Line(cr, 94, 236, 94, 252, 4, pal::kBlue);
            Line(cr, 106, 232, 106, 252, 4, pal::kRed);
            break;
        case 9:  // ninja: dark wrap top with a belt, hood round the face
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {120.0, 196.0, 200.0, 196.0, 150.0, 300.0, 126.0, 300.0}); }, Darker(Hex(0x3A3D5C), 0.1), 0, 0, 3);
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 22, 282, 276, 20); }, pal::kRed);
            Line(cr, 22, 282, 298, 282, 3);
            break;
        case 10:  // crunch-time zombie: ragged grey shirt
            Collar(cr, Hex(0xC9C6BE));
            // Five darker triangles along the hem, 48 px apart. The first has its base at x 60 to
            // 92 and its tip at y 284; the last ends at x 284.
            for (int i = 0; i < 5; ++i)
                Fill(cr, [&](cairo_t* c) { PolygonPath(c, {60 + i * 48.0, 302.0, 76 + i * 48.0, 284.0, 92 + i * 48.0, 302.0}); }, Hex(0x8E8B83));
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, 206, 244, 12, 9); }, WithAlpha(Hex(0x8B5A3C), 0.6));
            Line(cr, 100, 230, 112, 262, 3, Darker(Hex(0xA9A69E), 0.3));
            break;
        case 11:  // manager's suit
            // The order is shirt, tie, lapels: the tie lies on the shirt, and the lapels hide the
            // outer edges of the white triangle.
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {124.0, 196.0, 196.0, 196.0, 160.0, 300.0}); }, pal::kWhite, 0, 0, 3);
            Tie(cr, pal::kRed);
            Lapels(cr, Darker(Hex(0x4A4F63), 0.12));
            Fill(cr, [&](cairo_t* c) { PolygonPath(c, {206.0, 236.0, 230.0, 236.0, 226.0, 246.0, 210.0, 246.0}); }, pal::kWhite);
            break;
        case 12:  // sports-day tracksuit
            Collar(cr, Darker(pal::kBlue, 0.15));
            Line(cr, 160, 204, 160, 302, 4);
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 154, 214, 12, 18, 3); }, pal::kGold);
            // Mirrored pairs of stripes run down and outwards along the sleeves. The outer pair
            // ends at x 20 and 300, beyond the torso's edge, and is trimmed by the clip.
            for (int s = -1; s <= 1; s += 2) {
                Line(cr, 160 + s * 96, 214, 160 + s * 126, 302, 7, pal::kWhite);
                Line(cr, 160 + s * 108, 212, 160 + s * 140, 300, 7, pal::kWhite);
            }
            break;
        case 13: {  // launch-party shirt with flowers
            Collar(cr, Lighter(pal::kOrange, 0.3));
            double fx[6] = {84, 124, 200, 236, 110, 214}, fy[6] = {240, 280, 236, 276, 222, 300};
            // A flower is five petals at steps of 72 degrees, 8 px from its centre, with the gold
            // middle last so that it covers where they meet. Even indices get pale petals and odd
            // ones pink.
            for (int i = 0; i < 6; ++i) {
                for (int p = 0; p < 5; ++p) {
                    double a = p * 2 * M_PI / 5;
                    Fill(cr, [&](cairo_t* c) { EllipsePath(c, fx[i] + std::cos(a) * 8, fy[i] + std::sin(a) * 8, 6, 6); },
                         i % 2 ? pal::kPink : pal::kPaper);
                }
                Fill(cr, [&](cairo_t* c) { EllipsePath(c, fx[i], fy[i], 4, 4); }, pal::kGold);
            }
            Buttons(cr, 160, 226, 3, 26, pal::kPaper);
            break;
        }
        case 14:  // year-end party: red coat with white fur trim
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, 160, 198, 64, 14); }, pal::kWhite, 0, 0, 3);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 146, 210, 28, 94, 12); }, pal::kWhite, 0, 0, 3);
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 24, 286, 272, 16); }, Hex(0x3B3A48));
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 142, 282, 36, 24, 4); }, pal::kGold, 0, 0, 3);
            break;
        case 15:  // chef's jacket
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 118, 190, 84, 22, 10); }, pal::kRed, 0, 0, 3);
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {148.0, 210.0, 172.0, 210.0, 160.0, 236.0}); }, pal::kRed, 0, 0, 3);
            Buttons(cr, 136, 244, 3, 22, Hex(0xB7B4C2));
            Buttons(cr, 184, 244, 3, 22, Hex(0xB7B4C2));
            break;
        case 16:  // moving day: hi-vis vest over a blue shirt
            Collar(cr, Lighter(pal::kBlue, 0.3));
            for (int s = -1; s <= 1; s += 2)
                Shape(cr, [&](cairo_t* c) { PolygonPath(c, {160 + s * 20.0, 206.0, 160 + s * 70.0, 200.0, 160 + s * 120.0, 302.0, 160 + s * 28.0, 302.0}); },
                      pal::kOrange, 0, 0, 3);
            // The reflective band is drawn right across, x 40 to 280. The next rectangle then
            // paints shirt blue over x 130 to 190, where the vest is open, so the band appears on
            // the two vest panels and not on the shirt.
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 40, 256, 240, 14); }, Hex(0xE8ECEE));
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, 130, 256, 60, 14); }, Lighter(pal::kBlue, 0.1));
            break;
        case 17:  // detective's trench coat
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {126.0, 196.0, 194.0, 196.0, 160.0, 270.0}); }, Hex(0x7A6B5A), 0, 0, 3);
            Lapels(cr, Darker(Hex(0xC8A97A), 0.1));
            Buttons(cr, 124, 262, 2, 26, Hex(0x6B4E33));
            Buttons(cr, 196, 262, 2, 26, Hex(0x6B4E33));
            Outline(cr, [&](cairo_t* c) { EllipsePath(c, 232, 248, 12, 12); }, 4, pal::kGold);
            Line(cr, 240, 256, 252, 268, 5, pal::kGold);
            break;
        case 18: {  // the boss of it all: royal robe
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, 160, 204, 92, 20); }, pal::kWhite, 0, 0, 3.5);
            // Seven dark spots from x 86 to 236 in steps of 25, alternating between y 204 and 208
            // so that they do not form a straight row.
            for (int i = 0; i < 7; ++i) Fill(cr, [&](cairo_t* c) { EllipsePath(c, 86 + i * 25.0, 204 + (i % 2) * 4.0, 3, 5); }, pal::kInk);
            // The chain is an open curve and so is stroked directly. Its lowest point is at (160,
            // 256), three quarters of the way from the ends at y 214 to the control points at 270,
            // and the star hangs there.
            cairo_new_path(cr);
            cairo_move_to(cr, 108, 214);
            cairo_curve_to(cr, 120, 270, 200, 270, 212, 214);
            cairo_set_line_width(cr, 7);
            SetColor(cr, pal::kGold);
            cairo_stroke(cr);
            GlyphStar(cr, 160, 262, 14, pal::kGold);
            break;
        }
        default: break;
    }
}

// Base colour of the torso. DrawBody also uses it for the folded hood of bodies 5 and 6 and the
// face hood of 9. Some details in BodyDetails repeat these hex values to blend in, so a colour
// changed here may need changing there.
Rgb BodyColor(int id) {
    switch (id) {
        case 1: return pal::kGold;
        case 2: return Hex(0xF2A7C3);
        case 3: return Hex(0x3C4A7A);
        case 4: return pal::kPaper;
        case 5: return pal::kOrange;
        case 6: return pal::kGreen;
        case 8: return pal::kWhite;
        case 9: return Hex(0x3A3D5C);
        case 10: return Hex(0xA9A69E);
        case 11: return Hex(0x4A4F63);
        case 12: return pal::kBlue;
        case 13: return pal::kOrange;
        case 14: return pal::kRed;
        case 15: return pal::kWhite;
        case 16: return pal::kBlue;
        case 17: return Hex(0xC8A97A);
        case 18: return Hex(0xB23A48);
        default: return pal::kPaper;
    }
}

}  // namespace

// Ids are not contiguous: there is no 7, so callers should walk the list and not count up to 18.
std::vector<int> BodyIds() { return {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}; }
// These are the ids with a case in DrawHat. Bodies 1, 4, 6 and 10 have no hat of their own.
std::vector<int> HatIds() { return {2, 3, 5, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18}; }
// Hand 6 has no case in DrawHand and takes its white cuff from the defaults there. Bodies 4, 11,
// 12 and 17 have no hand of their own, and LookForSuit gives them hand 6.
std::vector<int> HandIds() { return {1, 2, 3, 5, 6, 8, 9, 10, 13, 14, 15, 16, 18}; }

// Has a text for each id in BodyIds; other ids fall through to the empty text at the end.
std::string BodyWhat(int id) {
    switch (id) {
        case 1: return "intern: yellow polo, lanyard and badge";
        case 2: return "art school: pink shirt under a paint-spotted smock";
        case 3: return "night owl: navy sweater with a moon patch";
        case 4: return "default: white shirt and blue tie";
        case 5: return "cosplay weekend: orange cat hoodie with a paw";
        case 6: return "hoodie programmer: green hoodie, strings and pocket";
        case 8: return "QA lab: white lab coat over purple, pens in the pocket";
        case 9: return "deadline ninja: dark wrap top, red belt";
        case 10: return "crunch-time zombie: ragged grey shirt, green skin";
        case 11: return "manager: grey suit, red tie";
        case 12: return "sports day: blue tracksuit with white stripes";
        case 13: return "launch party: orange flower shirt";
        case 14: return "year-end party: red coat with white fur trim";
        case 15: return "cafeteria day: chef's jacket with red neckerchief";
        case 16: return "moving day: hi-vis vest over a blue shirt";
        case 17: return "bug detective: trench coat with a magnifier";
        case 18: return "founder: royal robe with ermine collar";
    }
    return "";
}

// Covers the same ids as HatIds and must grow with it.
std::string HatWhat(int id) {
    switch (id) {
        case 2: return "pink beret";
        case 3: return "big headphones";
        case 5: return "cat-ear headband";
        case 8: return "lab goggles on a strap";
        case 9: return "ninja headband with a knot";
        case 11: return "manager's bowler hat";
        case 12: return "sports headband with a star";
        case 13: return "striped party cone";
        case 14: return "red festive cap with a bobble";
        case 15: return "chef's toque";
        case 16: return "yellow hard hat";
        case 17: return "detective's deerstalker";
        case 18: return "gold crown";
    }
    return "";
}

// Covers the same ids as HandIds, including 6, which the drawing code treats as its default.
std::string HandWhat(int id) {
    switch (id) {
        case 1: return "hand with a yellow cuff";
        case 2: return "hand with a paint-dabbed pink cuff";
        case 3: return "hand with a navy sweater cuff";
        case 5: return "cat paw with pink pads";
        case 6: return "hand with a white shirt cuff";
        case 8: return "purple lab glove";
        case 9: return "hand in dark ninja wraps";
        case 10: return "green zombie hand with a torn cuff";
        case 13: return "hand with a party wristband";
        case 14: return "white festive mitten";
        case 15: return "hand with a white chef cuff";
        case 16: return "orange work glove";
        case 18: return "white glove with a gold ring";
    }
    return "";
}

// The values stand in the order suit, hat, popart, makeup, eye, blink, mouth, body, hand. Zero
// means no hat or no makeup, but the ordinary eye or mouth. Suit 16 thus gets hat 11, body 11 and
// hand 6. An index outside 7 to 23 gives the default outfit, body 4 with hand 6.
SuitLook LookForSuit(int s) {
    // Suit skill index -> layers, as the main screen dresses the character.
    switch (s) {
        case 7: return {s, 5, false, 5, 0, true, 0, 5, 5};
        case 8: return {s, 0, false, 0, 0, true, 0, 6, 6};
        case 9: return {s, 0, false, 0, 0, true, 0, 1, 1};
        case 10: return {s, 2, false, 0, 0, true, 0, 2, 2};
        case 11: return {s, 3, false, 0, 0, true, 0, 3, 3};
        // The one look with popart set: it wears the wig in place of a hat, over the clothes of
        // body 6.
        case 12: return {s, 0, true, 0, 0, true, 0, 6, 6};
        case 13: return {s, 8, false, 0, 0, true, 0, 8, 8};
        // Suits 14 and 15 turn blink off, so their special eyes stay open even when DrawPo is
        // asked for closed ones. Closed lids are painted in the normal skin colour, which would
        // stand out on the green face of 15.
        case 14: return {s, 9, false, 9, 9, false, 0, 9, 9};
        case 15: return {s, 0, false, 0, 10, false, 10, 10, 10};
        case 16: return {s, 11, false, 0, 0, true, 0, 11, 6};
        case 17: return {s, 12, false, 0, 0, true, 0, 12, 6};
        case 18: return {s, 13, false, 13, 0, true, 0, 13, 13};
        case 19: return {s, 14, false, 0, 0, true, 0, 14, 14};
        case 20: return {s, 15, false, 0, 0, true, 0, 15, 15};
        case 21: return {s, 16, false, 0, 0, true, 0, 16, 16};
        case 22: return {s, 17, false, 0, 0, true, 0, 17, 6};
        case 23: return {s, 18, false, 0, 0, true, 0, 18, 18};
        default: return {s, 0, false, 0, 0, true, 0, 4, 6};
    }
}

// Works from back to front: torso, clothes, folded hood, head, ninja hood, hair. The head has to
// follow the clothes because chin and neck overlap the collar, and the hair has to follow the head
// because its fringe lies on the forehead.
void DrawBody(cairo_t* cr, int id) {
    Rgb col = BodyColor(id);
    Shape(cr, Torso, col, 8, 0.14);
    // The save and restore pair limits the clip to the clothes; without it the head would be cut
    // to the torso's shape. cairo_clip uses up the path, so the torso is built again for it.
    cairo_save(cr);
    Torso(cr);
    cairo_clip(cr);
    BodyDetails(cr, id);
    cairo_restore(cr);
    // Drawn a second time because the clothes have painted over the inner half of the outline.
    Outline(cr, Torso);
    if (id == 5 || id == 6) {
        // hood folded behind the neck
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, 160, 196, 80, 16); }, Darker(col, 0.12), 0, 0, 3);
    }
    Head(cr, id);
    if (id == 9) {
        // ninja hood frames the face
        cairo_save(cr);
        // Two ellipses in one path. Under the even-odd rule the inner one becomes a hole for the
        // face, x 96 to 224 and y 66 to 170; the default winding rule would fill it if both run
        // the same way round. The path must start empty, or leftover shapes would upset the count.
        // The restore brings the fill rule back.
        cairo_new_path(cr);
        EllipsePath(cr, kHeadX, kHeadY, kHeadRx + 6, kHeadRy + 6);
        EllipsePath(cr, kHeadX, kHeadY + 6, kHeadRx - 22, kHeadRy - 30);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetColor(cr, col);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, kOutline);
        SetColor(cr, pal::kInk);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Hair(cr, id);
}

// Offsets from top are negative above the head and positive over the forehead. The shapes assume
// the head ellipse of DrawBody, and hats are painted over the hair. An id without a case draws
// nothing.
void DrawHat(cairo_t* cr, int id) {
    // Hat box: 260 x 240, the head's top (body y 30) is at hat y 110; head centre x 130.
    const double cx = 130, top = 110;  // top of the head in hat pixels
    switch (id) {
        case 2: {  // beret
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx - 6, top - 16, 98, 38); }, pal::kPink, 6);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 10, top - 66, 12, 18, 5); }, Darker(pal::kPink, 0.1), 0, 0, 3);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 80, top + 4, 150, 18, 9); }, Darker(pal::kPink, 0.15), 0, 0, 3);
            break;
        }
        case 3: {  // headphones
            // The angles 1.02 and 1.98 pi trace the upper half of a circle, since y grows
            // downwards. Its centre is 84 px below the crown, close to the middle of the head, so
            // the band follows the skull at a distance.
            cairo_new_path(cr);
            cairo_arc(cr, cx, top + 84, 100, M_PI * 1.02, M_PI * 1.98);
            cairo_set_line_width(cr, 26);
            SetColor(cr, pal::kInk);
            // Keeps the path for a second, thinner stroke: 26 px of ink under 18 px of grey leaves
            // a 4 px edge on both sides.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 18);
            SetColor(cr, Hex(0x5A5870));
            cairo_stroke(cr);
            for (int s = -1; s <= 1; s += 2) {
                // The ear cups cover the ends of the band and must come after it. They span x 8 to
                // 52 and 208 to 252, within the 260 px box.
                Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx + s * 100 - 22, top + 60, 44, 58, 18); }, pal::kCyan, 5);
                Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx + s * 100 - 10, top + 72, 20, 34, 8); }, Darker(pal::kCyan, 0.2));
            }
            break;
        }
        case 5: {  // cat ears
            cairo_new_path(cr);
            // Same way of building a band as the headphones, but at radius 86, the half width of
            // the head, so it lies close to the hair. The strokes of 16 and 10 px leave a 3 px
            // edge.
            cairo_arc(cr, cx, top + 84, 86, M_PI * 1.08, M_PI * 1.92);
            cairo_set_line_width(cr, 16);
            SetColor(cr, pal::kInk);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 10);
            SetColor(cr, pal::kOrange);
            cairo_stroke(cr);
            for (int s = -1; s <= 1; s += 2) {
                // The ears stand on the band and hide it at their feet. s mirrors them, and the
                // pink triangle repeats the shape on a smaller scale inside.
                Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx + s * 30.0, top - 8, cx + s * 82.0, top - 64, cx + s * 80.0, top + 10}); }, pal::kOrange, 4);
                Fill(cr, [&](cairo_t* c) { PolygonPath(c, {cx + s * 44.0, top - 6, cx + s * 74.0, top - 42, cx + s * 72.0, top + 2}); }, pal::kPink);
            }
            break;
        }
        case 8: {  // goggles on a strap
            Fill(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 92, top + 8, 184, 16, 8); }, pal::kPurple);
            Outline(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 92, top + 8, 184, 16, 8); }, 3);
            for (int s = -1; s <= 1; s += 2) {
                // Frames 60 px wide, centred 34 px from the middle, cover x 66 to 126 and 134 to
                // 194, leaving 8 px between them where the strap shows.
                Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx + s * 34 - 30, top - 6, 60, 44, 18); }, Hex(0x5A5870), 0);
                Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx + s * 34 - 22, top + 1, 44, 30, 13); }, pal::kCyan, 0, 0, 3);
                Gloss(cr, cx + s * 34 - 16, top + 5, 16, 6);
            }
            break;
        }
        case 9: {  // ninja headband
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 90, top + 10, 180, 26, 10); }, pal::kRed, 3);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 22, top + 12, 44, 22, 4); }, Hex(0xB7B4C2), 0, 0, 3);
            // Both tails start from the same edge at cx + 84. The first ends near the height where
            // it began and the second about 40 px lower, so they spread like loose cloth.
            for (int i = 0; i < 2; ++i)
                Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx + 84.0, top + 18, cx + 120.0, top + 4 + i * 40.0, cx + 126.0, top + 16 + i * 36.0, cx + 86.0, top + 32}); }, pal::kRed, 0, 0, 3);
            break;
        }
        case 11: {  // bowler
            // The brim goes first so that the crown and its red band stand on it.
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, top + 6, 104, 20); }, Hex(0x3B3A48), 0);
            Shape(cr, [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, cx - 66, top + 6);
                // The control points at top - 80 pull the curve up by three quarters of the
                // distance, so the crown peaks at about top - 58, not at top - 80.
                cairo_curve_to(c, cx - 70, top - 80, cx + 70, top - 80, cx + 66, top + 6);
                cairo_close_path(c);
            }, Hex(0x3B3A48), 6, 0.2);
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 66, top - 14, 132, 14); }, pal::kRed);
            Outline(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 66, top - 14, 132, 14); }, 3);
            break;
        }
        case 12: {  // sports headband
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 90, top + 12, 180, 28, 12); }, pal::kWhite, 3);
            Fill(cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 88, top + 22, 176, 8); }, pal::kBlue);
            GlyphStar(cr, cx, top + 26, 18, pal::kGold);
            break;
        }
        case 13: {  // party cone
            // One path serves as fill, clip and final outline. The clip trims the slanted stripes,
            // which are wider than the cone, and the outline is repeated because the stripes cover
            // its inner half.
            auto cone = [&](cairo_t* c) { PolygonPath(c, {cx - 46, top + 8, cx + 46, top + 8, cx + 10, top - 100}); };
            Shape(cr, cone, pal::kCyan, 6);
            cairo_save(cr);
            cone(cr);
            cairo_clip(cr);
            // Five stripes 24 px apart going upwards, each dropping 14 px from left to right.
            for (int i = 0; i < 5; ++i) Line(cr, cx - 60, top - 4 - i * 24, cx + 60, top + 10 - i * 24, 8, pal::kPink);
            cairo_restore(cr);
            Outline(cr, cone);
            GlyphStar(cr, cx + 10, top - 100, 14, pal::kGold);
            Line(cr, cx - 30, top + 10, cx - 60, top + 50, 3, pal::kInk);
            break;
        }
        case 14: {  // festive cap
            auto cap = [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, cx - 84, top + 10);
                // The top sweeps over to the right and ends at (cx + 110, top - 40), where the
                // bobble sits. The fur trim comes after the cap to hide its lower edge.
                cairo_curve_to(c, cx - 80, top - 80, cx + 40, top - 100, cx + 110, top - 40);
                cairo_curve_to(c, cx + 60, top - 50, cx + 70, top - 10, cx + 84, top + 10);
                cairo_close_path(c);
            };
            Shape(cr, cap, pal::kRed, 6);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 96, top - 2, 192, 30, 15); }, pal::kWhite, 3);
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + 112, top - 40, 18, 18); }, pal::kWhite, 3);
            break;
        }
        case 15: {  // toque
            Shape(cr, [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, cx - 60, top + 10);
                cairo_line_to(c, cx - 64, top - 40);
                // Three curves form the three puffs of the hat. They meet at points lower than
                // their bulges, and those dips separate the puffs.
                cairo_curve_to(c, cx - 110, top - 60, cx - 80, top - 100, cx - 30, top - 96);
                cairo_curve_to(c, cx - 20, top - 106, cx + 30, top - 106, cx + 34, top - 98);
                cairo_curve_to(c, cx + 84, top - 100, cx + 110, top - 60, cx + 64, top - 40);
                cairo_line_to(c, cx + 60, top + 10);
                cairo_close_path(c);
            }, pal::kWhite, 6, 0.1);
            Outline(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 62, top - 18, 124, 28, 8); }, 3);
            break;
        }
        case 16: {  // hard hat
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 108, top - 2, 216, 20, 10); }, pal::kGold, 0);
            // The shell comes after the brim and overlaps it, so the two read as one piece. Its
            // curve peaks at about top - 71, and the pale ridge begins just under that.
            Shape(cr, [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, cx - 84, top + 2);
                cairo_curve_to(c, cx - 86, top - 96, cx + 86, top - 96, cx + 84, top + 2);
                cairo_close_path(c);
            }, pal::kGold, 8);
            Shape(cr, [&](cairo_t* c) { RoundRectPath(c, cx - 12, top - 70, 24, 72, 10); }, Lighter(pal::kGold, 0.3), 0, 0, 3);
            break;
        }
        case 17: {  // deerstalker
            Rgb tweed = Hex(0xA0805C);
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx - 70, top + 8, 42, 14); }, Darker(tweed, 0.1), 0, 0, 3);
            Shape(cr, [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, cx - 84, top + 10);
                cairo_curve_to(c, cx - 86, top - 88, cx + 86, top - 88, cx + 84, top + 10);
                cairo_close_path(c);
            }, tweed, 7);
            // Five seams fan out downwards, from 30 to 34 px apart. The abs term starts the outer
            // ones lower, at top - 40 against top - 60 in the middle, to follow the dome's curve.
            for (int i = -2; i <= 2; ++i) Line(cr, cx + i * 30, top - 60 + std::abs(i) * 10, cx + i * 34, top + 6, 3, Darker(tweed, 0.25));
            Line(cr, cx - 80, top - 20, cx + 80, top - 20, 3, Darker(tweed, 0.25));
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, top - 66, 10, 8); }, Darker(tweed, 0.1), 0, 0, 3);
            break;
        }
        case 18: {  // crown
            auto crown = [&](cairo_t* c) {
                PolygonPath(c, {cx - 74, top + 6, cx - 80, top - 70, cx - 40, top - 30, cx, top - 86, cx + 40, top - 30,
                                cx + 80, top - 70, cx + 74, top + 6});
            };
            Shape(cr, crown, pal::kGold, 7);
            for (int i = -1; i <= 1; ++i)
                Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + i * 44, top - 14, 10, 10); }, i == 0 ? pal::kRed : pal::kCyan, 0, 0, 3);
            // Puts a pearl on each of the crown's tall points. The middle point is higher, so its
            // pearl sits at top - 88 and the outer two at top - 74.
            for (int x : {-80, 0, 80}) Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx + x, top - 74 - (x == 0 ? 14 : 0), 8, 8); }, pal::kPaper, 0, 0, 3);
            break;
        }
        default: break;
    }
}

void DrawPopartWig(cairo_t* cr) {
    // A rainbow afro wig: the streamer's weekend look, drawn as a split colour/alpha texture.
    const double cx = 130, top = 110;
    Rgb cols[6] = {pal::kRed, pal::kOrange, pal::kGold, pal::kGreen, pal::kBlue, pal::kPurple};
    // The outer ring is drawn first and the inner one overlaps it, with nine balls in each from
    // the left over the top to the right, 22.5 degrees apart. The outer balls reach x 2 and y 8.8,
    // so the wig just fits the hat box.
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 9; ++i) {
            double a = M_PI + i * M_PI / 8;
            double r = ring == 0 ? 96 : 58;
            double x = cx + std::cos(a) * r, y = top + 22 + std::sin(a) * r * 0.95;
            double rr = ring == 0 ? 32 : 30;
            // The shift by three colours makes the inner ring start at green while the outer
            // starts at red, so neighbouring balls of the two rings differ.
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, x, y, rr, rr); }, cols[(i + ring * 3) % 6], 5);
        }
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, cx, top - 40, 34, 30); }, pal::kPink, 5);
}

// Draws the right hand. The switch just picks colours, after which every hand shares one shape and
// a few ids add details. The order matters: thumb, palm, markings, then the cuff, which covers the
// wrist.
void DrawHand(cairo_t* cr, int id) {
    // Back of a hand resting on the keyboard, fingers towards the player; thumb on the left.
    Rgb skin = id == 10 ? Hex(0xB9D99E) : pal::kSkin;
    // A bare hand leaves both glove values alone and changes at most the cuff. An id that sets a
    // glove colour must also set gloved, or fill below stays skin.
    Rgb glove = skin;
    bool gloved = false;
    Rgb cuff = pal::kWhite;
    switch (id) {
        case 1: cuff = pal::kGold; break;
        case 2: cuff = Hex(0xF2A7C3); break;
        case 3: cuff = Hex(0x3C4A7A); break;
        case 5: glove = pal::kOrange; gloved = true; cuff = Darker(pal::kOrange, 0.1); break;
        case 8: glove = pal::kPurple; gloved = true; cuff = Lighter(pal::kPurple, 0.2); break;
        case 9: glove = Hex(0x3A3D5C); gloved = true; cuff = Hex(0x3A3D5C); break;
        case 10: cuff = Hex(0xA9A69E); break;
        case 13: cuff = pal::kCyan; break;
        case 14: glove = pal::kWhite; gloved = true; cuff = pal::kRed; break;
        case 15: cuff = pal::kWhite; break;
        case 16: glove = pal::kOrange; gloved = true; cuff = Hex(0x3B3A48); break;
        case 18: glove = pal::kWhite; gloved = true; cuff = Hex(0xB23A48); break;
        default: break;
    }
    Rgb fill = gloved ? glove : skin;
    // thumb
    Shape(cr, [&](cairo_t* c) { EllipsePath(c, 22, 58, 13, 20); }, fill, 3);
    auto palm = [&](cairo_t* c) {
        // back of the hand with four rounded fingertips along the bottom
        cairo_new_sub_path(c);
        cairo_move_to(c, 22, 30);
        cairo_line_to(c, 78, 30);
        cairo_curve_to(c, 86, 46, 86, 66, 82, 82);
        // Counts down because the outline is travelling from right to left here. The centres are x
        // 72.5, 57.5, 42.5 and 27.5, and arcs from 0 to pi bulge downwards to y 91.8. A radius of
        // 7.8 against a half spacing of 7.5 lets the fingertips touch.
        for (int i = 3; i >= 0; --i) cairo_arc(c, 27.5 + 15 * i, 84, 7.8, 0, M_PI);
        cairo_curve_to(c, 14, 66, 14, 46, 22, 30);
        cairo_close_path(c);
    };
    Shape(cr, palm, fill, 5, 0.14);
    // Short lines at x 35, 50 and 65, midway between the fingertip centres, suggest the gaps
    // between fingers. If the spacing of 15 changes, the arcs, these lines and the paw pads below
    // all have to follow.
    for (int i = 1; i < 4; ++i) Line(cr, 20 + 15 * i, 74, 20 + 15 * i, 84, 3, Darker(fill, 0.3));
    if (id == 5)
        for (int i = 0; i < 4; ++i) Fill(cr, [&](cairo_t* c) { EllipsePath(c, 27.5 + 15 * i, 86, 4.5, 3.5); }, pal::kPink);
    if (id == 9) {
        for (int i = 0; i < 3; ++i) Line(cr, 24, 44 + i * 14, 78, 50 + i * 14, 3, Lighter(glove, 0.25));
    }
    if (id == 18) Shape(cr, [&](cairo_t* c) { EllipsePath(c, 52, 72, 9, 7); }, pal::kGold, 0, 0, 3);
    // cuff
    auto cuffPath = [&](cairo_t* c) {
        // The zombie's cuff has a zigzag lower edge in place of the rounded rectangle. Both start
        // at y 6 and reach past the top of the palm at y 30, so the joint is hidden.
        if (id == 10) {
            PolygonPath(c, {16, 6, 84, 6, 84, 34, 74, 40, 64, 32, 52, 42, 40, 32, 28, 40, 16, 34});
        } else {
            RoundRectPath(c, 16, 6, 68, 32, 10);
        }
    };
    Shape(cr, cuffPath, cuff, 4);
    // The trim lies over the cuff's lower edge, y 28 to 40, and therefore has to be drawn after
    // it.
    if (id == 14 || id == 18) Shape(cr, [&](cairo_t* c) { RoundRectPath(c, 14, 28, 72, 12, 6); }, pal::kWhite, 0, 0, 3);
    if (id == 2) Fill(cr, [&](cairo_t* c) { EllipsePath(c, 64, 18, 6, 5); }, pal::kBlue);
    if (id == 13) GlyphStar(cr, 50, 22, 9, pal::kGold);
}

// Draws both eyes, mirrored about x 80. Ids 9 and 10 have their own shapes, and any other id gets
// the ordinary round eye. closed is tested first and overrides the id.
void DrawEyes(cairo_t* cr, int id, bool closed) {
    // Eye box 160 x 60, eyes at x 50 and 110.
    for (int s = -1; s <= 1; s += 2) {
        double x = 80 + s * 32, y = 30;
        if (closed) {
            // Lids in skin colour hide the open eyes, whether or not the layout hides them.
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, x, y, 12.5, 16.5); }, pal::kSkin);
            cairo_new_path(cr);
            // From 0.25 to pi - 0.25 the arc follows the lower side of the circle, so the closed
            // eye is a line that sags in the middle.
            cairo_arc(cr, x, y - 4, 14, 0.25, M_PI - 0.25);
            cairo_set_line_width(cr, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetColor(cr, pal::kInk);
            cairo_stroke(cr);
            continue;
        }
        if (id == 9) {  // narrowed, determined
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {x - 20, y - 6 - s * 6, x + 20, y - 6 + s * 6, x + 16, y + 10, x - 16, y + 10}); },
                  pal::kWhite, 0, 0, 3);
            // The pupils sit 2 px towards the nose. The eyes of id 10 do the opposite, with pupils
            // 3 px outwards.
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, x - s * 2, y + 3, 8, 8); }, pal::kInk);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, x - s * 2 + 3, y, 2.5, 2.5); }, pal::kWhite);
        } else if (id == 10) {  // half-lidded with dark bags
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, x, y + 14, 17, 6); }, WithAlpha(Hex(0x6B5B8A), 0.5));
            Shape(cr, [&](cairo_t* c) { EllipsePath(c, x, y + 2, 15, 12); }, pal::kWhite, 0, 0, 3);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, x + s * 3, y + 5, 5, 5); }, pal::kInk);
            // Half a disc, closed by a straight edge at y + 2. It is drawn after the pupil so that
            // it cuts off the top, and the line that follows marks the edge of the lid. Its fixed
            // green is made for the skin of body 10.
            Fill(cr, [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_arc(c, x, y + 2, 15.5, M_PI, 2 * M_PI);
                cairo_close_path(c);
            }, Hex(0x97B888));
            Line(cr, x - 16, y + 2, x + 16, y + 2, 4);
        } else {
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, x, y, 11, 15); }, pal::kInk);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, x + 3.5, y - 6, 4, 5); }, pal::kWhite);
            Fill(cr, [&](cairo_t* c) { EllipsePath(c, x - 3, y + 6, 2, 2); }, pal::kWhite);
        }
    }
}

// Two mirrored strokes in the normal hair colour, the same for all looks. In body pixels their
// ends lie at about y 87, some 35 px above the eye centres.
void DrawEyebrows(cairo_t* cr) {
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 80 + s * 18, 18);
        cairo_curve_to(cr, 80 + s * 26, 12, 80 + s * 38, 12, 80 + s * 46, 17);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, pal::kHair);
        cairo_stroke(cr);
    }
}

// Id 10 gets an open oval with teeth and tongue; any other id gets the smile. The smile's lower
// edge reaches y 30.5, so the tongue, y 21 to 29, stays inside it.
void DrawMouth(cairo_t* cr, int id) {
    if (id == 10) {  // a long groan
        Shape(cr, [&](cairo_t* c) { EllipsePath(c, 40, 24, 17, 14); }, Hex(0x7A3340), 0, 0, 3.5);
        Fill(cr, [&](cairo_t* c) { RoundRectPath(c, 28, 11, 24, 7, 2); }, pal::kWhite);
        Fill(cr, [&](cairo_t* c) { EllipsePath(c, 40, 32, 9, 5); }, pal::kPink);
        return;
    }
    auto smile = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 22, 14);
        cairo_curve_to(c, 28, 36, 52, 36, 58, 14);
        cairo_close_path(c);
    };
    Shape(cr, smile, Hex(0x7A3340), 0, 0, 3.5);
    Fill(cr, [&](cairo_t* c) { EllipsePath(c, 40, 25, 8, 4); }, pal::kPink);
}

// Three ids have makeup; others draw nothing. DrawPo paints it after eyes and mouth, so it can
// cover them, and before hats.
void DrawMakeup(cairo_t* cr, int id) {
    // Makeup box 220 x 130, its centre on the face at body (160, 140).
    const double cx = 110, cy = 65;
    switch (id) {
        case 5:  // cat nose and whiskers
            Shape(cr, [&](cairo_t* c) { PolygonPath(c, {cx - 9, cy + 2, cx + 9, cy + 2, cx, cy + 11}); }, pal::kPink, 0, 0, 3);
            // Three whiskers a side. They are 3 px apart near the nose and 12 px apart at the
            // outer ends, which makes them fan out.
            for (int s = -1; s <= 1; s += 2)
                for (int i = -1; i <= 1; ++i) Line(cr, cx + s * 50, cy + 12 + i * 3, cx + s * 92, cy + 6 + i * 12, 3.5);
            break;
        case 9: {  // cloth mask over nose and mouth
            auto mask = [&](cairo_t* c) {
                cairo_new_sub_path(c);
                // In body pixels the mask runs from about y 134 to 202, so it covers the mouth,
                // centred at y 162, and wraps 8 px below the chin.
                cairo_move_to(c, cx - 64, cy + 2);
                cairo_curve_to(c, cx - 30, cy - 8, cx + 30, cy - 8, cx + 64, cy + 2);
                cairo_curve_to(c, cx + 60, cy + 50, cx + 30, cy + 62, cx, cy + 62);
                cairo_curve_to(c, cx - 30, cy + 62, cx - 60, cy + 50, cx - 64, cy + 2);
                cairo_close_path(c);
            };
            Shape(cr, mask, Hex(0x3A3D5C), 5, 0.14);
            Line(cr, cx - 40, cy + 18, cx + 40, cy + 18, 3, Lighter(Hex(0x3A3D5C), 0.2));
            break;
        }
        case 13:  // party glitter on the cheeks
            // The same three dots and stars on both cheeks, placed at growing distances from the
            // nose: pink at 44 px, gold at 58 and cyan at 74.
            for (int s = -1; s <= 1; s += 2) {
                GlyphStar(cr, cx + s * 58, cy + 8, 12, pal::kGold);
                GlyphStar(cr, cx + s * 74, cy - 10, 7, pal::kCyan);
                Fill(cr, [&](cairo_t* c) { EllipsePath(c, cx + s * 44, cy - 14, 3, 3); }, pal::kPink);
            }
            break;
        default: break;
    }
}

// Expects cr to be in body pixels, with the body's top left corner at the origin. Later layers
// cover earlier ones, so the order of the calls is part of the picture: makeup must follow the
// mouth for the ninja's mask to hide it.
void DrawPo(cairo_t* cr, const SuitLook& look, bool withHands, bool eyesClosed) {
    auto at = [&](const LayerBox& box, double cx, double cy, const std::function<void()>& fn) {
        cairo_save(cr);
        // Moves the origin to the top left corner of the box, so the drawing functions can use the
        // same coordinates as in a separate picture. The mouth box, 80 x 44 centred at (160, 162),
        // starts at (120, 140).
        cairo_translate(cr, cx - box.w / 2.0, cy - box.h / 2.0);
        fn();
        cairo_restore(cr);
    };
    DrawBody(cr, look.body);
    // Closed eyes are drawn when the caller asks and the look allows it; a look with blink off
    // keeps its own eyes.
    at(kEyeBox, kEyeBox.cx, kEyeBox.cy, [&] { DrawEyes(cr, look.eye, eyesClosed && look.blink); });
    at(kEyebrowBox, kEyebrowBox.cx, kEyebrowBox.cy, [&] { DrawEyebrows(cr); });
    at(kMouthBox, kMouthBox.cx, kMouthBox.cy, [&] { DrawMouth(cr, look.mouth); });
    // Zero skips makeup and hat, while eyes and mouth are drawn for 0 too, where it selects the
    // ordinary ones.
    if (look.makeup) at(kMakeupBox, kMakeupBox.cx, kMakeupBox.cy, [&] { DrawMakeup(cr, look.makeup); });
    if (look.hat) at(kHatBox, kHatBox.cx, kHatBox.cy, [&] { DrawHat(cr, look.hat); });
    // Shares the hat box and is painted after the hat, so it would cover one if a look had both.
    if (look.popart) at(kHatBox, kHatBox.cx, kHatBox.cy, [&] { DrawPopartWig(cr); });
    if (withHands) {
        at(kHandBox, kHandRightX, kHandY, [&] { DrawHand(cr, look.hand); });
        cairo_save(cr);
        // The origin goes to the right edge of the left hand's box because the flip makes x run
        // leftwards. The thumb at x 22 lands 28 px right of kHandLeftX, while on the right hand it
        // is 28 px left of kHandRightX, so the thumbs mirror each other.
        cairo_translate(cr, kHandLeftX + kHandBox.w / 2.0, kHandY - kHandBox.h / 2.0);
        cairo_scale(cr, -1, 1);
        DrawHand(cr, look.hand);
        cairo_restore(cr);
    }
}

}  // namespace artgen
