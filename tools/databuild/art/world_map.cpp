// The world map (gfx/menu/world.dds): the frozen sea and the coast, each level's land round its
// place (lvl/global.mgi puts the level markers there) and the trail winding between them.
#include "art/draw.h"
#include "art/scenery.h"
#include "art/screens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>

namespace art::screens {
namespace {

void MapPine(cairo_t* cr, double x, double y, double h) {
  Pine(cr, x, y, h, pal::Pine, true);
}

Pt Along(Pt a, Pt b, double t) {
  return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

// The night over the summit: a dark sky in the map's corner with the aurora's curtains in it.
void MapNightSky(cairo_t* cr, Pt summit) {
  const double cx = summit.X - 20, cy = 20, r = 300;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, kMapW, kMapH);
  cairo_pattern_t* night = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(night, 0, 0.05, 0.08, 0.22, 0.95);
  cairo_pattern_add_color_stop_rgba(night, 0.55, 0.08, 0.12, 0.30, 0.8);
  cairo_pattern_add_color_stop_rgba(night, 1, 0.12, 0.2, 0.4, 0);
  cairo_set_source(cr, night);
  cairo_fill(cr);
  cairo_pattern_destroy(night);
  EllipsePath(cr, cx, cy, r * 0.8, r * 0.55);
  cairo_clip(cr);
  cairo_new_path(cr);
  StarField(cr, kMapW, 150, 60, 311);
  // Three hand-drawn curtains: bright strokes with soft hanging rays under them.
  const Rgb colours[] = {Hex(0x6FF0B8), Hex(0x5FD3E6), Hex(0xB08AF0)};
  for (int band = 0; band < 3; ++band) {
    const Rgb c = colours[band];
    const double y0 = 34 + band * 22, x0 = cx - 210 + band * 30, x1 = cx + 190 - band * 20;
    for (double x = x0; x < x1; x += 4) {
      const double top = y0 + 14 * std::sin((x - x0) / 46.0 + band) + 6 * std::sin(x / 13.0);
      cairo_pattern_t* ray = cairo_pattern_create_linear(0, top, 0, top + 58);
      cairo_pattern_add_color_stop_rgba(ray, 0, c.R, c.G, c.B, 0.75);
      cairo_pattern_add_color_stop_rgba(ray, 1, c.R, c.G, c.B, 0);
      cairo_set_source(cr, ray);
      cairo_rectangle(cr, x, top, 4, 58);
      cairo_fill(cr);
      cairo_pattern_destroy(ray);
    }
    cairo_new_path(cr);
    for (double x = x0; x < x1; x += 4) {
      const double top = y0 + 14 * std::sin((x - x0) / 46.0 + band) + 6 * std::sin(x / 13.0);
      if (x == x0)
        cairo_move_to(cr, x, top);
      else
        cairo_line_to(cr, x, top);
    }
    SetColour(cr, Lighter(c, 0.4), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Meadow hills and the home village by the first place.
void MapMeadows(cairo_t* cr, Pt m) {
  for (int i = 0; i < 5; ++i) {
    const double x = m.X - 120 + i * 60, y = m.Y + 30 - (i % 2) * 20;
    EllipsePath(cr, x, y, 80, 46);
    FillShaded(cr, i % 2 ? Hex(0x7CC47A) : Hex(0x94D488), x - 20, y - 20, 90);
    cairo_new_path(cr);
  }
}

// Misty lakes around the second place.
void MapLakes(cairo_t* cr, Pt l) {
  Lake(cr, l.X - 46, l.Y + 40, 62, 24);
  Lake(cr, l.X + 60, l.Y + 10, 38, 18);
  Lake(cr, l.X - 20, l.Y - 52, 40, 14);
  for (int i = 0; i < 3; ++i)
    Glow(cr, l.X - 40 + i * 44, l.Y + 12 - i * 22, 46, pal::White, 0.35);
}

// Frozen peaks around the third place, their foothills fading into the snow.
void MapPeaks(cairo_t* cr, Pt p) {
  cairo_save(cr);
  EllipsePath(cr, p.X, p.Y - 40, 165, 90);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_translate(cr, p.X - 200, 0);
  Mountains(cr, 400, kMapH, p.Y + 50, 130, Hex(0x8A9CC8), 44, 5);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, p.X - 170, p.Y - 10, 340, 80);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, p.Y - 10, 0, p.Y + 40);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0.95, 0.97, 1, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0.95, 0.97, 1, 1);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
}

// A lantern on its post beside the trail over the peaks.
void MapLantern(cairo_t* cr, Pt at) {
  cairo_new_path(cr);
  cairo_move_to(cr, at.X, at.Y);
  cairo_line_to(cr, at.X, at.Y - 22);
  SetColour(cr, Hex(0x3A2A22));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Glow(cr, at.X, at.Y - 24, 22, pal::Gold, 0.8);
  RoundRectPath(cr, at.X - 5, at.Y - 31, 10, 13, 2);
  FillVertical(cr, Hex(0xFFF4B8), pal::Gold, at.Y - 31, at.Y - 18);
  Outline(cr, Hex(0x3A2A22), 1.5);
}

// Dark woods at dusk around the fourth place: a violet shade under close dark pines, the
// last of the sun behind them and a ghost in the fog.
void MapDuskWoods(cairo_t* cr, Pt w) {
  cairo_save(cr);
  EllipsePath(cr, w.X, w.Y + 4, 118, 80);
  cairo_pattern_t* shade = cairo_pattern_create_radial(w.X, w.Y, 20, w.X, w.Y + 4, 120);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0.22, 0.18, 0.38, 0.95);
  cairo_pattern_add_color_stop_rgba(shade, 0.75, 0.30, 0.24, 0.48, 0.85);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.36, 0.30, 0.55, 0);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  Glow(cr, w.X + 40, w.Y - 70, 70, Hex(0xF29A5C), 0.55);
  Rng rng(303);
  std::vector<Pt> pines;
  for (int i = 0; i < 60 && pines.size() < 26; ++i) {
    const double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Next());
    const Pt t = {w.X + 100 * d * std::cos(a), w.Y + 16 + 62 * d * std::sin(a)};
    if (std::hypot(t.X - w.X, t.Y - w.Y - 10) < 44) continue;
    pines.push_back(t);
  }
  std::sort(pines.begin(), pines.end(), [](Pt a, Pt b) { return a.Y < b.Y; });
  for (const Pt& t : pines)
    Pine(cr, t.X, t.Y, rng.Range(30, 42), Hex(0x2A3F4A), false);
  // A ghost drifting out of the trees.
  const double gx = w.X - 78, gy = w.Y - 34;
  Glow(cr, gx, gy, 26, pal::White, 0.55);
  cairo_new_path(cr);
  cairo_move_to(cr, gx - 10, gy + 14);
  cairo_curve_to(cr, gx - 12, gy - 4, gx - 8, gy - 14, gx, gy - 14);
  cairo_curve_to(cr, gx + 8, gy - 14, gx + 12, gy - 4, gx + 10, gy + 14);
  cairo_line_to(cr, gx + 5, gy + 10);
  cairo_line_to(cr, gx, gy + 15);
  cairo_line_to(cr, gx - 5, gy + 10);
  cairo_close_path(cr);
  FillFlat(cr, pal::White, 0.9);
  Outline(cr, Hex(0x3A3060), 1.5);
  for (int side : {-1, 1}) {
    EllipsePath(cr, gx + side * 4, gy - 5, 1.8, 2.6);
    FillFlat(cr, Hex(0x2A2040));
  }
}

