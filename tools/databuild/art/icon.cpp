// The game's icon: the hero on a snowy hill under a night sky, in a round badge, at the sizes a
// desktop asks for (gfx/icons/brumblewick_<side>.png).
#include "art/hero.h"
#include "databuild.h"

#include <algorithm>
#include <string>

namespace {

using namespace art;

constexpr int kIconSides_px[] = {48, 128, 256};
constexpr double kDesignSide = 256; // the icon is drawn on a 256-unit square, then scaled

void DrawIcon(cairo_t* cr, int side) {
  const double c = kDesignSide / 2;
  EllipsePath(cr, c, c, 120, 120);
  FillVertical(cr, pal::Night, pal::Dusk, 8, 248);
  cairo_save(cr);
  EllipsePath(cr, c, c, 120, 120);
  cairo_clip(cr);
  Snowflake(cr, 60, 70, 14, pal::Snow, 3, 0.9);
  Snowflake(cr, 196, 56, 10, pal::Snow, 2.5, 0.8, 0.4);
  Snowflake(cr, 206, 128, 7, pal::Snow, 2, 0.7, 0.2);
  // The hill the hero stands on.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 206);
  cairo_curve_to(cr, 70, 176, 180, 176, kDesignSide, 204);
  cairo_line_to(cr, kDesignSide, kDesignSide);
  cairo_line_to(cr, 0, kDesignSide);
  cairo_close_path(cr);
  FillVertical(cr, pal::Snow, pal::SnowShade, 180, 256);
  cairo_new_path(cr);
  HeroPose pose;
  pose.Eyes = HeroEyes::Happy;
  pose.ArmNear = 2.4; // a wave
  pose.ScarfRise = 0.5;
  DrawHero(cr, c, 190, 60, pose);
  cairo_restore(cr);
  EllipsePath(cr, c, c, 120, 120);
  Outline(cr, pal::Ink, std::max(2.0, 6.0 * side / kDesignSide)); // device pixels
}

void BuildIcons(const databuild::Paths& paths) {
  for (const int side : kIconSides_px)
    SavePicture(paths.Out / "gfx" / "icons" / ("brumblewick_" + std::to_string(side) + ".png"),
                side, side, [side](cairo_t* cr) {
                  cairo_scale(cr, side / kDesignSide, side / kDesignSide);
                  DrawIcon(cr, side);
                });
}

databuild::Registrar reg("art_icon", 28, BuildIcons);

} // namespace
