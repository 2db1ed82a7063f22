// The level objects' shared pieces: boards, nails, grass fringes and icicles.
#include "levelart/object_parts.h"

#include <algorithm>

namespace databuild::levelart {
namespace {

// A quadratic Bézier from the current point, as cairo has only cubic ones.
void QuadTo(cairo_t* cr, double cx, double cy, double x, double y) {
  // Each cubic control point lies two thirds of the way from its end to the quadratic one: from
  // (0, 0) by (3, 3) to (6, 0) the controls are (2, 2) and (4, 2). The caller must have started a
  // path, as the start is read back from cairo.
  double x0 = 0, y0 = 0;
  cairo_get_current_point(cr, &x0, &y0);
  cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                 y + 2.0 / 3 * (cy - y), x, y);
}

} // namespace

// Leaves the path for the caller to fill or stroke. cairo_arc draws a line from the last point to
// its own start, which makes three of the sides; closing makes the top.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kTau / 4, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kTau / 4);
  cairo_arc(cr, x + r, y + h - r, r, kTau / 4, kTau / 2);
  cairo_arc(cr, x + r, y + r, r, kTau / 2, kTau * 3 / 4);
  cairo_close_path(cr);
}

void Nail(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 3.2, 0, kTau);
  SetColour(cr, Hex(0x54565E));
  cairo_fill(cr);
  Dab(cr, x - 1, y - 1, 1.8, Hex(0xE8ECF2), 0.9);
}

void Board(cairo_t* cr, Rng& rng, double x, double y, double w, double h, const Wood& wd) {
  RoundedRect(cr, x, y, w, h, std::min(6.0, h / 3));
  FillVertical(cr, wd.Light, wd.Dark, y, y + h);
  // The clip cuts grain at the board's end: a streak may start 40 px before it and run up to 90.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  for (int i = 0; i < int(w / 40); ++i) {
    const double gy = y + rng.Range(0.25, 0.8) * h;
    const double gx = x + rng.Range(0, w - 40);
    cairo_new_path(cr);
    cairo_move_to(cr, gx, gy);
    cairo_curve_to(cr, gx + 15, gy - 2, gx + 30, gy + 2, gx + rng.Range(40, 90), gy);
    SetColour(cr, wd.Dark, 0.5);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x + 4, y + 3);
  cairo_line_to(cr, x + w - 4, y + 3);
  SetColour(cr, Hex(0xFFFFFF), 0.35);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The streaks replaced the path, so it is traced again, outside the clip, which would cut off
  // the outline's outer half.
  RoundedRect(cr, x, y, w, h, std::min(6.0, h / 3));
  Outline(cr, wd.Line, kLine);
}

void GrassFringe(cairo_t* cr, Rng& rng, double x0, double x1, double y, double height) {
  for (double x = x0; x < x1; x += rng.Range(4, 9)) {
    const double h = height * rng.Range(0.5, 1.0), lean = rng.Range(-5, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 3, y + 3);
    QuadTo(cr, x, y - h * 0.5, x + lean, y - h);
    QuadTo(cr, x + 1, y - h * 0.4, x + 3, y + 3);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xB6E36E), Hex(0x3E8A34), y - h, y);
    Outline(cr, Hex(0x21502A), 1.2);
  }
}

// A span of 10 px or less gets no icicle; one over 20 gets at least one.
void Icicles(cairo_t* cr, Rng& rng, double x0, double x1, double y, double maxLen) {
  for (double x = x0 + rng.Range(4, 14); x < x1 - 6; x += rng.Range(12, 26)) {
    const double len = maxLen * rng.Range(0.35, 1.0), w = rng.Range(5, 9);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y - 2);
    cairo_line_to(cr, x + rng.Range(-1.5, 1.5), y + len);
    cairo_line_to(cr, x + w / 2, y - 2);
    cairo_close_path(cr);
    FillVertical(cr, kIceLight, kIceBase, y, y + len);
    Outline(cr, kIceLine, 1.5);
  }
}

} // namespace databuild::levelart
