// Each level's own pictures: the landscape colour (tex.bmp, painted from the level's height
// field), the detail picture tiled over it, the water and the backdrop (sky.jpg).
#include "levelart/pictures.h"
#include "levels/catalogue.h"
#include "levels/compiler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace databuild::levelart {
namespace {

constexpr double kTau = 6.28318530718;

// The colour picture is stretched over the whole grid: its row 0 lies along the grid's first
// row (the nearest, z 0) and its column 0 along the grid's west edge, like the samples of
// land.mgl.
constexpr int kLandColourMaxWidth = 4096;
constexpr int kLandColourPixelsPerSample = 2;
constexpr int kLandColourHeight = 256;
// The game tiles the detail picture 32 times each way over the whole landscape.
constexpr int kDetailTiles = 32;
constexpr int kDetailSize = 256;
constexpr double kDetailFeature = 0.6; // world units: the size of a clump in the detail
constexpr int kWaterSize = 256;
const Rgb kMoonlight = Hex(0x34467E);
constexpr int kSkySize = 1024;
constexpr int kSkyJpegQuality = 90;
// The backdrop wall stands from height 5 to 60; its picture's rows run down from 60.
constexpr double kSkyTopHeight = 60, kSkyBottomHeight = 5;

// Smooth value noise that wraps at the edges of its nx × ny cells.
class TileNoise {
public:
  TileNoise(uint64_t seed, int nx, int ny) : nx_(std::max(1, nx)), ny_(std::max(1, ny)) {
    Rng rng(seed);
    values_.resize(size_t(nx_) * size_t(ny_));
    for (double& v : values_)
      v = rng.Range(0, 1);
  }
  // u, v in cells of the tile (any real; wraps).
  double At(double u, double v) const {
    const double fu = std::floor(u), fv = std::floor(v);
    const double tu = Ease(u - fu), tv = Ease(v - fv);
    const int x0 = Wrap(int(fu), nx_), y0 = Wrap(int(fv), ny_);
    const int x1 = Wrap(x0 + 1, nx_), y1 = Wrap(y0 + 1, ny_);
    const double a = Val(x0, y0) + (Val(x1, y0) - Val(x0, y0)) * tu;
    const double b = Val(x0, y1) + (Val(x1, y1) - Val(x0, y1)) * tu;
    return a + (b - a) * tv;
  }
  int Nx() const { return nx_; }
  int Ny() const { return ny_; }

private:
  static double Ease(double t) { return t * t * (3 - 2 * t); }
  static int Wrap(int i, int n) { return ((i % n) + n) % n; }
  double Val(int x, int y) const { return values_[size_t(y) * size_t(nx_) + size_t(x)]; }
  int nx_, ny_;
  std::vector<double> values_;
};

// Three octaves over the unit tile (u, v in 0..1), wrapping.
double Fbm(const TileNoise& a, const TileNoise& b, const TileNoise& c, double u, double v) {
  return 0.55 * a.At(u * a.Nx(), v * a.Ny()) + 0.3 * b.At(u * b.Nx(), v * b.Ny()) +
         0.15 * c.At(u * c.Nx(), v * c.Ny());
}

Rgb Fog(const level::CompiledLevel& lv) {
  return {lv.FogR, lv.FogG, lv.FogB};
}

// Each style's look is a line of a table named by its Style; the compiler accepts the styles of
// levels/catalogue.h, and every one of them must have its line.
template <typename T, size_t N, size_t M>
constexpr bool Covers(const T (&table)[N], const char* const (&styles)[M]) {
  for (const char* style : styles) {
    bool found = false;
    for (const T& t : table)
      found = found || std::string_view(t.Style) == style;
    if (!found) return false;
  }
  return true;
}

template <typename T, size_t N>
const T& ByStyle(const T (&table)[N], const std::string& style, const char* what) {
  for (const T& t : table)
    if (style == t.Style) return t;
  throw std::runtime_error(std::string("no ") + what + " drawing for the style \"" + style + "\"");
}

// ---------------------------------------------------------------------------------------------
// The landscape colour.

// Specks are single pixels of another colour: flowers, glints of snow, fallen leaves; litter
// is a second kind of them (needles on the woods' floor). Glaze is sheet ice lying in patches
// where a noise of its own runs high, over up to GlazeCover of the flat ground.
struct LandPalette {
  const char* Style;
  Rgb Low, High, Far, Path, Steep, Shore, Bed, Speck, Litter;
  double SpeckChance, LitterChance;
  Rgb Glaze{};
  double GlazeCover = 0;
};

constexpr LandPalette kLandPalettes[] = {
    {"meadow", Hex(0x6DB44A), Hex(0x9CCB58), Hex(0x5A9E52), Hex(0xC2B27A), Hex(0x8A7050),
     Hex(0xD8C690), Hex(0x6A7A58), Hex(0xFFFFFF), Hex(0xFFFFFF), 0.01, 0},
    {"lake", Hex(0x5E9E48), Hex(0x86B855), Hex(0x4E8A50), Hex(0xA8A070), Hex(0x7A6A4E),
     Hex(0xC8B488), Hex(0x5A6A50), Hex(0xF4E36A), Hex(0xF4E36A), 0.006, 0},
    {"snow", Hex(0xEEF4FC), Hex(0xFFFFFF), Hex(0xD8E4F4), Hex(0xC6D4E8), Hex(0x8E98A8),
     Hex(0xDCE8F4), Hex(0x9CB0C8), Hex(0xFFFFFF), Hex(0xFFFFFF), 0.02, 0},
    // A forest floor: brown leaf mould where the noise is low, moss where it is high.
    {"woods", Hex(0x4E4428), Hex(0x58763A), Hex(0x33423A), Hex(0x6E5638), Hex(0x463224),
     Hex(0x766846), Hex(0x3C4436), Hex(0xD2782E), Hex(0x9A7440), 0.02, 0.05},
    // The frozen falls: grey-blue stone where the noise is low, wind-packed snow where it is
    // high, glassy blue ice lying in patches; frost glints and grit for specks.
    {"ice", Hex(0x9CAABE), Hex(0xE8EEF8), Hex(0xB6C6DA), Hex(0xD2DCE8), Hex(0x66748A),
     Hex(0xC4DEF0), Hex(0x7EA6C8), Hex(0xFFFFFF), Hex(0x5E6676), 0.03, 0.01, Hex(0x8CC0E6), 0.3},
    // A glacier: blue ice where the noise is low, snow where it is high (its highlights gone
    // green under the aurora), dark slate rock on the steep banks; glints of the aurora's light
    // and rock grit.
    {"glacier", Hex(0xA4BAD6), Hex(0xF0FFF8), Hex(0xB4CCE8), Hex(0xD4E4F2), Hex(0x4A5566),
     Hex(0xC8DCEC), Hex(0x6A82A0), Hex(0x9CFFCC), Hex(0x3A4250), 0.03, 0.04},
};
static_assert(Covers(kLandPalettes, level::kLandStyles), "a land style without its colours");

void DrawLandColour(const level::CompiledLevel& lv, const std::filesystem::path& path) {
  const level::HeightGrid& g = lv.Land;
  const int w = std::min(kLandColourMaxWidth, g.Cols * kLandColourPixelsPerSample);
  const int h = kLandColourHeight;
  const double spanX = (g.Cols - 1) * g.SpacingX, spanZ = (g.Rows - 1) * g.SpacingZ;
  const LandPalette& p = ByStyle(kLandPalettes, lv.LandStyle, "landscape colour");
  const TileNoise n1(11, std::max(1, int(spanX / 9)), 9), n2(12, std::max(1, int(spanX / 3)), 27),
      n3(13, std::max(1, int(spanX)), 80);
  // Ice patches some ten units across: broad flats, not speckle.
  const TileNoise glaze(15, std::max(1, int(spanX / 10)), 11);
  Rng rng(14);
  Canvas c(w, h);
  PaintPixels(c, [&](int px, int py) {
    const double u = (px + 0.5) / w, v = (py + 0.5) / h;
    const double x = g.OriginX + u * spanX, z = g.OriginZ + v * spanZ;
    const double height = g.HeightAt(float(x), float(z));
    const double slope =
        std::hypot(g.HeightAt(float(x + 1), float(z)) - g.HeightAt(float(x - 1), float(z)),
                   (g.HeightAt(float(x), float(z + 1)) - g.HeightAt(float(x), float(z - 1))) / 2);
    const double noise = Fbm(n1, n2, n3, u, v);
    Rgb col = Mix(p.Low, p.High, std::clamp(noise * 1.4 - 0.2, 0.0, 1.0));
    // The far country turns bluer and deeper; steep banks show earth or rock.
    col = Mix(col, p.Far, std::clamp((z - 40) / 50, 0.0, 1.0) * 0.6);
    col = Mix(col, p.Steep, std::clamp((slope - 0.45) * 1.6, 0.0, 0.75));
    // A trodden path along the hero's way.
    const double path = std::clamp(1.0 - std::abs(z - level::kPlayZ) / 2.5, 0.0, 1.0);
    col = Mix(col, p.Path, path * (0.35 + 0.3 * noise));
    if (p.GlazeCover > 0) {
      // The ice is clear: where it lies thinnest (the patch's rim) the ground shows through.
      const double sheet = glaze.At(u * glaze.Nx(), v * glaze.Ny());
      const double flat = std::clamp(1.0 - (slope - 0.2) * 2.5, 0.0, 1.0);
      const double edge = std::clamp((sheet - (1.0 - p.GlazeCover)) * 6.0, 0.0, 1.0);
      col = Mix(col, p.Glaze, edge * flat * (0.7 + 0.3 * noise));
    }
    if (!lv.WaterStyle.empty()) {
      const double above = height - lv.WaterHeight;
      col = Mix(col, p.Shore, std::clamp(1.0 - above / 0.8, 0.0, 1.0));
      col = Mix(col, p.Bed, std::clamp(-above / 1.5, 0.0, 1.0));
    }
    const double speck = rng.Range(0, 1);
    if (speck < p.SpeckChance)
      col = Mix(col, p.Speck, 0.45);
    else if (speck < p.SpeckChance + p.LitterChance)
      col = Mix(col, p.Litter, 0.35);
    // By night the land lies in blue shadow (only the lanterns and the sky are bright).
    if (lv.Night) col = Mix(Scale(col, 0.5), kMoonlight, 0.3);
    const double shade = 0.92 + 0.16 * noise;
    return Pixel{col.R * shade, col.G * shade, col.B * shade, 1.0};
  });
  art::SaveBmp(c, path);
}

// ---------------------------------------------------------------------------------------------
// The detail picture: light, so that multiplied over the colour it only adds texture. One tile
// covers a long thin strip of the landscape (the landscape is far wider than deep), so its
// clumps are drawn narrow in x to come out round in the world.

// Brightness runs from Floor to Floor + Depth with the noise. The marks are blades (or sparkles,
// or needles): every AccentEvery-th in the accent colour, their tips straying up to Slant
// pixels sideways (blades stand; needles lie every way). Leaves are fallen leaves dropped
// over them, each about kLeafSize wide in the world.
// MarkLength below 1 shortens the marks to specks (frost). Cracks (in CrackColour) are jagged
// lines about a unit long in the world, as in lake ice; stones are small grey pebbles.
struct DetailLook {
  const char* Style;
  Rgb Tint;
  double Floor, Depth;
  Rgb Mark, Accent;
  int AccentEvery;
  double MarkAlpha, Slant;
  int Leaves;
  double MarkLength = 1;
  int Cracks = 0, Stones = 0;
  Rgb CrackColour{};
  int Crevasses = 0; // dark cracks across the ice, each about kCrevasseLength long
};

constexpr DetailLook kDetailLooks[] = {
    {"meadow", Hex(0xFAFFF0), 0.76, 0.26, Hex(0x9AA88A), Hex(0xFFFFF0), 4, 0.5, 0.6, 0},
    {"lake", Hex(0xF0FFEC), 0.76, 0.26, Hex(0x9AA88A), Hex(0xFFFFF0), 4, 0.5, 0.6, 0},
    {"snow", Hex(0xF2F6FF), 0.9, 0.1, Hex(0xC8D4EC), Hex(0xFFFFFF), 3, 0.6, 0.6, 0},
    {"woods", Hex(0xF6EEDC), 0.62, 0.38, Hex(0x7A6A48), Hex(0xE0B070), 5, 0.55, 2.5, 260},
    {"ice", Hex(0xF4F8FF), 0.82, 0.18, Hex(0xB4C2D6), Hex(0xFFFFFF), 2, 0.7, 0.6, 0, 0.15, 40, 150,
     Hex(0x5C7494)},
    // Rock grit and snow grains lying every way, and crevasses through the ice.
    {"glacier",
     Hex(0xEEF6FF),
     0.78,
     0.22,
     Hex(0x6C7888),
     Hex(0xFFFFFF),
     2,
     0.55,
     2.0,
     0,
     1,
     0,
     0,
     {},
     90},
};
static_assert(Covers(kDetailLooks, level::kLandStyles), "a land style without its detail");

constexpr int kDetailMarks = 1400;
constexpr double kLeafSize = 0.14;      // world units
constexpr double kCrackStep = 0.35;     // world units: the longest straight run of a crack
constexpr double kStoneSize = 0.12;     // world units
constexpr double kCrevasseLength = 2.5; // world units

void DrawDetail(const level::CompiledLevel& lv, const std::filesystem::path& path) {
  const level::HeightGrid& g = lv.Land;
  const double tileX = (g.Cols - 1) * g.SpacingX / kDetailTiles;
  const double tileZ = (g.Rows - 1) * g.SpacingZ / kDetailTiles;
  const int nx = std::max(1, int(std::lround(tileX / kDetailFeature)));
  const int nz = std::max(1, int(std::lround(tileZ / kDetailFeature)));
  const TileNoise a(21, nx, nz), b(22, nx * 2, nz * 2), c3(23, nx * 4, nz * 4);
  const DetailLook& look = ByStyle(kDetailLooks, lv.DetailStyle, "detail");
  Canvas c(kDetailSize, kDetailSize);
  PaintPixels(c, [&](int px, int py) {
    const double u = (px + 0.5) / kDetailSize, v = (py + 0.5) / kDetailSize;
    const double k = look.Floor + look.Depth * Fbm(a, b, c3, u, v);
    return Pixel{look.Tint.R * k, look.Tint.G * k, look.Tint.B * k, 1.0};
  });
  // Thin strokes, tall in the picture, which the stretch turns into short tufts on the ground.
  cairo_t* cr = c.Cr();
  Rng rng(24);
  const double bladeTall = std::clamp(0.35 / tileZ * kDetailSize, 4.0, 60.0);
  for (int i = 0; i < kDetailMarks; ++i) {
    const double x = rng.Range(0, kDetailSize), y = rng.Range(0, kDetailSize);
    const double len = bladeTall * rng.Range(0.5, 1.0);
    for (int wrap = -1; wrap <= 1; ++wrap) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, y + wrap * kDetailSize);
      cairo_line_to(cr, x + rng.Range(-look.Slant, look.Slant),
                    y - len * look.MarkLength + wrap * kDetailSize);
      SetColour(cr, i % look.AccentEvery ? look.Mark : look.Accent, look.MarkAlpha);
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
    }
  }
  const double leafW = std::max(1.2, kLeafSize / tileX * kDetailSize);
  const double leafH = kLeafSize / tileZ * kDetailSize;
  const Rgb leafColours[] = {Hex(0xD88A48), Hex(0xB8683A), Hex(0xE2B466)};
  for (int i = 0; i < look.Leaves; ++i) {
    const double x = rng.Range(0, kDetailSize), y = rng.Range(0, kDetailSize);
    const double turn = rng.Range(0.6, 1.0);
    for (int wrap = -1; wrap <= 1; ++wrap) {
      cairo_save(cr);
      cairo_translate(cr, x, y + wrap * kDetailSize);
      cairo_scale(cr, leafW / 2, leafH / 2 * turn);
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, kTau);
      cairo_restore(cr);
      SetColour(cr, leafColours[i % std::size(leafColours)], 0.75);
      cairo_fill(cr);
    }
  }
  // Cracks wander in world units (the stretch would otherwise lay them all along x), each with
  // one side branch off its middle.
  const double pxPerX = kDetailSize / tileX, pxPerZ = kDetailSize / tileZ;
  for (int i = 0; i < look.Cracks; ++i) {
    double x = rng.Range(0, kDetailSize), y = rng.Range(0, kDetailSize);
    double heading = rng.Range(0, kTau);
    std::vector<Pt> crack = {{x, y}};
    const int bends = 3 + int(rng.Range(0, 4));
    for (int k = 0; k < bends; ++k) {
      heading += rng.Range(-0.9, 0.9);
      const double step = rng.Range(kCrackStep * 0.5, kCrackStep);
      x += std::cos(heading) * step * pxPerX;
      y += std::sin(heading) * step * pxPerZ;
      crack.push_back({x, y});
    }
    const Pt fork = crack[crack.size() / 2];
    const double forkHeading = heading + (rng.Range(0, 1) < 0.5 ? 1.2 : -1.2);
    const double forkLen = rng.Range(0.3, 0.6) * kCrackStep;
    for (int wx = -1; wx <= 1; ++wx)
      for (int wy = -1; wy <= 1; ++wy) {
        const double ox = wx * kDetailSize, oy = wy * kDetailSize;
        cairo_new_path(cr);
        cairo_move_to(cr, crack[0].X + ox, crack[0].Y + oy);
        for (const Pt& p : crack)
          cairo_line_to(cr, p.X + ox, p.Y + oy);
        cairo_move_to(cr, fork.X + ox, fork.Y + oy);
        cairo_line_to(cr, fork.X + ox + std::cos(forkHeading) * forkLen * pxPerX,
                      fork.Y + oy + std::sin(forkHeading) * forkLen * pxPerZ);
        SetColour(cr, look.CrackColour, 0.6);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
      }
  }
  for (int i = 0; i < look.Stones; ++i) {
    const double x = rng.Range(0, kDetailSize), y = rng.Range(0, kDetailSize);
    const double size = rng.Range(0.5, 1.0) * kStoneSize;
    const double grey = rng.Range(0.45, 0.7);
    for (int wrap = -1; wrap <= 1; ++wrap) {
      cairo_save(cr);
      cairo_translate(cr, x, y + wrap * kDetailSize);
      cairo_scale(cr, std::max(0.8, size * pxPerX / 2), size * pxPerZ / 2 * 0.7);
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, kTau);
      cairo_restore(cr);
      cairo_set_source_rgba(cr, grey * 0.92, grey * 0.96, grey, 0.85);
      cairo_fill(cr);
    }
  }
  // A crevasse is a dark blue crack with a lit lip along its far side; they run along the
  // slope (x), zigzagging a little.
  const double crevasseW = kCrevasseLength / tileX * kDetailSize;
  const double jag = std::max(0.6, 0.05 / tileZ * kDetailSize);
  for (int i = 0; i < look.Crevasses; ++i) {
    const double x = rng.Range(0, kDetailSize), y = rng.Range(0, kDetailSize);
    const double len = crevasseW * rng.Range(0.5, 1.2);
    std::vector<Pt> crack;
    for (int k = 0; k <= 6; ++k)
      crack.push_back({x + len * k / 6, y + rng.Range(-jag, jag)});
    for (int wx = -1; wx <= 1; ++wx)
      for (int wy = -1; wy <= 1; ++wy)
        for (int pass = 0; pass < 2; ++pass) {
          cairo_new_path(cr);
          for (const Pt& p : crack)
            cairo_line_to(cr, p.X + wx * kDetailSize, p.Y + wy * kDetailSize + pass * 1.2);
          SetColour(cr, pass == 0 ? Hex(0x4A6A96) : Hex(0xFFFFFF), pass == 0 ? 0.7 : 0.6);
          cairo_set_line_width(cr, pass == 0 ? 1.3 : 0.8);
          cairo_stroke(cr);
        }
  }
  art::SaveDds(c, path);
}

