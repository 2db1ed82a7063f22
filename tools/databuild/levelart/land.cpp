// Each level's own pictures beside its tables, and the three of them laid on its ground: the
// landscape colour (tex.bmp, painted from the level's height field), the detail picture tiled
// over it and the water. The backdrop (sky.jpg) is drawn by sky.cpp.
#include "levelart/land_parts.h"
#include "levels/catalogue.h"

namespace databuild::levelart {
namespace land {
namespace {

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

// Three octaves over the unit tile (u, v in 0..1), wrapping.
double Fbm(const TileNoise& a, const TileNoise& b, const TileNoise& c, double u, double v) {
  return 0.55 * a.At(u * a.Nx(), v * a.Ny()) + 0.3 * b.At(u * b.Nx(), v * b.Ny()) +
         0.15 * c.At(u * c.Nx(), v * c.Ny());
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

} // namespace
} // namespace land

void DrawLevelPictures(const level::CompiledLevel& lv, const std::filesystem::path& dir) {
  land::DrawLandColour(lv, dir / "tex.bmp");
  land::DrawDetail(lv, dir / "detail_land.dds");
  if (!lv.WaterStyle.empty()) land::DrawWater(lv, dir / "water.dds");
  land::DrawSky(lv, dir / "sky.jpg");
}

} // namespace databuild::levelart
