// Start-up and menu pictures (gfx/, gfx/menu/): the loading backdrop and its two peppermint
// disc frames, the studio and publisher logos, the www banner, the game logo and the small
// second logo, the main-menu backdrop, the menu, OK and delete buttons (normal and
// highlighted), the "select" banner per language and the three world-map level markers.
#include "art/draw.h"
#include "art/hero.h"
#include "art/scenery.h"
#include "databuild.h"

#include <cmath>
#include <string>

namespace art {
namespace {

// Paints pictures with cairo and writes them below the output folder. The Registrar object at the
// end hands BuildMenu over; BuildMenu gives SavePicture a path, a pixel size and a drawing
// function, with small lambdas fixing the extra arguments where one function makes several
// pictures. The drawing functions paint from back to front, so the order of their calls decides
// what covers what. Their centres and radii are constants chosen for one canvas size, so a size in
// BuildMenu and the constants in its function have to change together. They share no state beyond
// the constants here and the helpers they call.
constexpr double kScreenW = 1280, kScreenH = 1024;
constexpr Rgb kNavyInk = Hex(0x0E1834);

// ---- loading ----

void LoadingBackdrop(cairo_t* cr) {
  // The layers go from far to near: sky, aurora and stars first, then mountains, the far hill and
  // the near hill. Moving a call up or down puts its layer behind or in front of its neighbours.
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x0F1A38), Hex(0x3A4F8C));
  Aurora(cr, kScreenW, 120, 380, 5, 0.28);
  StarField(cr, kScreenW, 600, 160, 11);
  Mountains(cr, kScreenW, kScreenH, 760, 220, Hex(0x3E5590), 21, 7);
  Hills(cr, kScreenW, kScreenH, 840, 40, Hex(0x9DB4DE), Hex(0x5A72AE), 3, true);
  Hills(cr, kScreenW, kScreenH, 930, 30, Hex(0xDCE8F8), Hex(0xA8BCE0), 4, false);
  Rng rng(8);
  // Drawn after both hills so that neither covers the trees. The ground line falls between rows
  // 850 and 890, above the near hill, whose crest stays between 900 and 960.
  for (int i = 0; i < 9; ++i)
    Pine(cr, rng.Range(0, kScreenW), 850 + rng.Range(0, 40), rng.Range(90, 150), Hex(0x2A5A58),
         true);
  // Snow comes after the scenery so that flakes pass in front of it, and the vignette comes last
  // so that it darkens the flakes near the edges too.
  Snowfall(cr, kScreenW, kScreenH, 260, 12, 5);
  Vignette(cr, kScreenW, kScreenH, 0.55);
}

