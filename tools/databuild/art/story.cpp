// The story splashes (gfx/splash/*.jpg): the three of the start, the halfway story and the
// ending.
#include "art/actors.h"
#include "art/draw.h"
#include "art/hero.h"
#include "art/scenery.h"
#include "art/screens.h"

#include <cmath>

namespace art::screens {
namespace {

// Shared backdrop of StoryStorm and StoryEnd. The sky gradient spans the whole screen, so this has
// to run before anything else in a scene or it would paint over it.
void StoryNight(cairo_t* cr) {
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x0E1838), Hex(0x4E5A9E));
  StarField(cr, kScreenW, 600, 200, 51);
  Moon(cr, 1080, 150, 56);
}

} // namespace

// Depth comes from paint order alone: sky, mountains, hill, buildings, wind, gifts, hero, then
// snow over them. Moving a call up or down moves its subject back or forward in the scene.
void StoryStorm(cairo_t* cr) {
  StoryNight(cr);
  Mountains(cr, kScreenW, kScreenH, 640, 230, Hex(0x46598E), 61, 6);
  Hills(cr, kScreenW, kScreenH, 760, 40, Hex(0xE8F0FC), Hex(0xAFC2E6), 62, false);
  Cottage(cr, 260, 800, 300);
  FestiveTree(cr, 560, 820, 330);
  // Wind swirls carrying the gifts up and away to the hills.
  for (int k = 0; k < 4; ++k) {
    cairo_new_path(cr);
    // Each swirl starts 70 pixels lower and is 2 thinner than the last. For k = 0 it runs from y
    // 500 up to 220 at width 10; for k = 3 from y 710 up to 460 at width 4. A sixth swirl would
    // bring the width to zero.
    const double y = 300 + k * 70;
    cairo_move_to(cr, 520, y + 200);
    cairo_curve_to(cr, 700, y + 60, 900, y + 160, 1240, y - 80 + k * 10);
    SetColour(cr, pal::White, 0.35);
    cairo_set_line_width(cr, 10 - k * 2);
    cairo_stroke(cr);
    // The stroke above has emptied the path, so this open ring (288 degrees) stands apart; with a
    // current point left over, cairo would join it to the curve with a straight line.
    cairo_arc(cr, 760 + k * 90, y + 80, 30 + k * 6, 0, 1.6 * M_PI);
    SetColour(cr, pal::White, 0.3);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  Rng rng(63);
  for (int i = 0; i < 9; ++i) {
    // The gifts climb to the right and shrink with distance: before the jitter, i = 0 sits at
    // (680, 560) at scale 0.9 and i = 8 at (1160, 200) at 0.42.
    const double x = 680 + i * 60 + rng.Range(-20, 20), y = 560 - i * 45 + rng.Range(-30, 30);
    const double sc = 0.9 - i * 0.06;
    cairo_save(cr);
    // Cairo applies these transforms to the drawing in reverse order: the gift's point (64, 64) is
    // moved to the origin, scaled and turned there, then placed at (x, y). With the last translate
    // missing, gifts would swing around their corner instead.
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

// The light goes in before the hero and the raised gift, so both stand out in front of the glow
// and the rays. There is no vignette here, which keeps the edges of this daytime scene bright.
void StoryGather(cairo_t* cr) {
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x5C8ED8), Hex(0xCFE4F8));
  Glow(cr, 200, 180, 260, Hex(0xFFF4C8), 0.6);
  Mountains(cr, kScreenW, kScreenH, 600, 220, Hex(0x8AA4D8), 71, 7);
  Hills(cr, kScreenW, kScreenH, 660, 50, Hex(0xB8E0A8), Hex(0x7AB87A), 72, false);
  Hills(cr, kScreenW, kScreenH, 800, 40, Hex(0xF4F8FF), Hex(0xC8D6EE), 73, false);
  // One generator serves the pines and then the scattered gifts, so changing the number of pines
  // also moves the gifts.
  Rng rng(74);
  for (int i = 0; i < 8; ++i)
    Pine(cr, rng.Range(0, kScreenW), 700 + rng.Range(0, 40), 120, pal::Pine, true);
  for (int i = 0; i < 7; ++i) {
    const double x = rng.Range(80, 1200), y = rng.Range(640, 760), sc = 0.45;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sc, sc);
    cairo_translate(cr, -64, -64);
    // The glow is drawn inside the gift's own transform, so its radius of 60 comes out as 27
    // pixels at scale 0.45, centred on the gift.
    Glow(cr, 64, 64, 60, pal::Gold, 0.5);
    DrawGoodie(cr, 2);
    cairo_restore(cr);
  }
  // The hero on a snowy rise, a gift held up high.
  EllipsePath(cr, 640, 1000, 420, 110);
  FillVertical(cr, pal::Snow, pal::SnowShade, 890, 1100);
  // Drops the ellipse of the rise so it cannot become part of a later path.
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
  // At scale 1.5 the gift's point (64, 64) lies 96 pixels from its corner, so it lands at (700,
  // 536): on the axis of the glow and rays, slightly below their centre. A new scale needs a new
  // offset in place of 96.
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

void StoryJourney(cairo_t* cr) {
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x23305E), Hex(0xE8B8A8));
  Aurora(cr, kScreenW, 60, 300, 81, 0.35);
  StarField(cr, kScreenW, 380, 120, 82);
  Mountains(cr, kScreenW, kScreenH, 560, 300, Hex(0x7A88C0), 83, 5);
  // Right: frozen peaks, middle: misty lakes, left: meadow hills.
  Hills(cr, kScreenW, kScreenH, 650, 40, Hex(0x9ACB8E), Hex(0x6CA46E), 84, false);
  // The lakes reach down to y 730, above the snowy hill's line near 790, so that hill can be
  // painted later without swallowing them.
  Lake(cr, 700, 690, 190, 40);
  Lake(cr, 930, 660, 110, 22);
  for (int i = 0; i < 4; ++i)
    Glow(cr, 620 + i * 120, 670, 90, pal::White, 0.3);
  Hills(cr, kScreenW, kScreenH, 790, 36, Hex(0xF4F8FF), Hex(0xC8D6EE), 85, false);
  // The trail winding away.
  cairo_new_path(cr);
  // The trail starts at y 1040, below the 1024-pixel picture, so its cut end stays out of sight.
  cairo_move_to(cr, 260, 1040);
  cairo_curve_to(cr, 420, 900, 300, 820, 560, 760);
  cairo_curve_to(cr, 760, 720, 900, 700, 1060, 610);
  SetColour(cr, Hex(0xB89A80), 0.6);
  cairo_set_line_width(cr, 30);
  // Keeps the path so the narrow pale stroke can run along the middle of the wide one; a plain
  // stroke would clear it and leave the second with nothing to draw.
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

