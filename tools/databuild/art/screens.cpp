// Whole-screen and banner pictures: the world map (gfx/menu/world.dds, its places where
// lvl/global.mgi puts the level markers), the end-of-mission banner, the game-over picture and
// the credits text per language, the three story splashes, the halfway story and the ending
// (gfx/splash/*.jpg).
#include "art/actors.h"
#include "art/draw.h"
#include "art/hero.h"
#include "art/scenery.h"
#include "databuild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>

namespace art {
namespace {

constexpr double kScreenW = 1280, kScreenH = 1024;
constexpr double kMapW = 1024, kMapH = 512;
constexpr int kSpots = 6; // one place per campaign level (game/world/campaign.h)
constexpr Rgb kNavyInk = Hex(0x0E1834);

// ---- world map ----

// Marker places in pixels of the map; the shipped lvl/global.mgi is read when the content
// tree has it, so the drawn places follow the markers. The trail winds up from the meadows
// over the peaks, down into the woods and up again to the summit.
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

// ---- banners ----

void Rays(cairo_t* cr, double cx, double cy, double r, int n, Rgb c, double a) {
  for (int i = 0; i < n; ++i) {
    const double a0 = i * 2 * M_PI / n, a1 = a0 + M_PI / n;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.R, c.G, c.B, a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.R, c.G, c.B, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void EndMission(cairo_t* cr) {
  constexpr double c = 256;
  Glow(cr, c, c - 10, 250, pal::Gold, 0.55);
  Rays(cr, c, c - 10, 250, 18, Hex(0xFFF0B0), 0.7);
  cairo_save(cr);
  cairo_translate(cr, c - 128, c - 170);
  cairo_scale(cr, 2.0, 2.0);
  DrawGoodie(cr, 4);
  cairo_restore(cr);
  // A ribbon with three stars: the level is done.
  cairo_new_path(cr);
  cairo_move_to(cr, 70, 360);
  cairo_curve_to(cr, 180, 390, 332, 390, 442, 360);
  cairo_line_to(cr, 432, 430);
  cairo_curve_to(cr, 332, 458, 180, 458, 80, 430);
  cairo_close_path(cr);
  FillShaded(cr, pal::Scarf, 200, 380, 300);
  Outline(cr, Hex(0x4A1418), 5);
  for (int i = -1; i <= 1; ++i) {
    const double x = c + i * 88, y = 404 + (i == 0 ? 6 : 0), r = i == 0 ? 36 : 30;
    StarPath(cr, x, y, r, r * 0.48, 5);
    FillShaded(cr, pal::Gold, x - 8, y - 10, r * 1.4);
    Outline(cr, Hex(0x6A4410), 3.5);
  }
  Sparkle(cr, 90, 120, 26, pal::White);
  Sparkle(cr, 430, 90, 20, pal::White);
  Sparkle(cr, 410, 300, 16, pal::White);
  Sparkle(cr, 110, 300, 14, pal::White);
}

void GameOver(cairo_t* cr, const char* text) {
  constexpr double c = 256;
  // The glow stays inside the picture: cut by its edge it shows as a straight line on black.
  Glow(cr, c, 284, 222, Hex(0x6F8FD8), 0.45);
  // The hero in a snowdrift, seeing stars.
  EllipsePath(cr, c, 430, 170, 46);
  FillShaded(cr, pal::Snow, c - 40, 410, 180);
  Outline(cr, Hex(0x8A9AC0), 3);
  HeroPose hp = HeroFramePose(42);
  DrawHero(cr, c, 440, 80, hp);
  EllipsePath(cr, c, 446, 150, 22);
  FillVertical(cr, pal::Snow, pal::SnowShade, 430, 470);
  cairo_new_path(cr);
  TextStyle s;
  s.Size = 82;
  s.Serif = true;
  s.Fill = pal::White;
  s.FillBottom = pal::Ice;
  s.Stroke = kNavyInk;
  s.StrokePx = 7;
  DrawTextFit(cr, text, c, 150, s, 480);
  Snowfall(cr, 512, 512, 40, 3, 4);
}

struct CreditLine {
  const char* Role;
  const char* Name;
};

void Credits(cairo_t* cr, const std::vector<CreditLine>& lines, const char* thanks) {
  constexpr double cx = 512;
  TextStyle role;
  role.Size = 30;
  role.Bold = false;
  role.Fill = role.FillBottom = pal::Cyan;
  role.Stroke = kNavyInk;
  role.StrokePx = 2;
  TextStyle name;
  name.Size = 44;
  name.Serif = true;
  name.Fill = pal::White;
  name.FillBottom = Hex(0xDCE8F6);
  name.Stroke = kNavyInk;
  name.StrokePx = 3;
  // Everything stays above row 420: the credits screen lays the studio logo over the rest.
  double y = 56;
  for (const CreditLine& l : lines) {
    DrawTextFit(cr, l.Role, cx, y, role, 900);
    DrawTextFit(cr, l.Name, cx, y + 48, name, 900);
    y += 104;
  }
  TextStyle t = name;
  t.Size = 50;
  t.Fill = Hex(0xFFF6B0);
  t.FillBottom = pal::Gold;
  t.Stroke = Hex(0x4A2410);
  DrawTextFit(cr, thanks, cx, y + 20, t, 900);
  for (double x : {150.0, 874.0})
    Snowflake(cr, x, y + 6, 18, pal::Snow, 3, 0.9);
}

// ---- story ----

void StoryNight(cairo_t* cr) {
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x0E1838), Hex(0x4E5A9E));
  StarField(cr, kScreenW, 600, 200, 51);
  Moon(cr, 1080, 150, 56);
}

// 1. A storm whirls the village's gifts away from under the festival tree.
void StoryStorm(cairo_t* cr) {
  StoryNight(cr);
  Mountains(cr, kScreenW, kScreenH, 640, 230, Hex(0x46598E), 61, 6);
  Hills(cr, kScreenW, kScreenH, 760, 40, Hex(0xE8F0FC), Hex(0xAFC2E6), 62, false);
  Cottage(cr, 260, 800, 300);
  FestiveTree(cr, 560, 820, 330);
  // Wind swirls carrying the gifts up and away to the hills.
  for (int k = 0; k < 4; ++k) {
    cairo_new_path(cr);
    const double y = 300 + k * 70;
    cairo_move_to(cr, 520, y + 200);
    cairo_curve_to(cr, 700, y + 60, 900, y + 160, 1240, y - 80 + k * 10);
    SetColour(cr, pal::White, 0.35);
    cairo_set_line_width(cr, 10 - k * 2);
    cairo_stroke(cr);
    cairo_arc(cr, 760 + k * 90, y + 80, 30 + k * 6, 0, 1.6 * M_PI);
    SetColour(cr, pal::White, 0.3);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  Rng rng(63);
  for (int i = 0; i < 9; ++i) {
    const double x = 680 + i * 60 + rng.Range(-20, 20), y = 560 - i * 45 + rng.Range(-30, 30);
    const double sc = 0.9 - i * 0.06;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.Range(-0.6, 0.6));
    cairo_scale(cr, sc, sc);
    cairo_translate(cr, -64, -64);
    DrawGoodie(cr, (i % 3 == 1) ? 1 : 2);
    cairo_restore(cr);
  }
  HeroPose hp;
  hp.Eyes = HeroEyes::Wide;
  hp.Mouth = HeroMouth::Open;
  hp.ArmNear = 2.4;
  hp.ArmFar = -2.3;
  hp.ScarfRise = 0.7;
  hp.ScarfPhase = 2;
  DrawHero(cr, 860, 930, 110, hp);
  Snowfall(cr, kScreenW, kScreenH, 300, 64, 6);
  Vignette(cr, kScreenW, kScreenH, 0.45);
}

// 2. The hero sets out to gather them back: a gift held high, more scattered over the hills.
void StoryGather(cairo_t* cr) {
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x5C8ED8), Hex(0xCFE4F8));
  Glow(cr, 200, 180, 260, Hex(0xFFF4C8), 0.6);
  Mountains(cr, kScreenW, kScreenH, 600, 220, Hex(0x8AA4D8), 71, 7);
  Hills(cr, kScreenW, kScreenH, 660, 50, Hex(0xB8E0A8), Hex(0x7AB87A), 72, false);
  Hills(cr, kScreenW, kScreenH, 800, 40, Hex(0xF4F8FF), Hex(0xC8D6EE), 73, false);
  Rng rng(74);
  for (int i = 0; i < 8; ++i)
    Pine(cr, rng.Range(0, kScreenW), 700 + rng.Range(0, 40), 120, pal::Pine, true);
  for (int i = 0; i < 7; ++i) {
    const double x = rng.Range(80, 1200), y = rng.Range(640, 760), sc = 0.45;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sc, sc);
    cairo_translate(cr, -64, -64);
    Glow(cr, 64, 64, 60, pal::Gold, 0.5);
    DrawGoodie(cr, 2);
    cairo_restore(cr);
  }
  // The hero on a snowy rise, a gift held up high.
  EllipsePath(cr, 640, 1000, 420, 110);
  FillVertical(cr, pal::Snow, pal::SnowShade, 890, 1100);
  cairo_new_path(cr);
  Glow(cr, 700, 520, 200, pal::Gold, 0.45);
  Rays(cr, 700, 520, 260, 16, Hex(0xFFF4C8), 0.5);
  HeroPose hp;
  hp.Eyes = HeroEyes::Happy;
  hp.Mouth = HeroMouth::Open;
  hp.ArmNear = 2.7;
  hp.ArmFar = -2.7;
  hp.ScarfRise = 0.4;
  DrawHero(cr, 640, 930, 130, hp);
  cairo_save(cr);
  cairo_translate(cr, 700 - 96, 560 - 120);
  cairo_scale(cr, 1.5, 1.5);
  DrawGoodie(cr, 4);
  cairo_restore(cr);
  // A basket of snowballs at its feet, sweets in the air.
  cairo_save(cr);
  cairo_translate(cr, 330, 800);
  DrawGoodie(cr, 3);
  cairo_restore(cr);
  Sparkle(cr, 520, 430, 30, pal::White);
  Sparkle(cr, 900, 470, 24, pal::White);
  Snowfall(cr, kScreenW, kScreenH, 80, 75, 4);
}