// A peppermint disc; the second frame turns it by half a stripe, so alternating the two
// makes it spin.
void Peppermint(cairo_t* cr, double turn) {
  // Both values assume a 256 pixel square: the centre is 128, and the radius of 104 leaves 24
  // pixels on each side for the glow and the outline.
  constexpr double c = 128, r = 104;
  constexpr int kStripes = 8;
  Glow(cr, c, c, 126, pal::White, 0.35);
  EllipsePath(cr, c, c, r, r);
  FillFlat(cr, pal::Snow);
  cairo_save(cr);
  // The clip takes the circle path that the white fill left behind, so it relies on FillFlat
  // keeping the path. It trims the stripes to the disc until the restore below.
  cairo_clip(cr);
  // Eight stripes start 2 * pi / 8 = 0.785 radians apart and each is 0.38 wide, so red and white
  // get nearly equal shares.
  for (int i = 0; i < kStripes; ++i) {
    const double a0 = turn + i * 2 * M_PI / kStripes;
    cairo_new_path(cr);
    cairo_move_to(cr, c, c);
    // The first edge runs from the centre outwards while its angle grows by 0.55 radians, which
    // bends the stripe into a swirl. It ends at radius 108, past the disc's 104, so the clip and
    // not the stripe forms the rim.
    for (int k = 0; k <= 12; ++k) {
      const double t = k / 12.0;
      const double a = a0 + 0.55 * t;
      cairo_line_to(cr, c + (r + 4) * t * std::cos(a), c + (r + 4) * t * std::sin(a));
    }
    // The second edge is the same curve turned by 0.38 radians and walked back to the centre, so
    // the two together enclose one stripe.
    for (int k = 12; k >= 0; --k) {
      const double t = k / 12.0;
      const double a = a0 + 0.38 + 0.55 * t;
      cairo_line_to(cr, c + (r + 4) * t * std::cos(a), c + (r + 4) * t * std::sin(a));
    }
    cairo_close_path(cr);
    SetColour(cr, pal::GiftRed);
    cairo_fill(cr);
  }
  // Ends the clip; the outline drawn later straddles the rim and would otherwise lose its outer
  // half.
  cairo_restore(cr);
  EllipsePath(cr, c, c, r, r);
  // One gradient gives the disc its volume: a white highlight off centre to the upper left, clear
  // in the middle of the range, and a faint dark blue towards the rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(c - 30, c - 36, 4, c, c, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.1, 0.3, 0.25);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Outline(cr, Hex(0x6A1A20), 5);
  EllipsePath(cr, c, c, 16, 16);
  FillShaded(cr, pal::Snow, c - 5, c - 5, 20);
  Outline(cr, Hex(0x6A1A20), 3);
  Shine(cr, c - 44, c - 50, 26, 14, 0.8);
}

// ---- logos ----

void StudioLogo(cairo_t* cr) {
  SetColour(cr, pal::Black);
  cairo_paint(cr);
  constexpr double cx = 256, base = 306; // all above row 448: the credits lay "WWW" there
  const Rgb stone = Hex(0x8A8F9E), moss = Hex(0x5BAA4E), ink = Hex(0x1E2228);
  Glow(cr, cx, base - 90, 150, Hex(0x7FE0A0), 0.25);
  // The gate: two pillars and an arch, a warm glow in the doorway.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 110, base);
  cairo_line_to(cr, cx - 110, base - 120);
  // Angles grow clockwise because y points down, so going from pi to 2 * pi passes over the top.
  // The arch peaks at 306 - 120 - 110 = row 76.
  cairo_arc(cr, cx, base - 120, 110, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 110, base);
  cairo_line_to(cr, cx + 62, base);
  cairo_line_to(cr, cx + 62, base - 120);
  // The inner arc runs the opposite way, from right to left, so that pillars and arch form one
  // closed outline with the doorway left open.
  cairo_arc_negative(cr, cx, base - 120, 62, 2 * M_PI, M_PI);
  cairo_line_to(cr, cx - 62, base);
  cairo_close_path(cr);
  FillShaded(cr, stone, cx - 60, base - 200, 200);
  Outline(cr, ink, 5);
  // The doorway is a shape of its own, using the same radius of 62 as the inner arc above, so its
  // glow fills the opening exactly. Change both radii together.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 62, base);
  cairo_line_to(cr, cx - 62, base - 120);
  cairo_arc(cr, cx, base - 120, 62, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 62, base);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFE6A0), Hex(0xF09A4A), base - 180, base);
  cairo_new_path(cr);
  // Stones.
  for (int i = 0; i < 9; ++i) {
    // Nine joints from pi to 2 * pi lie 22.5 degrees apart and include both ends, where the arch
    // meets the pillars. Each line spans the stone ring from radius 62 to 110.
    const double a = M_PI + i * M_PI / 8;
    cairo_move_to(cr, cx + 62 * std::cos(a), base - 120 + 62 * std::sin(a));
    cairo_line_to(cr, cx + 110 * std::cos(a), base - 120 + 110 * std::sin(a));
  }
  // Courses on the pillars fall at rows 206, 240 and 274; the next would be 308, below the base at
  // 306, so the loop stops.
  for (double y = base - 100; y < base; y += 34) {
    cairo_move_to(cr, cx - 110, y);
    cairo_line_to(cr, cx - 62, y);
    cairo_move_to(cr, cx + 62, y);
    cairo_line_to(cr, cx + 110, y);
  }
  Outline(cr, ink, 3);
  // Moss draped over the top.
  Rng rng(3);
  for (int i = 0; i < 22; ++i) {
    // The margin of 0.05 keeps the clumps off the two ends of the arch. Their distance of 92 to
    // 116 straddles the outer edge at 110, so some moss hangs over the stone and some stands out
    // from it.
    const double a = M_PI + rng.Range(0.05, M_PI - 0.05);
    const double rr = rng.Range(92, 116);
    const double x = cx + rr * std::cos(a), y = base - 120 + rr * std::sin(a);
    EllipsePath(cr, x, y, rng.Range(12, 22), rng.Range(8, 14));
    FillShaded(cr, moss, x - 5, y - 5, 22);
    cairo_new_path(cr);
  }
  TextStyle s;
  s.Size = 64;
  s.Serif = true;
  s.Fill = Hex(0xC8F0B0);
  s.FillBottom = Hex(0x6ABA5A);
  s.Stroke = Hex(0x0E2010);
  s.StrokePx = 3;
  DrawTextFit(cr, "MOSSGATE", cx, 396, s, 460);
  // The style is reused for the small line, so each setting that differs is changed here: size,
  // serif, weight, both fill colours and the stroke. The stroke colour stays set but has no width.
  s.Size = 26;
  s.Serif = false;
  s.Bold = false;
  s.Fill = s.FillBottom = Hex(0x9AB89A);
  s.StrokePx = 0;
  DrawText(cr, "s  t  u  d  i  o", cx, 438, s);
}

