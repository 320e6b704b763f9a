/*
 * Draws a single frame of a logo animation from the time t alone. DrawFrame paints the background,
 * then the emblem, the sparkles and the wordmark, and last a veil that fades the picture in and
 * out. Each part turns t into its own progress from 0 to 1 and shapes it with an easing curve.
 * Nothing is kept between frames, so they can be drawn in any order.
 */
#include "LogoScene.h"

#include <algorithm>
#include <cmath>

namespace logo {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb { double r, g, b; };
// Splits 0xRRGGBB into parts from 0 to 1; the red of 0x4A90D9 is 74 / 255, about 0.29.
Rgb Hex(unsigned v) { return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0}; }

const Rgb kPaper = Hex(0xFFFDF5);
const Rgb kWall = Hex(0xFFF6E0);
const Rgb kInk = Hex(0x2B2A33);
const Rgb kBlue = Hex(0x4A90D9);
const Rgb kPink = Hex(0xE5679A);
const Rgb kGreen = Hex(0x46B37B);
const Rgb kGold = Hex(0xF5C142);

void SetColor(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }
// Stays at 0 before from and at 1 after to, so callers need no time checks of their own; from and
// to must differ. For 0.9 to 1.3, t = 1.1 gives 0.5.
double Progress(double t, double from, double to) { return Clamp01((t - from) / (to - from)); }
double EaseOutCubic(double x) { return 1.0 - std::pow(1.0 - x, 3.0); }
// Runs past 1 before it settles there: x = 0.5 already gives about 1.09, which makes the letters
// swell and shrink back.
double EaseOutBack(double x) {
  const double c1 = 1.70158, c3 = c1 + 1.0;
  return 1.0 + c3 * std::pow(x - 1.0, 3.0) + c1 * std::pow(x - 1.0, 2.0);
}
// Falls in and settles with two small bounces.
double EaseOutBounce(double x) {
  // n is d squared, so each arc meets the next at exactly 1; the added constants are the low
  // points between the touches.
  const double n = 7.5625, d = 2.75;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) { x -= 1.5 / d; return n * x * x + 0.75; }
  if (x < 2.5 / d) { x -= 2.25 / d; return n * x * x + 0.9375; }
  x -= 2.625 / d;
  return n * x * x + 0.984375;
}

// Only builds the path; cairo joins the arcs with straight edges. The new sub-path avoids a stray
// line from an earlier point.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// The rectangle is centred on the origin, so the sheet turns about its middle. The fill keeps the
// path for the outline.
void Sheet(cairo_t* cr, double cx, double cy, double angle, Rgb fill) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  RoundedRect(cr, -120, -150, 240, 300, 22);
  SetColor(cr, fill);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 7);
  SetColor(cr, kInk);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The emblem: a stack of work sheets, the top one carrying a bold folded "Z".