// A frozen waterfall over an icy lake beside the fifth place: a rock wall, the fall hung in
// ice, the lake cracked below.
void MapFrozenFalls(cairo_t* cr, Pt f) {
  const double fx = f.X + 62, top = f.Y - 70, foot = f.Y + 14;
  cairo_new_path(cr);
  cairo_move_to(cr, fx - 60, foot);
  cairo_curve_to(cr, fx - 64, top + 30, fx - 40, top - 4, fx - 14, top);
  cairo_line_to(cr, fx + 16, top - 2);
  cairo_curve_to(cr, fx + 44, top + 4, fx + 62, top + 30, fx + 58, foot);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x8A96B8), Hex(0x5A6690), top, foot);
  Outline(cr, Hex(0x2A3458), 2.5);
  // Snow lying on the cliff's brow.
  cairo_new_path(cr);
  cairo_move_to(cr, fx - 58, top + 26);
  cairo_curve_to(cr, fx - 52, top + 6, fx - 36, top - 4, fx - 14, top - 2);
  cairo_line_to(cr, fx + 16, top - 4);
  cairo_curve_to(cr, fx + 40, top + 2, fx + 54, top + 12, fx + 58, top + 26);
  cairo_curve_to(cr, fx + 46, top + 16, fx + 40, top + 22, fx + 30, top + 14);
  cairo_curve_to(cr, fx + 10, top + 10, fx - 10, top + 12, fx - 30, top + 14);
  cairo_curve_to(cr, fx - 42, top + 20, fx - 50, top + 16, fx - 58, top + 26);
  cairo_close_path(cr);
  FillVertical(cr, pal::Snow, pal::SnowShade, top - 4, top + 26);
  Outline(cr, Hex(0x8A9AC0), 1.5);
  // The fall: a sheet of ice with white streaks and icicles on its lip.
  cairo_new_path(cr);
  cairo_move_to(cr, fx - 16, top + 2);
  cairo_line_to(cr, fx + 16, top + 1);
  cairo_curve_to(cr, fx + 20, top + 40, fx + 24, foot - 20, fx + 30, foot + 6);
  cairo_line_to(cr, fx - 28, foot + 6);
  cairo_curve_to(cr, fx - 22, foot - 20, fx - 20, top + 40, fx - 16, top + 2);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xE8F8FF), Hex(0x8ED4F2), top, foot);
  Outline(cr, Hex(0x3A6A9A), 2);
  cairo_new_path(cr);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, fx + i * 6, top + 8);
    cairo_curve_to(cr, fx + i * 7, top + 40, fx + i * 8.5, foot - 24, fx + i * 10, foot);
  }
  SetColour(cr, pal::White, 0.85);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    const double ix = fx - 13 + i * 6.5;
    cairo_new_path(cr);
    cairo_move_to(cr, ix - 3, top + 2);
    cairo_line_to(cr, ix, top + 12 + (i % 2) * 6);
    cairo_line_to(cr, ix + 3, top + 2);
    FillFlat(cr, pal::White);
  }
  // The icy lake at its foot, reaching round under the place.
  const double lx = f.X + 30, ly = foot + 24;
  EllipsePath(cr, lx, ly, 96, 28);
  FillVertical(cr, Hex(0xDDF4FF), Hex(0x8ECBEA), ly - 28, ly + 28);
  Outline(cr, Hex(0x3A6A9A), 2.5);
  cairo_new_path(cr);
  const double cracks[][4] = {
      {-70, -4, -30, 8}, {-30, 8, -6, -6}, {40, -10, 70, 6}, {70, 6, 84, -2}};
  for (const auto& c : cracks) {
    cairo_move_to(cr, lx + c[0], ly + c[1]);
    cairo_line_to(cr, lx + c[2], ly + c[3]);
  }
  SetColour(cr, pal::White, 0.9);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  Sparkle(cr, lx + 58, ly - 8, 9, pal::White);
}

