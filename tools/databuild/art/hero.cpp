// Brumblewick, the hero: the drawing, the pose of every sprite frame, and the builder that
// writes the 32 frames gfx/player/brum0_N.dds (walk 0-10, crouch 20-22, jump 23-24,
// throw 30-36 with the release on 34, stunned 40-48).
#include "art/hero.h"

#include "databuild.h"

#include <cmath>
#include <string>

namespace art {
namespace {

// Draws the hero from a pose and writes one picture per animation frame. BuildHero walks the frame
// list, HeroFramePose turns a number into a pose and DrawHero paints it. The feet are placed in
// picture pixels; the rest is drawn in body space, where the body reaches 1.0 sideways and 1.04 up
// and down from its centre and positive x is forward. Outline widths stay in pixels, so outlinePx
// is handed down to the part painters. No state passes between frames, so motion is smooth only as
// far as the pose values of neighbouring frames fit together.
constexpr Rgb kOutline = Hex(0x4A2A20);
constexpr Rgb kNose = Hex(0x3A2320);
constexpr Rgb kEye = Hex(0x22161E);
constexpr Rgb kBlush = Hex(0xF08A8A);
constexpr Rgb kEarInside = Hex(0xF2A99A);
// The 0.18 between this and kFootBottom is the vertical radius of the boot in Foot, so an untilted
// boot just touches the ground. Change the three together.
constexpr double kFootY = 0.98;      // foot centre below the body centre, body radii
constexpr double kFootBottom = 1.16; // lowest point of the feet
constexpr double kBodyRy = 1.04;

// Takes pixels and scales its shape by s, because the feet are painted before body space is set
// up. A positive tilt turns the toes down.
void Foot(cairo_t* cr, double x, double y, double s, double tilt, double outlinePx) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, tilt);
  EllipsePath(cr, 0.06 * s, 0, 0.36 * s, 0.18 * s);
  FillShaded(cr, pal::Mitten, -0.05 * s, -0.12 * s, 0.45 * s);
  Outline(cr, kOutline, outlinePx);
  // A woolly cuff where the boot meets the fur.
  EllipsePath(cr, -0.04 * s, -0.12 * s, 0.2 * s, 0.08 * s);
  FillFlat(cr, pal::Snow);
  Outline(cr, kOutline, outlinePx * 0.6);
  cairo_restore(cr);
}

// An arm in body space: a furry stub from the shoulder and a mitten at the end.
Pt Arm(cairo_t* cr, Pt shoulder, double angle, bool near, double outlinePx) {
  // The angle is measured from straight down, positive towards the front: 0 lets the arm hang,
  // about 1.57 points it straight ahead and 2.5 raises it. The hand position is returned so that
  // the snowball can be placed on it.
  constexpr double kLen = 0.5;
  const Pt hand{shoulder.X + kLen * std::sin(angle), shoulder.Y + kLen * std::cos(angle)};
  const Rgb fur = near ? pal::Fur : Darker(pal::Fur, 0.12);
  cairo_new_path(cr);
  cairo_move_to(cr, shoulder.X, shoulder.Y);
  cairo_line_to(cr, hand.X, hand.Y);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 0.31);
  // The centre line is kept so that a narrower fur stroke can go over the dark one, leaving a rim
  // as the outline.
  cairo_stroke_preserve(cr);
  SetColour(cr, fur);
  // Line widths here are in body units, so the outline is converted from pixels. With outlinePx
  // 3.24 the fur is about 0.227 wide inside the dark 0.31.
  cairo_set_line_width(cr, 0.31 - 2 * outlinePx / 78.0);
  cairo_stroke(cr);
  cairo_restore(cr);
  const Rgb mitten = near ? pal::Mitten : Darker(pal::Mitten, 0.15);
  EllipsePath(cr, hand.X, hand.Y, 0.17, 0.16);
  FillShaded(cr, mitten, hand.X - 0.06, hand.Y - 0.07, 0.25);
  Outline(cr, kOutline, outlinePx);
  // Thumb, towards the front.
  EllipsePath(cr, hand.X + 0.12, hand.Y - 0.08, 0.07, 0.065);
  FillFlat(cr, mitten);
  Outline(cr, kOutline, outlinePx * 0.8);
  return hand;
}

