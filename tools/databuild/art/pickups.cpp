// The pick-ups (the sweet to be tinted and its shine, the gift, the snowball pack, the big gift)
// and the thrown snowball.
#include "art/actor_parts.h"
#include "art/actors.h"

#include <array>
#include <cmath>

namespace art {
namespace {

// The sweet is drawn in light greys: the game tints it with one of eleven colours.
void Sweet(cairo_t* cr) {
  constexpr Rgb kLight = Hex(0xFFFFFF), kMid = Hex(0xC8C8CC), kInk = Hex(0x55555E);
  // One pass draws the left wrapper end and one the right; side mirrors each x about the centre at
  // 64. The inner tips start 26 pixels out, beneath the body of radius 30 that is drawn later.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 64 + side * 26, 64);
    cairo_line_to(cr, 64 + side * 56, 42);
    cairo_curve_to(cr, 64 + side * 50, 56, 64 + side * 50, 72, 64 + side * 56, 86);
    cairo_close_path(cr);
    FillShaded(cr, kLight, 64 + side * 40, 52, 40);
    Outline(cr, kInk, 2.5);
    cairo_new_path(cr);
    // Two creases per wrapper share one path. On the right they run from (100, 60) to (112, 74)
    // and from (108, 56) to (116, 52).
    for (int k = 0; k < 2; ++k) {
      cairo_move_to(cr, 64 + side * (36 + k * 8), 60 - k * 4);
      cairo_line_to(cr, 64 + side * (48 + k * 4), 64 + (k ? -12 : 10));
    }
    Outline(cr, kMid, 2);
  }
  EllipsePath(cr, 64, 64, 30, 28);
  FillShaded(cr, kLight, 54, 52, 44);
  cairo_save(cr);
  // The stripes run from row 30 to row 98, well past the body, and the clip cuts them off at its
  // edge.
  cairo_clip_preserve(cr);
  for (int k = -2; k <= 2; ++k) {
    cairo_new_path(cr);
    cairo_move_to(cr, 64 + k * 16 - 20, 30);
    cairo_line_to(cr, 64 + k * 16 + 20, 98);
    SetColour(cr, kMid, 0.6);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  // Restoring the context ends the clip but does not bring back a path, and the stripes have used
  // up the old one. The ellipse is traced again so that the outline below has something to stroke.
  EllipsePath(cr, 64, 64, 30, 28);
  cairo_restore(cr);
  Outline(cr, kInk, 2.5);
}

// Draws a gift of any size: all parts are fractions of w and h around the centre (cx, cy), and
// only the line width px is absolute. The bow rises above the box's top edge at cy - h / 2, so
// callers need to leave room there.
void GiftBox(cairo_t* cr, double cx, double cy, double w, double h, Rgb box, Rgb ribbon,
             double px) {
  const Rgb ink = Darker(box, 0.55);
  // Bow loops.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - h / 2 - h * 0.12);
    cairo_curve_to(cr, cx + side * w * 0.5, cy - h / 2 - h * 0.62, cx + side * w * 0.5,
                   cy - h / 2 + h * 0.05, cx, cy - h / 2 - h * 0.08);
    cairo_close_path(cr);
    FillShaded(cr, ribbon, cx + side * w * 0.2, cy - h * 0.85, w * 0.4);
    Outline(cr, Darker(ribbon, 0.5), px);
  }
  // Box and lid.
  RoundRectPath(cr, cx - w / 2, cy - h / 2 + h * 0.18, w, h * 0.82, w * 0.06);
  FillShaded(cr, box, cx - w * 0.25, cy - h * 0.2, w);
  Outline(cr, ink, px);
  RoundRectPath(cr, cx - w * 0.56, cy - h / 2, w * 1.12, h * 0.26, w * 0.06);
  FillShaded(cr, Lighter(box, 0.12), cx - w * 0.25, cy - h * 0.5, w);
  Outline(cr, ink, px);
  // Ribbon across.
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - w * 0.09, cy - h / 2, w * 0.18, h);
  FillShaded(cr, ribbon, cx - w * 0.05, cy - h * 0.3, h);
  Outline(cr, Darker(ribbon, 0.5), px * 0.8);
  // The knot comes last because it hides the point where the loops meet the ribbon.
  Blob(cr, cx, cy - h / 2 - h * 0.06, w * 0.1, h * 0.09, ribbon, Darker(ribbon, 0.5), px);
  Shine(cr, cx - w * 0.3, cy - h * 0.05, w * 0.12, h * 0.2, 0.45);
}

