// Heads-up display and in-level pictures: the health panel (gfx/hud/shield.dds), the health
// cube, heart and snowball icons, the sun (gfx/sun.dds) and the arrow cursor
// (gfx/cursor_arrow.dds, its tip at the picture's centre, where the game rotates and places it).
#include "art/draw.h"
#include "art/hero.h"
#include "databuild.h"

#include <array>
#include <cmath>

namespace art {
namespace {

constexpr int kIconSide = 64;
constexpr Rgb kPanelInk = Hex(0x0E1834);

// The panel is drawn 426 × 106 on a 1280-pixel screen with the five health slots centred at
// 33.4 % + i × 8.45 % of its width and 52 % of its height; the picture keeps that layout.
void Shield(cairo_t* cr) {
  constexpr double kW = 512, kH = 128;
  constexpr double kSlot0 = 0.334 * kW, kSlotStep = 36.0 / 426.0 * kW, kSlotY = 0.519 * kH;
  // Tray behind the slots.
  RoundRectPath(cr, 96, 30, 392, 72, 36);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 30, 0, 102);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.23, 0.36, 0.62, 0.92);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.08, 0.14, 0.32, 0.92);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, pal::Snow, 5);
  RoundRectPath(cr, 96, 30, 392, 72, 36);
  Outline(cr, kPanelInk, 2);
  // Snow lying on the tray's top edge.
  std::vector<Pt> cap;
  for (int i = 0; i <= 14; ++i) {
    const double x = 130 + i * 23.0;
    cap.push_back({x, 30 + ((i % 3 == 0) ? 9.0 : 5.0)});
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 124, 32);
  for (const Pt& p : cap)
    cairo_line_to(cr, p.X, p.Y);
  cairo_line_to(cr, 456, 32);
  cairo_curve_to(cr, 440, 20, 140, 20, 124, 32);
  cairo_close_path(cr);
  FillShaded(cr, pal::Snow, 250, 22, 200);
  Outline(cr, Hex(0x8AA0C8), 1.5);
  // Slot sockets.
  for (int i = 0; i < 5; ++i) {
    EllipsePath(cr, kSlot0 + i * kSlotStep, kSlotY, 20, 20);
    SetColour(cr, kPanelInk, 0.45);
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x6F8FC8), 1.5, 0.8);
  }
  // A snowflake ornament at the right end.
  Snowflake(cr, 455, 66, 20, pal::Snow, 3.2, 0.9, 0.26);
  // The hero's badge on the left.
  EllipsePath(cr, 72, 64, 58, 58);
  FillShaded(cr, Hex(0x3D5FA0), 56, 44, 80);
  Outline(cr, pal::Snow, 6);
  EllipsePath(cr, 72, 64, 58, 58);
  Outline(cr, kPanelInk, 2);
  cairo_save(cr);
  EllipsePath(cr, 72, 64, 54, 54);
  cairo_clip(cr);
  HeroPose p;
  p.Eyes = HeroEyes::Open;
  DrawHero(cr, 76, 108, 27, p);
  cairo_restore(cr);
}

void Cube(cairo_t* cr) {
  // A rounded green gem-cube seen from a little above.
  const Rgb c = Hex(0x4CC46A), ink = Hex(0x14492A);
  const double m = kIconSide / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, m, 6);
  cairo_line_to(cr, 57, 18);
  cairo_line_to(cr, 57, 45);
  cairo_line_to(cr, m, 58);
  cairo_line_to(cr, 7, 45);
  cairo_line_to(cr, 7, 18);
  cairo_close_path(cr);
  FillFlat(cr, c);
  Outline(cr, ink, 2.5);
  // Top, left and right faces.
  cairo_new_path(cr);
  cairo_move_to(cr, m, 6);
  cairo_line_to(cr, 57, 18);
  cairo_line_to(cr, m, 31);
  cairo_line_to(cr, 7, 18);
  cairo_close_path(cr);
  FillShaded(cr, Lighter(c, 0.45), 24, 12, 30);
  cairo_new_path(cr);
  cairo_move_to(cr, 7, 18);
  cairo_line_to(cr, m, 31);
  cairo_line_to(cr, m, 58);
  cairo_line_to(cr, 7, 45);
  cairo_close_path(cr);
  FillShaded(cr, c, 14, 26, 40);
  cairo_new_path(cr);
  cairo_move_to(cr, 57, 18);
  cairo_line_to(cr, m, 31);
  cairo_line_to(cr, m, 58);
  cairo_line_to(cr, 57, 45);
  cairo_close_path(cr);
  FillFlat(cr, Darker(c, 0.3));
  cairo_new_path(cr);
  cairo_move_to(cr, m, 31);
  cairo_line_to(cr, m, 58);
  cairo_move_to(cr, 7, 18);
  cairo_line_to(cr, m, 31);
  cairo_line_to(cr, 57, 18);
  Outline(cr, ink, 1.5, 0.6);
  Sparkle(cr, 20, 16, 6, pal::White, 0.9);
}