// Builds a waving centre line, offsets it to both sides for the edges, then paints stripes,
// outline and fringe. It starts under the knot that ScarfBand paints later.
void ScarfTail(cairo_t* cr, const HeroPose& p, double outlinePx) {
  constexpr int kSegments = 12;
  constexpr double kLen = 0.62, kWidth = 0.25;
  const Pt base{-0.74, 0.4};
  std::vector<Pt> mid(kSegments + 1), left(kSegments + 1), right(kSegments + 1);
  for (int i = 0; i <= kSegments; ++i) {
    const double t = double(i) / kSegments;
    // The factor t holds the tail still at the knot and lets the swing grow to 0.09 at the free
    // end.
    const double wave = 0.09 * t * std::sin(p.ScarfPhase + 5.0 * t);
    // A ScarfRise of 0.55 makes the tail stream out level; less lets it hang and more lifts it, as
    // the 0.75 of the jump does.
    mid[i] = {base.X - kLen * t, base.Y + (0.55 - p.ScarfRise) * kLen * t + wave};
  }
  for (int i = 0; i <= kSegments; ++i) {
    // The direction at a point comes from its two neighbours; at the ends the point itself stands
    // in for the missing one. Neighbours differ in x by at least 0.05, so the length divided by
    // below is not zero.
    const Pt a = mid[i == 0 ? 0 : i - 1], b = mid[i == kSegments ? i : i + 1];
    double nx = -(b.Y - a.Y), ny = b.X - a.X;
    const double len = std::hypot(nx, ny);
    nx /= len;
    ny /= len;
    // Half the width, from 0.125 at the knot down to about 0.106 at the end.
    const double w = kWidth * (1.0 - 0.15 * i / kSegments) / 2;
    left[i] = {mid[i].X + nx * w, mid[i].Y + ny * w};
    right[i] = {mid[i].X - nx * w, mid[i].Y - ny * w};
  }
  // Stripes: two segments red, two cream.
  for (int i = 0; i < kSegments; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, left[i].X, left[i].Y);
    cairo_line_to(cr, left[i + 1].X, left[i + 1].Y);
    cairo_line_to(cr, right[i + 1].X, right[i + 1].Y);
    cairo_line_to(cr, right[i].X, right[i].Y);
    cairo_close_path(cr);
    const Rgb c = ((i / 2) % 2 == 0) ? pal::Scarf : pal::ScarfStripe;
    SetColour(cr, Darker(c, 0.08));
    cairo_fill_preserve(cr);
    // A hairline in the stripe's own colour closes the faint seams that antialiasing leaves
    // between touching shapes.
    cairo_save(cr);
    cairo_set_line_width(cr, 0.01);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, left[0].X, left[0].Y);
  for (int i = 1; i <= kSegments; ++i)
    cairo_line_to(cr, left[i].X, left[i].Y);
  for (int i = kSegments; i >= 0; --i)
    cairo_line_to(cr, right[i].X, right[i].Y);
  cairo_close_path(cr);
  Outline(cr, kOutline, outlinePx);
  // Fringe at the end.
  const Pt e0 = left[kSegments], e1 = right[kSegments];
  const Pt dir{mid[kSegments].X - mid[kSegments - 1].X, mid[kSegments].Y - mid[kSegments - 1].Y};
  const double dl = std::hypot(dir.X, dir.Y);
  cairo_new_path(cr);
  for (int k = 0; k < 4; ++k) {
    // Puts the four threads at 1/8, 3/8, 5/8 and 7/8 of the end edge, each 0.12 long in the
    // direction of the last segment.
    const double t = (k + 0.5) / 4;
    const Pt s{e0.X + (e1.X - e0.X) * t, e0.Y + (e1.Y - e0.Y) * t};
    cairo_move_to(cr, s.X, s.Y);
    cairo_line_to(cr, s.X + dir.X / dl * 0.12, s.Y + dir.Y / dl * 0.12);
  }
  cairo_save(cr);
  // cairo stores path points already transformed, so resetting the matrix leaves the threads in
  // place and makes the widths count in pixels, free of the squash.
  cairo_identity_matrix(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, outlinePx * 2.2);
  cairo_stroke_preserve(cr);
  SetColour(cr, pal::Scarf);
  cairo_set_line_width(cr, outlinePx * 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void ScarfBand(cairo_t* cr, double outlinePx) {
  auto band = [cr] {
    cairo_new_path(cr);
    cairo_move_to(cr, -1.06, 0.08);
    cairo_curve_to(cr, -0.5, 0.3, 0.5, 0.3, 1.06, 0.08);
    cairo_curve_to(cr, 1.1, 0.2, 1.08, 0.3, 1.03, 0.38);
    cairo_curve_to(cr, 0.5, 0.62, -0.5, 0.62, -1.03, 0.38);
    cairo_curve_to(cr, -1.08, 0.3, -1.1, 0.2, -1.06, 0.08);
    cairo_close_path(cr);
  };
  band();
  FillShaded(cr, pal::Scarf, 0.3, 0.15, 1.2);
  cairo_save(cr);
  // The clip uses up the path that FillShaded kept, which is why the band is built again for its
  // outline. The stripes run past both edges and are cut here; the outline waits until the clip is
  // gone, or its outer half would be cut as well.
  cairo_clip(cr);
  for (double x : {-0.62, -0.02, 0.56}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.08, 0.0);
    cairo_line_to(cr, x + 0.1, 0.0);
    cairo_line_to(cr, x + 0.06 + x * 0.08, 0.7);
    cairo_line_to(cr, x - 0.12 + x * 0.08, 0.7);
    cairo_close_path(cr);
    SetColour(cr, pal::ScarfStripe);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  band();
  Outline(cr, kOutline, outlinePx);
  // The knot at the back, where the tail leaves.
  EllipsePath(cr, -0.76, 0.38, 0.17, 0.15);
  // The knot covers both the end of the band and the root of the tail.
  FillShaded(cr, pal::Scarf, -0.82, 0.3, 0.25);
  Outline(cr, kOutline, outlinePx);
}

// Happy and Dizzy replace the whole eye and return early. The other moods share the dark oval with
// two highlights; Wide enlarges the oval and Determined adds a brow.
void Eye(cairo_t* cr, double cx, double cy, double rx, double ry, const HeroPose& p,
         double outlinePx) {
  switch (p.Eyes) {
  case HeroEyes::Happy:
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, cy + ry * 0.2);
    cairo_curve_to(cr, cx - rx * 0.6, cy - ry * 0.8, cx + rx * 0.6, cy - ry * 0.8, cx + rx,
                   cy + ry * 0.2);
    Outline(cr, kEye, outlinePx * 1.1);
    return;
  case HeroEyes::Dizzy:
    EllipsePath(cr, cx, cy, rx * 1.35, ry * 1.05);
    FillFlat(cr, pal::Snow);
    Outline(cr, kEye, outlinePx * 0.6);
    // Over the nine stunned frames DizzyTurn runs through two thirds of a circle; times three, the
    // spiral makes two full turns and meets its start again.
    SpiralEye(cr, cx, cy, std::min(rx, ry) * 1.15, p.DizzyTurn * 3, kEye, outlinePx * 0.9);
    return;
  default:
    break;
  }
  const double k = (p.Eyes == HeroEyes::Wide) ? 1.18 : 1.0;
  EllipsePath(cr, cx, cy, rx * k, ry * k);
  FillFlat(cr, kEye);
  cairo_new_path(cr);
  EllipsePath(cr, cx - rx * 0.3, cy - ry * 0.42, rx * 0.38, ry * 0.26);
  FillFlat(cr, pal::White);
  cairo_new_path(cr);
  EllipsePath(cr, cx + rx * 0.3, cy + ry * 0.4, rx * 0.16, ry * 0.11);
  FillFlat(cr, pal::White, 0.8);
  cairo_new_path(cr);
  if (p.Eyes == HeroEyes::Determined) {
    // The brow drops towards the front, which gives the stern look.
    cairo_move_to(cr, cx - rx * 1.3, cy - ry * 1.45);
    cairo_line_to(cr, cx + rx * 1.1, cy - ry * 1.05);
    Outline(cr, kOutline, outlinePx * 1.4);
  }
}