// ---------------------------------------------------------------------------------------------
// The water picture: tiled ripples, seamless.

void DrawWater(const level::CompiledLevel& lv, const std::filesystem::path& path) {
  const bool icy = lv.WaterStyle == "icy";
  const Rgb deep = icy ? Hex(0x8EC0E0) : Hex(0x2F7FA8), light = icy ? Hex(0xE8F6FF) : Hex(0x7FD0E8);
  const TileNoise a(31, 6, 6), b(32, 12, 12), c3(33, 24, 24);
  Canvas c(kWaterSize, kWaterSize);
  PaintPixels(c, [&](int px, int py) {
    const double u = (px + 0.5) / kWaterSize, v = (py + 0.5) / kWaterSize;
    const double n = Fbm(a, b, c3, u, v);
    const Rgb col = Mix(deep, light, std::clamp(n * 0.8 - 0.1, 0.0, 1.0));
    return Pixel{col.R, col.G, col.B, icy ? 0.9 : 0.82};
  });
  cairo_t* cr = c.Cr();
  Rng rng(34);
  for (int i = 0; i < 60; ++i) {
    const double x = rng.Range(0, kWaterSize), y = rng.Range(0, kWaterSize);
    const double len = rng.Range(14, 40);
    for (int wx = -1; wx <= 1; ++wx)
      for (int wy = -1; wy <= 1; ++wy) {
        cairo_new_path(cr);
        const double ox = x + wx * kWaterSize, oy = y + wy * kWaterSize;
        cairo_move_to(cr, ox, oy);
        cairo_curve_to(cr, ox + len * 0.3, oy - 3, ox + len * 0.7, oy + 3, ox + len, oy);
        SetColour(cr, Hex(0xFFFFFF), icy ? 0.5 : 0.35);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
      }
  }
  art::SaveDds(c, path);
}