void PublisherLogo(cairo_t* cr) {
  SetColour(cr, pal::Black);
  cairo_paint(cr);
  constexpr double cx = 256, cy = 210;
  Glow(cr, cx, cy, 190, pal::Cyan, 0.25);
  RoundRectPath(cr, cx - 120, cy - 120, 240, 240, 56);
  FillVertical(cr, Hex(0x7FD8F8), Hex(0x2A6ABA), cy - 120, cy + 120);
  Outline(cr, pal::Snow, 8);
  // The triangle's corners lie at cx - 36, cx - 36 and cx + 66, so its centre of mass is at cx -
  // 2. The snowflake below uses that same x and therefore looks centred in it.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 36, cy - 64);
  cairo_line_to(cr, cx + 66, cy);
  cairo_line_to(cr, cx - 36, cy + 64);
  cairo_close_path(cr);
  FillFlat(cr, pal::Snow);
  Outline(cr, Hex(0x1A3A6A), 4);
  Snowflake(cr, cx - 2, cy, 22, Hex(0x5FA8DA), 4.5);
  Shine(cr, cx - 60, cy - 80, 50, 22, 0.5);
  TextStyle s;
  s.Size = 62;
  s.Fill = pal::White;
  s.FillBottom = Hex(0xA8D8F8);
  s.Stroke = Hex(0x0E2A52);
  s.StrokePx = 3;
  DrawTextFit(cr, "SNOWPLAY", cx, 420, s, 460);
}

void WwwBanner(cairo_t* cr) {
  SetColour(cr, Hex(0x0A1020));
  cairo_paint(cr);
  TextStyle s;
  s.Size = 18;
  s.Fill = Hex(0xC8F0B0);
  s.FillBottom = Hex(0x8AC87A);
  s.StrokePx = 0;
  // The width limit of 248 in a 256 pixel picture leaves 4 pixels free at either end.
  DrawTextFit(cr, "www.mossgate.example", 128, 22, s, 248);
}