// 3. Where it goes: the trail through meadow hills, misty lakes and frozen peaks.
void StoryJourney(cairo_t* cr) {
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x23305E), Hex(0xE8B8A8));
  Aurora(cr, kScreenW, 60, 300, 81, 0.35);
  StarField(cr, kScreenW, 380, 120, 82);
  Mountains(cr, kScreenW, kScreenH, 560, 300, Hex(0x7A88C0), 83, 5);
  // Right: frozen peaks, middle: misty lakes, left: meadow hills.
  Hills(cr, kScreenW, kScreenH, 650, 40, Hex(0x9ACB8E), Hex(0x6CA46E), 84, false);
  Lake(cr, 700, 690, 190, 40);
  Lake(cr, 930, 660, 110, 22);
  for (int i = 0; i < 4; ++i)
    Glow(cr, 620 + i * 120, 670, 90, pal::White, 0.3);
  Hills(cr, kScreenW, kScreenH, 790, 36, Hex(0xF4F8FF), Hex(0xC8D6EE), 85, false);
  // The trail winding away.
  cairo_new_path(cr);
  cairo_move_to(cr, 260, 1040);
  cairo_curve_to(cr, 420, 900, 300, 820, 560, 760);
  cairo_curve_to(cr, 760, 720, 900, 700, 1060, 610);
  SetColour(cr, Hex(0xB89A80), 0.6);
  cairo_set_line_width(cr, 30);
  cairo_stroke_preserve(cr);
  SetColour(cr, pal::White, 0.5);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  Rng rng(86);
  for (int i = 0; i < 10; ++i)
    Pine(cr, rng.Range(0, 500), 820 + rng.Range(0, 120), 150, pal::Pine, true);
  Pine(cr, 1180, 960, 260, pal::Pine, true);
  // The hero walking off along the trail with a little bundle.
  HeroPose hp = HeroFramePose(3);
  hp.Eyes = HeroEyes::Happy;
  DrawHero(cr, 430, 960, 100, hp);
  Snowfall(cr, kScreenW, kScreenH, 120, 87, 4);
  Vignette(cr, kScreenW, kScreenH, 0.35);
}

