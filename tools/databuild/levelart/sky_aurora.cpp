// The aurora summit's sky: a night high on a glacier mountain under the northern lights, its
// slate peaks and glaciers standing out of a sea of cloud.
#include "levelart/land_parts.h"

namespace databuild::levelart::land {
namespace {

// A jagged ridge repeating every kSkySize pixels, from x 0 to kSkySize: `peaks` sharp summits
// with low saddles between, broken up by halving every edge and jolting its middle (a jolt a
// quarter of the edge's length, so big faces stay big and small ones chip).
struct JaggedRange {
  std::vector<Pt> Line;
  std::vector<Pt> Saddles; // where the glaciers start down between the summits
};
JaggedRange Jagged(Rng& rng, double baseRow, double tall, int peaks) {
  constexpr int kJolts = 5; // halvings of every edge
  const double spacing = double(kSkySize) / peaks;
  JaggedRange r;
  std::vector<Pt> knots;
  for (int i = 0; i < peaks; ++i) {
    const double x = i * spacing;
    knots.push_back({x + spacing * rng.Range(0.35, 0.65), baseRow - tall * rng.Range(0.5, 1.0)});
    knots.push_back({x + spacing * rng.Range(0.9, 1.05), baseRow - tall * rng.Range(0.05, 0.3)});
    r.Saddles.push_back(knots.back());
  }
  knots.push_back({knots.front().X + kSkySize, knots.front().Y});
  std::vector<Pt> line = knots;
  for (int pass = 0; pass < kJolts; ++pass) {
    std::vector<Pt> finer;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const Pt a = line[i], b = line[i + 1];
      const double jolt = std::hypot(b.X - a.X, b.Y - a.Y) * 0.25;
      finer.push_back(a);
      finer.push_back({(a.X + b.X) / 2 + rng.Range(-jolt, jolt) * 0.3,
                       (a.Y + b.Y) / 2 + rng.Range(-jolt, jolt)});
    }
    finer.push_back(line.back());
    line = finer;
  }
  // One period from the first summit on; laid over 0..kSkySize, what runs past the end comes
  // round to the start.
  for (const Pt& p : line)
    for (int wrap = -1; wrap <= 0; ++wrap) {
      const double x = p.X + wrap * kSkySize;
      if (x >= 0 && x <= kSkySize) r.Line.push_back({x, p.Y});
    }
  std::sort(r.Line.begin(), r.Line.end(), [](const Pt& a, const Pt& b) { return a.X < b.X; });
  const double joinY = (r.Line.front().Y + r.Line.back().Y) / 2;
  r.Line.insert(r.Line.begin(), {0, joinY});
  r.Line.push_back({double(kSkySize), joinY});
  return r;
}

// The northern lights' colours from the curtain's foot up: bright green, fading into violet
// and a rose hem at the top.
struct AuroraStop {
  double Up; // fraction of the curtain's height
  Rgb Colour;
  double Alpha;
};
constexpr AuroraStop kAuroraStops[] = {{-0.08, Hex(0x60FFB0), 0},   {0, Hex(0xA8FFD0), 1},
                                       {0.1, Hex(0x48F09A), 0.85},  {0.38, Hex(0x2EC8A0), 0.5},
                                       {0.62, Hex(0x7A58E8), 0.35}, {0.84, Hex(0xE060B0), 0.2},
                                       {1, Hex(0xFF80C0), 0}};

// One aurora curtain across the whole sky: its foot sways along a sum of whole waves (so it
// wraps), its rays stand straight up, brightest where the curtain folds and is seen edge-on.
struct Curtain {
  double Row, Sway, Tall, Brightness;
};
void AuroraCurtain(cairo_t* cr, Rng& rng, const Curtain& c) {
  constexpr int kWaves[] = {2, 3, 5, 9};
  constexpr double kRayWidth = 2.0; // pixels
  constexpr int kRays = int(kSkySize / kRayWidth);
  double phase[4], amp[4];
  for (int i = 0; i < 4; ++i) {
    phase[i] = rng.Range(0, kTau);
    amp[i] = c.Sway * rng.Range(0.5, 1.0) / (1 + i * 0.7);
  }
  const auto foot = [&](double x) {
    double y = c.Row;
    for (int i = 0; i < 4; ++i)
      y += amp[i] * std::sin(kTau * kWaves[i] * x / kSkySize + phase[i]);
    return y;
  };
  // Ray streaks: a random brightness for every ray, smoothed a little with its neighbours so
  // they come in bundles.
  std::vector<double> streak(static_cast<size_t>(kRays));
  for (double& s : streak)
    s = rng.Range(0, 1);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<double> soft(streak.size());
    for (int i = 0; i < kRays; ++i)
      soft[size_t(i)] = (streak[size_t((i + kRays - 1) % kRays)] + 2 * streak[size_t(i)] +
                         streak[size_t((i + 1) % kRays)]) /
                        4;
    streak = soft;
  }
  const TileNoise height(uint64_t(rng.Next() * 1e6), 9, 2);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int i = 0; i < kRays; ++i) {
    const double x = i * kRayWidth;
    const double y = foot(x);
    const double fold = std::min(1.0, std::abs(foot(x + 1) - foot(x - 1)) * 0.8);
    const double ray = std::clamp((streak[size_t(i)] - 0.3) / 0.4, 0.0, 1.0);
    const double tall = c.Tall * (0.5 + 0.5 * height.At(x / kSkySize * 9, 0) + 0.25 * ray);
    const double a = c.Brightness * (0.15 + 0.85 * ray) * (0.55 + 0.6 * fold);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y - tall);
    for (const AuroraStop& s : kAuroraStops)
      cairo_pattern_add_color_stop_rgba(g, std::max(0.0, s.Up), s.Colour.R, s.Colour.G, s.Colour.B,
                                        std::min(1.0, s.Alpha * a));
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, y - tall, kRayWidth, tall);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A soft glow spills a little below the foot.
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, y, 0, y + tall * 0.12);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.4, 1.0, 0.7, 0.5 * a);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.4, 1.0, 0.7, 0);
    cairo_set_source(cr, glow);
    cairo_rectangle(cr, x, y, kRayWidth, tall * 0.12);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  cairo_restore(cr);
}

