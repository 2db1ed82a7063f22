// The backdrop's frame: sky.jpg drawn in the look its style names, over the fog's colour and
// as high as the level stands, and the parts every sky is built from.
#include "levelart/land_parts.h"
#include "levels/catalogue.h"

namespace databuild::levelart::land {
namespace {

constexpr int kSkyJpegQuality = 90;
// The backdrop wall stands from height 5 to 60; its picture's rows run down from 60.
constexpr double kSkyTopHeight = 60, kSkyBottomHeight = 5;

} // namespace

double RowOfHeight(double h) {
  return (kSkyTopHeight - h) / (kSkyTopHeight - kSkyBottomHeight) * kSkySize;
}

void Wrapped(cairo_t* cr, const std::function<void()>& draw) {
  for (int k = -1; k <= 1; ++k) {
    cairo_save(cr);
    cairo_translate(cr, k * kSkySize, 0);
    draw();
    cairo_restore(cr);
  }
}

void SkyGradient(cairo_t* cr, const std::vector<std::pair<double, Rgb>>& stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kSkySize);
  for (const auto& [at, c] : stops)
    cairo_pattern_add_color_stop_rgb(g, at, c.R, c.G, c.B);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

std::vector<Pt> Ridge(Rng& rng, double baseRow, double amplitude, int step) {
  constexpr int kWaves[] = {2, 3, 4, 7, 11};
  double phase[5], amp[5];
  for (int i = 0; i < 5; ++i) {
    phase[i] = rng.Range(0, kTau);
    amp[i] = amplitude * rng.Range(0.5, 1.0) / (1 + i * i * 0.5);
  }
  std::vector<Pt> pts;
  for (int x = 0; x <= kSkySize; x += step) {
    double y = baseRow;
    for (int i = 0; i < 5; ++i)
      y -= amp[i] * std::sin(kTau * kWaves[i] * x / kSkySize + phase[i]);
    pts.push_back({double(x), y});
  }
  return pts;
}

void Mountains(cairo_t* cr, const std::vector<Pt>& ridge, Rgb top, Rgb bottom, Rgb line,
               double snowRow, bool snow) {
  const auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, ridge.front().X, kSkySize + 4);
    for (const Pt& p : ridge)
      cairo_line_to(cr, p.X, p.Y);
    cairo_line_to(cr, ridge.back().X, kSkySize + 4);
    cairo_close_path(cr);
  };
  Wrapped(cr, [&] {
    path();
    double minY = kSkySize;
    for (const Pt& p : ridge)
      minY = std::min(minY, p.Y);
    FillVertical(cr, top, bottom, minY, kSkySize * 0.95);
    Outline(cr, line, 2.5);
    if (!snow) return;
    cairo_save(cr);
    path();
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, ridge.front().X, ridge.front().Y - 4);
    for (const Pt& p : ridge)
      cairo_line_to(cr, p.X, p.Y - 4);
    for (auto it = ridge.rbegin(); it != ridge.rend(); ++it) {
      const double depth = std::clamp((snowRow - it->Y) * 0.9, 0.0, 80.0);
      cairo_line_to(cr, it->X, it->Y + depth);
    }
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xD8E4F4), snowRow - 120, snowRow);
    cairo_restore(cr);
  });
}

void MistBand(cairo_t* cr, double row, double height, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, row - height, 0, row + height);
  cairo_pattern_add_color_stop_rgba(g, 0, c.R, c.G, c.B, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, c.R, c.G, c.B, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, c.R, c.G, c.B, 0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, row - height, kSkySize, 2 * height);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

std::vector<Pt> Treeline(Rng& rng, double baseRow, double tall, int trees) {
  struct Top {
    double X, H, HalfW;
    bool Spire;
  };
  const double spacing = double(kSkySize) / trees;
  std::vector<Top> tops;
  for (int i = 0; i < trees; ++i) {
    const bool spire = rng.Range(0, 1) < 0.55;
    const double h = tall * rng.Range(0.55, 1.0) * (spire ? 1.0 : 0.7);
    tops.push_back({(i + rng.Range(0.0, 0.8)) * spacing, h, h * (spire ? 0.38 : 0.95), spire});
  }
  std::vector<Pt> pts = Ridge(rng, baseRow, tall * 0.3, 2);
  for (Pt& p : pts) {
    double lift = 0;
    for (const Top& t : tops)
      for (int wrap = -1; wrap <= 1; ++wrap) {
        const double d = std::abs(p.X - t.X - wrap * kSkySize) / t.HalfW;
        if (d >= 1) continue;
        lift = std::max(lift, t.Spire ? t.H * (1 - d) : t.H * std::sqrt(1 - d * d));
      }
    p.Y -= lift;
  }
  return pts;
}

namespace {

struct SkyDrawing {
  const char* Style;
  void (*Draw)(cairo_t*, const level::CompiledLevel&);
};

constexpr SkyDrawing kSkies[] = {{"meadow", MeadowSky}, {"lake", LakeSky},   {"night", NightSky},
                                 {"dusk", DuskSky},     {"falls", FallsSky}, {"aurora", AuroraSky}};
static_assert(Covers(kSkies, level::kSkyStyles), "a sky style without its drawing");

} // namespace

void DrawSky(const level::CompiledLevel& lv, const std::filesystem::path& path) {
  const SkyDrawing& sky = ByStyle(kSkies, lv.SkyStyle, "sky");
  Canvas c(kSkySize, kSkySize);
  // The wall stays where it is while a level on an altitude stands (and is looked at) that much
  // higher, its far country hiding that much more of the wall: the whole backdrop is painted
  // that much higher, over the fog's colour, so the player sees it as over a level at 0.
  SetColour(c.Cr(), Fog(lv));
  cairo_paint(c.Cr());
  cairo_translate(c.Cr(), 0, RowOfHeight(lv.Altitude) - RowOfHeight(0));
  sky.Draw(c.Cr(), lv);
  art::SaveJpg(c, path, kSkyJpegQuality);
}

} // namespace databuild::levelart::land