void Face(cairo_t* cr, const HeroPose& p, double outlinePx) {
  // Muzzle, blush, nose, mouth, eyes (near and far: a three-quarter view to the right).
  EllipsePath(cr, 0.7, -0.04, 0.29, 0.21);
  FillFlat(cr, pal::Belly);
  cairo_new_path(cr);
  EllipsePath(cr, 0.46, 0.02, 0.12, 0.07);
  FillFlat(cr, kBlush, 0.55);
  // The fill kept the blush ellipse; without this the stroke of the mouth would outline it.
  cairo_new_path(cr);
  switch (p.Mouth) {
  case HeroMouth::Smile:
    cairo_move_to(cr, 0.6, 0.04);
    cairo_curve_to(cr, 0.66, 0.13, 0.78, 0.13, 0.84, 0.05);
    Outline(cr, kOutline, outlinePx);
    break;
  case HeroMouth::Open:
    EllipsePath(cr, 0.73, 0.08, 0.07, 0.08);
    FillFlat(cr, Hex(0x7A2A2A));
    Outline(cr, kOutline, outlinePx * 0.9);
    break;
  case HeroMouth::Effort:
    cairo_move_to(cr, 0.58, 0.04);
    cairo_curve_to(cr, 0.64, 0.17, 0.82, 0.17, 0.87, 0.04);
    cairo_close_path(cr);
    FillFlat(cr, Hex(0x7A2A2A));
    Outline(cr, kOutline, outlinePx * 0.9);
    break;
  case HeroMouth::Wavy:
    cairo_move_to(cr, 0.58, 0.08);
    cairo_curve_to(cr, 0.63, 0.02, 0.67, 0.02, 0.71, 0.08);
    cairo_curve_to(cr, 0.75, 0.14, 0.79, 0.14, 0.84, 0.07);
    Outline(cr, kOutline, outlinePx);
    break;
  }
  EllipsePath(cr, 0.9, -0.13, 0.1, 0.075);
  FillShaded(cr, kNose, 0.87, -0.17, 0.12);
  Outline(cr, kOutline, outlinePx * 0.5);
  Shine(cr, 0.88, -0.16, 0.04, 0.025, 0.8);
  // The far eye is narrower and closer to the edge than the near one, which makes the head look
  // turned.
  Eye(cr, 0.76, -0.34, 0.075, 0.15, p, outlinePx);
  Eye(cr, 0.4, -0.35, 0.105, 0.16, p, outlinePx);
}