// A glacier tongue flowing down from a saddle between two summits: pale blue ice widening as it
// goes, its edges worn ragged by the rock, cut across by short dark crevasses.
void GlacierTongue(cairo_t* cr, Rng& rng, Pt saddle, double length, double width) {
  constexpr int kSteps = 10;
  std::vector<Pt> left, right;
  double drift = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = double(i) / kSteps;
    drift += rng.Range(-0.06, 0.06) * width;
    const double half = width * (0.12 + 0.4 * std::sqrt(t)) * rng.Range(0.85, 1.1);
    const double y = saddle.Y + 3 + length * t;
    left.push_back({saddle.X + drift - half, y});
    right.push_back({saddle.X + drift + half * rng.Range(0.85, 1.1), y});
  }
  std::vector<Pt> outline = left;
  outline.insert(outline.end(), right.rbegin(), right.rend());
  cairo_new_path(cr);
  SmoothClosedPath(cr, outline);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, saddle.Y, 0, saddle.Y + length);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.86, 0.95, 0.98, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0.55, 0.78, 0.92, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.52, 0.74, 0.8);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  for (int i = 0; i < 14; ++i) {
    const double t = rng.Range(0.15, 0.95);
    const size_t k = size_t(t * kSteps);
    const double x = left[k].X + (right[k].X - left[k].X) * rng.Range(0.15, 0.85);
    const double y = saddle.Y + length * t, w = width * rng.Range(0.06, 0.14);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y - 1);
    cairo_line_to(cr, x, y + 1.5);
    cairo_line_to(cr, x + w, y - 0.5);
    SetColour(cr, Hex(0x244C78), 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Outline(cr, Hex(0x1A3050), 1.2);
}