void SnowPack(cairo_t* cr) {
  // Four snowballs in a little wicker basket.
  const Rgb wicker = Hex(0xC98A4A), ink = Hex(0x5A3418);
  // The balls are drawn before the basket so that its front covers their lower parts and they seem
  // to lie inside.
  for (auto [x, y] : {std::array<double, 2>{46, 52}, {82, 52}, {64, 36}, {64, 58}}) {
    EllipsePath(cr, x, y, 20, 20);
    FillShaded(cr, pal::Snow, x - 7, y - 8, 28);
    Outline(cr, Hex(0x4A5A80), 2.5);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 62);
  cairo_line_to(cr, 110, 62);
  cairo_line_to(cr, 98, 110);
  cairo_line_to(cr, 30, 110);
  cairo_close_path(cr);
  FillShaded(cr, wicker, 50, 70, 70);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (int k = 0; k < 4; ++k) {
    cairo_move_to(cr, 10, 72 + k * 11);
    cairo_line_to(cr, 118, 72 + k * 11);
  }
  // The staves are 15 pixels apart at the top but 12 at the bottom, so they lean inwards with the
  // basket's sides.
  for (int k = 0; k < 6; ++k) {
    cairo_move_to(cr, 28 + k * 15, 62);
    cairo_line_to(cr, 34 + k * 12, 112);
  }
  SetColour(cr, Darker(wicker, 0.3));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
  Outline(cr, ink, 2.8);
  RoundRectPath(cr, 14, 58, 100, 10, 5);
  FillShaded(cr, Lighter(wicker, 0.15), 40, 58, 60);
  Outline(cr, ink, 2.5);
}

} // namespace

// Draws the pick-up chosen by kind, 1 to 4, in coordinates centred near (64, 64); any other number
// draws nothing. Each case breaks rather than returns, since the restore at the end must undo the
// round line join.
void DrawGoodie(cairo_t* cr, int kind) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (kind) {
  case 1:
    Sweet(cr);
    break;
  case 2:
    GiftBox(cr, 64, 74, 72, 66, pal::GiftRed, pal::Gold, 2.8);
    break;
  case 3:
    SnowPack(cr);
    break;
  case 4:
    Glow(cr, 64, 68, 62, pal::Gold, 0.5);
    GiftBox(cr, 64, 76, 80, 70, pal::Green, pal::GiftRed, 2.6);
    Sparkle(cr, 24, 30, 12, pal::White);
    Sparkle(cr, 106, 44, 9, pal::White);
    Sparkle(cr, 100, 108, 7, pal::White);
    break;
  default:
    break;
  }
  cairo_restore(cr);
}

// Uses the same coordinates as Sweet, so the highlights fall on its body when the two pictures are
// laid over each other. It is kept apart so that the white need not take on the tint.
void DrawSweetShine(cairo_t* cr) {
  Shine(cr, 52, 50, 13, 9, 0.95);
  Shine(cr, 78, 80, 6, 4, 0.6);
  // Without a fresh path, cairo_arc would join the arc to any current point with a straight line.
  cairo_new_path(cr);
  cairo_arc(cr, 64, 64, 24, M_PI * 1.05, M_PI * 1.45);
  Outline(cr, pal::White, 3, 0.8);
  Sparkle(cr, 92, 38, 9, pal::White);
}

// All coordinates are centred on (32, 32), and the glow of radius 31 just fits a 64 pixel square.
void DrawSnowball(cairo_t* cr) {
  Glow(cr, 32, 32, 31, pal::Ice, 0.35);
  EllipsePath(cr, 32, 32, 20, 20);
  FillShaded(cr, pal::Snow, 25, 24, 28);
  Outline(cr, Hex(0x4A5A80), 2.2);
  Shine(cr, 25, 24, 7, 5, 0.9);
}

} // namespace art