// ---------------------------------------------------------------------------------------------
// The backdrop. It repeats across the wall, so every shape is drawn wrapped round its edges.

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

// A ridge line repeating every kSkySize pixels: a sum of whole waves.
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

// Mountains from a ridge down to the bottom, with snow on the peaks above snowRow.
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

void Cloud(cairo_t* cr, Rng& rng, double x, double y, double w, Rgb light, Rgb shade, Rgb line) {
  Wrapped(cr, [&] {
    cairo_save(cr);
    cairo_rectangle(cr, x - w, y - w, 2 * w, w * 1.18);
    cairo_clip(cr);
    Rng local(uint32_t(rng.Next() * 4294967295.0));
    LumpyCrown(cr, local, {x, y, w * 0.55, w * 0.28, 0.55, 9}, Hex(0xFFFFFF), light, shade, line,
               3);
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

void MeadowSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(41);
  const Rgb fog = Fog(lv);
  SkyGradient(cr, {{0, Hex(0x3F8AD8)}, {0.45, Hex(0x7CB8EE)}, {0.8, fog}, {1, fog}});
  for (int i = 0; i < 7; ++i)
    Cloud(cr, rng, i * kSkySize / 7.0 + rng.Range(-40, 40), rng.Range(120, 560),
          rng.Range(110, 190), Hex(0xF4F8FF), Hex(0xC4D6EE), Hex(0x8CA6CC));
  Mountains(cr, Ridge(rng, RowOfHeight(19), 110, 4), Hex(0xA8B4E0), Mix(Hex(0x8C9ACC), fog, 0.5),
            Hex(0x6A76A8), RowOfHeight(21), true);
  MistBand(cr, RowOfHeight(14), 60, fog, 0.7);
  Mountains(cr, Ridge(rng, RowOfHeight(13), 50, 8), Hex(0x8CC0A0), Mix(Hex(0x7AAE94), fog, 0.6),
            Hex(0x5A8A74), 0, false);
  MistBand(cr, RowOfHeight(8), 80, fog, 0.8);
}

void LakeSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(42);
  const Rgb fog = Fog(lv);
  SkyGradient(cr, {{0, Hex(0x7FA6C2)}, {0.5, Hex(0xB4CCD6)}, {0.8, fog}, {1, fog}});
  Dab(cr, 300, RowOfHeight(34), 220, Hex(0xFFF6DA), 0.55);
  Dab(cr, 300 + kSkySize, RowOfHeight(34), 220, Hex(0xFFF6DA), 0.55);
  for (int i = 0; i < 5; ++i)
    Cloud(cr, rng, i * kSkySize / 5.0 + rng.Range(-60, 60), rng.Range(100, 420),
          rng.Range(120, 200), Hex(0xEEF2F4), Hex(0xB8C8D0), Hex(0x8EA4B0));
  // Layers of tree-lined hills fading into the mist.
  const Rgb layers[] = {Hex(0x7E9EA4), Hex(0x5E848A), Hex(0x46707A)};
  for (int i = 0; i < 3; ++i) {
    std::vector<Pt> r = Ridge(rng, RowOfHeight(19 - i * 4), 40 - i * 8, 4);
    for (Pt& p : r)
      p.Y -= std::abs(std::sin(p.X * 0.19 + i)) * 14; // tree tops
    Mountains(cr, r, Mix(layers[i], fog, 0.45 - i * 0.1), Mix(layers[i], fog, 0.7),
              Mix(layers[i], Hex(0x203038), 0.4), 0, false);
    MistBand(cr, RowOfHeight(15 - i * 4), 50, fog, 0.75);
  }
}

void NightSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(43);
  const Rgb fog = Fog(lv);
  SkyGradient(cr, {{0, Hex(0x070B24)}, {0.5, Hex(0x1C2456)}, {0.82, fog}, {1, fog}});
  // Aurora ribbons.
  for (int band = 0; band < 2; ++band) {
    std::vector<Pt> r = Ridge(rng, 260 + band * 120, 60, 8);
    Wrapped(cr, [&] {
      for (const Pt& p : r) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, p.Y - 140, 0, p.Y);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 1.0, 0.7, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 0.8, 0.35, 1.0, 0.75, 0.22 - band * 0.07);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 1.0, 0.9, 0.0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, p.X, p.Y - 140, 8.5, 140);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
      }
    });
  }
  for (int i = 0; i < 420; ++i) {
    const double x = rng.Range(0, kSkySize), y = rng.Range(0, RowOfHeight(22));
    const double r = rng.Range(0.6, 2.2);
    Dab(cr, x, y, r * 2.5, Hex(0xFFFFFF), rng.Range(0.5, 1.0));
    if (r > 2.0) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 7, y);
      cairo_line_to(cr, x + 7, y);
      cairo_move_to(cr, x, y - 7);
      cairo_line_to(cr, x, y + 7);
      SetColour(cr, Hex(0xE8F0FF), 0.7);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  // A friendly crescent moon.
  const double mx = 720, my = 240;
  Dab(cr, mx, my, 150, Hex(0xBFD0FF), 0.25);
  cairo_push_group(cr);
  cairo_new_path(cr);
  cairo_arc(cr, mx, my, 56, 0, kTau);
  FillVertical(cr, Hex(0xFFF8D8), Hex(0xF2D88A), my - 56, my + 56);
  cairo_new_path(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_arc(cr, mx + 26, my - 14, 50, 0, kTau);
  SetColour(cr, Hex(0x000000));
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  Mountains(cr, Ridge(rng, RowOfHeight(19), 110, 6), Hex(0x3A4A80), Mix(Hex(0x28346A), fog, 0.4),
            Hex(0x141C40), RowOfHeight(20), true);
  MistBand(cr, RowOfHeight(12), 70, fog, 0.7);
  Mountains(cr, Ridge(rng, RowOfHeight(12), 50, 6), Hex(0x2E3C6E), Mix(Hex(0x243060), fog, 0.5),
            Hex(0x10163A), RowOfHeight(12.5), true);
  MistBand(cr, RowOfHeight(7), 80, fog, 0.8);
}

