// The particle pictures (gfx/particles/): a soft puff with a bubble rim (smokes and dust are
// it tinted), two snowflakes on black (black is their transparent key), a sparkle, a smoke
// cloud and the "+10" / "+100" point signs. All are light so the game's tints show.
#include "art/draw.h"
#include "databuild.h"

#include <cmath>

namespace art {
namespace {

// Draws small particle pictures and saves them below the output folder. BuildParticles, handed
// over by the Registrar at the end, pairs each file with a drawing function and a square size. The
// functions place everything relative to these two side lengths, though some offsets and font
// sizes are plain pixels and would not scale. The .dds pictures fade out through alpha, while the
// two .bmp pictures paint an opaque black ground first and fade or stop against that.
constexpr int kSide = 128;
constexpr int kSnowSide = 64;

// A single gradient makes both body and rim: alpha is 0.55 in the middle, rises to 0.9 at 80
// percent of the radius of 62, about 50 pixels out, and falls to 0 at the edge, so the circle has
// no hard border.
void Bubble(cairo_t* cr) {
  const double c = kSide / 2.0, r = kSide / 2.0 - 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0.62);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.9, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Shine(cr, c - r * 0.35, c - r * 0.4, r * 0.25, r * 0.17, 0.9);
}

void SnowflakeOnBlack(cairo_t* cr) {
  SetColour(cr, pal::Black);
  cairo_paint(cr);
  // No halo: every half-dark pixel would stay standing once black is keyed out.
  Snowflake(cr, kSnowSide / 2.0, kSnowSide / 2.0, kSnowSide * 0.44, pal::Snow, 3.2, 1.0, 0.26);
  EllipsePath(cr, kSnowSide / 2.0, kSnowSide / 2.0, 4, 4);
  FillFlat(cr, pal::White);
  cairo_new_path(cr);
}

void SnowBlobOnBlack(cairo_t* cr) {
  SetColour(cr, pal::Black);
  cairo_paint(cr);
  const double c = kSnowSide / 2.0;
  // The gradient starts 4 pixels up and left of the centre, which makes the ball look lit from
  // there. The colours are opaque and drop to black only in the last 6 percent, which keeps the
  // dark fringe thin.
  cairo_pattern_t* p = cairo_pattern_create_radial(c - 4, c - 4, 0, c, c, kSnowSide * 0.42);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(p, 0.75, 0.9, 0.95, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 0.94, 0.6, 0.66, 0.75);
  cairo_pattern_add_color_stop_rgb(p, 1, 0, 0, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, c, c, kSnowSide * 0.42, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Flare(cairo_t* cr) {
  const double c = kSide / 2.0;
  Glow(cr, c, c, c - 2, pal::White, 0.55);
  Sparkle(cr, c, c, c - 6, pal::White);
  cairo_save(cr);
  // The origin moves to the centre before the turn, so the smaller star rotates in place and is
  // then drawn at 0, 0.
  cairo_translate(cr, c, c);
  cairo_rotate(cr, M_PI / 4);
  Sparkle(cr, 0, 0, c * 0.5, pal::White, 0.8);
  cairo_restore(cr);
  Glow(cr, c, c, 14, pal::White, 1);
}

void SmokeCloud(cairo_t* cr) {
  Rng rng(7);
  const double c = kSide / 2.0;
  for (int i = 0; i < 9; ++i) {
    const double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, 22);
    // A puff's centre lies at most 22 pixels out and its radius is at most 30, so the cloud
    // reaches 52 of the 64 pixels to the border and is not cut off.
    const double x = c + d * std::cos(a), y = c + d * std::sin(a), r = rng.Range(20, 30);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.9, 0.92, 0.96, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.84, 0.9, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void Points(cairo_t* cr, const char* text) {
  TextStyle s;
  s.Size = 48;
  s.Fill = Hex(0xFFF6B0);
  s.FillBottom = pal::Gold;
  s.Stroke = Hex(0x7A3A10);
  s.StrokePx = 4;
  Glow(cr, kSide / 2.0, kSide / 2.0, kSide / 2.0 - 4, pal::Gold, 0.35);
  // The baseline sits 17 pixels below the middle to centre the figures by eye. The limit of 122
  // leaves 3 pixels at each side for the longer sign.
  DrawTextFit(cr, text, kSide / 2.0, kSide / 2.0 + 17, s, kSide - 6);
}

void BuildParticles(const databuild::Paths& paths) {
  const auto dir = paths.Out / "gfx" / "particles";
  SavePicture(dir / "pBubble.dds", kSide, kSide, Bubble);
  // The two snow pictures must use kSnowSide, because their functions take their centre from it.
  SavePicture(dir / "snowpar.bmp", kSnowSide, kSnowSide, SnowflakeOnBlack);
  SavePicture(dir / "snowpar2.bmp", kSnowSide, kSnowSide, SnowBlobOnBlack);
  SavePicture(dir / "pFlare.dds", kSide, kSide, Flare);
  SavePicture(dir / "pSmoke.dds", kSide, kSide, SmokeCloud);
  SavePicture(dir / "p10.dds", kSide, kSide, [](cairo_t* cr) { Points(cr, "+10"); });
  SavePicture(dir / "p100.dds", kSide, kSide, [](cairo_t* cr) { Points(cr, "+100"); });
}

databuild::Registrar reg("art_particles", 22, BuildParticles);

} // namespace
} // namespace art
