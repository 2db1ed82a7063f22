// The seven enemy kinds, frame by frame: walk cycles from frame 0 and the stunned frames from
// frame 10, as the enemies' animation tables number them.
#include "art/actor_parts.h"
#include "art/actors.h"

#include <array>
#include <cmath>
#include <vector>

namespace art {
namespace {

// Paints one frame of an enemy onto a cairo context in fixed pixel coordinates, with the creatures
// facing right and y growing downwards. DrawEnemy sets round line ends, picks the painter for the
// kind and restores the context afterwards. A frame of 10 or more selects the stunned look; lower
// frames become a phase angle ph whose sines and cosines move feet, limbs and body, so a cycle
// closes after as many frames as the painter divides by. Later shapes cover earlier ones, which
// makes the order of calls the depth order. Nothing is kept between calls, so the same kind and
// frame repeat the same picture.
constexpr double kGround = 252.0; // feet line: about 1.5 % above the bottom edge

// ---- 1. teddy bear ("mis") ----

constexpr Rgb kPlush = Hex(0xA8744A), kPlushLight = Hex(0xE8C79C), kPlushInk = Hex(0x48271A);

// Callers pass a y of kGround - 8.5 less the lift; with the 8.5 radius the sole of an unlifted
// foot lands exactly on the ground line.
void TeddyFoot(cairo_t* cr, double x, double y) {
  Blob(cr, x, y, 15, 8.5, kPlush, kPlushInk);
  EllipsePath(cr, x + 4, y + 1, 7, 4.5);
  FillFlat(cr, kPlushLight);
  cairo_new_path(cr);
}

// Walks in a six-frame cycle: frame 6 would reach a full turn and repeat frame 0. Stunned frames
// hold the phase at 0 and take set values for feet, arms and bob, so only the tilt and the stars
// still change between them.
void Teddy(cairo_t* cr, int frame) {
  const bool stunned = frame >= 10;
  const double ph = stunned ? 0 : frame / 6.0 * 2 * M_PI;
  // A negative bob lifts the body. The absolute value makes it rise twice per cycle, once for each
  // step: -3 at frame 0, with both feet at mid-stride, and -1.5 at frame 1.
  const double bob = stunned ? 8 : -3 * std::abs(std::cos(ph));
  cairo_save(cr);
  if (stunned) {
    const int j = frame - 10;
    // Moving the origin to (128, 246) and back makes the turn pivot close to the feet. A negative
    // angle tips the bear backwards, and the sine repeats after four frames: -0.22, -0.15, -0.22,
    // -0.29.
    cairo_translate(cr, 128, 246);
    cairo_rotate(cr, -0.22 + 0.07 * std::sin(j * M_PI / 2));
    cairo_translate(cr, -128, -246);
  }
  // Legs and feet: the far one first.
  const double ffx = stunned ? 168 : 138 + 16 * std::sin(ph);
  const double bfx = stunned ? 148 : 114 - 16 * std::sin(ph);
  // A foot is lifted just while it moves forward: its x follows sin(ph), whose slope is cos(ph),
  // so the positive half of the cosine marks the forward swing. The far foot has both signs
  // turned. At frame 1 the near foot is at x 151.9 and 3.5 up, while the far one is at 100.1 and
  // on the ground.
  const double ffl = stunned ? 6 : 7 * std::max(0.0, std::cos(ph));
  const double bfl = stunned ? 2 : 7 * std::max(0.0, -std::cos(ph));
  // The leg stops 16 above the ground line and shares its lift with the foot painted next, so the
  // two stay joined.
  Limb(cr, {114, 226 + bob}, {bfx, kGround - 16 - bfl}, 22, Darker(kPlush, 0.12), kPlushInk, kPx);
  TeddyFoot(cr, bfx + 3, kGround - 8.5 - bfl);
  // Far arm.
  const double swing = stunned ? 0 : 0.6 * std::sin(ph);
  // The far hand hangs about 22 below the shoulder and moves back as sin(ph) grows, that is, while
  // the near foot goes forward.
  Limb(cr, {114, 196 + bob}, {114 - 22 * std::sin(swing + 0.3), 196 + bob + 22 * std::cos(swing)},
       18, Darker(kPlush, 0.12), kPlushInk, kPx);
  // Body with a belly patch and stitches.
  Blob(cr, 126, 212 + bob, 33, 30, kPlush, kPlushInk);
  EllipsePath(cr, 136, 219 + bob, 19, 17);
  FillFlat(cr, kPlushLight);
  // FillFlat keeps its path, so the belly ellipse has to be dropped here; otherwise the stroke for
  // the stitches would outline it too.
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    const double y = 208 + bob + i * 7;
    cairo_move_to(cr, 131, y);
    cairo_line_to(cr, 141, y + 2);
  }
  // The four stitches are separate lines in one path, so a single stroke paints them all and
  // leaves the path empty.
  Outline(cr, kPlushInk, 1.6);
  // Painted after the body so that the near leg lies over it, just as the far leg lies under it.
  Limb(cr, {138, 226 + bob}, {ffx, kGround - 16 - ffl}, 22, kPlush, kPlushInk, kPx);
  TeddyFoot(cr, ffx + 3, kGround - 8.5 - ffl);
  // Head.
  const double hy = 164 + bob;
  // The ears come before the head, which covers their lower parts.
  Blob(cr, 114, hy - 30, 13, 13, kPlush, kPlushInk);
  Blob(cr, 162, hy - 33, 13, 13, kPlush, kPlushInk);
  EllipsePath(cr, 114, hy - 30, 6.5, 6.5);
  FillFlat(cr, kPlushLight);
  cairo_new_path(cr);
  EllipsePath(cr, 162, hy - 33, 6.5, 6.5);
  FillFlat(cr, kPlushLight);
  cairo_new_path(cr);
  Blob(cr, 142, hy, 37, 34, kPlush, kPlushInk);
  // A sewn seam over the head.
  cairo_new_path(cr);
  cairo_move_to(cr, 128, hy - 33);
  cairo_curve_to(cr, 126, hy - 20, 127, hy - 10, 124, hy + 2);
  Outline(cr, kPlushInk, 1.4);
  for (int i = 0; i < 4; ++i) {
    const double y = hy - 28 + i * 8;
    cairo_move_to(cr, 122, y);
    cairo_line_to(cr, 131, y + 1);
  }
  Outline(cr, kPlushInk, 1.4);
  Blob(cr, 168, hy + 9, 18, 13, kPlushLight, kPlushInk);
  Blob(cr, 182, hy + 3, 7, 5.5, Hex(0x2A1A18), kPlushInk, 1.5);
  cairo_new_path(cr);
  if (stunned) {
    CrossEye(cr, 152, hy - 8, 5.5, kEyeInk);
    CrossEye(cr, 172, hy - 9, 4.5, kEyeInk);
    cairo_move_to(cr, 162, hy + 16);
    cairo_curve_to(cr, 166, hy + 12, 170, hy + 20, 176, hy + 15);
    Outline(cr, kPlushInk, kPx * 0.8);
  } else {
    Eye(cr, 152, hy - 7, 5.5, 6);
    Eye(cr, 172, hy - 8, 4.5, 5.5);
    Brow(cr, 145, hy - 19, 158, hy - 14, kPlushInk);
    Brow(cr, 167, hy - 15, 178, hy - 19, kPlushInk);
    cairo_move_to(cr, 163, hy + 18);
    cairo_curve_to(cr, 167, hy + 14, 173, hy + 14, 177, hy + 17);
    Outline(cr, kPlushInk, kPx * 0.8);
  }
  // Near arm.
  Limb(cr, {142, 197 + bob},
       {142 + 22 * std::sin(-swing + 0.4), 197 + bob + 22 * std::cos(-swing + 0.4)}, 19, kPlush,
       kPlushInk, kPx);
  // The tilt ends here, so the stars circle level above the leaning head.
  cairo_restore(cr);
  // The turn grows by 30 degrees per frame. After four frames it is a third of a circle, which
  // puts three evenly spaced stars in each other's places, so the loop restarts without a jump.
  // The other painters use the same formula with their own frame count as the divisor.
  if (stunned) DizzyStars(cr, 140, 112, 40, 9, 9, (frame - 10) * (2 * M_PI / 3) / 4, 1.8);
}

// ---- 2. snake ("waz") ----

constexpr Rgb kScale = Hex(0x62C26A), kScaleDark = Hex(0x3B8F4F), kScaleBelly = Hex(0xE9F09A),
              kSnakeInk = Hex(0x1F4A2A);

// Builds one centre line from the tail tip to the head and lets Tube give it thickness. Walking
// frames advance the wave by a sixth of a turn each; stunned frames hold it at 0.6 with a flatter
// swing, so the body lies still.
void Snake(cairo_t* cr, int frame) {
  const bool stunned = frame >= 10;
  const double ph = stunned ? 0.6 : frame / 6.0 * 2 * M_PI;
  std::vector<Pt> mid;
  const double amp = stunned ? 4 : 9;
  // Subtracting ph sends the wave towards the head. Dividing x by 24 gives a wavelength of about
  // 151 pixels, so it travels about 25 per frame. The loop includes x = 166, and both kinds of
  // neck start from that last point.
  for (double x = 26; x <= 166; x += 5)
    mid.push_back({x, 233 + amp * std::sin(x / 24 - ph)});
  Pt headAt{196, 128};
  if (stunned) {
    // The fallen neck begins at the height the wave has at x = 166, then (1 - t) fades the swing
    // out while -4 * t brings the line to 229, the height of the head, at x = 192.
    headAt = {200, 229};
    for (double t = 0.1; t <= 1.0; t += 0.1)
      mid.push_back({166 + 26 * t, 233 + amp * std::sin(166 / 24.0 - ph) * (1 - t) - 4 * t});
  } else {
    // The neck rises in a curve from the body to under the head.
    const Pt a = mid.back(), c{214, a.Y + 4}, b{headAt.X - 6, headAt.Y + 14};
    // A quadratic curve from a to b, pulled towards c. The start a is a copy, because push_back
    // may move the vector's storage. The end b is 14 below the head centre, inside the head's
    // vertical radius of 20, so the head hides the joint.
    for (double t = 0.04; t <= 1.0; t += 0.04) {
      const double u = 1 - t;
      mid.push_back({u * u * a.X + 2 * u * t * c.X + t * t * b.X,
                     u * u * a.Y + 2 * u * t * c.Y + t * t * b.Y});
    }
  }
  Tube(cr, mid, 8, 34, kScale, kSnakeInk, kScaleDark, 4, kScaleBelly);
  // Head.
  const double hx = headAt.X, hy = headAt.Y;
  // Frames 2 and 5 leave the tongue out, so it flicks twice per cycle. It is painted before the
  // head, which covers its root at (hx + 22, hy + 6).
  if (!stunned && frame % 3 != 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, hx + 22, hy + 6);
    cairo_line_to(cr, hx + 40, hy + 8);
    cairo_line_to(cr, hx + 47, hy + 3);
    // Goes back to the split at hx + 40 so that the lower prong starts there and not at the tip of
    // the upper one.
    cairo_move_to(cr, hx + 40, hy + 8);
    cairo_line_to(cr, hx + 47, hy + 13);
    Outline(cr, Hex(0xC8323A), 3.2);
  }
  if (stunned) {
    cairo_new_path(cr);
    cairo_move_to(cr, hx + 20, hy + 6);
    cairo_curve_to(cr, hx + 28, hy + 12, hx + 30, hy + 18, hx + 27, hy + 20);
    Outline(cr, Hex(0xC8323A), 4);
  }
  Blob(cr, hx, hy, 29, 20, kScale, kSnakeInk);
  EllipsePath(cr, hx + 6, hy + 9, 20, 8);
  FillFlat(cr, kScaleBelly);
  cairo_new_path(cr);
  EllipsePath(cr, hx + 23, hy - 3, 2, 1.6);
  FillFlat(cr, kSnakeInk);
  cairo_new_path(cr);
  if (stunned) {
    // The spiral turns by 0.9 per frame, while the stars below need seven frames for their third
    // of a circle.
    const double turn = (frame - 10) * 0.9;
    EllipsePath(cr, hx + 6, hy - 8, 9, 9);
    FillFlat(cr, pal::White);
    Outline(cr, kSnakeInk, 2);
    SpiralEye(cr, hx + 6, hy - 8, 7, turn, kEyeInk, 2);
    DizzyStars(cr, hx - 4, hy - 38, 30, 7, 8, (frame - 10) * (2 * M_PI / 3) / 7, 1.8);
  } else {
    BigEye(cr, hx + 6, hy - 8, 9.5, kSnakeInk);
    Brow(cr, hx - 4, hy - 21, hx + 14, hy - 17, kSnakeInk);
  }
}