void Ear(cairo_t* cr, double cx, double cy, double r, bool near, double outlinePx) {
  EllipsePath(cr, cx, cy, r, r * 1.05);
  FillShaded(cr, near ? pal::Fur : Darker(pal::Fur, 0.12), cx - r * 0.3, cy - r * 0.4, r * 1.3);
  Outline(cr, kOutline, outlinePx);
  EllipsePath(cr, cx + r * 0.08, cy + r * 0.05, r * 0.55, r * 0.58);
  FillFlat(cr, kEarInside, 0.9);
  cairo_new_path(cr);
}

} // namespace

// Paints from back to front: feet, scarf tail, far arm, ears, tuft, body, face, scarf band and
// near arm, then the effects. Here s is the body radius in pixels and groundY the line the feet
// stand on.
void DrawHero(cairo_t* cr, double cx, double groundY, double s, const HeroPose& p) {
  // The outline is 4.5 % of the body radius but at least 1.2 pixels, so small drawings keep a
  // visible edge: 3.24 for a radius of 72, 1.2 for 20.
  const double outlinePx = std::max(1.2, s * 0.045);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  // Feet stand on the ground whatever the body does.
  const double footY = groundY - (kFootBottom - kFootY) * s;
  // Lifts are positive upwards, so they are subtracted from y. The far foot goes first to lie
  // behind the near one.
  Foot(cr, cx + p.FootFarX * s, footY - p.FootFarLift * s, s, p.FootTilt, outlinePx);
  Foot(cr, cx + p.FootNearX * s, footY - p.FootNearLift * s, s, p.FootTilt, outlinePx);

  // Body space: squash and lean pivot on the bottom of the body.
  const double bottomY = groundY - (kFootBottom - kBodyRy) * s - p.Bob * s;
  cairo_translate(cr, cx, bottomY);
  cairo_rotate(cr, p.Lean);
  cairo_scale(cr, s * p.SquashX, s * p.SquashY);
  // Shifts the origin up so that the bottom of the body stays at (cx, bottomY) whatever the lean
  // or squash. At s = 72 a SquashY of 0.83 lowers the centre by about 12.7 pixels and leaves the
  // bottom where it is. The scale comes after the turn, so the squash follows the leaning body.
  cairo_translate(cr, 0, -kBodyRy);

  ScarfTail(cr, p, outlinePx);
  Arm(cr, {-0.8, 0.3}, p.ArmFar, false, outlinePx);
  Ear(cr, -0.24, -0.93, 0.21, false, outlinePx);
  Ear(cr, 0.42, -0.86, 0.22, true, outlinePx);

  // A tuft of fur on top.
  cairo_new_path(cr);
  cairo_move_to(cr, -0.14, -0.96);
  cairo_curve_to(cr, -0.2, -1.14, -0.02, -1.3, 0.12, -1.24);
  cairo_curve_to(cr, 0.0, -1.2, -0.02, -1.1, 0.08, -1.0);
  cairo_close_path(cr);
  FillShaded(cr, pal::Fur, -0.05, -1.2, 0.3);
  Outline(cr, kOutline, outlinePx);

  EllipsePath(cr, 0, 0, 1.0, kBodyRy);
  FillShaded(cr, pal::Fur, -0.35, -0.5, 1.7);
  cairo_save(cr);
  // The belly patch reaches down to 1.16 while the body ends at 1.04, so it is clipped. The clip
  // consumes the ellipse, so it is built once more for the outline.
  cairo_clip(cr);
  EllipsePath(cr, 0.32, 0.78, 0.6, 0.38);
  SetColour(cr, pal::Belly);
  cairo_fill(cr);
  cairo_restore(cr);
  EllipsePath(cr, 0, 0, 1.0, kBodyRy);
  Outline(cr, kOutline, outlinePx);
  Shine(cr, -0.38, -0.55, 0.3, 0.2, 0.35);

  Face(cr, p, outlinePx);
  ScarfBand(cr, outlinePx);

  // The near arm comes after the face and scarf to lie over them, and the ball goes on top of its
  // mitten.
  const Pt hand = Arm(cr, {0.8, 0.34}, p.ArmNear, true, outlinePx);
  if (p.BallInHand) {
    EllipsePath(cr, hand.X + 0.05, hand.Y - 0.12, 0.19, 0.19);
    FillShaded(cr, pal::Snow, hand.X - 0.02, hand.Y - 0.2, 0.3);
    Outline(cr, Hex(0x4A5A7A), outlinePx * 0.9);
  }
  if (p.ThrowStreaks) {
    // Swoosh arcs trailing the hand's swing, and a puff of snow where the ball left it.
    for (int k = 0; k < 3; ++k) {
      cairo_new_path(cr);
      // The arcs are centred on the near shoulder and the widest has the arm's own length of 0.5,
      // so they lie along the path of the hand. Each is stroked wide and dark, then narrow and
      // white.
      cairo_arc(cr, 0.8, 0.34, 0.3 + k * 0.1, 0.7, 1.5);
      Outline(cr, Hex(0x4A5A7A), outlinePx * 2.2, 0.8);
      cairo_new_path(cr);
      cairo_arc(cr, 0.8, 0.34, 0.3 + k * 0.1, 0.7, 1.5);
      Outline(cr, pal::Snow, outlinePx * 1.1);
    }
    for (int k = 0; k < 4; ++k)
      Glow(cr, hand.X + 0.12 + 0.07 * std::cos(k * 1.7), hand.Y - 0.2 + 0.07 * std::sin(k * 1.7),
           0.09, pal::White, 0.9);
  }
  // A negative turn means no stars. Zero has to count as a turn, since frame 40 starts there. The
  // stars are in body space and sway with the lean.
  if (p.DizzyTurn >= 0) {
    DizzyStars(cr, 0.1, -1.3, 0.72, 0.2, 0.14, p.DizzyTurn, outlinePx * 0.8);
  }
  cairo_restore(cr);
}