// 4. Halfway: over the frozen peaks at dusk, the hero looks down the lantern-lit trail into the
// dark woods, past a frozen waterfall, to the glacier summit under the aurora.
void StoryMidway(cairo_t* cr) {
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x121A42), Hex(0xE8A080));
  StarField(cr, kScreenW, 420, 140, 101);
  Aurora(cr, kScreenW, 40, 330, 102, 0.55);
  // The glacier summit far away on the right, tall under the aurora.
  const double sx = 1010, tip = 250, base = 720;
  cairo_new_path(cr);
  cairo_move_to(cr, sx - 330, base);
  cairo_line_to(cr, sx - 150, tip + 250);
  cairo_line_to(cr, sx - 90, tip + 200);
  cairo_line_to(cr, sx, tip);
  cairo_line_to(cr, sx + 80, tip + 170);
  cairo_line_to(cr, sx + 140, tip + 150);
  cairo_line_to(cr, sx + 330, base);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x8C9ED0), Hex(0x4A5890), tip, base);
  Outline(cr, Hex(0x1E2A52), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, sx, tip);
  cairo_line_to(cr, sx + 70, tip + 160);
  cairo_curve_to(cr, sx + 50, tip + 220, sx + 70, tip + 280, sx + 60, tip + 330);
  cairo_curve_to(cr, sx + 30, tip + 290, sx + 10, tip + 250, sx - 10, tip + 260);
  cairo_curve_to(cr, sx - 40, tip + 250, sx - 60, tip + 290, sx - 80, tip + 320);
  cairo_curve_to(cr, sx - 80, tip + 260, sx - 70, tip + 220, sx - 85, tip + 200);
  cairo_close_path(cr);
  FillVertical(cr, pal::Snow, Hex(0x9ED8F4), tip, tip + 330);
  Outline(cr, Hex(0x3A6A9A), 2.5);
  Sparkle(cr, sx, tip - 6, 26, pal::White);
  Mountains(cr, kScreenW, kScreenH, 720, 170, Hex(0x4C5890), 103, 6);
  // The dark woods at dusk fill the valley; beyond them a frozen waterfall hangs from its cliff
  // over an icy lake.
  Hills(cr, kScreenW, kScreenH, 800, 30, Hex(0x4A3C6A), Hex(0x2A2444), 104, false);
  const double fx = 990, ftop = 570, ffoot = 790;
  cairo_new_path(cr);
  cairo_move_to(cr, fx - 190, ffoot);
  cairo_curve_to(cr, fx - 180, ftop + 80, fx - 150, ftop + 30, fx - 110, ftop + 24);
  cairo_line_to(cr, fx - 70, ftop - 6);
  cairo_line_to(cr, fx - 30, ftop + 4);
  cairo_line_to(cr, fx + 30, ftop - 2);
  cairo_line_to(cr, fx + 90, ftop + 14);
  cairo_curve_to(cr, fx + 150, ftop + 30, fx + 190, ftop + 90, fx + 200, ffoot);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x6A6E9A), Hex(0x3A3E6A), ftop, ffoot);
  Outline(cr, Hex(0x1E2246), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, fx - 150, ftop + 40);
  cairo_curve_to(cr, fx - 130, ftop + 10, fx - 90, ftop - 14, fx - 50, ftop - 10);
  cairo_line_to(cr, fx + 40, ftop - 12);
  cairo_curve_to(cr, fx + 100, ftop, fx + 150, ftop + 20, fx + 170, ftop + 50);
  cairo_curve_to(cr, fx + 120, ftop + 30, fx + 60, ftop + 24, fx + 40, ftop + 16);
  cairo_curve_to(cr, fx, ftop + 10, fx - 60, ftop + 14, fx - 90, ftop + 24);
  cairo_curve_to(cr, fx - 120, ftop + 30, fx - 136, ftop + 36, fx - 150, ftop + 40);
  cairo_close_path(cr);
  FillVertical(cr, pal::Snow, pal::SnowShade, ftop - 14, ftop + 50);
  Outline(cr, Hex(0x8A9AC0), 2);
  cairo_new_path(cr);
  cairo_move_to(cr, fx - 40, ftop + 14);
  cairo_line_to(cr, fx + 40, ftop + 12);
  cairo_curve_to(cr, fx + 48, ftop + 90, fx + 58, ffoot - 60, fx + 74, ffoot + 4);
  cairo_line_to(cr, fx - 76, ffoot + 4);
  cairo_curve_to(cr, fx - 58, ffoot - 60, fx - 48, ftop + 90, fx - 40, ftop + 14);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xE8F8FF), Hex(0x88C8EA), ftop, ffoot);
  Outline(cr, Hex(0x3A6A9A), 2.5);
  cairo_new_path(cr);
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, fx + i * 8, ftop + 26);
    cairo_curve_to(cr, fx + i * 9, ftop + 90, fx + i * 12, ffoot - 60, fx + i * 16, ffoot);
  }
  SetColour(cr, pal::White, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    const double ix = fx - 36 + i * 9;
    cairo_new_path(cr);
    cairo_move_to(cr, ix - 4, ftop + 14);
    cairo_line_to(cr, ix, ftop + 34 + (i % 3) * 10);
    cairo_line_to(cr, ix + 4, ftop + 14);
    FillFlat(cr, pal::White);
  }
  EllipsePath(cr, fx, ffoot + 26, 230, 40);
  FillVertical(cr, Hex(0xDDF4FF), Hex(0x7FB8DE), ffoot - 14, ffoot + 66);
  Outline(cr, Hex(0x3A6A9A), 3);
  cairo_new_path(cr);
  const double cracks[][4] = {
      {-190, 30, -120, 14}, {-120, 14, -80, 40}, {90, 20, 150, 44}, {150, 44, 200, 28}};
  for (const auto& c : cracks) {
    cairo_move_to(cr, fx + c[0], ffoot + c[1]);
    cairo_line_to(cr, fx + c[2], ffoot + c[3]);
  }
  SetColour(cr, pal::White, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Glow(cr, fx, ffoot + 16, 150, pal::White, 0.25);
  // The woods: a far row, a near row and a few firs before the lake, fog drifting between.
  Rng rng(105);
  Glow(cr, 620, 800, 260, Hex(0xF29A5C), 0.35);
  for (int i = 0; i < 16; ++i)
    Pine(cr, 380 + i * 28 + rng.Range(-8, 8), 810 + rng.Range(0, 20), rng.Range(90, 120),
         Hex(0x2E4250), false);
  for (int i = 0; i < 4; ++i)
    Glow(cr, 460 + i * 110, 830 + rng.Range(-20, 20), 110, Hex(0xB8A8E0), 0.35);
  for (int i = 0; i < 14; ++i)
    Pine(cr, 430 + i * 30 + rng.Range(-10, 10), 880 + rng.Range(0, 60), rng.Range(140, 190),
         Hex(0x1E303C), false);
  for (int i = 0; i < 6; ++i)
    Pine(cr, 860 + i * 80 + rng.Range(-14, 14), 990 + rng.Range(0, 40), rng.Range(150, 200),
         Hex(0x1E303C), false);
  // The frozen peaks just crossed, behind the hero on the left.
  const Pt crossed[] = {{60, 400}, {230, 330}};
  cairo_new_path(cr);
  cairo_move_to(cr, -20, 660);
  cairo_line_to(cr, crossed[0].X, crossed[0].Y);
  cairo_line_to(cr, 130, 470);
  cairo_line_to(cr, crossed[1].X, crossed[1].Y);
  cairo_line_to(cr, 340, 480);
  cairo_line_to(cr, 540, 680);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x9AACD8), Hex(0x6A7CB0), 330, 680);
  Outline(cr, Hex(0x3A4A7A), 3);
  for (const Pt& t : crossed) {
    cairo_new_path(cr);
    cairo_move_to(cr, t.X, t.Y);
    cairo_line_to(cr, t.X + 56, t.Y + 74);
    cairo_line_to(cr, t.X + 24, t.Y + 60);
    cairo_line_to(cr, t.X, t.Y + 80);
    cairo_line_to(cr, t.X - 24, t.Y + 60);
    cairo_line_to(cr, t.X - 50, t.Y + 74);
    cairo_close_path(cr);
    FillFlat(cr, pal::Snow, 0.95);
  }
  // The pass in front: snow under the hero, the lantern-lit trail winding down to the woods.
  cairo_new_path(cr);
  cairo_move_to(cr, -20, 600);
  cairo_curve_to(cr, 180, 600, 360, 640, 470, 720);
  cairo_curve_to(cr, 580, 800, 620, 920, 700, 1044);
  cairo_line_to(cr, -20, 1044);
  cairo_close_path(cr);
  FillVertical(cr, pal::Snow, pal::SnowShade, 600, 1024);
  Outline(cr, Hex(0x8A9AC0), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, 200, 640);
  cairo_curve_to(cr, 360, 700, 300, 800, 460, 860);
  cairo_curve_to(cr, 560, 900, 600, 960, 640, 1044);
  SetColour(cr, Hex(0xB89A80), 0.6);
  cairo_set_line_width(cr, 26);
  cairo_stroke_preserve(cr);
  SetColour(cr, pal::White, 0.5);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  const Pt lanterns[] = {{290, 700}, {380, 772}, {420, 868}, {560, 930}};
  for (const Pt& l : lanterns) {
    const double h = 40 + (l.Y - 690) * 0.25;
    cairo_new_path(cr);
    cairo_move_to(cr, l.X, l.Y);
    cairo_line_to(cr, l.X, l.Y - h);
    SetColour(cr, Hex(0x3A2A22));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Glow(cr, l.X, l.Y - h - 6, h, pal::Gold, 0.8);
    RoundRectPath(cr, l.X - h * 0.16, l.Y - h - 20, h * 0.32, 24, 4);
    FillVertical(cr, Hex(0xFFF4B8), pal::Gold, l.Y - h - 20, l.Y - h + 4);
    Outline(cr, Hex(0x3A2A22), 2.5);
  }
  Pine(cr, 70, 720, 230, pal::Pine, true);
  // The hero on the pass, pointing the way down.
  HeroPose hp;
  hp.Eyes = HeroEyes::Happy;
  hp.Mouth = HeroMouth::Open;
  hp.ArmNear = 1.6;
  hp.ArmFar = -0.6;
  hp.ScarfRise = 0.5;
  hp.ScarfPhase = 1;
  DrawHero(cr, 160, 640, 72, hp);
  Snowfall(cr, kScreenW, kScreenH, 90, 106, 4);
  Vignette(cr, kScreenW, kScreenH, 0.4);
}