// ---- 3. bird ("ptak") ----

constexpr Rgb kFeather = Hex(0x3F80D2), kFeatherDark = Hex(0x2A5A9E), kBirdBelly = Hex(0xF6D55E),
              kBirdInk = Hex(0x1A2A4E), kBeak = Hex(0xF2953A);

// Draws a wing about its shoulder: the root is at the origin and the tip at (-len, 4), so the turn
// swings the tip round (sx, sy). A positive angle lifts the tip and a negative one lowers it. The
// heights do not depend on len, so a longer wing is not a thicker one.
void Wing(cairo_t* cr, double sx, double sy, double angle, Rgb c, double len) {
  cairo_save(cr);
  cairo_translate(cr, sx, sy);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -9);
  cairo_curve_to(cr, -len * 0.4, -18, -len * 0.9, -10, -len, 4);
  cairo_curve_to(cr, -len * 0.8, 6, -len * 0.75, 12, -len * 0.62, 10);
  cairo_curve_to(cr, -len * 0.55, 16, -len * 0.45, 18, -len * 0.35, 14);
  cairo_curve_to(cr, -len * 0.2, 16, -6, 12, 0, 9);
  cairo_close_path(cr);
  FillShaded(cr, c, -len * 0.3, -10, len);
  Outline(cr, kBirdInk, kPx);
  cairo_restore(cr);
}

