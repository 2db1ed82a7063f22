// Blades and tufts of grass, fern fronds and glints of light, drawn for the grass and the things
// on the ground alike.
#include "levelart/ground_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace databuild::levelart::ground {
namespace {

// One blade: a curved sliver from its foot on the ground to its tip.
void Blade(cairo_t* cr, double x, double height, double lean, double width, const BladeColours& c,
           double shade) {
  // Cairo's y grows downward, so subtracting the height lifts the tip above the ground line at kH.
  const double tipX = x + lean, tipY = kH - height;
  cairo_new_path(cr);
  cairo_move_to(cr, x - width / 2, kH + 2);
  cairo_curve_to(cr, x - width / 2, kH - height * 0.5, tipX - lean * 0.3 - width * 0.2,
                 tipY + height * 0.25, tipX, tipY);
  cairo_curve_to(cr, tipX - lean * 0.3 + width * 0.2, tipY + height * 0.3, x + width / 2,
                 kH - height * 0.45, x + width / 2, kH + 2);
  cairo_close_path(cr);
  FillVertical(cr, Scale(c.Tip, shade), Scale(c.Base, shade), tipY, kH);
  Outline(cr, c.Line, kLine * 0.6);
}

} // namespace

void Tuft(cairo_t* cr, Rng& rng, int count, double x0, double x1, double minH, double maxH,
          const BladeColours& c) {
  for (int i = 0; i < count; ++i) {
    // Runs from 1 for the first blade down to 1/count for the last, so later blades paint over
    // earlier ones and are lighter. With four blades the shades are about 0.65, 0.74, 0.83 and
    // 0.91.
    const double back = double(count - i) / count;
    const double x = rng.Range(x0, x1);
    // Full height at the centre of the span, falling to half at either end: over 0 to 100, a blade
    // at 75 gets 0.75.
    const double mid = 1.0 - std::abs((x - (x0 + x1) / 2) / ((x1 - x0) / 2)) * 0.5;
    Blade(cr, x, rng.Range(minH, maxH) * mid, rng.Range(-26, 26), rng.Range(7, 11), c,
          1.0 - back * 0.35);
  }
}

void Ferns(cairo_t* cr, Rng& rng, const FernSpread& f, const BladeColours& g) {
  for (int k = 0; k < f.Fronds; ++k) {
    const double side = k % 2 ? 1 : -1;
    const double x0 = f.X + rng.Range(-f.Jitter, f.Jitter);
    const double reach = rng.Range(f.ReachMin, f.ReachMax) * side;
    const double rise = rng.Range(f.RiseMin, f.RiseMax);
    std::vector<Pt> rib;
    for (int i = 0; i <= 10; ++i) {
      const double t = i / 10.0;
      // The rib starts on the ground, peaks a little past halfway and droops to about 0.53 of the
      // rise at its tip.
      rib.push_back({x0 + reach * t, kH - rise * std::sin(t * 2.2) * (1 - t * 0.35)});
    }
    for (int i = 1; i < 10; ++i) {
      const double len = f.Leaflet * (1 - i / 11.0) + 3;
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        // The squash applies only while the ellipse is built. The path survives the restore, so
        // the outline is stroked with an unsquashed pen.
        cairo_save(cr);
        cairo_translate(cr, rib[size_t(i)].X, rib[size_t(i)].Y);
        cairo_rotate(cr, s * 1.1 + (side > 0 ? -0.5 : 0.5));
        cairo_scale(cr, 1.0, 0.4);
        // Centre offset equals radius, so each leaflet touches the rib at its inner end.
        cairo_arc(cr, len * 0.6, 0, len * 0.6, 0, kTau);
        cairo_restore(cr);
        SetColour(cr, Mix(g.Base, g.Tip, 0.4 + 0.05 * i));
        cairo_fill_preserve(cr);
        Outline(cr, g.Line, 1.2);
      }
    }
    // Stroked after the leaflets so that the rib lies over their inner ends.
    cairo_new_path(cr);
    SmoothOpenPath(cr, rib);
    SetColour(cr, g.Line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void Glint(cairo_t* cr, double x, double y, double r, Rgb c) {
  Dab(cr, x, y, r * 0.8, c, 0.8);
  // Both arms share one stroke, so the translucent white does not double up where they cross.
  cairo_new_path(cr);
  cairo_move_to(cr, x - r, y);
  cairo_line_to(cr, x + r, y);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x, y + r);
  SetColour(cr, Hex(0xFFFFFF), 0.9);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

} // namespace databuild::levelart::ground