// Starts from the default pose and sets what each frame changes. A number outside the known ranges
// gets the default pose.
HeroPose HeroFramePose(int frame) {
  HeroPose p;
  constexpr double kStride = 0.42, kLift = 0.2, kBob = 0.07;
  if (frame >= 1 && frame <= 10) {
    // Two half-strides of five frames; frame 0 (feet apart) sits between them.
    const bool first = frame <= 5;
    // Runs from 1/6 to 5/6 in each half, leaving the end points, with the feet furthest apart, to
    // the neighbouring strides.
    const double s = (first ? frame : frame - 5) / 6.0;
    // Eases the swinging foot in and out: at frame 1 it has covered 7 % of its way, at frame 3
    // half.
    const double ease = s * s * (3 - 2 * s);
    const double swingX = -kStride + 2 * kStride * ease;
    // The planted foot moves back by an even 0.14 per frame, as ground passing at constant speed
    // would carry it.
    const double plantX = kStride - 2 * kStride * s;
    const double lift = kLift * std::sin(M_PI * s);
    const double swing = std::sin(M_PI * s);
    if (first) {
      p.FootFarX = swingX, p.FootFarLift = lift, p.FootNearX = plantX;
      // The near arm goes forward with the far foot, and the far arm does the opposite.
      p.ArmNear = 0.3 + 0.6 * swing, p.ArmFar = -0.3 - 0.6 * swing;
    } else {
      p.FootNearX = swingX, p.FootNearLift = lift, p.FootFarX = plantX;
      p.ArmNear = 0.3 - 0.6 * swing, p.ArmFar = -0.3 + 0.6 * swing;
    }
    // The body is highest in the middle of a half-stride, where the feet pass each other.
    p.Bob = kBob * swing;
    p.Lean = 0.07 + (first ? 0.035 : -0.035) * swing;
    p.SquashY = 1.0 + 0.03 * swing;
    p.SquashX = 1.0 - 0.02 * swing;
    p.ScarfPhase = frame * 0.9;
    p.ScarfRise = 0.2 + 0.08 * swing;
    return p;
  }
  switch (frame) {
  case 0:
    p.ScarfPhase = 0.3;
    return p;
  case 20:
  case 21:
  case 22: {
    // Deepens in thirds: frame 20 has a SquashY of about 0.94 and frame 22 reaches 0.83.
    const double k = (frame - 19) / 3.0;
    p.SquashY = 1.0 - 0.17 * k;
    p.SquashX = 1.0 + 0.1 * k;
    p.Lean = 0.08 * k;
    p.FootNearX = 0.46, p.FootFarX = -0.46;
    p.ArmNear = 0.3 - 0.9 * k, p.ArmFar = -0.3 - 0.7 * k;
    p.Eyes = HeroEyes::Determined;
    p.Mouth = HeroMouth::Smile;
    p.ScarfRise = -0.05;
    p.ScarfPhase = frame;
    return p;
  }
  case 23:
  case 24: {
    const bool up = frame == 23;
    p.SquashY = 1.06, p.SquashX = 0.95;
    p.FootNearX = up ? 0.3 : 0.36, p.FootFarX = up ? -0.28 : -0.36;
    // Toes point down in the air; the feet are lifted so the tilt stays on the picture.
    p.FootNearLift = up ? 0.1 : 0.06, p.FootFarLift = up ? 0.06 : 0.1;
    p.FootTilt = 0.35;
    p.ArmNear = up ? 2.5 : 2.1, p.ArmFar = up ? -2.1 : -2.5;
    p.Eyes = HeroEyes::Wide;
    p.Mouth = HeroMouth::Open;
    p.ScarfRise = 0.75;
    p.ScarfPhase = up ? 1.0 : 3.4;
    p.Lean = 0.05;
    return p;
  }
  default:
    break;
  }
  if (frame >= 30 && frame <= 36) {
    // Sidearm throw: wind the ball back low, swing it forward, let go on 34, follow through.
    static constexpr double kArm[7] = {-0.3, -0.8, -1.2, 0.5, 1.6, 2.2, 1.1};
    static constexpr double kLean[7] = {-0.04, -0.09, -0.13, 0.02, 0.12, 0.1, 0.05};
    // Indexes the two tables of seven, so a longer throw needs more entries in both as well as a
    // wider range above.
    const int i = frame - 30;
    p.FootNearX = 0.5, p.FootFarX = -0.42;
    p.ArmNear = kArm[i];
    p.ArmFar = i < 3 ? -1.6 : -0.5;
    p.Lean = kLean[i];
    // The ball is in the hand up to frame 33; on 34 the streaks take its place.
    p.BallInHand = i < 4;
    p.ThrowStreaks = i == 4;
    p.Eyes = i == 4 ? HeroEyes::Happy : HeroEyes::Determined;
    p.Mouth = i == 4 ? HeroMouth::Effort : HeroMouth::Smile;
    p.SquashY = i == 2 ? 0.96 : 1.0;
    p.ScarfPhase = frame * 0.8;
    p.ScarfRise = 0.1 + (i >= 4 ? 0.2 : 0.0);
    return p;
  }
  if (frame >= 40 && frame <= 48) {
    // Nine frames make one full sway, so frame 48 leads back to 40. The terms with 2 * ph move
    // twice per sway.
    const double ph = (frame - 40) / 9.0 * 2 * M_PI;
    p.Lean = 0.12 * std::sin(ph);
    p.Bob = 0.02 * std::cos(2 * ph);
    p.SquashY = 0.95 + 0.03 * std::sin(2 * ph);
    p.SquashX = 1.03;
    p.FootNearX = 0.44, p.FootFarX = -0.38;
    p.ArmNear = 0.7 + 0.3 * std::sin(ph), p.ArmFar = -0.7 - 0.3 * std::sin(ph);
    p.Eyes = HeroEyes::Dizzy;
    p.Mouth = HeroMouth::Wavy;
    // Two thirds of a circle over nine frames puts three evenly spaced stars back on each other's
    // places when the loop restarts.
    p.DizzyTurn = (frame - 40) / 9.0 * (4 * M_PI / 3);
    p.ScarfPhase = frame;
    p.ScarfRise = 0.15;
    return p;
  }
  return p;
}

