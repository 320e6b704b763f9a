#pragma once
// Po, the player's character, built from layers that combine into eighteen suits.
// Every layer kind has one sprite size and one anchor, so any hat sits on any head.
#include <cairo.h>

#include <string>
#include <vector>

#include "Paint.h"

namespace artgen {

// Sprite size and the centre of each layer in the body picture's pixels (y down).
struct LayerBox {
    const char* kind;
    int w, h;
    double cx, cy;
};
extern const LayerBox kBodyBox, kEyeBox, kEyebrowBox, kMouthBox, kMakeupBox, kHatBox, kHandBox;
// The hands rest on the keyboard; their centres in body pixels.
constexpr double kHandRightX = 250, kHandLeftX = 70, kHandY = 330;

// What the character wears for one suit skill index (the equipment table of the main screen).
struct SuitLook {
    int suit;
    int hat;     // 0 = none, 12 with popart = the textured wig
    bool popart;
    int makeup;  // 0 = none
    int eye;     // 0, 9 or 10
    bool blink;
    int mouth;   // 0 or 10
    int body;
    int hand;
};
SuitLook LookForSuit(int suitSkillIdx);
std::vector<int> BodyIds();
std::vector<int> HatIds();
std::vector<int> HandIds();
std::string BodyWhat(int id);
std::string HatWhat(int id);
std::string HandWhat(int id);

// Each draws one layer into its own sprite box, origin at the sprite's top-left.
void DrawBody(cairo_t* cr, int id);
void DrawHat(cairo_t* cr, int id);
void DrawPopartWig(cairo_t* cr);
void DrawHand(cairo_t* cr, int id);
void DrawEyes(cairo_t* cr, int id, bool closed);
void DrawEyebrows(cairo_t* cr);
void DrawMouth(cairo_t* cr, int id);
void DrawMakeup(cairo_t* cr, int id);

// The whole character in body pixels (the body picture's top-left at the origin).
void DrawPo(cairo_t* cr, const SuitLook& look, bool withHands, bool eyesClosed = false);

}  // namespace artgen
