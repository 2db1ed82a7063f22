// Storybook scenery for the full-screen pictures.
#include "art/scenery.h"

#include <array>
#include <cmath>

namespace art {

// Paints landscape pieces straight onto the cairo context it is given, each call covering what was
// drawn before, so callers work from the sky forwards and finish with snow and vignette. Positions
// are in pixels with y growing downwards, and objects such as trees and houses are placed by the
// ground line they stand on. Pieces with scattered parts take a seed or hold a fixed one, so their
// layout is chosen by number. The sky here fills from y0 down to h, with its gradient spanning
// just that part.
void SkyGradient(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, double y0) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, y0, w, h - y0);
  FillVertical(cr, top, bottom, y0, h);
  cairo_new_path(cr);
}

void StarField(cairo_t* cr, double w, double maxY, int count, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(0, maxY), r = rng.Range(0.6, 2.0);
    // Stars fade towards the horizon: the factor falls from 1 at the top to 0.4 at maxY. Since
    // maxY is a divisor, it has to be greater than zero.
    const double a = rng.Range(0.3, 0.95) * (1 - 0.6 * y / maxY);
    // Only the largest stars, from the top 0.2 of a radius range 1.4 wide, become sparkles; the
    // rest are plain dots.
    if (r > 1.8) {
      Sparkle(cr, x, y, r * 3.5, pal::White, a);
    } else {
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      SetColour(cr, pal::White, a);
      cairo_fill(cr);
    }
  }
}

void Moon(cairo_t* cr, double x, double y, double r) {
  Glow(cr, x, y, r * 3.2, Hex(0xE8F0FF), 0.35);
  EllipsePath(cr, x, y, r, r);
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.96);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.9, 0.98);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Each entry holds a crater's offset and radius as fractions of the moon's radius, and all three
  // stay within the disc. For r = 62 the first lies 18.6 right and 12.4 up, with a radius of about
  // 11.
  for (auto [dx, dy, rr] :
       {std::array<double, 3>{0.3, -0.2, 0.18}, {-0.25, 0.3, 0.13}, {0.1, 0.45, 0.09}}) {
    EllipsePath(cr, x + dx * r, y + dy * r, rr * r, rr * r);
    SetColour(cr, Hex(0xC8D2E8), 0.6);
    cairo_fill(cr);
  }
}

void Aurora(cairo_t* cr, double w, double y, double height, uint32_t seed, double a) {
  Rng rng(seed);
  const Rgb colours[] = {Hex(0x6FF0B8), Hex(0x5FD3E6), Hex(0xB08AF0)};
  // Whole-pixel strips without smoothing: neighbouring strips meet without a seam.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // The loop count is tied to the three colours above. Each band starts 0.22 of the height lower
  // than the one before, so they overlap and their colours mix.
  for (int band = 0; band < 3; ++band) {
    const double ph = rng.Range(0, 6.3), amp = rng.Range(20, 50), by = y + band * height * 0.22;
    const Rgb c = colours[band];
    for (double x = 0; x < w; x += 3) {
      // A broad wave across the whole width and a short ripple shift the top of each strip, so the
      // curtain's edge undulates.
      const double top = by + amp * std::sin(x / w * 5.5 + ph) + 14 * std::sin(x / 37.0 + ph);
      // The factor stays between 0.2 and 0.9, so a strip always has some length and the gradient
      // never collapses.
      const double len = height * (0.55 + 0.35 * std::sin(x / 90.0 + ph * 2));
      cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + len);
      cairo_pattern_add_color_stop_rgba(p, 0, c.R, c.G, c.B, 0);
      cairo_pattern_add_color_stop_rgba(p, 0.25, c.R, c.G, c.B, a * 0.5);
      cairo_pattern_add_color_stop_rgba(p, 1, c.R, c.G, c.B, 0);
      cairo_set_source(cr, p);
      // The rectangle is rounded to whole pixels while the gradient keeps its exact position. The
      // strip is transparent at both ends, so the rounding leaves no visible step.
      cairo_rectangle(cr, x, std::floor(top), 3, std::ceil(len));
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
  }
  cairo_restore(cr);
}