void Emblem(cairo_t* cr, double t) {
  const double drop = EaseOutBounce(Progress(t, 0.15, 0.95));
  // Starts at -340, above the frame, and comes to rest at 560.
  const double y = 560 - (1.0 - drop) * 900;
  cairo_save(cr);
  cairo_translate(cr, 360, y);
  // soft shadow on the desk
  cairo_save(cr);
  // Flattens the circle into an ellipse; dividing 190 by the same factor keeps its centre 190
  // below the emblem's.
  cairo_scale(cr, 1.0, 0.22);
  cairo_arc(cr, 0, 190 / 0.22, 150 * (0.6 + 0.4 * drop), 0, 2 * kPi);
  SetColor(cr, kInk, 0.12 * drop);
  cairo_fill(cr);
  cairo_restore(cr);

  const double spread = EaseOutCubic(Progress(t, 0.9, 1.3));
  // Painted back to front, so the two coloured sheets stay hidden behind the top one until they
  // spread.
  Sheet(cr, -18 * spread, 12, -0.16 * spread, kPink);
  Sheet(cr, 16 * spread, 6, 0.12 * spread, kGreen);
  Sheet(cr, 0, 0, 0.0, kPaper);

  // ruled lines on the top sheet
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, kBlue, 0.35);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, -80, -95 + i * 48);
    cairo_line_to(cr, 80, -95 + i * 48);
    cairo_stroke(cr);
  }
  // the Z is drawn in, stroke by stroke
  const double draw = Progress(t, 0.75, 1.35);
  const double pts[4][2] = {{-70, -80}, {70, -80}, {-70, 80}, {70, 80}};
  cairo_set_line_width(cr, 34);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, kBlue);
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  // Each third of the progress draws one stroke: at 0.5 this is 1.5, the first stroke whole and
  // the second half done.
  const double segments = draw * 3.0;
  for (int s = 0; s < 3; ++s) {
    const double part = Clamp01(segments - s);
    if (part <= 0.0) break;
    const double x = pts[s][0] + (pts[s + 1][0] - pts[s][0]) * part;
    const double yy = pts[s][1] + (pts[s + 1][1] - pts[s][1]) * part;
    cairo_line_to(cr, x, yy);
  }
  if (draw > 0.0) cairo_stroke(cr);
  // The path is not part of what cairo_restore brings back, so the starting point left when
  // nothing was stroked is cleared here.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void Sparkles(cairo_t* cr, double t) {
  const double p = Progress(t, 1.3, 2.1);
  if (p <= 0.0 || p >= 1.0) return;
  const double pos[6][2] = {{190, 390}, {540, 360}, {575, 620}, {150, 660}, {250, 300}, {470, 740}};
  for (int i = 0; i < 6; ++i) {
    // Each star starts a little after the one before. The factor 1.4 lets the last one finish too:
    // 1.4 - 0.35 is above 1.
    const double local = Clamp01(p * 1.4 - i * 0.07);
    const double size = 26 * std::sin(local * kPi);
    if (size <= 0.5) continue;
    cairo_save(cr);
    cairo_translate(cr, pos[i][0], pos[i][1]);
    cairo_rotate(cr, local * 1.2);
    cairo_move_to(cr, 0, -size);
    // Both control points lie at the centre, which pulls the sides inward into a four-pointed
    // star.
    cairo_curve_to(cr, 0, 0, 0, 0, size, 0);
    cairo_curve_to(cr, 0, 0, 0, 0, 0, size);
    cairo_curve_to(cr, 0, 0, 0, 0, -size, 0);
    cairo_curve_to(cr, 0, 0, 0, 0, 0, -size);
    SetColor(cr, kGold);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// "ZAREL": letters pop in one after another, then three work-colour stripes sweep under them.
void Wordmark(cairo_t* cr, double t) {
  const char* letters[5] = {"Z", "A", "R", "E", "L"};
  cairo_select_font_face(cr, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 128);
  double widths[5];
  double total = 0.0;
  const double gap = 10.0;
  // Measured before drawing, because centring the word on 360 needs its full width.
  for (int i = 0; i < 5; ++i) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, letters[i], &e);
    widths[i] = e.x_advance;
    total += e.x_advance + (i ? gap : 0.0);
  }
  double x = 360 - total / 2;
  const double base = 910;
  for (int i = 0; i < 5; ++i) {
    const double p = Progress(t, 1.05 + i * 0.12, 1.45 + i * 0.12);
    if (p > 0.0) {
      const double s = EaseOutBack(p);
      cairo_save(cr);
      // Scales about a point 45 above the baseline so a letter grows from its middle; the move
      // below undoes the shift, and at full size it stands on the baseline.
      cairo_translate(cr, x + widths[i] / 2, base - 45);
      cairo_scale(cr, s, s);
      cairo_move_to(cr, -widths[i] / 2, 45);
      cairo_text_path(cr, letters[i]);
      SetColor(cr, kInk, Clamp01(p * 3.0));
      cairo_fill(cr);
      cairo_restore(cr);
    }
    // Advances for letters not yet visible as well, so each has its final place from the start.
    x += widths[i] + gap;
  }
  const Rgb stripes[3] = {kBlue, kPink, kGreen};
  for (int i = 0; i < 3; ++i) {
    const double p = EaseOutCubic(Progress(t, 1.8 + i * 0.1, 2.3 + i * 0.1));
    if (p <= 0.0) continue;
    const double w = (total + 40) / 3.0;
    const double x0 = 360 - (total + 40) / 2 + i * w;
    // Only the width follows the progress, so a stripe grows from its left end; the 4 and 8 leave
    // gaps between neighbours.
    RoundedRect(cr, x0 + 4, base + 36, (w - 8) * p, 16, 8);
    SetColor(cr, stripes[i]);
    cairo_fill(cr);
  }
}

}  // namespace

void DrawFrame(cairo_t* cr, double t) {
  SetColor(cr, kWall);
  cairo_paint(cr);
  // a faint desk line for depth
  cairo_rectangle(cr, 0, 760, kWidth, kHeight - 760);
  SetColor(cr, kPaper, 0.55);
  cairo_fill(cr);

  Emblem(cr, t);
  Sparkles(cr, t);
  Wordmark(cr, t);

  // open from and close to the paper colour the title screen starts on
  const double in = 1.0 - Progress(t, 0.0, 0.25);
  const double out = Progress(t, 3.35, 3.95);
  // The larger of the two fades is used, so they never add up; painted last, the veil covers
  // everything.
  const double veil = std::max(in, out);
  if (veil > 0.0) {
    SetColor(cr, kPaper, veil);
    cairo_paint(cr);
  }
}

}  // namespace logo