// One cosine over eight frames drives both the wings and the body. Stunned frames set it to 0 and
// use fixed values for the wing angle and the bob.
void Bird(cairo_t* cr, int frame) {
  const bool stunned = frame >= 10;
  const double ph = frame / 8.0 * 2 * M_PI;
  const double flap = stunned ? 0.0 : std::cos(ph);
  // The body moves against the wings: at frame 0 flap is 1, the wings are at their lowest and the
  // body is 5 higher; at frame 4 the wings are up and the body is 5 lower.
  const double bob = stunned ? 6 : -5 * flap;
  cairo_save(cr);
  if (stunned) {
    // Pivots near the middle of the body, not at the ground line, since the claws of this enemy
    // end well above it.
    cairo_translate(cr, 128, 170);
    cairo_rotate(cr, 0.25 + 0.06 * std::sin((frame - 10) * M_PI / 2));
    cairo_translate(cr, -128, -170);
  }
  const double cy = 178 + bob;
  // Far wing, tail, legs.
  const double wingUp = stunned ? -2.3 : -0.2 - 0.95 * flap;
  // The flap takes wingUp from -1.15 (down) to 0.75 (up); the stunned -2.3 is past straight down,
  // so the limp tip points down and forwards. The far wing is turned 0.35 further and painted
  // before the body, so it shows behind the near one.
  Wing(cr, 118, cy - 12, wingUp + 0.35, kFeatherDark, 58);
  cairo_new_path(cr);
  cairo_move_to(cr, 86, cy + 6);
  cairo_line_to(cr, 44, cy - 16);
  cairo_line_to(cr, 48, cy + 2);
  cairo_line_to(cr, 40, cy + 12);
  cairo_line_to(cr, 84, cy + 22);
  cairo_close_path(cr);
  FillShaded(cr, kFeatherDark, 60, cy - 6, 40);
  Outline(cr, kBirdInk, kPx);
  // The top of each leg follows the body while the claws stay at 229 to 234, so the legs stretch
  // and shorten as the bird bobs. The top ends lie inside the body ellipse, which is painted later
  // and hides them.
  for (double lx : {114.0, 130.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, lx, cy + 34);
    cairo_line_to(cr, lx - 3, 229);
    cairo_move_to(cr, lx - 3, 229);
    cairo_line_to(cr, lx - 10, 234);
    cairo_move_to(cr, lx - 3, 229);
    cairo_line_to(cr, lx + 3, 234);
    Outline(cr, Hex(0xB5632A), 3.5);
  }
  // Body and head.
  Blob(cr, 122, cy, 46, 40, kFeather, kBirdInk);
  EllipsePath(cr, 136, cy + 12, 30, 25);
  FillFlat(cr, kBirdBelly);
  cairo_new_path(cr);
  const double hx = 150, hy = cy - 48;
  cairo_new_path(cr);
  // The crest is open-ended work for the head below: its base lies inside the head's outline and
  // is covered by it.
  cairo_move_to(cr, hx - 6, hy - 26);
  cairo_curve_to(cr, hx - 14, hy - 44, hx + 6, hy - 46, hx + 4, hy - 34);
  cairo_curve_to(cr, hx + 10, hy - 44, hx + 22, hy - 36, hx + 10, hy - 24);
  cairo_close_path(cr);
  FillShaded(cr, kFeather, hx, hy - 40, 20);
  Outline(cr, kBirdInk, kPx);
  Blob(cr, hx, hy, 31, 29, kFeather, kBirdInk);
  EllipsePath(cr, hx + 8, hy + 8, 17, 12);
  FillFlat(cr, pal::White);
  // The beak starts with a plain move_to, so the white cheek must leave the path first or it would
  // be filled and outlined along with the beak.
  cairo_new_path(cr);
  // Beak.
  cairo_move_to(cr, hx + 25, hy - 6);
  cairo_curve_to(cr, hx + 38, hy - 4, hx + 46, hy + 2, hx + 50, hy + 4);
  cairo_curve_to(cr, hx + 42, hy + 8, hx + 34, hy + 10, hx + 25, hy + 9);
  cairo_close_path(cr);
  FillShaded(cr, kBeak, hx + 34, hy - 2, 18);
  Outline(cr, kBirdInk, kPx * 0.9);
  if (stunned) {
    EllipsePath(cr, hx + 10, hy - 8, 8, 8);
    FillFlat(cr, pal::White);
    Outline(cr, kBirdInk, 2);
    SpiralEye(cr, hx + 10, hy - 8, 6.5, frame, kEyeInk, 2);
  } else {
    Eye(cr, hx + 12, hy - 8, 5, 6.5);
    Brow(cr, hx + 2, hy - 20, hx + 20, hy - 14, kBirdInk);
  }
  // Near wing.
  Wing(cr, 122, cy - 6, wingUp, kFeather, 62);
  cairo_restore(cr);
  if (stunned) {
    // Two loose feathers drifting.
    for (int k = 0; k < 2; ++k) {
      // The feathers are painted outside the body's tilt and sink 4 per frame: in frame 13 the
      // second one is at y 142. Adding k to the phase keeps the two from swaying in step.
      const double fx = 60 + k * 120 + 6 * std::sin(frame + k);
      const double fy = 110 + k * 20 + (frame - 10) * 4;
      cairo_save(cr);
      cairo_translate(cr, fx, fy);
      cairo_rotate(cr, 0.6 + k + frame * 0.3);
      EllipsePath(cr, 0, 0, 11, 4);
      FillFlat(cr, kFeather);
      Outline(cr, kBirdInk, 1.5);
      cairo_restore(cr);
    }
    // In stunned frames cy is 184, so the stars circle around y 92.
    DizzyStars(cr, 150, cy - 92, 34, 8, 8, (frame - 10) * (2 * M_PI / 3) / 4, 1.8);
  }
}

