#pragma once
// Building blocks of the story pictures (memories, opening and ending): rooms as backdrops,
// Po and the colleagues at any size, and a few celebration props. Pictures are 600 x 800.
#include <cairo.h>

#include "Paint.h"

namespace artgen {

constexpr int kW = 600, kH = 800;
constexpr double kBorder = 22;

void Backdrop(cairo_t* cr, int scene, int time, double top = 40);
void PoAt(cairo_t* cr, int suit, double cx, double cy, double scale, bool hands = false, bool closed = false);
void ColleagueAt(cairo_t* cr, int which, double cx, double cy, double scale, bool flip = false);
void Confetti(cairo_t* cr, int count, unsigned seed);
void Firework(cairo_t* cr, double x, double y, double r, Rgb col);
void TableEdge(cairo_t* cr, double y, Rgb col);
void GameBox(cairo_t* cr, double cx, double cy, double s);
void Monitor(cairo_t* cr, double cx, double cy, double w, double h);
void Trophy(cairo_t* cr, double cx, double cy, double s);
void Pizza(cairo_t* cr, double cx, double cy, double s);
void Spotlight(cairo_t* cr, double x, double w);
void Heads(cairo_t* cr, double y, int count, unsigned seed);
void PhotoFrame(cairo_t* cr);
void StoryFrame(cairo_t* cr);

}  // namespace artgen