// Treetops along a ridge, repeating every kSkySize pixels: the spires of spruces among the
// round crowns of broadleaves, `trees` of them across the picture, up to `tall` pixels high; a
// spruce is about five times as tall as it is wide, a crown half again as wide as tall.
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

// A long thin cloud lit from below by the sun under the horizon: dark violet on top, glowing
// along its underside.
void DuskCloud(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Rgb top, Rgb lit) {
  std::vector<Pt> shape = WobblyEllipse(rng, x, y, w / 2, h / 2, 0.15, 16);
  const auto path = [&](double lift) {
    cairo_new_path(cr);
    std::vector<Pt> moved = shape;
    for (Pt& p : moved)
      p.Y -= lift;
    SmoothClosedPath(cr, moved);
  };
  Wrapped(cr, [&] {
    path(0);
    SetColour(cr, lit);
    cairo_fill(cr);
    cairo_save(cr);
    path(0);
    cairo_clip(cr);
    path(h * 0.3);
    FillVertical(cr, top, Mix(top, lit, 0.5), y - h / 2, y + h / 2);
    cairo_restore(cr);
    path(0);
    Outline(cr, Mix(top, Hex(0x1A1028), 0.5), 2);
  });
}

// The woods at dusk: the sun sinking behind the trees in a warm glow, orange fading up into
// violet, long clouds lit from beneath and rows of treetops receding into the fog.
void DuskSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(44);
  const Rgb fog = Fog(lv);
  SkyGradient(cr, {{0, Hex(0x241C4A)},
                   {0.3, Hex(0x523878)},
                   {0.52, Hex(0x9E4E80)},
                   {0.66, Hex(0xE07E5E)},
                   {0.76, Hex(0xF6B46E)},
                   {0.88, fog},
                   {1, fog}});
  // The first stars, high up where the sky is already dark.
  for (int i = 0; i < 30; ++i)
    Dab(cr, rng.Range(0, kSkySize), rng.Range(0, 220), rng.Range(2, 4), Hex(0xFFF4E0),
        rng.Range(0.4, 0.9));
  constexpr double kSunX = 640, kSunRadius = 70;
  const double sunRow = RowOfHeight(18.5);
  Wrapped(cr, [&] {
    Dab(cr, kSunX, sunRow, 420, Hex(0xFFB060), 0.55);
    Dab(cr, kSunX, sunRow, 180, Hex(0xFFE0A0), 0.6);
  });
  for (int i = 0; i < 6; ++i) {
    const double row = 180 + i * 80 + rng.Range(-20, 20);
    const double low = (row - 180) / 480; // lower clouds glow more warmly
    DuskCloud(cr, rng, i * kSkySize / 6.0 + rng.Range(-60, 60), row, rng.Range(260, 480),
              rng.Range(18, 32), Mix(Hex(0x4A3468), Hex(0x8A4C78), low),
              Mix(Hex(0xF08C7A), Hex(0xFFD08A), low));
  }
  cairo_new_path(cr);
  cairo_arc(cr, kSunX, sunRow, kSunRadius, 0, kTau);
  FillVertical(cr, Hex(0xFFF6C8), Hex(0xFFA040), sunRow - kSunRadius, sunRow + kSunRadius);
  MistBand(cr, RowOfHeight(17.5), 110, Hex(0xF8A868), 0.5);
  struct Layer {
    double Height, Tall;
    int Trees;
    Rgb Top, Bottom, Line;
    double Haze; // how much of the fog's colour lies over the layer
  };
  const Layer layers[] = {
      {17, 44, 60, Hex(0x9A6078), Hex(0x70506E), Hex(0x5A3A58), 0.45},
      {14, 70, 40, Hex(0x56385C), Hex(0x3E2C4C), Hex(0x2A1A34), 0.3},
      {10.5, 104, 26, Hex(0x2E2038), Hex(0x1E1628), Hex(0x0E0A14), 0.15},
  };
  for (const Layer& l : layers) {
    Mountains(cr, Treeline(rng, RowOfHeight(l.Height), l.Tall, l.Trees), Mix(l.Top, fog, l.Haze),
              Mix(l.Bottom, fog, l.Haze + 0.2), l.Line, 0, false);
    MistBand(cr, RowOfHeight(l.Height - 2), 60, fog, 0.6);
  }
  MistBand(cr, RowOfHeight(7), 90, fog, 0.85);
}