// A range of slate peaks: snow on the summits, glaciers between them, and the aurora's green
// light falling on their tops and along the ridge.
struct PeakRange {
  double Height, Tall;
  int Peaks;
  Rgb Rock, Foot, Line;
  double SnowDepth, Glacier; // pixels of snow below a summit; glacier length (0: none)
  double Lit;                // how much of the aurora's green lies on it
};
void SummitRange(cairo_t* cr, Rng& rng, const PeakRange& r, Rgb fog) {
  const JaggedRange j = Jagged(rng, RowOfHeight(r.Height), r.Tall, r.Peaks);
  const auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kSkySize + 4);
    for (const Pt& p : j.Line)
      cairo_line_to(cr, p.X, p.Y);
    cairo_line_to(cr, kSkySize, kSkySize + 4);
    cairo_close_path(cr);
  };
  const double top = RowOfHeight(r.Height) - r.Tall;
  path();
  FillVertical(cr, r.Rock, Mix(r.Foot, fog, 0.3), top, RowOfHeight(r.Height) + 40);
  cairo_save(cr);
  path();
  cairo_clip(cr);
  // Snow on every summit down to a ragged line (meeting itself at the picture's edges), and
  // dark rock ribs breaking through it.
  std::vector<double> ragged;
  for (size_t i = 0; i < j.Line.size(); ++i)
    ragged.push_back(rng.Range(0.6, 1.2));
  ragged.back() = ragged.front();
  cairo_new_path(cr);
  cairo_move_to(cr, 0, j.Line.front().Y - 4);
  for (const Pt& p : j.Line)
    cairo_line_to(cr, p.X, p.Y - 4);
  for (size_t i = j.Line.size(); i-- > 0;) {
    const Pt& p = j.Line[i];
    const double below = RowOfHeight(r.Height) - p.Y;
    cairo_line_to(cr, p.X, p.Y + r.SnowDepth * std::clamp(below / r.Tall, 0.2, 1.0) * ragged[i]);
  }
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xDCEEF4), Hex(0x7C9CBC), top, top + r.Tall);
  for (size_t i = 2; i + 2 < j.Line.size(); i += 5) {
    const Pt p = j.Line[i];
    cairo_new_path(cr);
    cairo_move_to(cr, p.X, p.Y);
    cairo_line_to(cr, p.X + rng.Range(-18, 18), p.Y + r.SnowDepth * rng.Range(0.5, 1.1));
    SetColour(cr, r.Line, 0.7);
    cairo_set_line_width(cr, rng.Range(1.5, 3.5));
    cairo_stroke(cr);
  }
  // A tongue that crosses an edge of the picture is drawn again beyond the other, the same.
  if (r.Glacier > 0)
    for (const Pt& s : j.Saddles) {
      const double length = r.Glacier * rng.Range(0.8, 1.1);
      const double width = kSkySize / r.Peaks * rng.Range(0.42, 0.56);
      const auto seed = uint32_t(rng.Next() * 4294967295.0);
      for (int wrap = -1; wrap <= 1; ++wrap) {
        Rng same(seed);
        GlacierTongue(cr, same, {s.X + wrap * kSkySize, s.Y}, length, width);
      }
    }
  // The aurora lights the tops green and leaves the feet in the dark.
  cairo_pattern_t* light = cairo_pattern_create_linear(0, top, 0, top + r.Tall * 1.2);
  cairo_pattern_add_color_stop_rgba(light, 0, 0.35, 1.0, 0.65, r.Lit);
  cairo_pattern_add_color_stop_rgba(light, 1, 0.35, 1.0, 0.65, 0);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
  cairo_restore(cr);
  // Only the ridge is outlined: the polygon's sides at the picture's edges would show as lines
  // where it repeats.
  cairo_new_path(cr);
  for (const Pt& p : j.Line)
    cairo_line_to(cr, p.X, p.Y);
  Outline(cr, r.Line, 2.5);
  // A thin green rim just under the ridge, where the lights catch the edge.
  cairo_new_path(cr);
  for (const Pt& p : j.Line)
    cairo_line_to(cr, p.X, p.Y + 2.5);
  SetColour(cr, Hex(0x9CFFD0), r.Lit * 1.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The sea of cloud filling the valleys far below: a row of billows, their tops lit faintly
// from above, over a flat layer thinning into the fog underneath.
void CloudSea(cairo_t* cr, Rng& rng, double row, double depth, int billows, Rgb lit, Rgb fog) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, row - 10, 0, row + depth);
  cairo_pattern_add_color_stop_rgba(g, 0, lit.R, lit.G, lit.B, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.4, fog.R, fog.G, fog.B, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, fog.R, fog.G, fog.B, 0.0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, row - 10, kSkySize, depth + 10);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Flatter and dimmer than the daytime clouds: only their tops catch the light.
  const double spacing = double(kSkySize) / billows;
  for (int i = 0; i < billows; ++i) {
    const double x = (i + rng.Range(0, 0.6)) * spacing, y = row + rng.Range(-4, 8);
    const double w = spacing * rng.Range(1.3, 1.8);
    Rng local(uint32_t(rng.Next() * 4294967295.0));
    Wrapped(cr, [&] {
      Rng lumps = local;
      cairo_save(cr);
      cairo_rectangle(cr, x - w, y - w, 2 * w, w * 1.08);
      cairo_clip(cr);
      LumpyCrown(cr, lumps, {x, y, w * 0.55, w * 0.24, 0.6, 9}, Scale(lit, 1.15),
                 Mix(lit, fog, 0.45), fog, Mix(fog, Hex(0x000000), 0.35), 2);
      cairo_restore(cr);
    });
  }
}