// ---- 4. ghost ("duch") ----

constexpr Rgb kGhost = Hex(0xEEF3FF), kGhostInk = Hex(0x4A5688), kHat = Hex(0x8A5CC0);

// The hem stays near 196 while the top bobs, so the ghost stretches and shrinks rather than moving
// as a whole. The phase keeps running in stunned frames, which leaves the hem rippling while the
// face and arms change to fixed or spinning parts.
void Ghost(cairo_t* cr, int frame) {
  const bool stunned = frame >= 10;
  const double ph = frame / 8.0 * 2 * M_PI;
  const double bob = stunned ? 10 : 5 * std::sin(ph);
  const double sq = stunned ? 0.88 : 1.0;
  // The squash pushes the top down: 0.12 * 120 adds 14.4, so with the bob of 10 a stunned ghost
  // has its top at 88.4, against 59 to 69 while floating. The face, arms and hat are placed from
  // this value and follow it.
  const double top = 64 + bob + (1 - sq) * 120, hem = 196;
  cairo_save(cr);
  // Body: a dome that flows into a wavy hem trailing a little behind.
  std::vector<Pt> pts;
  for (int i = 0; i <= 10; ++i) {
    const double a = M_PI + M_PI * i / 10.0;
    pts.push_back({128 + 56 * std::cos(a), top + 58 + 58 * sq * std::sin(a)});
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 72, top + 58);
  // Angles grow clockwise when y points down, so going from pi to 2 pi passes over the top and
  // ends at (184, top + 58), where the right side takes over.
  cairo_arc(cr, 128, top + 58, 56, M_PI, 2 * M_PI);
  cairo_curve_to(cr, 186, top + 100, 188, hem - 20, 186, hem);
  const int waves = 4;
  for (int i = 0; i < waves; ++i) {
    // Four scallops of 29 run from x 186 back to 70, where the left side starts. The step of 1.6
    // in the phase lets the hem ripple instead of rising and falling in one piece. If the number
    // or width of the scallops changes, the closing curve has to start elsewhere too.
    const double x0 = 186 - i * 29, x1 = x0 - 29;
    const double d = 8 * std::sin(ph + i * 1.6);
    cairo_curve_to(cr, x0 - 8, hem + 12 + d, x1 + 8, hem + 12 + d, x1, hem + (i % 2 ? 0 : 4));
  }
  cairo_curve_to(cr, 66, hem - 30, 68, top + 100, 72, top + 58);
  cairo_close_path(cr);
  // The alpha falls from 0.96 to 0.85 towards the rim, so the background shows through a little.
  // cairo_set_source takes its own reference to the pattern; the destroy after the fill gives back
  // the one held here.
  cairo_pattern_t* g = cairo_pattern_create_radial(110, top + 40, 10, 128, top + 80, 140);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.96);
  cairo_pattern_add_color_stop_rgba(g, 0.6, kGhost.R, kGhost.G, kGhost.B, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 0.76, 0.95, 0.85);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, kGhostInk, kPx);
  // Little arms.
  const double wave = stunned ? -0.4 : 0.4 * std::sin(ph);
  // A positive wave raises this hand and lowers the other one, so the arms work against each
  // other.
  Limb(cr, {178, top + 96}, {196 + 6 * std::cos(wave), top + 84 - 12 * std::sin(wave)}, 16, kGhost,
       kGhostInk, kPx);
  Limb(cr, {80, top + 98}, {64, top + 110 + 8 * std::sin(wave)}, 15, Darker(kGhost, 0.08),
       kGhostInk, kPx);
  // Face.
  const double fy = top + 62;
  if (stunned) {
    for (double ex : {140.0, 166.0}) {
      EllipsePath(cr, ex, fy, 9, 10);
      FillFlat(cr, pal::White);
      Outline(cr, kGhostInk, 1.5);
      SpiralEye(cr, ex, fy, 7.5, frame * 0.8, kEyeInk, 2.2);
    }
    EllipsePath(cr, 156, fy + 26, 8, 5);
    FillFlat(cr, Hex(0x4A2040));
    Outline(cr, kGhostInk, 1.5);
  } else {
    Eye(cr, 140, fy, 8, 12);
    Eye(cr, 166, fy - 1, 7, 11);
    // The mouth opens and closes with the bob, its vertical radius going from 6 to 10.
    EllipsePath(cr, 155, fy + 24, 9, 8 + 2 * std::sin(ph));
    FillFlat(cr, Hex(0x4A2040));
    Outline(cr, kGhostInk, 1.5);
    EllipsePath(cr, 126, fy + 16, 8, 5);
    FillFlat(cr, Hex(0xF7A0B8), 0.6);
    cairo_new_path(cr);
  }
  // A knitted bobble hat, tipped back.
  cairo_save(cr);
  // The hat has its own tilted space hung from top + 8, so it rides on the bob and the squash. The
  // brim is painted after the crown and covers its lower edge.
  cairo_translate(cr, 124, top + 8);
  cairo_rotate(cr, -0.18);
  cairo_new_path(cr);
  cairo_move_to(cr, -40, 10);
  cairo_curve_to(cr, -36, -30, 34, -34, 40, 6);
  cairo_close_path(cr);
  FillShaded(cr, kHat, -10, -20, 50);
  Outline(cr, Hex(0x3A2458), kPx);
  RoundRectPath(cr, -44, 2, 88, 14, 7);
  FillShaded(cr, Lighter(kHat, 0.3), -10, 4, 50);
  Outline(cr, Hex(0x3A2458), kPx);
  Blob(cr, -4, -30, 11, 11, pal::Snow, Hex(0x3A2458));
  cairo_restore(cr);
  cairo_restore(cr);
  if (stunned) DizzyStars(cr, 128, top - 16, 44, 9, 9, (frame - 10) * (2 * M_PI / 3) / 5, 1.8);
}