// The tall glacier summit over the last place, its ice falling in blue tongues.
void MapSummit(cairo_t* cr, Pt s) {
  const double tipX = s.X - 6, tipY = 28, baseY = s.Y + 34;
  // Lesser peaks at its shoulders, then the summit itself.
  for (const auto& [dx, h] : {std::pair{-76.0, 92.0}, std::pair{56.0, 74.0}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, s.X + dx - 48, baseY);
    cairo_line_to(cr, s.X + dx - 8, baseY - h);
    cairo_line_to(cr, s.X + dx + 4, baseY - h + 8);
    cairo_line_to(cr, s.X + dx + 44, baseY);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x8294C4), Hex(0x4A5C8E), baseY - h, baseY);
    Outline(cr, Hex(0x1E2A52), 2.5);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, s.X - 92, baseY);
  cairo_line_to(cr, s.X - 62, s.Y - 50);
  cairo_line_to(cr, s.X - 40, s.Y - 72);
  cairo_line_to(cr, tipX, tipY);
  cairo_line_to(cr, s.X + 34, s.Y - 90);
  cairo_line_to(cr, s.X + 52, s.Y - 74);
  cairo_line_to(cr, s.X + 84, baseY);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x9AB0DA), Hex(0x4E6296), tipY, baseY);
  Outline(cr, Hex(0x1E2A52), 3);
  // The glacier: snow on the upper slopes, blue ice running down from it.
  cairo_new_path(cr);
  cairo_move_to(cr, tipX, tipY);
  cairo_line_to(cr, s.X + 28, s.Y - 86);
  cairo_curve_to(cr, s.X + 20, s.Y - 60, s.X + 34, s.Y - 30, s.X + 30, s.Y - 6);
  cairo_curve_to(cr, s.X + 16, s.Y - 20, s.X + 4, s.Y - 40, s.X - 4, s.Y - 36);
  cairo_curve_to(cr, s.X - 14, s.Y - 40, s.X - 22, s.Y - 30, s.X - 32, s.Y - 14);
  cairo_curve_to(cr, s.X - 34, s.Y - 40, s.X - 28, s.Y - 62, s.X - 36, s.Y - 70);
  cairo_close_path(cr);
  FillVertical(cr, pal::Snow, Hex(0x9ED8F4), tipY, s.Y);
  Outline(cr, Hex(0x3A6A9A), 1.5);
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, tipX - 4 + i * 8, tipY + 30 + i * 6);
    cairo_curve_to(cr, tipX - 8 + i * 10, s.Y - 70, tipX - 14 + i * 14, s.Y - 50,
                   tipX - 16 + i * 18, s.Y - 34);
  }
  SetColour(cr, Hex(0x5AA8D8), 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Sparkle(cr, tipX, tipY - 4, 12, pal::White);
}