// "Brumblewick" in warm letters with snow on their tops; the hero sits on the last letter.
void GameLogo(cairo_t* cr) {
  constexpr double cx = 512, baseline = 590;
  const std::string title = "Brumblewick";
  TextStyle s;
  s.Size = 168;
  s.Serif = true;
  // Shrinks the type in steps of 2 until the title is at most 900 pixels wide, which leaves at
  // least 62 on each side of the 1024 canvas for the outline, glow and sparkles. Later positions
  // use s.Size, so they follow the fitted size.
  while (TextWidth(cr, title, s) > 900)
    s.Size -= 2;
  const double w = TextWidth(cr, title, s);
  Glow(cr, cx, baseline - 60, 480, pal::Gold, 0.18);
  // Adds the title to the current path without clearing it, so that several copies can share one
  // outline. cairo_text_path uses the font held by the context, and no call in this function sets
  // one directly; the TextWidth call with the final size comes just before.
  auto titlePath = [&](double dy) {
    cairo_move_to(cr, cx - w / 2, baseline + dy);
    cairo_text_path(cr, title.c_str());
  };
  cairo_new_path(cr);
  // Both copies go into one path, so the dark outline surrounds the letters and the snow lifted 10
  // pixels above them. It is drawn first, and the fills then cover its inner part.
  titlePath(0);
  titlePath(-10);
  Outline(cr, Hex(0x3A1A10), 22);
  // Snow: the title in white, lifted, shows above each letter's top.
  cairo_new_path(cr);
  titlePath(-10);
  FillVertical(cr, pal::White, pal::SnowShade, baseline - s.Size, baseline);
  // The warm letters sit 10 pixels lower than the white ones and hide them except for a strip
  // along the upper edges, which reads as snow.
  cairo_new_path(cr);
  titlePath(0);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline - s.Size * 0.75, 0, baseline);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.86, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 0.96, 0.6, 0.25);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.82, 0.3, 0.18);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Shine across the upper half of the letters.
  cairo_save(cr);
  titlePath(0);
  // The letters become the clip, so the plain rectangle below shows only inside them. At size 100
  // that band would run from 62 to 46 pixels above the baseline.
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, baseline - s.Size * 0.62, 1024, s.Size * 0.16);
  SetColour(cr, pal::White, 0.22);
  cairo_fill(cr);
  cairo_restore(cr);
  // A ribbon underneath with snowflakes.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 300, baseline + 40);
  cairo_curve_to(cr, cx - 100, baseline + 70, cx + 100, baseline + 70, cx + 300, baseline + 40);
  cairo_line_to(cr, cx + 290, baseline + 86);
  cairo_curve_to(cr, cx + 100, baseline + 116, cx - 100, baseline + 116, cx - 290, baseline + 86);
  cairo_close_path(cr);
  FillShaded(cr, pal::Scarf, cx - 100, baseline + 50, 400);
  Outline(cr, Hex(0x4A1418), 6);
  // The flakes follow the ribbon's sag: 82 pixels below the baseline in the middle, 73 for the
  // pair beside it and 67 for the outer pair.
  for (int i = -2; i <= 2; ++i)
    Snowflake(cr, cx + i * 110, baseline + 79 + std::abs(i) * -6.0 + (i == 0 ? 3 : 0), 15,
              pal::Snow, 3.5, 0.95, 0.26);
  // The hero sitting on top of the final letters, waving.
  HeroPose hp;
  hp.ArmNear = 2.6;
  hp.Eyes = HeroEyes::Happy;
  hp.Mouth = HeroMouth::Open;
  hp.ScarfRise = 0.35;
  hp.ScarfPhase = 1.5;
  // The position comes from the measured width and fitted size, so the hero stays on the end of
  // the word if the title or font changes.
  DrawHero(cr, cx + w / 2 - 70, baseline - s.Size * 0.72, 62, hp);
  Sparkle(cr, cx - w / 2 + 20, baseline - s.Size * 0.9, 26, pal::White);
  Sparkle(cr, cx + 40, baseline - s.Size * 0.98, 18, pal::White);
  Sparkle(cr, cx + w / 2 + 20, baseline + 10, 22, pal::White);
}

