#pragma once
// Icon glyphs for skills and rewards, shared by the icon family and the suit icons.
#include <cairo.h>

#include "Paint.h"

namespace artgen {

// Round icon backdrop used by skill and reward icons.
void IconDisc(cairo_t* cr, double cx, double cy, double r, Rgb col);
// Skill glyphs for the five active and attack skills, index 1..5.
void DrawSkillGlyph(cairo_t* cr, int skill, double cx, double cy, double s);
void DrawUpArrow(cairo_t* cr, double cx, double cy, double s, Rgb col);
void DrawClock(cairo_t* cr, double cx, double cy, double r);
void DrawPointer(cairo_t* cr, double cx, double cy, double s);

}  // namespace artgen