// The frozen falls' cliff top, west to east: long flat shelves broken by sheer steps, and at
// kFallLeft..kFallRight the lip the river pours over. Heights; the two ends meet.
constexpr Pt kCliffTop[] = {{0, 30},     {96, 30.5}, {118, 33},   {296, 33.5}, {326, 31},
                            {428, 31.5}, {452, 34},  {470, 32.4}, {592, 32.4}, {606, 34.6},
                            {724, 35},   {752, 32},  {884, 31.5}, {906, 29.6}, {1024, 30}};
constexpr double kFallLeft = 474, kFallRight = 588; // pixels: the frozen fall's lip
constexpr double kFallLipHeight = 32.4;
constexpr double kFallFootHeight = 16; // where the fall meets its ice mound
constexpr double kLedgeHeights[] = {28, 24.5, 20.5};
constexpr Pt kRibbonFalls[] = {{198, 34}, {798, 28}}; // pixels: west edge and width

double CliffRow(double x) {
  for (size_t i = 1; i < std::size(kCliffTop); ++i)
    if (x <= kCliffTop[i].X) {
      const Pt &a = kCliffTop[i - 1], &b = kCliffTop[i];
      return RowOfHeight(a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X));
    }
  return RowOfHeight(kCliffTop[0].Y);
}