namespace {

// The sprite is drawn at 5 × 5 world units: feet 1 % above the bottom edge (FootOffset 2.45 of
// a half height of 2.5), the body centred horizontally.
constexpr int kFrameSide = 256;
// Pixels per body unit. The scarf fringe reaches about 1.48 units back and the throwing mitten
// about 1.47 forward, some 107 of the 128 pixels on each side, so there is little room to enlarge
// the hero.
constexpr double kBodyRadiusPx = 72;
// The numbers become part of the file names, so the gaps between the groups are kept.
constexpr int kFrames[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 20, 21, 22, 23, 24,
                           30, 31, 32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 46, 47, 48};

void BuildHero(const databuild::Paths& paths) {
  for (int f : kFrames)
    SavePicture(paths.Out / "gfx" / "player" / ("brum0_" + std::to_string(f) + ".dds"), kFrameSide,
                kFrameSide, [f](cairo_t* cr) {
                  // The ground line comes out at y 252.16.
                  DrawHero(cr, kFrameSide / 2.0, kFrameSide * 0.985, kBodyRadiusPx,
                           HeroFramePose(f));
                });
}

// Constructed during static initialisation, which is how BuildHero gets handed over without a
// direct call here.
databuild::Registrar reg("art_hero", 20, BuildHero);

} // namespace
} // namespace art