// The small second logo of the main menu: a round winter seal; its drawing sits well inside
// the picture, which the menu lets hang over the screen's corner.
void SecondLogo(cairo_t* cr) {
  constexpr double c = 128, r = 76;
  Glow(cr, c, c, 110, pal::Ice, 0.3);
  // The gold edge alternates between radius 88 and 78. With the centre at 128 this leaves 40
  // pixels free on every side, taken up only by the soft glow.
  StarPath(cr, c, c, r + 12, r + 2, 24);
  FillShaded(cr, pal::Gold, c - 30, c - 30, 120);
  Outline(cr, Hex(0x6A4410), 3);
  EllipsePath(cr, c, c, r - 4, r - 4);
  FillVertical(cr, Hex(0x3E6AB8), Hex(0x1C2E62), c - r, c + r);
  Outline(cr, pal::Snow, 4);
  Pine(cr, c - 22, c + 40, 62, pal::Pine, true);
  Pine(cr, c + 18, c + 44, 74, Hex(0x3A7A60), true);
  Snowflake(cr, c + 34, c - 38, 12, pal::Snow, 2.5);
  TextStyle s;
  s.Size = 17;
  s.Fill = pal::White;
  s.FillBottom = pal::SnowShade;
  s.Stroke = kNavyInk;
  s.StrokePx = 2.5;
  DrawTextFit(cr, "MOSSGATE", c, c + 66, s, 120);
}

// ---- main menu ----

void MainMenuBackdrop(cairo_t* cr) {
  // The order is again far to near. The moon precedes the mountains so that a high peak could
  // cover it, and the distant pines go in before the near hill, which would cover any that reached
  // down to it.
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x101C40), Hex(0x6F6FB0));
  Aurora(cr, kScreenW, 70, 360, 17, 0.42);
  StarField(cr, kScreenW, 620, 220, 23);
  Moon(cr, 210, 170, 62);
  Mountains(cr, kScreenW, kScreenH, 640, 260, Hex(0x4A5E9A), 31, 6);
  Hills(cr, kScreenW, kScreenH, 700, 45, Hex(0x8CA4D8), Hex(0x5670AE), 6, true);
  Rng rng(41);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Range(0, kScreenW);
    // Ground lines between 710 and 750 put these trees on the far hill, above the near hill's
    // highest crest at 772.
    Pine(cr, x, 720 + rng.Range(-10, 30), rng.Range(80, 140), Hex(0x2E5E5C), true);
  }
  Hills(cr, kScreenW, kScreenH, 800, 28, Hex(0xEEF4FF), Hex(0xB4C6E8), 7, false);
  Cottage(cr, 250, 830, 260);
  FestiveTree(cr, 470, 850, 250);
  Pine(cr, 70, 880, 240, pal::Pine, true);
  // The hero in front of home, waving at the player.
  Glow(cr, 560, 880, 130, Hex(0xFFE6A8), 0.2);
  HeroPose hp;
  hp.ArmNear = 2.7;
  hp.ArmFar = -0.6;
  hp.Eyes = HeroEyes::Happy;
  hp.Mouth = HeroMouth::Open;
  hp.ScarfRise = 0.3;
  hp.ScarfPhase = 2;
  // A flat, translucent ellipse serves as the shadow. It lies at almost the same height as the
  // hero's position and has to be drawn first so that he stands on it.
  EllipsePath(cr, 600, 958, 80, 14);
  SetColour(cr, Hex(0x6A7EB8), 0.35);
  cairo_fill(cr);
  DrawHero(cr, 600, 960, 78, hp);
  Snowfall(cr, kScreenW, kScreenH, 240, 29, 5.5);
  Vignette(cr, kScreenW, kScreenH, 0.35);
}

// ---- buttons ----