// The ending: every gift back under the tree, fireworks over the village.
void StoryEnd(cairo_t* cr) {
  StoryNight(cr);
  Aurora(cr, kScreenW, 80, 340, 91, 0.45);
  Rng rng(92);
  const Rgb sparks[] = {pal::Gold, pal::Cyan, Hex(0xF07AC0), pal::Green};
  for (int f = 0; f < 4; ++f) {
    const double fx = 200 + f * 290 + rng.Range(-40, 40), fy = 180 + rng.Range(0, 140);
    for (int k = 0; k < 16; ++k) {
      const double a = k * 2 * M_PI / 16, r = 70 + rng.Range(0, 30);
      cairo_new_path(cr);
      cairo_move_to(cr, fx + 14 * std::cos(a), fy + 14 * std::sin(a));
      cairo_line_to(cr, fx + r * std::cos(a), fy + r * std::sin(a));
      SetColour(cr, sparks[f], 0.8);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      Glow(cr, fx + r * std::cos(a), fy + r * std::sin(a), 8, sparks[f], 0.9);
    }
  }
  Mountains(cr, kScreenW, kScreenH, 650, 200, Hex(0x46598E), 93, 6);
  Hills(cr, kScreenW, kScreenH, 760, 36, Hex(0xE8F0FC), Hex(0xAFC2E6), 94, false);
  Cottage(cr, 200, 800, 260);
  Cottage(cr, 1090, 790, 230);
  FestiveTree(cr, 640, 840, 420);
  for (int i = 0; i < 9; ++i) {
    const double x = 470 + i * 42, y = 850 + (i % 2) * 26;
    cairo_save(cr);
    cairo_translate(cr, x - 38, y - 48);
    cairo_scale(cr, 0.6, 0.6);
    DrawGoodie(cr, i == 4 ? 4 : 2);
    cairo_restore(cr);
  }
  HeroPose hp = HeroFramePose(23);
  hp.Eyes = HeroEyes::Happy;
  DrawHero(cr, 910, 950, 100, hp);
  Snowfall(cr, kScreenW, kScreenH, 160, 95, 4);
  Vignette(cr, kScreenW, kScreenH, 0.35);
}

