// The pieces the level objects share: their outline width, the plank wood and the ice colours,
// rounded boards with nails, grass fringes along top edges and icicles along lower ones.
#pragma once

#include "levelart/draw.h"

namespace databuild::levelart {

constexpr double kTau = 6.28318530718;
constexpr double kLine = 3.0; // outline width at 256 px

struct Wood {
  Rgb Light, Base, Dark, Line;
};
constexpr Wood kPlankWood = {Hex(0xE0AE72), Hex(0xB87A45), Hex(0x7C4B27), Hex(0x402311)};
constexpr Rgb kIceLight = Hex(0xF2FBFF), kIceBase = Hex(0xA9D8F2), kIceDark = Hex(0x5D9CCB),
              kIceLine = Hex(0x2A5A86);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Nail(cairo_t* cr, double x, double y);
// A board with its grain, lit from above.
void Board(cairo_t* cr, Rng& rng, double x, double y, double w, double h, const Wood& wd);
// Short grass blades along a top edge.
void GrassFringe(cairo_t* cr, Rng& rng, double x0, double x1, double y, double height);
// Icicles hanging from an edge.
void Icicles(cairo_t* cr, Rng& rng, double x0, double x1, double y, double maxLen);

} // namespace databuild::levelart
