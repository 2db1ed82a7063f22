// The actors' shared shapes: blobs, eyes, brows and tubes.
#include "art/actor_parts.h"

#include <algorithm>
#include <cmath>

namespace art {

void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, Rgb ink, double px) {
  EllipsePath(cr, cx, cy, rx, ry);
  FillShaded(cr, c, cx - rx * 0.35, cy - ry * 0.45, std::max(rx, ry) * 1.5);
  Outline(cr, ink, px);
}

void Eye(cairo_t* cr, double cx, double cy, double rx, double ry) {
  EllipsePath(cr, cx, cy, rx, ry);
  FillFlat(cr, kEyeInk);
  // Drops the pupil's ellipse, or the white fill would cover it as well as the highlight.
  cairo_new_path(cr);
  EllipsePath(cr, cx - rx * 0.3, cy - ry * 0.4, rx * 0.4, ry * 0.3);
  FillFlat(cr, pal::White);
  cairo_new_path(cr);
}

// For r = 10 the white is 10 by 11, and the pupil is 5 by 6, set 3.5 to the right. It reaches 8.5,
// so it stays inside the white.
void BigEye(cairo_t* cr, double cx, double cy, double r, Rgb ink) {
  EllipsePath(cr, cx, cy, r, r * 1.1);
  FillShaded(cr, pal::White, cx - r * 0.3, cy - r * 0.4, r * 1.6);
  Outline(cr, ink, kPx * 0.8);
  Eye(cr, cx + r * 0.35, cy + r * 0.05, r * 0.5, r * 0.6);
}

void Brow(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb ink) {
  cairo_new_path(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  Outline(cr, ink, kPx * 1.4);
}

void CrossEye(cairo_t* cr, double cx, double cy, double r, Rgb ink) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r, cy - r);
  cairo_line_to(cr, cx + r, cy + r);
  // A second move_to starts a separate line, so one Outline call inks both strokes.
  cairo_move_to(cr, cx + r, cy - r);
  cairo_line_to(cr, cx - r, cy + r);
  Outline(cr, ink, kPx * 1.1);
}

// Needs at least two points in mid, and the neighbours of each point must not coincide, because n
// - 1 and len are divisors. The width runs evenly by point index from w0 to w1.
void Tube(cairo_t* cr, const std::vector<Pt>& mid, double w0, double w1, Rgb c, Rgb ink, Rgb stripe,
          int stripeEvery, Rgb belly) {
  const size_t n = mid.size();
  std::vector<Pt> l(n), r(n);
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point comes from its two neighbours, or from the single one at either
    // end, which keeps the sides smooth through bends.
    const Pt a = mid[i == 0 ? 0 : i - 1], b = mid[i + 1 == n ? i : i + 1];
    // A quarter turn of the direction: for a path running right it points down the screen, so l is
    // the lower side and r the upper.
    double nx = -(b.Y - a.Y), ny = b.X - a.X;
    const double len = std::hypot(nx, ny);
    nx /= len, ny /= len;
    // Half the width, as it is laid off to both sides: from 10 to 20 over five points, the middle
    // one gets 7.5.
    const double w = (w0 + (w1 - w0) * double(i) / double(n - 1)) / 2;
    l[i] = {mid[i].X + nx * w, mid[i].Y + ny * w};
    r[i] = {mid[i].X - nx * w, mid[i].Y - ny * w};
  }
  // Called twice, because the belly, stripes and highlight each replace the current path before
  // the ink is drawn.
  auto outline = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, l[0].X, l[0].Y);
    for (size_t i = 1; i < n; ++i)
      cairo_line_to(cr, l[i].X, l[i].Y);
    for (size_t i = n; i-- > 0;)
      cairo_line_to(cr, r[i].X, r[i].Y);
    cairo_close_path(cr);
  };
  outline();
  SetColour(cr, c);
  // Keeps the path, which the clip below then uses to hold all inner painting within the body.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Lighter belly along the lower side, stripes across.
  cairo_new_path(cr);
  // Left of the direction of travel is the belly side: the path runs from tip to head.
  for (size_t i = 0; i < n; ++i) {
    const Pt lo = l[i];
    const Pt m = mid[i];
    const Pt p{m.X + (lo.X - m.X) * 0.45, m.Y + (lo.Y - m.Y) * 0.45};
    if (i == 0)
      cairo_move_to(cr, p.X, p.Y);
    else
      cairo_line_to(cr, p.X, p.Y);
  }
  for (size_t i = n; i-- > 0;) {
    const Pt lo = l[i];
    // Goes out to twice the half width, so the belly surely covers the edge; the clip trims the
    // rest.
    cairo_line_to(cr, lo.X + (lo.X - mid[i].X), lo.Y + (lo.Y - mid[i].Y));
  }
  cairo_close_path(cr);
  SetColour(cr, belly);
  cairo_fill(cr);
  if (stripeEvery > 0) {
    // Bands across the back at even steps along the body, whatever the sampling.
    const double step = stripeEvery * 3.5;
    // Distances along the body: a stripeEvery of 4 gives a step of 14, with bands at 7, 21, 35 and
    // so on.
    double along = 0, next = step / 2;
    for (size_t i = 1; i < n; ++i) {
      const double seg = std::hypot(mid[i].X - mid[i - 1].X, mid[i].Y - mid[i - 1].Y);
      // A loop, since one long segment can hold several bands. With segments of 10, the band at 7
      // falls at t = 0.7 of the first and the one at 21 at t = 0.1 of the third.
      while (next <= along + seg) {
        const double t = (next - along) / seg;
        const Pt m{mid[i - 1].X + (mid[i].X - mid[i - 1].X) * t,
                   mid[i - 1].Y + (mid[i].Y - mid[i - 1].Y) * t};
        const Pt back{r[i - 1].X + (r[i].X - r[i - 1].X) * t,
                      r[i - 1].Y + (r[i].Y - r[i - 1].Y) * t};
        cairo_new_path(cr);
        cairo_move_to(cr, m.X, m.Y);
        // Runs 30 percent past the back edge, so the flat end of the band is cut by the clip and
        // not seen.
        cairo_line_to(cr, back.X + (back.X - m.X) * 0.3, back.Y + (back.Y - m.Y) * 0.3);
        SetColour(cr, stripe);
        cairo_set_line_width(cr, step * 0.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
        next += step;
      }
      along += seg;
    }
  }
  // Soft shading: light on the upper edge.
  cairo_new_path(cr);
  for (size_t i = 0; i < n; ++i) {
    const Pt hi{r[i].X + (mid[i].X - r[i].X) * 0.2, r[i].Y + (mid[i].Y - r[i].Y) * 0.2};
    if (i == 0)
      cairo_move_to(cr, hi.X, hi.Y);
    else
      cairo_line_to(cr, hi.X, hi.Y);
  }
  SetColour(cr, pal::White, 0.35);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Lifts the clip before the ink goes on, or the outer half of the outline would be cut away.
  cairo_restore(cr);
  outline();
  Outline(cr, ink, kPx);
}

} // namespace art