void Hills(cairo_t* cr, double w, double h, double baseY, double amp, Rgb top, Rgb bottom,
           uint32_t seed, bool snowRim) {
  Rng rng(seed);
  // The phases shift the two waves sideways and the factors set how many half waves cross the
  // width: 1.5 to 2.5 for the broad one and 3.5 to 5.5 for the fine one.
  const double p1 = rng.Range(0, 6.3), p2 = rng.Range(0, 6.3), f1 = rng.Range(1.5, 2.5),
               f2 = rng.Range(3.5, 5.5);
  std::vector<Pt> line;
  // The line runs 20 pixels past both sides so that its ends, and the rim's ends, stay outside the
  // picture.
  for (double x = -20; x <= w + 20; x += 16) {
    const double t = x / w;
    // The weights 0.6 and 0.4 add up to 1, so the crest never leaves baseY - amp to baseY + amp.
    // Callers can place things on a hill by that range.
    line.push_back({x, baseY - amp * (0.6 * std::sin(t * f1 * M_PI + p1) +
                                      0.4 * std::sin(t * f2 * M_PI + p2))});
  }
  cairo_new_path(cr);
  SmoothOpenPath(cr, line);
  cairo_line_to(cr, w + 20, h + 20);
  cairo_line_to(cr, -20, h + 20);
  cairo_close_path(cr);
  FillVertical(cr, top, bottom, baseY - amp, h);
  cairo_new_path(cr);
  if (snowRim) {
    // The crest is traced again as an open line; stroking the filled shape would draw the rim down
    // the sides and along the bottom as well.
    SmoothOpenPath(cr, line);
    SetColour(cr, pal::White, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void Mountains(cairo_t* cr, double w, double h, double baseY, double peakH, Rgb c, uint32_t seed,
               int peaks) {
  Rng rng(seed);
  std::vector<Pt> tops;
  // The divisor means peaks must be at least 1. The loop below makes one summit more than that, so
  // that one lies near each side of the picture.
  const double step = w / peaks;
  for (int i = 0; i <= peaks; ++i)
    tops.push_back(
        {i * step + rng.Range(-step * 0.25, step * 0.25), baseY - peakH * rng.Range(0.55, 1.0)});
  cairo_new_path(cr);
  cairo_move_to(cr, -10, baseY);
  for (size_t i = 0; i < tops.size(); ++i) {
    const Pt& t = tops[i];
    cairo_line_to(cr, t.X, t.Y);
    if (i + 1 < tops.size()) {
      const Pt& n = tops[i + 1];
      // The valley lies halfway between two summits and 0.35 of peakH below the lower one;
      // std::max finds the lower because y grows downwards. Summits at 560 and 600 with peakH 220
      // give 677. As a summit rises at least 0.55 of peakH, the valley stays above baseY.
      cairo_line_to(cr, (t.X + n.X) / 2, std::max(t.Y, n.Y) + peakH * 0.35);
    }
  }
  cairo_line_to(cr, w + 10, baseY);
  cairo_line_to(cr, w + 10, h + 10);
  cairo_line_to(cr, -10, h + 10);
  cairo_close_path(cr);
  FillVertical(cr, Lighter(c, 0.15), Darker(c, 0.2), baseY - peakH, baseY + 40);
  cairo_new_path(cr);
  // Snow caps.
  for (const Pt& t : tops) {
    // Caps are the same size on high and low summits. Their middle point reaches about 0.29 of
    // peakH down, so it ends above the valleys beside it.
    const double s = peakH * 0.28;
    cairo_new_path(cr);
    cairo_move_to(cr, t.X, t.Y);
    cairo_line_to(cr, t.X + s * 0.75, t.Y + s);
    cairo_line_to(cr, t.X + s * 0.35, t.Y + s * 0.8);
    cairo_line_to(cr, t.X, t.Y + s * 1.05);
    cairo_line_to(cr, t.X - s * 0.35, t.Y + s * 0.8);
    cairo_line_to(cr, t.X - s * 0.75, t.Y + s);
    cairo_close_path(cr);
    SetColour(cr, Lighter(c, 0.75), 0.95);
    cairo_fill(cr);
  }
}

// Draws a trunk and three tiers from the bottom up, each overlapping the one below. For a height
// of 100 the tiers stand 10, 37 and 64 above the ground and are 42 tall, so the tip ends at 106,
// slightly above the height asked for.
void Pine(cairo_t* cr, double x, double groundY, double height, Rgb c, bool snowy) {
  const double w = height * 0.5;
  cairo_new_path(cr);
  cairo_rectangle(cr, x - w * 0.08, groundY - height * 0.14, w * 0.16, height * 0.14);
  SetColour(cr, Hex(0x5A3A28));
  cairo_fill(cr);
  const Rgb ink = Darker(c, 0.45);
  for (int tier = 0; tier < 3; ++tier) {
    const double tw = w * (1.0 - tier * 0.24), ty = groundY - height * (0.1 + tier * 0.27);
    const double th = height * 0.42;
    cairo_new_path(cr);
    cairo_move_to(cr, x, ty - th);
    cairo_curve_to(cr, x + tw * 0.2, ty - th * 0.5, x + tw * 0.4, ty - th * 0.15, x + tw / 2, ty);
    cairo_curve_to(cr, x + tw * 0.2, ty + th * 0.06, x - tw * 0.2, ty + th * 0.06, x - tw / 2, ty);
    cairo_curve_to(cr, x - tw * 0.4, ty - th * 0.15, x - tw * 0.2, ty - th * 0.5, x, ty - th);
    cairo_close_path(cr);
    FillShaded(cr, c, x - tw * 0.2, ty - th * 0.6, th * 1.2);
    // The line width follows the tree's size but not below one pixel; a tree 62 high would
    // otherwise get a line of 0.74.
    Outline(cr, ink, std::max(1.0, height * 0.012));
    if (snowy) {
      cairo_new_path(cr);
      // The snow starts at the tier's tip and stays within 0.34 of its width on each side, so
      // green shows below it.
      cairo_move_to(cr, x, ty - th);
      cairo_curve_to(cr, x + tw * 0.12, ty - th * 0.62, x + tw * 0.26, ty - th * 0.35,
                     x + tw * 0.34, ty - th * 0.2);
      cairo_curve_to(cr, x + tw * 0.1, ty - th * 0.28, x - tw * 0.1, ty - th * 0.18, x - tw * 0.34,
                     ty - th * 0.24);
      cairo_curve_to(cr, x - tw * 0.24, ty - th * 0.4, x - tw * 0.12, ty - th * 0.62, x, ty - th);
      cairo_close_path(cr);
      FillShaded(cr, pal::Snow, x - tw * 0.1, ty - th * 0.8, th);
      cairo_new_path(cr);
    }
  }
}

// Everything is a fraction of s, measured from the middle of the house at x and upwards from
// groundY, so the whole cottage scales with one number. The parts overlap on purpose: chimney,
// walls, openings, roof and then snow.
void Cottage(cairo_t* cr, double x, double groundY, double s) {
  const Rgb wall = Hex(0xB8744A), ink = Hex(0x3A2018), roof = Hex(0x8A3A3A);
  // Chimney and its smoke.
  cairo_new_path(cr);
  cairo_rectangle(cr, x + s * 0.18, groundY - s * 1.05, s * 0.12, s * 0.3);
  FillShaded(cr, Hex(0x8A6A5A), x + s * 0.2, groundY - s, s * 0.3);
  Outline(cr, ink, s * 0.015);
  // Four puffs drift up and to the right, growing and fading as they go. The last reaches about
  // 1.73 s above the ground, well over the roof, so that much sky is needed.
  for (int i = 0; i < 4; ++i)
    Glow(cr, x + s * (0.26 + i * 0.06), groundY - s * (1.15 + i * 0.14), s * (0.07 + i * 0.03),
         Hex(0xD8E0F0), 0.5 - i * 0.09);
  // Walls.
  cairo_new_path(cr);
  cairo_rectangle(cr, x - s * 0.42, groundY - s * 0.55, s * 0.84, s * 0.55);
  FillShaded(cr, wall, x - s * 0.2, groundY - s * 0.5, s * 0.8);
  Outline(cr, ink, s * 0.015);
  for (int i = 1; i < 5; ++i) {
    cairo_move_to(cr, x - s * 0.42, groundY - s * 0.11 * i);
    cairo_line_to(cr, x + s * 0.42, groundY - s * 0.11 * i);
  }
  Outline(cr, Darker(wall, 0.3), s * 0.008);
  // Warm windows and a door.
  for (double wx : {-0.26, 0.16}) {
    cairo_new_path(cr);
    RoundRectPath(cr, x + s * wx, groundY - s * 0.42, s * 0.16, s * 0.16, s * 0.02);
    Glow(cr, x + s * (wx + 0.08), groundY - s * 0.34, s * 0.35, Hex(0xFFD27A), 0.35);
    RoundRectPath(cr, x + s * wx, groundY - s * 0.42, s * 0.16, s * 0.16, s * 0.02);
    FillVertical(cr, Hex(0xFFF0B0), Hex(0xF2A64A), groundY - s * 0.42, groundY - s * 0.26);
    Outline(cr, ink, s * 0.015);
    cairo_move_to(cr, x + s * (wx + 0.08), groundY - s * 0.42);
    cairo_line_to(cr, x + s * (wx + 0.08), groundY - s * 0.26);
    cairo_move_to(cr, x + s * wx, groundY - s * 0.34);
    cairo_line_to(cr, x + s * (wx + 0.16), groundY - s * 0.34);
    Outline(cr, ink, s * 0.012);
  }
  cairo_new_path(cr);
  RoundRectPath(cr, x - s * 0.06, groundY - s * 0.3, s * 0.14, s * 0.3, s * 0.05);
  FillShaded(cr, Hex(0x6A3A24), x, groundY - s * 0.25, s * 0.3);
  Outline(cr, ink, s * 0.015);
  // Roof heavy with snow.
  cairo_new_path(cr);
  // The eaves reach 0.55 s to each side, past the walls at 0.42, and start just below the wall's
  // top edge so that no gap opens between them.
  cairo_move_to(cr, x - s * 0.55, groundY - s * 0.52);
  cairo_line_to(cr, x, groundY - s * 0.95);
  cairo_line_to(cr, x + s * 0.55, groundY - s * 0.52);
  cairo_close_path(cr);
  FillShaded(cr, roof, x - s * 0.1, groundY - s * 0.8, s * 0.7);
  Outline(cr, ink, s * 0.015);
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.6, groundY - s * 0.5);
  // The first two curves trace the snow's upper surface from the left eave over the ridge to the
  // right; the next three return along a wavy lower edge to the starting point.
  cairo_curve_to(cr, x - s * 0.3, groundY - s * 0.78, x - s * 0.1, groundY - s * 0.98, x,
                 groundY - s * 1.02);
  cairo_curve_to(cr, x + s * 0.1, groundY - s * 0.98, x + s * 0.3, groundY - s * 0.78, x + s * 0.6,
                 groundY - s * 0.5);
  cairo_curve_to(cr, x + s * 0.45, groundY - s * 0.44, x + s * 0.35, groundY - s * 0.52,
                 x + s * 0.25, groundY - s * 0.6);
  cairo_curve_to(cr, x, groundY - s * 0.8, x - s * 0.1, groundY - s * 0.75, x - s * 0.3,
                 groundY - s * 0.56);
  cairo_curve_to(cr, x - s * 0.4, groundY - s * 0.46, x - s * 0.5, groundY - s * 0.44, x - s * 0.6,
                 groundY - s * 0.5);
  cairo_close_path(cr);
  FillShaded(cr, pal::Snow, x - s * 0.2, groundY - s * 0.9, s * 0.8);
  Outline(cr, Hex(0x8A9AC0), s * 0.01);
}

void FestiveTree(cairo_t* cr, double x, double groundY, double height) {
  // The glow goes behind the tree, and the lights and star then go on top of it.
  Glow(cr, x, groundY - height * 0.45, height * 0.7, Hex(0xFFE9A0), 0.25);
  Pine(cr, x, groundY, height, pal::Pine, true);
  Rng rng(99);
  const Rgb lights[] = {pal::GiftRed, pal::Gold, pal::Cyan, Hex(0xF07AC0)};
  for (int i = 0; i < 26; ++i) {
    const double t = rng.Range(0.15, 0.85);
    // The lights keep to a narrower band the higher they sit, following the tree's taper. For a
    // height of 250, halfway up gives 250 * 0.25 * 0.6 = 37.5 pixels to either side.
    const double span = height * 0.25 * (1.0 - (t - 0.1));
    const double lx = x + rng.Range(-span, span), ly = groundY - height * t;
    // The colours repeat in turn; the 4 has to match the number of entries in lights.
    const Rgb c = lights[i % 4];
    Glow(cr, lx, ly, height * 0.035, c, 0.8);
    EllipsePath(cr, lx, ly, height * 0.011, height * 0.011);
    SetColour(cr, Lighter(c, 0.4));
    cairo_fill(cr);
  }
  Glow(cr, x, groundY - height * 0.98, height * 0.12, pal::Gold, 0.7);
  StarPath(cr, x, groundY - height * 0.98, height * 0.07, height * 0.032, 5);
  FillShaded(cr, pal::Gold, x - height * 0.02, groundY - height, height * 0.08);
  Outline(cr, pal::GoldDeep, std::max(1.0, height * 0.006));
}

void Lake(cairo_t* cr, double cx, double cy, double rx, double ry) {
  EllipsePath(cr, cx, cy, rx, ry);
  FillVertical(cr, Hex(0x9ED2F0), Hex(0x3A7AB8), cy - ry, cy + ry);
  cairo_save(cr);
  // The clip keeps the light streaks within the water, however small the lake is.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    const double y = cy - ry * 0.5 + i * ry * 0.25;
    cairo_move_to(cr, cx - rx * 0.6 + i * 9, y);
    cairo_line_to(cr, cx - rx * 0.2 + i * 12, y);
  }
  SetColour(cr, pal::White, 0.5);
  // Line width follows the lake's height with a floor of 1.5 pixels, so streaks on a small map
  // lake remain visible.
  cairo_set_line_width(cr, std::max(1.5, ry * 0.05));
  cairo_stroke(cr);
  cairo_restore(cr);
  Outline(cr, pal::Snow, std::max(2.0, ry * 0.08));
}

void Snowfall(cairo_t* cr, double w, double h, int count, uint32_t seed, double maxR) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(1.0, maxR);
    const double a = rng.Range(0.45, 0.95);
    // Flakes within the top 15 percent of maxR are large enough to show arms and are drawn as
    // crystals at 2.2 times their radius. Smaller ones are dots, which are also cheaper to draw.
    if (r > maxR * 0.85) {
      Snowflake(cr, x, y, r * 2.2, pal::White, std::max(1.0, r * 0.35), a, rng.Range(0, 1));
    } else {
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      SetColour(cr, pal::White, a);
      cairo_fill(cr);
    }
  }
}

void Vignette(cairo_t* cr, double w, double h, double a) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Scaling by half the width and height makes the round gradient an ellipse that fits the
  // picture: the middle of each side lies at distance 1 and the corners at about 1.41.
  cairo_scale(cr, w / 2, h / 2);
  // Nothing darkens within 0.55 of the centre. The full strength a belongs to radius 1.45, just
  // beyond the corners, so the sides get half of it and the corners about 96 percent.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0.55, 0, 0, 1.45);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0.05, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.05, a);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

} // namespace art