// ---- 5. penguin ("pinguin") ----

constexpr Rgb kPengBack = Hex(0x2C3656), kPengInk = Hex(0x121A30), kPengFeet = Hex(0xF29A3A),
              kPengHat = Hex(0x4FAA6A);

// Waddles in a seven-frame cycle. The body, face, flippers and hat share one tilted space, while
// the feet are painted outside it.
void Penguin(cairo_t* cr, int frame) {
  const bool stunned = frame >= 10;
  const double ph = frame / 7.0 * 2 * M_PI;
  const double rock = stunned ? 0 : 0.11 * std::sin(ph);
  // Lean and lift share sin(ph): when it is positive the body tips right, over the near foot, and
  // the far foot rises; when it is negative the near foot rises. At frame 2 the lean is about
  // 0.107 and the far foot is about 5.8 up.
  const double lf = stunned ? 0 : 6 * std::max(0.0, std::sin(ph));
  const double rf = stunned ? 0 : 6 * std::max(0.0, -std::sin(ph));
  // Feet stay on the ground; the body rocks over them.
  Blob(cr, 112, kGround - 6 - lf, 16, 6.5, Darker(kPengFeet, 0.12), kPengInk);
  // What follows, up to the matching restore, tips about (128, 246), close to the feet. One foot
  // is painted before it and one after, so both stay level and the near foot covers the body.
  cairo_save(cr);
  cairo_translate(cr, 128, 246);
  cairo_rotate(cr, stunned ? -0.3 + 0.05 * std::sin((frame - 10) * 1.3) : rock);
  cairo_translate(cr, -128, -246);
  Limb(cr, {100, 186}, {86, 214}, 14, Darker(kPengBack, 0.1), kPengInk, kPx);
  EllipsePath(cr, 126, 196, 40, 56);
  FillShaded(cr, kPengBack, 110, 160, 80);
  Outline(cr, kPengInk, kPx);
  // White front and face, towards the right.
  EllipsePath(cr, 140, 206, 27, 44);
  FillShaded(cr, pal::Snow, 134, 190, 60);
  // The white front gets no outline, and dropping its path keeps it out of the fill for the face.
  cairo_new_path(cr);
  EllipsePath(cr, 146, 160, 22, 18);
  FillFlat(cr, pal::Snow);
  cairo_new_path(cr);
  // Beak.
  cairo_move_to(cr, 158, 163);
  cairo_curve_to(cr, 170, 160, 182, 165, 188, 169);
  cairo_curve_to(cr, 180, 174, 168, 176, 158, 174);
  cairo_close_path(cr);
  FillShaded(cr, kPengFeet, 170, 164, 20);
  Outline(cr, kPengInk, kPx * 0.8);
  if (stunned) {
    EllipsePath(cr, 148, 154, 7, 7);
    FillFlat(cr, pal::White);
    Outline(cr, kPengInk, 1.5);
    SpiralEye(cr, 148, 154, 6, frame * 0.9, kEyeInk, 2);
    EllipsePath(cr, 165, 153, 5.5, 6);
    FillFlat(cr, pal::White);
    Outline(cr, kPengInk, 1.5);
    SpiralEye(cr, 165, 153, 4.5, frame * 0.9 + 1, kEyeInk, 1.8);
  } else {
    Eye(cr, 149, 154, 5, 6.5);
    Eye(cr, 166, 153, 4, 6);
    Brow(cr, 140, 143, 155, 147, kPengInk);
    Brow(cr, 161, 146, 172, 142, kPengInk);
  }
  EllipsePath(cr, 140, 168, 6, 3.5);
  FillFlat(cr, Hex(0xF7A0B8), 0.6);
  cairo_new_path(cr);
  // Near flipper.
  const double fl = stunned ? 0.9 : 0.25 + 0.3 * std::sin(ph);
  cairo_save(cr);
  cairo_translate(cr, 118, 184);
  // Turns about the shoulder, a positive angle swinging the tip backwards. Walking moves it
  // between -0.05 and 0.55; the stunned 0.9 holds it away from the body.
  cairo_rotate(cr, fl);
  EllipsePath(cr, -2, 22, 10, 26);
  FillShaded(cr, kPengBack, -6, 10, 30);
  Outline(cr, kPengInk, kPx);
  cairo_restore(cr);
  // Bobble hat.
  cairo_new_path(cr);
  cairo_move_to(cr, 94, 140);
  cairo_curve_to(cr, 94, 102, 156, 100, 158, 138);
  cairo_close_path(cr);
  FillShaded(cr, kPengHat, 112, 114, 50);
  Outline(cr, Hex(0x1E4A2C), kPx);
  // The brim covers the lower edge of the crown. Both are still in the tilted space, so the hat
  // stays on the leaning head.
  RoundRectPath(cr, 90, 132, 72, 11, 5.5);
  FillShaded(cr, Lighter(kPengHat, 0.3), 110, 134, 50);
  Outline(cr, Hex(0x1E4A2C), kPx);
  Blob(cr, 122, 104, 9, 9, pal::Snow, Hex(0x1E4A2C));
  cairo_restore(cr);
  Blob(cr, 146, kGround - 6 - rf, 16, 6.5, kPengFeet, kPengInk);
  if (stunned) DizzyStars(cr, 124, 92, 38, 8, 8.5, (frame - 10) * (2 * M_PI / 3) / 5, 1.8);
}

