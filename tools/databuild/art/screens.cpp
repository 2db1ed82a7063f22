// Whole-screen and banner pictures: the world map (gfx/menu/world.dds, its places where
// lvl/global.mgi puts the level markers), the end-of-mission banner, the game-over picture and
// the credits text per language, the three story splashes and the ending (gfx/splash/*.jpg).
#include "art/actors.h"
#include "art/draw.h"
#include "art/hero.h"
#include "art/scenery.h"
#include "databuild.h"

#include <array>
#include <cmath>
#include <fstream>
#include <string>

namespace art {
namespace {

constexpr double kScreenW = 1280, kScreenH = 1024;
constexpr double kMapW = 1024, kMapH = 512;
constexpr int kSpots = 11; // the world map draws markers 0..10
constexpr Rgb kNavyInk = Hex(0x0E1834);

// ---- world map ----

// Marker places in pixels of the map; the shipped lvl/global.mgi is read when the content
// tree has it, so the drawn places follow the markers.
std::array<Pt, kSpots> MapSpots(const std::filesystem::path& content) {
  std::array<Pt, kSpots> spots = {{{170, 350},
                                   {420, 300},
                                   {700, 170},
                                   {840, 120},
                                   {900, 230},
                                   {960, 330},
                                   {880, 420},
                                   {760, 440},
                                   {640, 400},
                                   {560, 460},
                                   {300, 450}}};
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
  // Meadow hills around the first place.
  const Pt m = spots[0];
  for (int i = 0; i < 5; ++i) {
    const double x = m.X - 120 + i * 60, y = m.Y + 30 - (i % 2) * 20;
    EllipsePath(cr, x, y, 80, 46);
    FillShaded(cr, i % 2 ? Hex(0x7CC47A) : Hex(0x94D488), x - 20, y - 20, 90);
    cairo_new_path(cr);
  }
  // Misty lakes around the second.
  const Pt l = spots[1];
  Lake(cr, l.X - 40, l.Y + 36, 70, 28);
  Lake(cr, l.X + 62, l.Y - 22, 46, 20);
  Lake(cr, l.X + 10, l.Y - 60, 30, 12);
  for (int i = 0; i < 3; ++i)
    Glow(cr, l.X - 20 + i * 40, l.Y + i * 8 - 10, 46, pal::White, 0.3);
  // Frozen peaks around the third and beyond.
  const Pt p = spots[2];
  cairo_save(cr);
  EllipsePath(cr, p.X, p.Y - 30, 250, 95);
  cairo_clip(cr);
  Mountains(cr, kMapW, p.Y + 60, p.Y + 40, 150, Hex(0x8A9CC8), 44, 12);
  cairo_restore(cr);
  // The foothills fade into the snow.
  cairo_save(cr);
  EllipsePath(cr, p.X, p.Y - 30, 251, 96);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, p.X - 260, p.Y, 520, 70);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, p.Y, 0, p.Y + 60);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0.95, 0.97, 1, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0.95, 0.97, 1, 1);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
  // Forests, far lands.
  Rng trees(77);
  for (int i = 0; i < 70; ++i) {
    const double x = trees.Range(40, 990), y = trees.Range(90, 480);
    bool nearSpot = false;
    for (const Pt& s : spots)
      nearSpot |= std::hypot(s.X - x, s.Y - y) < 46;
    if (nearSpot || std::hypot(l.X - x, l.Y - y) < 110 || (x > p.X - 200 && y < p.Y + 40)) continue;
    MapPine(cr, x, y, trees.Range(24, 34));
  }
  cairo_restore(cr);
  // The home village near the first place.
  Cottage(cr, m.X - 70, m.Y - 10, 46);
  Cottage(cr, m.X - 30, m.Y - 28, 38);
  FestiveTree(cr, m.X - 100, m.Y - 20, 46);
  // The trail from place to place.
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
  for (const Pt& s : spots) {
    EllipsePath(cr, s.X, s.Y + 14, 26, 8);
    SetColour(cr, kNavyInk, 0.25);
    cairo_fill(cr);
  }
  // Compass rose and frame.
  const double cx = 70, cy = 440;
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
  for (const Story& s : {Story{"intro1", StoryStorm}, Story{"intro2", StoryGather},
                         Story{"intro3", StoryJourney}, Story{"end", StoryEnd}})
    SavePicture(paths.Out / "gfx" / "splash" / (std::string(s.Name) + ".jpg"), int(kScreenW),
                int(kScreenH), s.Draw);
}

databuild::Registrar reg("art_screens", 26, BuildScreens);

} // namespace
} // namespace art
