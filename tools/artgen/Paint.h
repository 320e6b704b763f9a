#pragma once
// Drawing helpers shared by every picture family: palette, rounded shapes,
// the one-step soft shading and the thick ink outline of the house style.
#include <cairo.h>

#include <functional>
#include <string>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgb Hex(unsigned v, double a = 1.0);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Darker(Rgb c, double amount = 0.18);
Rgb Lighter(Rgb c, double amount = 0.25);
Rgb WithAlpha(Rgb c, double a);

namespace pal {
inline const Rgb kInk = Hex(0x2B2A33);
inline const Rgb kPaper = Hex(0xFFFDF5);
inline const Rgb kWood = Hex(0xC98B5A);
inline const Rgb kWall = Hex(0xE9E4D8);
inline const Rgb kBlue = Hex(0x4A90D9);
inline const Rgb kPink = Hex(0xE5679A);
inline const Rgb kGreen = Hex(0x46B37B);
inline const Rgb kGold = Hex(0xF5C142);
inline const Rgb kCyan = Hex(0x5ED6E8);
inline const Rgb kRed = Hex(0xD9473F);
inline const Rgb kCream = Hex(0xFFF6E0);
inline const Rgb kBorder = Hex(0x8A6A4F);
inline const Rgb kSkin = Hex(0xF8D5B8);
inline const Rgb kHair = Hex(0x5B3A2C);
inline const Rgb kWhite = Hex(0xFFFFFF);
inline const Rgb kGray = Hex(0x9C9AA6);
inline const Rgb kPurple = Hex(0x8E6CCF);
inline const Rgb kOrange = Hex(0xF08A3C);
}  // namespace pal

constexpr double kOutline = 3.5;

using PathFn = std::function<void(cairo_t*)>;

void SetColor(cairo_t* cr, Rgb c);

// Paths (they only build the path; callers fill or stroke).
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void StarPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation = 0);
void PolygonPath(cairo_t* cr, std::initializer_list<double> xy);

// Fill with the base colour, add the soft shadow crescent towards the lower right,
// then stroke the ink outline. shadeOffset 0 disables shading.
void Shape(cairo_t* cr, const PathFn& path, Rgb base, double shadeOffset = 6, double shadeAmount = 0.16,
           double outline = kOutline);
void FlatShape(cairo_t* cr, const PathFn& path, Rgb base, double outline = kOutline);
void Outline(cairo_t* cr, const PathFn& path, double width = kOutline, Rgb color = pal::kInk);
void Fill(cairo_t* cr, const PathFn& path, Rgb color);

// Small highlight streak at the upper left of a shape.
void Gloss(cairo_t* cr, double x, double y, double w, double h);

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width = kOutline, Rgb color = pal::kInk);

// Simple icon glyphs reused by several families, drawn into a box of the given size centred at (cx, cy).
void GlyphCoin(cairo_t* cr, double cx, double cy, double r);
void GlyphDiamond(cairo_t* cr, double cx, double cy, double r);
void GlyphStar(cairo_t* cr, double cx, double cy, double r, Rgb fill);
void GlyphCheck(cairo_t* cr, double cx, double cy, double s, Rgb color, double width);
void GlyphCross(cairo_t* cr, double cx, double cy, double s, Rgb color, double width);

}  // namespace artgen