// ---- 6. lizard ("jaszczur") ----

constexpr Rgb kLizard = Hex(0xEE8C3C), kLizardBelly = Hex(0xFCE08C), kLizardSpot = Hex(0x2FA6A2),
              kLizardInk = Hex(0x5A2814);

// Walks in an eight-frame cycle with the same rule for the feet as the bear: each is lifted while
// it moves forward. Stunned frames set the stride and the tail's sway to 0.
void Lizard(cairo_t* cr, int frame) {
  const bool stunned = frame >= 10;
  const double ph = frame / 8.0 * 2 * M_PI;
  const double bob = stunned ? 6 : -3 * std::abs(std::cos(ph));
  // Tail sweeping behind.
  std::vector<Pt> tail;
  for (int i = 0; i <= 16; ++i) {
    const double t = i / 16.0;
    const double sway = stunned ? 0 : 5 * std::sin(ph + t * 3);
    // The factors of t keep the tail attached: at the root the sway is zero and the full bob
    // applies, at the tip it is the other way round. The cubic makes the tail sag and then curl
    // up: without bob or sway, t = 0.5 gives (65, 227.75) and the tip is at (22, 214).
    tail.push_back(
        {104 - 74 * t - 8 * t * t, 222 + bob * (1 - t) + 18 * t - 26 * t * t * t + sway * t});
  }
  // Tube gets its points from the tail tip towards the body, as in Snake, so the list is turned
  // round.
  std::vector<Pt> rev(tail.rbegin(), tail.rend());
  Tube(cr, rev, 5, 26, kLizard, kLizardInk, Darker(kLizard, 0.15), 4, kLizardBelly);
  // The tail is already painted, so it stays put while a stunned body rocks about (128, 250).
  cairo_save(cr);
  if (stunned) {
    cairo_translate(cr, 128, 250);
    cairo_rotate(cr, -0.1 + 0.04 * std::sin((frame - 10) * M_PI / 2));
    cairo_translate(cr, -128, -250);
  }
  // Legs: far then near.
  const double s = stunned ? 0 : std::sin(ph);
  const double nfx = 140 + 16 * s, ffx = 112 - 16 * s;
  const double nfl = stunned ? 0 : 7 * std::max(0.0, std::cos(ph));
  const double ffl = stunned ? 0 : 7 * std::max(0.0, -std::cos(ph));
  // Paints the leg, three spread toes and then the foot, whose blob covers the roots of the toes.
  // The lowest toe ends 2 above the ground line. One call comes before the body and one after,
  // which puts a leg on each side of it.
  auto leg = [&](double hipX, double fx, double lift, Rgb c) {
    Limb(cr, {hipX, 226 + bob}, {fx, kGround - 15 - lift}, 18, c, kLizardInk, kPx);
    for (int t = -1; t <= 1; ++t) {
      Limb(cr, {fx, kGround - 7 - lift}, {fx + 12 + t * 2, kGround - 5 - lift + t * 3}, 5, c,
           kLizardInk, 1.8);
    }
    Blob(cr, fx + 2, kGround - 7 - lift, 9, 6, c, kLizardInk);
  };
  leg(116, ffx, ffl, Darker(kLizard, 0.12));
  Limb(cr, {112, 190 + bob}, {100 - 8 * s, 210 + bob}, 11, Darker(kLizard, 0.12), kLizardInk, kPx);
  // Body leaning forward.
  cairo_save(cr);
  cairo_translate(cr, 126, 206 + bob);
  cairo_rotate(cr, 0.15);
  EllipsePath(cr, 0, 0, 30, 38);
  FillShaded(cr, kLizard, -10, -16, 50);
  cairo_save(cr);
  // The belly ellipse reaches x = 34 in this leaning space while the body ends at 30, so it is
  // clipped to the body. A clip can only be narrowed by further clips, so the restore has to lift
  // it before the spots are painted.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  EllipsePath(cr, 16, 6, 18, 32);
  SetColour(cr, kLizardBelly);
  cairo_fill(cr);
  cairo_restore(cr);
  Outline(cr, kLizardInk, kPx);
  // Centre and radius of each spot, in the leaning space of the body. The first entry names the
  // array type and the plain brace lists after it convert to that type.
  for (auto [x, y, r] : {std::array<double, 3>{-14, -14, 5}, {-18, 6, 4}, {-6, -26, 3.5}}) {
    EllipsePath(cr, x, y, r, r);
    FillFlat(cr, kLizardSpot);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
  leg(138, nfx, nfl, kLizard);
  // Head with bulging eyes.
  const double hx = 160, hy = 162 + bob;
  // The bumps for the eyes go under the head, which hides their lower halves; the eyes themselves
  // are painted on top later.
  Blob(cr, hx - 8, hy - 24, 11, 11, kLizard, kLizardInk);
  Blob(cr, hx + 12, hy - 22, 10, 10, kLizard, kLizardInk);
  EllipsePath(cr, hx, hy, 30, 22);
  FillShaded(cr, kLizard, hx - 10, hy - 12, 40);
  Outline(cr, kLizardInk, kPx);
  EllipsePath(cr, hx + 4, hy + 10, 22, 9);
  FillFlat(cr, kLizardBelly);
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 8, hy + 6);
  cairo_curve_to(cr, hx + 6, hy + 14, hx + 20, hy + 12, hx + 28, hy + 4);
  Outline(cr, kLizardInk, kPx * 0.8);
  EllipsePath(cr, hx + 6, hy - 2, 4, 2.5);
  FillFlat(cr, kLizardSpot);
  cairo_new_path(cr);
  if (stunned) {
    for (auto [ex, ey, r] : {std::array<double, 3>{hx - 8, hy - 25, 7}, {hx + 12, hy - 23, 6.5}}) {
      EllipsePath(cr, ex, ey, r, r);
      FillFlat(cr, pal::White);
      cairo_new_path(cr);
      SpiralEye(cr, ex, ey, r * 0.85, frame, kEyeInk, 2);
    }
  } else {
    for (auto [ex, ey, r] : {std::array<double, 3>{hx - 6, hy - 25, 7}, {hx + 14, hy - 23, 6.5}}) {
      EllipsePath(cr, ex, ey, r, r);
      FillFlat(cr, pal::White);
      cairo_new_path(cr);
      // The pupil sits 2 in front of the centre of the white and scales with it, so the gaze stays
      // forward if a radius changes.
      Eye(cr, ex + 2, ey, r * 0.55, r * 0.7);
    }
    cairo_move_to(cr, hx - 16, hy - 33);
    cairo_line_to(cr, hx - 2, hy - 30);
    Outline(cr, kLizardInk, kPx * 1.2);
  }
  // Near arm.
  Limb(cr, {140, 196 + bob}, {156 + 8 * s, 214 + bob}, 11, kLizard, kLizardInk, kPx);
  cairo_restore(cr);
  if (stunned) DizzyStars(cr, 154, 114, 36, 8, 8.5, (frame - 10) * (2 * M_PI / 3) / 4, 1.8);
}