void BuildScreens(const databuild::Paths& paths) {
  const auto menu = paths.Out / "gfx" / "menu";
  const auto spots = MapSpots(paths.Content);
  SavePicture(menu / "world.dds", kMapW, kMapH, [&](cairo_t* cr) { WorldMap(cr, spots); });
  SavePicture(menu / "end_mission.dds", 512, 512, EndMission);
  for (const bool pl : {true, false}) {
    const std::string lang = pl ? "pl" : "eng";
    SavePicture(menu / ("game_over_" + lang + ".dds"), 512, 512,
                [pl](cairo_t* cr) { GameOver(cr, pl ? "Koniec gry" : "Game Over"); });
    SavePicture(menu / ("author_" + lang + ".dds"), 1024, 512, [pl](cairo_t* cr) {
      if (pl) {
        Credits(cr,
                {{"Gra studia", "Mossgate"},
                 {"Opowieść, kod i obrazki", "zespół Mossgate"},
                 {"Muzyka i dźwięki", "zespół Mossgate"}},
                "Dziękujemy za grę!");
      } else {
        Credits(cr,
                {{"A game by", "Mossgate"},
                 {"Story, code and pictures", "the Mossgate team"},
                 {"Music and sound", "the Mossgate team"}},
                "Thank you for playing!");
      }
    });
  }
  // The splash descriptions that show these pictures come from content/splash.
  struct Story {
    const char* Name;
    void (*Draw)(cairo_t*);
  };
  for (const Story& s :
       {Story{"intro1", StoryStorm}, Story{"intro2", StoryGather}, Story{"intro3", StoryJourney},
        Story{"midway", StoryMidway}, Story{"end", StoryEnd}})
    SavePicture(paths.Out / "gfx" / "splash" / (std::string(s.Name) + ".jpg"), int(kScreenW),
                int(kScreenH), s.Draw);
}

databuild::Registrar reg("art_screens", 26, BuildScreens);

} // namespace
} // namespace art