// Painted from far to near: summit, mountain range, waterfall and lake, woods, the crossed peaks,
// then the pass with its lanterns and hero. The big shapes are plotted as offsets from a few
// anchor constants, so each can be shifted as a whole.
void StoryMidway(cairo_t* cr) {
  SkyGradient(cr, kScreenW, kScreenH, Hex(0x121A42), Hex(0xE8A080));
  StarField(cr, kScreenW, 420, 140, 101);
  Aurora(cr, kScreenW, 40, 330, 102, 0.55);
  // The glacier summit far away on the right, tall under the aurora.
  const double sx = 1010, tip = 250, base = 720;
  cairo_new_path(cr);
  // The right foot lies at x 1340, past the picture's edge at 1280, so the summit runs out of the
  // frame.
  cairo_move_to(cr, sx - 330, base);
  cairo_line_to(cr, sx - 150, tip + 250);
  cairo_line_to(cr, sx - 90, tip + 200);
  cairo_line_to(cr, sx, tip);
  cairo_line_to(cr, sx + 80, tip + 170);
  cairo_line_to(cr, sx + 140, tip + 150);
  cairo_line_to(cr, sx + 330, base);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x8C9ED0), Hex(0x4A5890), tip, base);
  Outline(cr, Hex(0x1E2A52), 4);
  cairo_new_path(cr);
  // The snow cap keeps just inside the rock: its right side reaches sx + 70 at 160 below the tip,
  // where the rock's edge is at about sx + 75. Reshaping the rock's upper sides means reshaping
  // the cap as well.
  cairo_move_to(cr, sx, tip);
  cairo_line_to(cr, sx + 70, tip + 160);
  cairo_curve_to(cr, sx + 50, tip + 220, sx + 70, tip + 280, sx + 60, tip + 330);
  cairo_curve_to(cr, sx + 30, tip + 290, sx + 10, tip + 250, sx - 10, tip + 260);
  cairo_curve_to(cr, sx - 40, tip + 250, sx - 60, tip + 290, sx - 80, tip + 320);
  cairo_curve_to(cr, sx - 80, tip + 260, sx - 70, tip + 220, sx - 85, tip + 200);
  cairo_close_path(cr);
  FillVertical(cr, pal::Snow, Hex(0x9ED8F4), tip, tip + 330);
  Outline(cr, Hex(0x3A6A9A), 2.5);
  Sparkle(cr, sx, tip - 6, 26, pal::White);
  // Shares the summit's base line of 720 and is painted later, so the range stands in front of the
  // summit.
  Mountains(cr, kScreenW, kScreenH, 720, 170, Hex(0x4C5890), 103, 6);
  // The dark woods at dusk fill the valley; beyond them a frozen waterfall hangs from its cliff
  // over an icy lake.
  Hills(cr, kScreenW, kScreenH, 800, 30, Hex(0x4A3C6A), Hex(0x2A2444), 104, false);
  const double fx = 990, ftop = 570, ffoot = 790;
  cairo_new_path(cr);
  cairo_move_to(cr, fx - 190, ffoot);
  cairo_curve_to(cr, fx - 180, ftop + 80, fx - 150, ftop + 30, fx - 110, ftop + 24);
  cairo_line_to(cr, fx - 70, ftop - 6);
  cairo_line_to(cr, fx - 30, ftop + 4);
  cairo_line_to(cr, fx + 30, ftop - 2);
  cairo_line_to(cr, fx + 90, ftop + 14);
  cairo_curve_to(cr, fx + 150, ftop + 30, fx + 190, ftop + 90, fx + 200, ffoot);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x6A6E9A), Hex(0x3A3E6A), ftop, ffoot);
  Outline(cr, Hex(0x1E2246), 3);
  cairo_new_path(cr);
  // The ledge's top edge is traced left to right and its underside back right to left, which makes
  // one closed band of snow over the cliff's rim.
  cairo_move_to(cr, fx - 150, ftop + 40);
  cairo_curve_to(cr, fx - 130, ftop + 10, fx - 90, ftop - 14, fx - 50, ftop - 10);
  cairo_line_to(cr, fx + 40, ftop - 12);
  cairo_curve_to(cr, fx + 100, ftop, fx + 150, ftop + 20, fx + 170, ftop + 50);
  cairo_curve_to(cr, fx + 120, ftop + 30, fx + 60, ftop + 24, fx + 40, ftop + 16);
  cairo_curve_to(cr, fx, ftop + 10, fx - 60, ftop + 14, fx - 90, ftop + 24);
  cairo_curve_to(cr, fx - 120, ftop + 30, fx - 136, ftop + 36, fx - 150, ftop + 40);
  cairo_close_path(cr);
  FillVertical(cr, pal::Snow, pal::SnowShade, ftop - 14, ftop + 50);
  Outline(cr, Hex(0x8A9AC0), 2);
  cairo_new_path(cr);
  // The ice widens from 80 pixels at the lip to 150 at the foot. It ends at y 794, below the
  // lake's top edge at 776, so the lake painted afterwards covers its lower end.
  cairo_move_to(cr, fx - 40, ftop + 14);
  cairo_line_to(cr, fx + 40, ftop + 12);
  cairo_curve_to(cr, fx + 48, ftop + 90, fx + 58, ffoot - 60, fx + 74, ffoot + 4);
  cairo_line_to(cr, fx - 76, ffoot + 4);
  cairo_curve_to(cr, fx - 58, ffoot - 60, fx - 48, ftop + 90, fx - 40, ftop + 14);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xE8F8FF), Hex(0x88C8EA), ftop, ffoot);
  Outline(cr, Hex(0x3A6A9A), 2.5);
  cairo_new_path(cr);
  // The nine streaks fan out with the ice: the outermost is 32 pixels from the centre at the top
  // and 64 at the foot, inside the ice's 40 and about 75. They gather in one path, stroked once
  // after the loop.
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, fx + i * 8, ftop + 26);
    cairo_curve_to(cr, fx + i * 9, ftop + 90, fx + i * 12, ffoot - 60, fx + i * 16, ffoot);
  }
  SetColour(cr, pal::White, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    // Icicles are 8 wide at 9-pixel steps, from fx - 36 to fx + 36, with lengths cycling through
    // 20, 30 and 40. The triangle is left open because filling closes it.
    const double ix = fx - 36 + i * 9;
    cairo_new_path(cr);
    cairo_move_to(cr, ix - 4, ftop + 14);
    cairo_line_to(cr, ix, ftop + 34 + (i % 3) * 10);
    cairo_line_to(cr, ix + 4, ftop + 14);
    FillFlat(cr, pal::White);
  }
  EllipsePath(cr, fx, ffoot + 26, 230, 40);
  FillVertical(cr, Hex(0xDDF4FF), Hex(0x7FB8DE), ffoot - 14, ffoot + 66);
  Outline(cr, Hex(0x3A6A9A), 3);
  cairo_new_path(cr);
  const double cracks[][4] = {
      {-190, 30, -120, 14}, {-120, 14, -80, 40}, {90, 20, 150, 44}, {150, 44, 200, 28}};
  // Each row holds a start and an end as offsets from (fx, ffoot). Rows one and two share a point,
  // as do three and four, giving two bent cracks; new points should stay within the lake's
  // ellipse, centred 26 below ffoot.
  for (const auto& c : cracks) {
    cairo_move_to(cr, fx + c[0], ffoot + c[1]);
    cairo_line_to(cr, fx + c[2], ffoot + c[3]);
  }
  SetColour(cr, pal::White, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Glow(cr, fx, ffoot + 16, 150, pal::White, 0.25);
  // The woods: a far row, a near row and a few firs before the lake, fog drifting between.
  Rng rng(105);
  Glow(cr, 620, 800, 260, Hex(0xF29A5C), 0.35);
  // The far row stands higher, shorter and lighter than the rows after it. The fog is painted
  // next, so it veils these trees but not the nearer ones.
  for (int i = 0; i < 16; ++i)
    Pine(cr, 380 + i * 28 + rng.Range(-8, 8), 810 + rng.Range(0, 20), rng.Range(90, 120),
         Hex(0x2E4250), false);
  for (int i = 0; i < 4; ++i)
    Glow(cr, 460 + i * 110, 830 + rng.Range(-20, 20), 110, Hex(0xB8A8E0), 0.35);
  for (int i = 0; i < 14; ++i)
    Pine(cr, 430 + i * 30 + rng.Range(-10, 10), 880 + rng.Range(0, 60), rng.Range(140, 190),
         Hex(0x1E303C), false);
  for (int i = 0; i < 6; ++i)
    Pine(cr, 860 + i * 80 + rng.Range(-14, 14), 990 + rng.Range(0, 40), rng.Range(150, 200),
         Hex(0x1E303C), false);
  // The frozen peaks just crossed, behind the hero on the left.
  const Pt crossed[] = {{60, 400}, {230, 330}};
  cairo_new_path(cr);
  cairo_move_to(cr, -20, 660);
  // The tips come from the same array as the snow caps below, so moving a peak there carries its
  // cap along.
  cairo_line_to(cr, crossed[0].X, crossed[0].Y);
  cairo_line_to(cr, 130, 470);
  cairo_line_to(cr, crossed[1].X, crossed[1].Y);
  cairo_line_to(cr, 340, 480);
  cairo_line_to(cr, 540, 680);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x9AACD8), Hex(0x6A7CB0), 330, 680);
  Outline(cr, Hex(0x3A4A7A), 3);
  for (const Pt& t : crossed) {
    cairo_new_path(cr);
    cairo_move_to(cr, t.X, t.Y);
    cairo_line_to(cr, t.X + 56, t.Y + 74);
    cairo_line_to(cr, t.X + 24, t.Y + 60);
    cairo_line_to(cr, t.X, t.Y + 80);
    cairo_line_to(cr, t.X - 24, t.Y + 60);
    cairo_line_to(cr, t.X - 50, t.Y + 74);
    cairo_close_path(cr);
    FillFlat(cr, pal::Snow, 0.95);
  }
  // The pass in front: snow under the hero, the lantern-lit trail winding down to the woods.
  cairo_new_path(cr);
  // The left side and the bottom lie 20 pixels outside the picture, so only the snow's upper edge
  // shows an outline.
  cairo_move_to(cr, -20, 600);
  cairo_curve_to(cr, 180, 600, 360, 640, 470, 720);
  cairo_curve_to(cr, 580, 800, 620, 920, 700, 1044);
  cairo_line_to(cr, -20, 1044);
  cairo_close_path(cr);
  FillVertical(cr, pal::Snow, pal::SnowShade, 600, 1024);
  Outline(cr, Hex(0x8A9AC0), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, 200, 640);
  cairo_curve_to(cr, 360, 700, 300, 800, 460, 860);
  cairo_curve_to(cr, 560, 900, 600, 960, 640, 1044);
  SetColour(cr, Hex(0xB89A80), 0.6);
  cairo_set_line_width(cr, 26);
  cairo_stroke_preserve(cr);
  SetColour(cr, pal::White, 0.5);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  const Pt lanterns[] = {{290, 700}, {380, 772}, {420, 868}, {560, 930}};
  for (const Pt& l : lanterns) {
    // Lanterns lower in the picture are nearer and so bigger: at y 700 the post is 42.5 high, at y
    // 930 it is 100. The glow's radius and the lamp's width follow the same h.
    const double h = 40 + (l.Y - 690) * 0.25;
    cairo_new_path(cr);
    cairo_move_to(cr, l.X, l.Y);
    cairo_line_to(cr, l.X, l.Y - h);
    SetColour(cr, Hex(0x3A2A22));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Glow(cr, l.X, l.Y - h - 6, h, pal::Gold, 0.8);
    // The lamp's height is fixed at 24 and it reaches 4 pixels below the top of the post, hiding
    // the join.
    RoundRectPath(cr, l.X - h * 0.16, l.Y - h - 20, h * 0.32, 24, 4);
    FillVertical(cr, Hex(0xFFF4B8), pal::Gold, l.Y - h - 20, l.Y - h + 4);
    Outline(cr, Hex(0x3A2A22), 2.5);
  }
  Pine(cr, 70, 720, 230, pal::Pine, true);
  // The hero on the pass, pointing the way down.
  HeroPose hp;
  hp.Eyes = HeroEyes::Happy;
  hp.Mouth = HeroMouth::Open;
  hp.ArmNear = 1.6;
  hp.ArmFar = -0.6;
  hp.ScarfRise = 0.5;
  hp.ScarfPhase = 1;
  DrawHero(cr, 160, 640, 72, hp);
  Snowfall(cr, kScreenW, kScreenH, 90, 106, 4);
  Vignette(cr, kScreenW, kScreenH, 0.4);
}