// A dark fir standing on a cliff top: a narrow spire of three tiers with snow on each.
void CliffFir(cairo_t* cr, double x, double foot, double tall, Rgb dark, Rgb line) {
  const double half = tall * 0.2;
  cairo_new_path(cr);
  cairo_move_to(cr, x, foot - tall);
  for (int t = 1; t <= 3; ++t) {
    const double y = foot - tall + tall * t / 3.0, w = half * (0.45 + 0.55 * t / 3.0);
    cairo_line_to(cr, x + w, y);
    if (t < 3) cairo_line_to(cr, x + w * 0.45, y);
  }
  for (int t = 3; t >= 1; --t) {
    const double y = foot - tall + tall * t / 3.0, w = half * (0.45 + 0.55 * t / 3.0);
    if (t < 3) cairo_line_to(cr, x - w * 0.45, y);
    cairo_line_to(cr, x - w, y);
  }
  cairo_close_path(cr);
  SetColour(cr, dark);
  cairo_fill_preserve(cr);
  Outline(cr, line, 1.2);
  for (int t = 0; t < 3; ++t) {
    const double y = foot - tall + tall * (t + 0.55) / 3.0, w = half * (0.3 + 0.5 * t / 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y);
    cairo_line_to(cr, x + w * 0.4, y - tall * 0.06);
    SetColour(cr, Hex(0xF4F8FF));
    cairo_set_line_width(cr, std::max(1.5, tall * 0.05));
    cairo_stroke(cr);
  }
}

// A curtain of icicles hanging from y between x0 and x1, longest in the middle.
void IcicleCurtain(cairo_t* cr, Rng& rng, double x0, double x1, double y, double longest) {
  for (double x = x0; x < x1; x += rng.Range(3, 7)) {
    const double mid = 1.0 - std::abs((x - x0) / (x1 - x0) * 2 - 1) * 0.6;
    const double len = longest * mid * rng.Range(0.35, 1.0), w = rng.Range(3, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y - 2);
    cairo_line_to(cr, x + rng.Range(-1, 1), y + len);
    cairo_line_to(cr, x + w / 2, y - 2);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xF4FBFF), Hex(0x9CCBEA), y, y + len);
    Outline(cr, Hex(0x4A78A8), 1);
  }
}