// ---- 7. the odd one ("wtf") ----

constexpr Rgb kOdd = Hex(0x9A62CC), kOddInk = Hex(0x2E1A48), kOddBulb = Hex(0xF7D84A);

// Hops along in a seven-frame cycle. The body, face and antennae are placed from cy and move with
// the hop; the shoes are placed from the ground line.
void Odd(cairo_t* cr, int frame) {
  const bool stunned = frame >= 10;
  const double ph = frame / 7.0 * 2 * M_PI;
  const double hop = stunned ? 4 : -5 * std::abs(std::sin(ph));
  const double cx = 128, cy = 208 + hop;
  // Spindly legs with round shoes.
  for (int k = 0; k < 2; ++k) {
    // The sign puts the two legs in opposite phase: one swings forward and lifts while the other
    // slides back on the ground.
    const double sgn = k == 0 ? 1 : -1;
    const double fx = stunned ? cx - 14 + k * 30 : cx - 8 + k * 18 + sgn * 12 * std::sin(ph);
    const double lift = stunned ? 0 : 6 * std::max(0.0, sgn * std::cos(ph));
    const Rgb shoe = k == 0 ? Hex(0xE0504A) : Darker(Hex(0xE0504A), 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 8 + k * 16, cy + 20);
    // The leg starts at cy + 20, inside the body that is painted later, and ends at the shoe, so
    // it bends and stretches with the hop.
    cairo_curve_to(cr, fx - 6, cy + 30, fx + 6, kGround - 14, fx, kGround - 6 - lift);
    Outline(cr, kOddInk, 4);
    Blob(cr, fx + 4, kGround - 5 - lift, 9, 5.5, shoe, kOddInk, 2.2);
  }
  // Antennae.
  const double droop = stunned ? 1.0 : 0.0;
  for (int k = 0; k < 2; ++k) {
    const double bx = cx - 10 + k * 22, by = cy - 26;
    // Drooping lowers the tips by 22, level with their roots, and spreads them: 20 to the left of
    // the first root and 16 to the right of the second, plus a sway of up to 3. Adding k to the
    // phase keeps the two from moving alike.
    const double tx = bx - 10 + k * 14 + droop * (k == 0 ? -10 : 12) + 3 * std::sin(ph + k);
    const double ty = by - 22 + droop * 22;
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx - 2, by - 10, tx + 2, ty + 8, tx, ty);
    Outline(cr, kOddInk, 3);
    Blob(cr, tx, ty, 5.5, 5.5, kOddBulb, kOddInk, 2);
  }
  // Fuzzy body.
  std::vector<Pt> fuzz;
  for (int i = 0; i < 36; ++i) {
    const double a = i * 2 * M_PI / 36;
    // Even points lie at radius 30.4 and odd ones at 33.8, and the smooth loop through them gives
    // the fuzzy edge. The number of points must stay even, or two short ones would meet where the
    // loop closes.
    const double r = 31 * (1 + ((i % 2) ? 0.09 : -0.02));
    fuzz.push_back({cx + r * std::cos(a), cy + r * 0.95 * std::sin(a)});
  }
  SmoothClosedPath(cr, fuzz);
  FillShaded(cr, kOdd, cx - 10, cy - 14, 46);
  Outline(cr, kOddInk, kPx);
  // One big eye and a toothy grin.
  const double ex = cx + 8, ey = cy - 4;
  EllipsePath(cr, ex, ey, 15, 14);
  FillShaded(cr, pal::White, ex - 5, ey - 5, 20);
  Outline(cr, kOddInk, 2.4);
  if (stunned) {
    SpiralEye(cr, ex, ey, 11, frame, kEyeInk, 2.4);
  } else {
    EllipsePath(cr, ex + 5, ey + 1, 6.5, 7.5);
    FillFlat(cr, Hex(0x3A8A4A));
    cairo_new_path(cr);
    Eye(cr, ex + 6, ey + 1, 3.5, 4.5);
    cairo_move_to(cr, ex - 15, ey - 9 + 2 * std::sin(ph));
    cairo_curve_to(cr, ex - 6, ey - 16, ex + 6, ey - 16, ex + 15, ey - 9);
    Outline(cr, kOddInk, 3.2);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, ex - 14, ey + 17);
  cairo_curve_to(cr, ex - 6, ey + 24, ex + 8, ey + 24, ex + 16, ey + 15);
  cairo_close_path(cr);
  FillFlat(cr, Hex(0x4A1A3A));
  Outline(cr, kOddInk, 2);
  for (int t = 0; t < 3; ++t) {
    cairo_new_path(cr);
    const double tx = ex - 8 + t * 8;
    // The teeth are 6 wide and 8 apart, so gaps of 2 show the mouth colour; the middle one starts
    // 1 lower to follow the curve of the lip.
    cairo_move_to(cr, tx, ey + 18 + (t == 1 ? 1 : 0));
    cairo_line_to(cr, tx + 3, ey + 23);
    cairo_line_to(cr, tx + 6, ey + 18);
    cairo_close_path(cr);
    FillFlat(cr, pal::White);
    cairo_new_path(cr);
  }
  if (stunned) DizzyStars(cr, cx, cy - 48, 30, 7, 7.5, (frame - 10) * (2 * M_PI / 3) / 4, 1.6);
}

} // namespace

// The round caps and joins set here hold for strokes that do not choose their own, and the restore
// keeps them and any change by a painter from reaching the caller. The frame is not checked:
// whatever is 10 or above counts as stunned.
void DrawEnemy(cairo_t* cr, EnemyKind kind, int frame) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (kind) {
  case EnemyKind::Teddy:
    Teddy(cr, frame);
    break;
  case EnemyKind::Snake:
    Snake(cr, frame);
    break;
  case EnemyKind::Bird:
    Bird(cr, frame);
    break;
  case EnemyKind::Ghost:
    Ghost(cr, frame);
    break;
  case EnemyKind::Penguin:
    Penguin(cr, frame);
    break;
  case EnemyKind::Lizard:
    Lizard(cr, frame);
    break;
  case EnemyKind::Odd:
    Odd(cr, frame);
    break;
  }
  cairo_restore(cr);
}

} // namespace art
