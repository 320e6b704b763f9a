#pragma once
// Office props that several families draw: paper sheets, the desk, the phone, work-type glyphs.
#include <cairo.h>

#include "Paint.h"

namespace artgen {

// kind 0..3: planning notes, art sketch, code printout, spreadsheet; variant adds a sticky note,
// coffee ring, folded corner or urgent stamp.
void DrawSheet(cairo_t* cr, double x, double y, double w, double h, int kind, bool variant);
void DrawDesk(cairo_t* cr, double x, double y, double w, double h);
void DrawKeyboard(cairo_t* cr, double x, double y, double w, double h);
void DrawPhone(cairo_t* cr, double cx, double cy, double s, bool lit);
void DrawMug(cairo_t* cr, double cx, double cy, double s, Rgb color);
void DrawPlant(cairo_t* cr, double cx, double baseY, double s);
// Work-type glyphs: 1 planning (clipboard), 2 art (palette), 3 program (code window).
void DrawWorkGlyph(cairo_t* cr, int workType, double cx, double cy, double s);
Rgb WorkColor(int workType);

}  // namespace artgen
