// The banners (gfx/menu): the end-of-mission banner, the game-over picture and the credits
// text, each per language where it has words.
#include "art/actors.h"
#include "art/draw.h"
#include "art/hero.h"
#include "art/scenery.h"
#include "art/screens.h"

#include <cmath>

namespace art::screens {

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

} // namespace art::screens