// The summit's foot sinking into the snowfields (drawn inside the coast).
void MapSummitFoot(cairo_t* cr, Pt s) {
  const double baseY = s.Y + 34;
  cairo_save(cr);
  EllipsePath(cr, s.X - 4, baseY, 150, 44);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, s.X - 160, baseY - 44, 320, 90);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, baseY - 40, 0, baseY + 4);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0.95, 0.97, 1, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0.95, 0.97, 1, 1);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
}

} // namespace

std::array<Pt, kSpots> MapSpots(const std::filesystem::path& content) {
  std::array<Pt, kSpots> spots = {
      {{170, 350}, {310, 270}, {490, 150}, {620, 330}, {780, 370}, {885, 205}}};
  std::ifstream f(content / "config" / "global.mgi");
  std::string line;
  while (std::getline(f, line)) {
    int n = -1;
    char axis = 0;
    double v = 0;
    if (std::sscanf(line.c_str(), "l%d_%c=%lf", &n, &axis, &v) != 3) continue;
    if (n < 0 || n >= kSpots) continue;
    if (axis == 'x') spots[n].X = v;
    if (axis == 'y') spots[n].Y = v;
  }
  return spots;
}

void WorldMap(cairo_t* cr, const std::array<Pt, kSpots>& spots) {
  // Frozen sea with wave marks.
  SkyGradient(cr, kMapW, kMapH, Hex(0x6FA8D8), Hex(0x3C78B4));
  Rng waves(5);
  for (int i = 0; i < 60; ++i) {
    const double x = waves.Range(0, kMapW), y = waves.Range(0, kMapH);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 6, y - 5, x + 12, y - 5, x + 18, y);
    SetColour(cr, pal::White, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  MapNightSky(cr, spots[5]);
  // The land: one island that holds every place.
  std::vector<Pt> coast;
  Rng rng(12);
  for (int i = 0; i < 40; ++i) {
    const double a = i * 2 * M_PI / 40;
    const double rx = 470 + rng.Range(-25, 25), ry = 222 + rng.Range(-16, 16);
    coast.push_back({512 + rx * std::cos(a), 262 + ry * std::sin(a)});
  }
  SmoothClosedPath(cr, coast);
  SetColour(cr, Hex(0xF4F8FF));
  cairo_save(cr);
  cairo_set_line_width(cr, 26);
  SetColour(cr, pal::White, 0.35);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
  FillVertical(cr, Hex(0xF6FAFF), Hex(0xDCE6F4), 40, 490);
  Outline(cr, Hex(0x2A4A7A), 3);
  cairo_save(cr);
  SmoothClosedPath(cr, coast);
  cairo_clip(cr);
  MapMeadows(cr, spots[0]);
  MapLakes(cr, spots[1]);
  MapPeaks(cr, spots[2]);
  // Forests on the far lands, clear of every place.
  Rng trees(77);
  for (int i = 0; i < 90; ++i) {
    const double x = trees.Range(40, 990), y = trees.Range(90, 480), h = trees.Range(24, 34);
    bool clear = true;
    for (const Pt& s : spots)
      clear &= std::hypot(s.X - x, s.Y - y) > 125;
    if (clear) MapPine(cr, x, y, h);
  }
  MapDuskWoods(cr, spots[3]);
  MapFrozenFalls(cr, spots[4]);
  cairo_restore(cr);
  MapSummit(cr, spots[5]);
  cairo_save(cr);
  SmoothClosedPath(cr, coast);
  cairo_clip(cr);
  MapSummitFoot(cr, spots[5]);
  cairo_restore(cr);
  // The home village near the first place.
  const Pt m = spots[0];
  Cottage(cr, m.X - 70, m.Y - 10, 46);
  Cottage(cr, m.X - 30, m.Y - 28, 38);
  FestiveTree(cr, m.X - 100, m.Y - 20, 46);
  // The trail from place to place, lit by lanterns over the peaks.
  cairo_new_path(cr);
  std::vector<Pt> trail(spots.begin(), spots.end());
  SmoothOpenPath(cr, trail);
  cairo_save(cr);
  const double dash[] = {10, 9};
  cairo_set_dash(cr, dash, 2, 0);
  SetColour(cr, Hex(0x8A3A2A), 0.9);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
  for (const Pt& at : {Along(spots[1], spots[2], 0.62), Along(spots[2], spots[3], 0.38)})
    MapLantern(cr, {at.X + 16, at.Y + 4});
  MapLantern(cr, {spots[2].X - 52, spots[2].Y + 6});
  MapLantern(cr, {spots[2].X + 50, spots[2].Y - 2});
  for (const Pt& s : spots) {
    EllipsePath(cr, s.X, s.Y + 14, 26, 8);
    SetColour(cr, kNavyInk, 0.25);
    cairo_fill(cr);
  }
  // Compass rose in the sea's corner, and the frame.
  const double cx = 62, cy = 78;
  StarPath(cr, cx, cy, 34, 9, 4);
  FillShaded(cr, pal::Gold, cx - 8, cy - 8, 40);
  Outline(cr, Hex(0x6A4410), 2);
  StarPath(cr, cx, cy, 20, 6, 4, M_PI / 4);
  FillFlat(cr, pal::Snow);
  Outline(cr, Hex(0x6A4410), 1.5);
  cairo_new_path(cr);
  TextStyle n;
  n.Size = 16;
  n.Stroke = kNavyInk;
  n.StrokePx = 2.5;
  DrawText(cr, "N", cx, cy - 38, n);
  Snowfall(cr, kMapW, kMapH, 50, 9, 3.5);
  // A square frame: the picture is drawn opaque, corners and all.
  cairo_new_path(cr);
  cairo_rectangle(cr, 5, 5, kMapW - 10, kMapH - 10);
  Outline(cr, pal::Snow, 6);
  cairo_rectangle(cr, 1.5, 1.5, kMapW - 3, kMapH - 3);
  Outline(cr, kNavyInk, 3);
}

} // namespace art::screens