void MenuButton(cairo_t* cr, bool lit) {
  constexpr double w = 512, h = 64;
  if (lit) {
    cairo_save(cr);
    // Squashes a round glow to fit the bar. The vertical scale is 64 / 512 * 1.6 = 0.2, so the
    // centre at 160 lands on row 32 and the radius of 256 becomes about 51 pixels high while
    // staying 256 wide. The restore must follow at once, or the button would be squashed too.
    cairo_scale(cr, 1, h / w * 1.6);
    Glow(cr, w / 2, w / 1.6 / 2, w / 2, pal::Cyan, 0.8);
    cairo_restore(cr);
  }
  // The corner radius is half the bar's height of 48, which turns the ends into half circles.
  RoundRectPath(cr, 14, 8, w - 28, h - 16, (h - 16) / 2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, h - 8);
  const Rgb top = lit ? Hex(0x4C86D0) : Hex(0x24427E), bottom = lit ? Hex(0x1E4E98) : Hex(0x101E44);
  cairo_pattern_add_color_stop_rgba(g, 0, top.R, top.G, top.B, 0.92);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.R, bottom.G, bottom.B, 0.92);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, lit ? pal::White : Hex(0xA8C4EC), lit ? 4 : 3);
  // The outline is traced a second time for a thin dark line down the middle of the lighter
  // border, which separates the button from a bright backdrop.
  RoundRectPath(cr, 14, 8, w - 28, h - 16, (h - 16) / 2);
  Outline(cr, kNavyInk, 1.5);
  // Frost along the top, snowflakes at both ends.
  cairo_new_path(cr);
  RoundRectPath(cr, 40, 12, w - 80, 10, 5);
  SetColour(cr, pal::White, lit ? 0.35 : 0.18);
  cairo_fill(cr);
  for (double x : {40.0, w - 40})
    Snowflake(cr, x, h / 2, 11, pal::Snow, 2.5, lit ? 1 : 0.6, 0.26);
}

// Draws the four variants: ok chooses green with a tick or red with a cross, and lit chooses the
// highlighted look. The symbol does not move between the two states, so swapping the pictures
// changes only the surround.
void RoundButton(cairo_t* cr, bool ok, bool lit) {
  constexpr double c = 64, r = 48;
  const Rgb base = ok ? Hex(0x4CB86A) : Hex(0xD8504A);
  if (lit) Glow(cr, c, c, 64, pal::Gold, 1.0);
  // The lit disc grows from radius 48 to 52. With half of its 7 pixel border it reaches 55.5,
  // still inside the glow of 64.
  EllipsePath(cr, c, c, lit ? r + 4 : r, lit ? r + 4 : r);
  FillShaded(cr, lit ? Lighter(base, 0.25) : Darker(base, 0.1), c - 16, c - 18, r * 1.6);
  Outline(cr, lit ? pal::Gold : pal::Snow, lit ? 7 : 5);
  EllipsePath(cr, c, c, r, r);
  Outline(cr, kNavyInk, 2);
  cairo_new_path(cr);
  if (ok) {
    cairo_move_to(cr, c - 22, c + 2);
    cairo_line_to(cr, c - 6, c + 18);
    cairo_line_to(cr, c + 24, c - 16);
  } else {
    // The cross is two separate strokes in one path, so both get the same dark edge in one pass
    // and neither arm's edge cuts across the other.
    cairo_move_to(cr, c - 18, c - 18);
    cairo_line_to(cr, c + 18, c + 18);
    cairo_move_to(cr, c + 18, c - 18);
    cairo_line_to(cr, c - 18, c + 18);
  }
  // Cap, join and width are set on the context itself, so they are saved and restored to keep them
  // from later drawing.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, Darker(base, 0.5));
  cairo_set_line_width(cr, 17);
  // The symbol is stroked twice from one path: dark at 17 pixels, then white at 11, which leaves a
  // dark edge of 3 pixels on each side. The first stroke must preserve the path for the second.
  cairo_stroke_preserve(cr);
  SetColour(cr, pal::White);
  cairo_set_line_width(cr, 11);
  cairo_stroke(cr);
  cairo_restore(cr);
  Shine(cr, c - 18, c - 24, 20, 11, 0.55);
}

