// The pieces the grass and the things on the ground share: their picture's size (256 × 128, the
// bottom edge the ground), blades and tufts of grass, fern fronds, glints, the blade colours and
// the light of the dusk woods and the aurora summit.
#pragma once

#include "levelart/pictures.h"

namespace databuild::levelart::ground {

constexpr double kW = 256, kH = 128;
constexpr double kLine = 2.5;
constexpr double kTau = 6.28318530718;

struct BladeColours {
  Rgb Base, Tip, Line;
};
const BladeColours kMeadowBlades = {Hex(0x3E8A34), Hex(0xB6E36E), Hex(0x21502A)};
const BladeColours kWoodBlades = {Hex(0x26402C), Hex(0x8FA660), Hex(0x121E18)};
const BladeColours kWoodFern = {Hex(0x2C4A30), Hex(0x86AE62), Hex(0x142218)};

// The woods' floor in the last of the sun, which comes low from the left. Blades and fronds
// are thin: a narrower, fainter rim than the trees' keeps them from turning orange.
const DuskLight kDuskGroundLight = {
    Hex(0xFFA24E), Hex(0x2C2A5C), 3, 1.5, kLine * 0.6, 0.6, 40, 256, 0.4};

// The summit under the aurora: a thin green rim from overhead on every upper edge.
const DuskLight kAuroraGroundLight = {
    Hex(0x96FFC8), Hex(0x161C48), 0.5, 3, kLine * 0.6, 0.55, 0, 256, 0.3};

// A tuft of blades, the back ones darker.
void Tuft(cairo_t* cr, Rng& rng, int count, double x0, double x1, double minH, double maxH,
          const BladeColours& c);

// Fern fronds fanning out from one root: a rib each, leaflets shrinking along it.
struct FernSpread {
  int Fronds;
  double X, Jitter;          // root and how far each frond's foot strays from it
  double ReachMin, ReachMax; // how far a frond bends out sideways
  double RiseMin, RiseMax;   // and up
  double Leaflet;            // the first leaflets' length
};
void Ferns(cairo_t* cr, Rng& rng, const FernSpread& f, const BladeColours& g);

// A four-pointed glint of light: a cross of thin spikes over a soft dab.
void Glint(cairo_t* cr, double x, double y, double r, Rgb c);

} // namespace databuild::levelart::ground