// The fireworks come right after the sky and aurora, so mountains, roofs and the tree are painted
// over any sparks that reach them.
void StoryEnd(cairo_t* cr) {
  StoryNight(cr);
  Aurora(cr, kScreenW, 80, 340, 91, 0.45);
  Rng rng(92);
  const Rgb sparks[] = {pal::Gold, pal::Cyan, Hex(0xF07AC0), pal::Green};
  // f also picks the burst's colour, so the loop's limit must not exceed the number of entries in
  // sparks.
  for (int f = 0; f < 4; ++f) {
    const double fx = 200 + f * 290 + rng.Range(-40, 40), fy = 180 + rng.Range(0, 140);
    for (int k = 0; k < 16; ++k) {
      // Sixteen rays at 22.5-degree steps, each with its own length from 70 to 100. They start 14
      // pixels out, which leaves the middle of the burst open.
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
    // The gifts run from x 470 to 806 in two staggered rows, 26 pixels apart. The offset of 38 is
    // about 64 × 0.6, so each is centred on x.
    const double x = 470 + i * 42, y = 850 + (i % 2) * 26;
    cairo_save(cr);
    cairo_translate(cr, x - 38, y - 48);
    cairo_scale(cr, 0.6, 0.6);
    // The middle gift, at x 638 almost under the tree's axis, is the kind the hero holds up in
    // StoryGather.
    DrawGoodie(cr, i == 4 ? 4 : 2);
    cairo_restore(cr);
  }
  HeroPose hp = HeroFramePose(23);
  hp.Eyes = HeroEyes::Happy;
  DrawHero(cr, 910, 950, 100, hp);
  Snowfall(cr, kScreenW, kScreenH, 160, 95, 4);
  // Comes last so that the snowflakes near the edges darken with the rest.
  Vignette(cr, kScreenW, kScreenH, 0.35);
}

} // namespace art::screens