void SelectBanner(cairo_t* cr, const char* text) {
  constexpr double w = 512, h = 64;
  cairo_new_path(cr);
  // Six corners form a bar whose ends come to a point at half height, 14 pixels from the picture's
  // sides.
  cairo_move_to(cr, 40, 12);
  cairo_line_to(cr, w - 40, 12);
  cairo_line_to(cr, w - 14, h / 2);
  cairo_line_to(cr, w - 40, h - 12);
  cairo_line_to(cr, 40, h - 12);
  cairo_line_to(cr, 14, h / 2);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xE8544A), Hex(0xA82A30), 12, h - 12);
  Outline(cr, Hex(0x4A1418), 3);
  TextStyle s;
  s.Size = 26;
  s.Fill = pal::White;
  s.FillBottom = Hex(0xF8E6D0);
  s.Stroke = Hex(0x4A1418);
  s.StrokePx = 3;
  // The baseline is 9 pixels below the middle, so capitals of this size look vertically centred.
  // The limit of 392 keeps longer words clear of the pointed ends.
  DrawTextFit(cr, text, w / 2, h / 2 + 9, s, w - 120);
}

// ---- world-map markers ----

void MarkCurrent(cairo_t* cr) {
  constexpr double c = 64, r = 44;
  Glow(cr, c, c, 63, pal::Gold, 1.0);
  Glow(cr, c, c, 58, pal::White, 0.6);
  EllipsePath(cr, c, c, r, r);
  FillVertical(cr, Hex(0x8CC8F0), Hex(0x3A6AB0), c - r, c + r);
  cairo_save(cr);
  // The circle becomes the clip, so whatever part of the hero reaches past it is cut off like a
  // portrait in a medallion.
  cairo_clip_preserve(cr);
  HeroPose hp;
  hp.Eyes = HeroEyes::Happy;
  hp.Mouth = HeroMouth::Open;
  DrawHero(cr, c + 2, c + r - 4, 25, hp);
  cairo_restore(cr);
  Outline(cr, pal::Gold, 7);
  EllipsePath(cr, c, c, r + 3.5, r + 3.5);
  Outline(cr, Hex(0x6A4410), 2);
}

void MarkAhead(cairo_t* cr) {
  // A level still to play: a wrapped gift on a snowy token.
  constexpr double c = 64, r = 40;
  Glow(cr, c, c, 60, pal::White, 0.45);
  EllipsePath(cr, c, c, r, r);
  FillShaded(cr, pal::Snow, c - 14, c - 14, r * 1.6);
  Outline(cr, Hex(0x2A3A66), 4);
  cairo_new_path(cr);
  // The box is drawn first, then a lid 3 pixels wider on each side, then the ribbon across both
  // and the two bow loops on top.
  RoundRectPath(cr, c - 20, c - 10, 40, 32, 4);
  FillShaded(cr, pal::GiftRed, c - 8, c - 4, 40);
  Outline(cr, Hex(0x5A1418), 2.5);
  RoundRectPath(cr, c - 23, c - 17, 46, 11, 3);
  FillShaded(cr, Lighter(pal::GiftRed, 0.15), c - 8, c - 16, 40);
  Outline(cr, Hex(0x5A1418), 2.5);
  cairo_new_path(cr);
  // The ribbon is 9 pixels wide and centred; it starts at the lid's top edge, c - 17, and its 39
  // pixels end at c + 22, the bottom of the box.
  cairo_rectangle(cr, c - 4.5, c - 17, 9, 39);
  FillFlat(cr, pal::Gold);
  Outline(cr, Hex(0x6A4410), 1.5);
  for (int side : {-1, 1}) {
    EllipsePath(cr, c + side * 9, c - 24, 9, 6);
    FillFlat(cr, pal::Gold);
    Outline(cr, Hex(0x6A4410), 2);
  }
}