// A thin crescent moon, low in the east, with a faint halo.
void ThinMoon(cairo_t* cr, double x, double y, double r) {
  Dab(cr, x, y, r * 3, Hex(0xB8D8FF), 0.2);
  cairo_push_group(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, kTau);
  FillVertical(cr, Hex(0xFFFDEA), Hex(0xE8E0B8), y - r, y + r);
  cairo_new_path(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_arc(cr, x + r * 0.32, y - r * 0.12, r * 0.94, 0, kTau);
  SetColour(cr, Hex(0x000000));
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

} // namespace

// The summit: deep indigo overhead turning teal towards the horizon, full of stars; curtains of
// green and violet light swaying across it; a thin moon; jagged slate peaks and their glaciers
// standing out of a sea of cloud far below.
void AuroraSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(45);
  const Rgb fog = Fog(lv);
  SkyGradient(cr, {{0, Hex(0x0A0828)},
                   {0.3, Hex(0x141C4C)},
                   {0.55, Hex(0x0E3A52)},
                   {0.72, Hex(0x0E4A56)},
                   {0.86, fog},
                   {1, fog}});
  for (int i = 0; i < 600; ++i) {
    const double x = rng.Range(0, kSkySize), y = rng.Range(0, RowOfHeight(20));
    const double r = rng.Range(0.5, 2.0);
    Dab(cr, x, y, r * 2.2, i % 9 ? Hex(0xFFFFFF) : Hex(0xC8E0FF), rng.Range(0.4, 1.0));
    if (r > 1.9) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 5, y);
      cairo_line_to(cr, x + 5, y);
      cairo_move_to(cr, x, y - 5);
      cairo_line_to(cr, x, y + 5);
      SetColour(cr, Hex(0xE8F4FF), 0.6);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  ThinMoon(cr, 620, 440, 30);
  // Far curtains first and fainter, the near one tall and bright.
  const Curtain curtains[] = {{420, 50, 260, 0.25}, {520, 70, 320, 0.4}, {610, 60, 380, 0.6}};
  for (const Curtain& c : curtains)
    AuroraCurtain(cr, rng, c);
  const PeakRange far = {18, 270, 6, Hex(0x3A4A64), Hex(0x1C2638), Hex(0x0E1420), 70, 240, 0.22};
  SummitRange(cr, rng, far, fog);
  CloudSea(cr, rng, RowOfHeight(14.5), 110, 11, Hex(0x86A0BA), fog);
  const PeakRange near = {12.5, 130, 5, Hex(0x26303E), Hex(0x141A24), Hex(0x080C14), 34, 0, 0.16};
  SummitRange(cr, rng, near, fog);
  CloudSea(cr, rng, RowOfHeight(10), 90, 9, Hex(0x6A829C), fog);
  MistBand(cr, RowOfHeight(7), 80, fog, 0.85);
}

} // namespace databuild::levelart::land