void Heart(cairo_t* cr) {
  HeartPath(cr, 32, 33, 56);
  FillShaded(cr, Hex(0xE8414F), 22, 20, 40);
  Outline(cr, Hex(0x5A1220), 2.8);
  Shine(cr, 20, 20, 8, 5, 0.85);
}

void SnowIcon(cairo_t* cr) {
  EllipsePath(cr, 32, 33, 24, 24);
  FillShaded(cr, pal::Snow, 24, 24, 34);
  Outline(cr, Hex(0x2A3A66), 2.8);
  Shine(cr, 23, 23, 8, 6, 0.9);
  for (auto [x, y] : {std::array<double, 2>{40, 40}, {30, 44}, {44, 30}}) {
    EllipsePath(cr, x, y, 2.2, 2.2);
    FillFlat(cr, pal::SnowShade);
    cairo_new_path(cr);
  }
}

void Sun(cairo_t* cr) {
  constexpr double c = 128;
  Glow(cr, c, c, 126, Hex(0xFFF2B8), 0.75);
  cairo_save(cr);
  cairo_translate(cr, c, c);
  for (int i = 0; i < 12; ++i) {
    cairo_rotate(cr, M_PI / 6);
    cairo_new_path(cr);
    cairo_move_to(cr, -7, 60);
    cairo_line_to(cr, 0, 104);
    cairo_line_to(cr, 7, 60);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFFF4C8), 0.55);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  EllipsePath(cr, c, c, 54, 54);
  cairo_pattern_t* p = cairo_pattern_create_radial(c - 16, c - 16, 4, c, c, 54);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgb(p, 0.7, 1, 0.93, 0.62);
  cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.82, 0.42);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Cursor(cairo_t* cr) {
  // The tip sits at the centre: the game draws the picture centred on the pointer.
  constexpr double x = 64, y = 64;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + 50);
  cairo_line_to(cr, x + 13, y + 38);
  cairo_line_to(cr, x + 22, y + 58);
  cairo_line_to(cr, x + 31, y + 54);
  cairo_line_to(cr, x + 22, y + 34);
  cairo_line_to(cr, x + 39, y + 34);
  cairo_close_path(cr);
  cairo_save(cr);
  SetColour(cr, kPanelInk, 0.35);
  cairo_translate(cr, 3, 4);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + 50);
  cairo_line_to(cr, x + 13, y + 38);
  cairo_line_to(cr, x + 22, y + 58);
  cairo_line_to(cr, x + 31, y + 54);
  cairo_line_to(cr, x + 22, y + 34);
  cairo_line_to(cr, x + 39, y + 34);
  cairo_close_path(cr);
  FillVertical(cr, pal::White, Hex(0xCFE6FA), y, y + 58);
  Outline(cr, kPanelInk, 3.5);
  Snowflake(cr, x + 11, y + 30, 6, pal::Ice, 1.6);
}

void BuildHud(const databuild::Paths& paths) {
  const auto gfx = paths.Out / "gfx";
  const auto hud = gfx / "hud";
  SavePicture(hud / "shield.dds", 512, 128, Shield);
  SavePicture(hud / "cubegreen.dds", kIconSide, kIconSide, Cube);
  SavePicture(hud / "heart.dds", kIconSide, kIconSide, Heart);
  SavePicture(hud / "snow.dds", kIconSide, kIconSide, SnowIcon);
  SavePicture(gfx / "sun.dds", 256, 256, Sun);
  SavePicture(gfx / "cursor_arrow.dds", 128, 128, Cursor);
}

databuild::Registrar reg("art_hud", 23, BuildHud);

} // namespace
} // namespace art