// A frozen fall between x `left` and `right` from the lip row down to the foot row: a dark
// cleft worn into the cliff, and the ice filling it, columns of it bulging where the water
// froze in tiers, brightest on the side towards the sun, a fringe of icicles along the lip and
// a mound of frozen spray at the foot. Its parts are sized by its width against the great
// fall's (kFallRight - kFallLeft).
void IceFall(cairo_t* cr, Rng& rng, double left, double right, double lip, double foot,
             Rgb rockLine) {
  const double k = (right - left) / (kFallRight - kFallLeft);
  cairo_new_path(cr);
  cairo_move_to(cr, left - 14 * k, lip - 2);
  cairo_curve_to(cr, left - 26 * k, lip + 120, left - 40 * k, foot - 80, left - 46 * k, foot);
  cairo_line_to(cr, right + 46 * k, foot);
  cairo_curve_to(cr, right + 40 * k, foot - 80, right + 26 * k, lip + 120, right + 14 * k, lip - 2);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x3A4862), Hex(0x56688A), lip, foot);
  Outline(cr, rockLine, 2);
  const int columns = std::max(3, int(std::lround(15 * k)));
  for (int i = 0; i < columns; ++i) {
    const double t = (i + 0.5) / columns;
    const double x = left + (right - left) * t + rng.Range(-4, 4) * k;
    const double spread = (t - 0.5) * 70 * k; // the fall fans out as it drops
    const double w = rng.Range(10, 18), start = lip + rng.Range(-3, 10);
    const double bulges = rng.Range(3, 6), phase = rng.Range(0, kTau);
    std::vector<Pt> west, east;
    for (double y = start; y <= foot + 6; y += 6) {
      const double d = (y - start) / (foot - start);
      const double cx = x + spread * d * d;
      const double ww = w * (0.8 + 0.35 * std::sin(d * bulges * kTau + phase)) * (1 + 0.4 * d);
      west.push_back({cx - ww / 2, y});
      east.push_back({cx + ww / 2, y});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, west.front().X, west.front().Y);
    for (const Pt& p : west)
      cairo_line_to(cr, p.X, p.Y);
    for (auto it = east.rbegin(); it != east.rend(); ++it)
      cairo_line_to(cr, it->X, it->Y);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w, 0, x + w + spread, 0);
    const Rgb light = Hex(0xF6FCFF), mid = Mix(Hex(0xB8DCF4), Hex(0xDDEFFA), rng.Range(0, 1));
    const Rgb deep = Hex(0x7AAED8);
    cairo_pattern_add_color_stop_rgb(g, 0, light.R, light.G, light.B);
    cairo_pattern_add_color_stop_rgb(g, 0.45, mid.R, mid.G, mid.B);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.R, deep.G, deep.B);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Outline(cr, Hex(0x5A88B6), 1.4);
    // A glint running down the lit side of the column.
    cairo_new_path(cr);
    cairo_move_to(cr, west.front().X + 3, west.front().Y + 4);
    for (size_t n = 0; n < west.size(); n += 2)
      cairo_line_to(cr, west[n].X + 3.5, west[n].Y);
    SetColour(cr, Hex(0xFFFFFF), 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // Frozen tiers across the fall, where the columns bulge together.
  for (int n = 1; n <= 4; ++n) {
    const double y = lip + (foot - lip) * n / 5.0 + rng.Range(-12, 12);
    const double d = (y - lip) / (foot - lip), grow = 35 * k * d * d;
    cairo_new_path(cr);
    cairo_move_to(cr, left - grow + 6 * k, y);
    cairo_curve_to(cr, left + 30 * k, y + 8, right - 30 * k, y + 8, right + grow - 6 * k, y);
    SetColour(cr, Hex(0xFFFFFF), 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  IcicleCurtain(cr, rng, left - 8 * k, right + 8 * k, lip + 2, 30);
  const int mounds = std::max(3, int(std::lround(9 * k)));
  for (int i = 0; i < mounds; ++i) {
    const double x =
        left - 40 * k + (right - left + 80 * k) * i / (mounds - 1.0) + rng.Range(-8, 8) * k;
    const double r = rng.Range(26, 44) * std::max(0.5, k);
    cairo_new_path(cr);
    art::EllipsePath(cr, x, foot + 6, r, r * 0.55);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xB6D4EC), foot + 6 - r * 0.55, foot + 6 + r * 0.3);
    Outline(cr, Hex(0x7E9CC0), 1.5);
  }
  for (int i = 0; i < int(16 * k); ++i)
    Dab(cr, left + rng.Range(-10, right - left + 10), rng.Range(lip + 20, foot), rng.Range(3, 6),
        Hex(0xFFFFFF), 0.9);
}

