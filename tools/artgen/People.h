#pragma once
// Colleagues, the boss, the bird and its bag; shared by the main screen and the memory pictures.
#include <cairo.h>

#include "Paint.h"

namespace artgen {

// Colleagues 1..4 (4 is the office cat) in a 220 x 300 box.
void DrawColleague(cairo_t* cr, int which);
// The boss in a 360 x 420 box; shouting = pointing with an open mouth.
void DrawBoss(cairo_t* cr, bool shouting);
// The courier bird in a 180 x 140 box.
void DrawBird(cairo_t* cr, bool wingsDown);
// The bonus bag in a 110 x 120 box.
void DrawBonusBag(cairo_t* cr);

}  // namespace artgen
