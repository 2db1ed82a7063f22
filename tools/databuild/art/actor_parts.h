// The shapes the actors are built from: shaded blobs, eyes and brows, tapering tubes, and the
// outline width they are drawn with on a 256-pixel sprite.
#pragma once

#include "art/draw.h"

#include <vector>

namespace art {

constexpr double kPx = 3.0; // outline width on a 256-pixel sprite
constexpr Rgb kEyeInk = Hex(0x1E1620);

// An ellipse shaded from the upper left, outlined px device pixels wide.
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, Rgb ink, double px = kPx);
// A dark eye with a glint.
void Eye(cairo_t* cr, double cx, double cy, double rx, double ry);
// A white eye with a pupil looking ahead (to the right).
void BigEye(cairo_t* cr, double cx, double cy, double r, Rgb ink);
void Brow(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb ink);
// A cross for the eye of a stunned actor.
void CrossEye(cairo_t* cr, double cx, double cy, double r, Rgb ink);
// A tapering tube along a centreline (tails, the snake): shaded across, optional stripes.
void Tube(cairo_t* cr, const std::vector<Pt>& mid, double w0, double w1, Rgb c, Rgb ink, Rgb stripe,
          int stripeEvery, Rgb belly);

} // namespace art