void MarkDone(cairo_t* cr) {
  // A level already played: a frosty token with a tick.
  constexpr double c = 64, r = 40;
  // This marker has no glow, unlike the other two, so it stands back on the map.
  EllipsePath(cr, c, c, r, r);
  FillShaded(cr, Hex(0x7A9AC8), c - 14, c - 14, r * 1.6);
  Outline(cr, pal::Snow, 4);
  EllipsePath(cr, c, c, r + 2, r + 2);
  Outline(cr, Hex(0x1A2A50), 1.5);
  cairo_new_path(cr);
  // The tick is traced before the save, which is fine because saving does not touch the path. As
  // on the OK button, a wide dark stroke lies under a narrower white one, here leaving 3 pixels of
  // edge.
  cairo_move_to(cr, c - 18, c + 2);
  cairo_line_to(cr, c - 5, c + 15);
  cairo_line_to(cr, c + 20, c - 13);
  cairo_save(cr);
  SetColour(cr, Hex(0x1A2A50));
  cairo_set_line_width(cr, 14);
  cairo_stroke_preserve(cr);
  SetColour(cr, pal::White);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void BuildMenu(const databuild::Paths& paths) {
  const auto gfx = paths.Out / "gfx";
  const auto menu = gfx / "menu";
  SavePicture(menu / "test.jpg", kScreenW, kScreenH, LoadingBackdrop);
  SavePicture(menu / "cd1.dds", 256, 256, [](cairo_t* cr) { Peppermint(cr, 0); });
  // A turn of pi / 8 is 22.5 degrees, half the 45 degrees between neighbouring stripes. A full 45
  // would give the same picture as the first frame.
  SavePicture(menu / "cd2.dds", 256, 256, [](cairo_t* cr) { Peppermint(cr, M_PI / 8); });
  SavePicture(gfx / "mossgate_onblack.dds", 512, 512, StudioLogo);
  SavePicture(gfx / "www.dds", 256, 32, WwwBanner);
  SavePicture(gfx / "playlogo.dds", 512, 512, PublisherLogo);
  SavePicture(gfx / "logo.dds", 1024, 1024, GameLogo);
  SavePicture(gfx / "loga.dds", 256, 256, SecondLogo);
  SavePicture(menu / "mainmenu.jpg", kScreenW, kScreenH, MainMenuBackdrop);
  SavePicture(menu / "menubutton0.dds", 512, 64, [](cairo_t* cr) { MenuButton(cr, false); });
  SavePicture(menu / "menubutton1.dds", 512, 64, [](cairo_t* cr) { MenuButton(cr, true); });
  SavePicture(menu / "menu_select_pl.dds", 512, 64,
              [](cairo_t* cr) { SelectBanner(cr, "Wybierz"); });
  SavePicture(menu / "menu_select_eng.dds", 512, 64,
              [](cairo_t* cr) { SelectBanner(cr, "Select"); });
  SavePicture(menu / "btn_ok0.dds", 128, 128, [](cairo_t* cr) { RoundButton(cr, true, false); });
  SavePicture(menu / "btn_ok1.dds", 128, 128, [](cairo_t* cr) { RoundButton(cr, true, true); });
  SavePicture(menu / "btn_del0.dds", 128, 128, [](cairo_t* cr) { RoundButton(cr, false, false); });
  SavePicture(menu / "btn_del1.dds", 128, 128, [](cairo_t* cr) { RoundButton(cr, false, true); });
  SavePicture(menu / "level_mark_current.dds", 128, 128, MarkCurrent);
  // Mind the file names: "full" is the gift for a level still to play and "empty" is the tick for
  // a level already played.
  SavePicture(menu / "level_mark_full.dds", 128, 128, MarkAhead);
  SavePicture(menu / "level_mark_empty.dds", 128, 128, MarkDone);
}

// Constructing this object during static initialisation passes BuildMenu on, so no code here calls
// it by name. The unnamed namespace lets other files use the name reg as well.
databuild::Registrar reg("art_menu", 25, BuildMenu);

} // namespace
} // namespace art