// A clear winter afternoon at the frozen falls: a pale sky and a low cold sun to the west,
// far mountains fading into the haze, and grey-blue cliffs with snow on their ledges and firs
// on their tops, where the river has frozen as it fell into columns and curtains of blue-white
// ice heaped at the foot. The fall stands a little east of the middle. The far country hides
// the wall below about height 20 from the player, so the cliffs stand high, their tops around
// 32 and the sun just over them, and the near shore only peeks over the far hills.
void FallsSky(cairo_t* cr, const level::CompiledLevel& lv) {
  Rng rng(45);
  const Rgb fog = Fog(lv);
  SkyGradient(
      cr, {{0, Hex(0x4C88D0)}, {0.32, Hex(0x82B2E2)}, {0.58, Hex(0xC6DDF2)}, {0.8, fog}, {1, fog}});
  constexpr double kSunX = 170, kSunRadius = 38;
  const double sunRow = RowOfHeight(36);
  Wrapped(cr, [&] {
    Dab(cr, kSunX, sunRow, 380, Hex(0xFFF6DE), 0.45);
    Dab(cr, kSunX, sunRow, 130, Hex(0xFFFBEA), 0.7);
  });
  cairo_new_path(cr);
  cairo_arc(cr, kSunX, sunRow, kSunRadius, 0, kTau);
  SetColour(cr, Hex(0xFFFEF6));
  cairo_fill(cr);
  // Thin high veils of ice cloud, drawn out by the wind.
  for (int i = 0; i < 5; ++i) {
    const double x = i * kSkySize / 5.0 + rng.Range(-60, 60), y = rng.Range(300, 460);
    const double w = rng.Range(220, 380);
    Wrapped(cr, [&] {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, w / 2, 9);
      cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.5);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
      cairo_set_source(cr, g);
      cairo_arc(cr, 0, 0, 1, 0, kTau);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      cairo_restore(cr);
    });
  }
  // Far mountains, pale with distance, under a veil of haze.
  Mountains(cr, Ridge(rng, RowOfHeight(33), 120, 4), Mix(Hex(0xA4B8D6), fog, 0.35),
            Mix(Hex(0x94A8C8), fog, 0.7), Mix(Hex(0x7C90B4), fog, 0.3), RowOfHeight(36), true);
  MistBand(cr, RowOfHeight(29), 90, fog, 0.75);

  // The cliffs.
  std::vector<Pt> top;
  for (int x = 0; x <= kSkySize; x += 4)
    top.push_back({double(x), CliffRow(x) + rng.Range(-2.5, 2.5)});
  top.back().Y = top.front().Y;
  const Rgb rockLit = Mix(Hex(0x7E92B0), fog, 0.15), rockShade = Mix(Hex(0x44546E), fog, 0.1);
  const Rgb rockLine = Hex(0x34405A);
  const auto cliffPath = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kSkySize + 4);
    for (const Pt& p : top)
      cairo_line_to(cr, p.X, p.Y);
    cairo_line_to(cr, kSkySize, kSkySize + 4);
    cairo_close_path(cr);
  };
  Wrapped(cr, [&] {
    cliffPath();
    FillVertical(cr, rockLit, Mix(rockShade, fog, 0.15), RowOfHeight(35), RowOfHeight(15));
    cairo_save(cr);
    cliffPath();
    cairo_clip(cr);
    // Buttresses: broad vertical bands, lit on their west faces.
    Rng bands(46);
    for (double x = 0; x < kSkySize; x += bands.Range(40, 90)) {
      const double w = bands.Range(18, 40);
      cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.3);
      cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 1, 1, 0.0);
      cairo_pattern_add_color_stop_rgba(g, 0.6, rockShade.R, rockShade.G, rockShade.B, 0.0);
      cairo_pattern_add_color_stop_rgba(g, 1, rockShade.R, rockShade.G, rockShade.B, 0.8);
      cairo_set_source(cr, g);
      cairo_rectangle(cr, x, 0, w, kSkySize);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
    // Cracks down the face.
    for (int i = 0; i < 60; ++i) {
      double x = bands.Range(0, kSkySize), y = CliffRow(x) + bands.Range(4, 30);
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      const double end = y + bands.Range(40, 160);
      while (y < end) {
        x += bands.Range(-3, 3);
        y += bands.Range(6, 14);
        cairo_line_to(cr, x, y);
      }
      SetColour(cr, rockLine, 0.45);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    }
    // Snow on the ledges: broken white shelves with a shadow under them and a fringe of
    // icicles here and there.
    for (double h : kLedgeHeights) {
      const double row = RowOfHeight(h);
      for (double x = bands.Range(0, 30); x < kSkySize; x += bands.Range(20, 60)) {
        const double len = bands.Range(40, 130);
        if (x + len > kFallLeft - 20 && x < kFallRight + 20) continue;
        const double y = row + bands.Range(-10, 10), thick = bands.Range(3, 6);
        cairo_pattern_t* shadow = cairo_pattern_create_linear(0, y + thick, 0, y + thick + 14);
        cairo_pattern_add_color_stop_rgba(shadow, 0, rockLine.R, rockLine.G, rockLine.B, 0.6);
        cairo_pattern_add_color_stop_rgba(shadow, 1, rockLine.R, rockLine.G, rockLine.B, 0);
        cairo_set_source(cr, shadow);
        cairo_rectangle(cr, x + 2, y + thick, len - 4, 14);
        cairo_fill(cr);
        cairo_pattern_destroy(shadow);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 3, y + thick);
        cairo_curve_to(cr, x + len * 0.1, y - thick, x + len * 0.9, y - thick, x + len + 3,
                       y + thick);
        cairo_close_path(cr);
        FillVertical(cr, Hex(0xFFFFFF), Hex(0xCFDDEE), y - thick, y + thick);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 3, y + thick);
        cairo_line_to(cr, x + len + 3, y + thick);
        SetColour(cr, rockLine, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (bands.Range(0, 1) < 0.4) IcicleCurtain(cr, bands, x + 6, x + len - 6, y + thick, 18);
        x += len;
      }
    }
    cairo_restore(cr);
    cliffPath();
    Outline(cr, rockLine, 2.5);
    // Snow along the whole cliff top.
    cairo_new_path(cr);
    cairo_move_to(cr, top.front().X, top.front().Y - 3);
    for (const Pt& p : top)
      cairo_line_to(cr, p.X, p.Y - 3);
    for (auto it = top.rbegin(); it != top.rend(); ++it)
      cairo_line_to(cr, it->X, it->Y + 9 + 5 * std::sin(it->X * 0.21));
    cairo_close_path(cr);
    SetColour(cr, Hex(0xF6FAFF));
    cairo_fill(cr);
  });

  // The great fall in its notch, icicle curtains down the lip on either side of it, and two
  // thin ribbons of ice down the face further off, so a stretch of the level away from the
  // great fall still has one in view.
  const double foot = RowOfHeight(kFallFootHeight);
  for (const Pt& ribbon : kRibbonFalls)
    IceFall(cr, rng, ribbon.X, ribbon.X + ribbon.Y, CliffRow(ribbon.X + ribbon.Y / 2) + 4, foot,
            rockLine);
  IceFall(cr, rng, kFallLeft, kFallRight, RowOfHeight(kFallLipHeight), foot, rockLine);
  IcicleCurtain(cr, rng, kFallLeft - 60, kFallLeft - 8, RowOfHeight(kFallLipHeight - 0.2), 90);
  IcicleCurtain(cr, rng, kFallRight + 8, kFallRight + 70, RowOfHeight(kFallLipHeight + 1.8), 110);

  // Dark firs along the cliff tops, none on the lips of the falls.
  const Rgb firDark = Mix(Hex(0x1E3834), fog, 0.15), firLine = Hex(0x0E1C1C);
  for (double x = rng.Range(0, 10); x < kSkySize; x += rng.Range(9, 22)) {
    bool onLip = x > kFallLeft - 16 && x < kFallRight + 16;
    for (const Pt& ribbon : kRibbonFalls)
      onLip = onLip || (x > ribbon.X - 8 && x < ribbon.X + ribbon.Y + 8);
    if (onLip) continue;
    const double tall = rng.Range(22, 46), xx = x;
    Wrapped(cr, [&] { CliffFir(cr, xx, CliffRow(xx) + 3, tall, firDark, firLine); });
  }

  // The near shore: a row of snowy firs, the frozen lake's far edge and the haze over it.
  MistBand(cr, RowOfHeight(17.5), 70, fog, 0.7);
  std::vector<Pt> shore = Treeline(rng, RowOfHeight(15.5), 56, 44);
  Mountains(cr, shore, Mix(Hex(0x3A5A5E), fog, 0.45), Mix(Hex(0x5A7684), fog, 0.6),
            Mix(Hex(0x24363C), fog, 0.35), 0, false);
  MistBand(cr, RowOfHeight(14), 60, fog, 0.75);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, RowOfHeight(13.2), kSkySize, kSkySize);
  FillVertical(cr, Mix(Hex(0xDCEBF8), fog, 0.4), fog, RowOfHeight(13.2), RowOfHeight(11));
  MistBand(cr, RowOfHeight(12), 80, fog, 0.85);
}

// ---------------------------------------------------------------------------------------------
// The aurora summit: a night high on a glacier mountain under the northern lights.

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

struct SkyDrawing {
  const char* Style;
  void (*Draw)(cairo_t*, const level::CompiledLevel&);
};

constexpr SkyDrawing kSkies[] = {{"meadow", MeadowSky}, {"lake", LakeSky},   {"night", NightSky},
                                 {"dusk", DuskSky},     {"falls", FallsSky}, {"aurora", AuroraSky}};
static_assert(Covers(kSkies, level::kSkyStyles), "a sky style without its drawing");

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

} // namespace

void DrawLevelPictures(const level::CompiledLevel& lv, const std::filesystem::path& dir) {
  DrawLandColour(lv, dir / "tex.bmp");
  DrawDetail(lv, dir / "detail_land.dds");
  if (!lv.WaterStyle.empty()) DrawWater(lv, dir / "water.dds");
  DrawSky(lv, dir / "sky.jpg");
}

} // namespace databuild::levelart
