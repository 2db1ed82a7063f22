// The frozen falls' trees (drzewo_13..15: a frosted birch, a fir bowed under snow, a bare
// willow hung with icicles), grass (trawa_13..15: frozen reeds, frost-stiff grass beaded with
// ice, snowy heather) and things on the ground (other_13..15: an ice-glazed boulder, a stump
// with icicles, a cluster of ice shards). A low winter sun from the west (left) lays a pale
// gold rim on the edges facing it and the east sides sink into blue shade, as at dusk in the
// woods but colder.
#include "levelart/object_parts.h"
#include "levelart/pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace databuild::levelart {
namespace {

constexpr double kTreeH = 256;                   // tree pictures are 256 × 256
constexpr double kGroundW = 256, kGroundH = 128; // grass and things are 256 × 128

const DuskLight kWinterTreeLight = {Hex(0xFFF0C4), Hex(0x3C5494), 5, 2, kLine, 0.55, 70, 256, 0.3};
// Blades and beads are thin: a narrower, fainter rim keeps them from turning yellow.
const DuskLight kWinterGroundLight = {Hex(0xFFF0C4), Hex(0x3C5494), 3, 1.5, kLine * 0.6, 0.4, 40,
                                      256,           0.26};

const Rgb kSnowShade = Hex(0xD3E2F4), kSnowLine = Hex(0x7F97B5);
const Rgb kFrost = Hex(0xF4FAFF);

const Bark kBirchBark = {Hex(0xFFFFFF), Hex(0xE6E6EA), Hex(0xAEB2BE), Hex(0x44444E)};
const Bark kWillowBark = {Hex(0x9A8E84), Hex(0x6E625A), Hex(0x463E3A), Hex(0x26201E)};
const Bark kStumpBark = {Hex(0x8E7A68), Hex(0x66544A), Hex(0x3E322C), Hex(0x201814)};

// A trunk tapering from wBase on the bottom edge to wTop at topY, lit from the left.
void Trunk(cairo_t* cr, double x, double topY, double wBase, double wTop, double lean,
           const Bark& b) {
  const double flare = wBase * 0.4;
  cairo_new_path(cr);
  cairo_move_to(cr, x - wBase / 2 - flare, kTreeH + 4);
  cairo_curve_to(cr, x - wBase / 2, kTreeH - 6, x - wTop / 2 + lean * 0.5, (kTreeH + topY) / 2,
                 x - wTop / 2 + lean, topY);
  cairo_line_to(cr, x + wTop / 2 + lean, topY);
  cairo_curve_to(cr, x + wTop / 2 + lean * 0.5, (kTreeH + topY) / 2, x + wBase / 2, kTreeH - 6,
                 x + wBase / 2 + flare, kTreeH + 4);
  cairo_close_path(cr);
  FillBark(cr, b, x - wBase, x + wBase, kLine);
}

struct Limb {
  double X0, Y0, X1, Y1, W;
};

// A limb forks `depth` more times, each fork thinner and shorter; `droop` bends the forks
// down (radians per fork), as a willow's do.
void Grow(Rng& rng, double x, double y, double angle, double len, double w, int depth, double droop,
          std::vector<Limb>& out) {
  const double x1 = x + std::cos(angle) * len, y1 = y - std::sin(angle) * len;
  out.push_back({x, y, x1, y1, w});
  if (depth == 0) return;
  const double spread = rng.Range(0.3, 0.55);
  const double down = angle > kTau / 4 ? droop : -droop;
  Grow(rng, x1, y1, angle + spread + down, len * rng.Range(0.62, 0.78), w * 0.62, depth - 1, droop,
       out);
  Grow(rng, x1, y1, angle - spread + down, len * rng.Range(0.62, 0.78), w * 0.62, depth - 1, droop,
       out);
}

void DrawLimbs(cairo_t* cr, const std::vector<Limb>& limbs, const Bark& b) {
  for (int pass = 0; pass < 2; ++pass)
    for (const Limb& l : limbs) {
      cairo_new_path(cr);
      cairo_move_to(cr, l.X0, l.Y0);
      cairo_line_to(cr, l.X1, l.Y1);
      SetColour(cr, pass == 0 ? b.Line : b.Base);
      cairo_set_line_width(cr, pass == 0 ? l.W + 2 * kLine * 0.7 : l.W);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
}

// One icicle: a slim, slightly bent cone with a glint down its lit side.
void Icicle(cairo_t* cr, double x, double y, double len, double w, double bend) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, y - 1);
  cairo_curve_to(cr, x - w * 0.4, y + len * 0.4, x + bend * 0.6, y + len * 0.8, x + bend, y + len);
  cairo_curve_to(cr, x + bend * 0.5, y + len * 0.7, x + w * 0.4, y + len * 0.35, x + w / 2, y - 1);
  cairo_close_path(cr);
  FillVertical(cr, kIceLight, kIceBase, y, y + len);
  Outline(cr, kIceLine, 1.4);
  cairo_new_path(cr);
  cairo_move_to(cr, x - w * 0.2, y + 1);
  cairo_line_to(cr, x - w * 0.05 + bend * 0.4, y + len * 0.6);
  SetColour(cr, Hex(0xFFFFFF), 0.85);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A drift of snow along the bottom edge through the given crest points.
void Drift(cairo_t* cr, std::vector<Pt> crest, double topY) {
  cairo_new_path(cr);
  SmoothOpenPath(cr, crest);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFFFFF), Hex(0xC9DAEE), topY, kGroundH);
  Outline(cr, kSnowLine, kLine * 0.8);
}

// A glint of light on ice: a little four-pointed star.
void Sparkle(cairo_t* cr, double x, double y, double r) {
  Dab(cr, x, y, r * 1.4, Hex(0xFFFFFF), 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, x - r * 2, y);
  cairo_line_to(cr, x + r * 2, y);
  cairo_move_to(cr, x, y - r * 2);
  cairo_line_to(cr, x, y + r * 2);
  SetColour(cr, Hex(0xFFFFFF), 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A bead of clear ice: a pale blue drop with a bright point where the sun catches it.
void IceBead(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, kTau);
  FillVertical(cr, kIceLight, kIceBase, y - r, y + r);
  Outline(cr, kIceLine, 1.1);
  Dab(cr, x - r * 0.35, y - r * 0.35, r * 0.5, Hex(0xFFFFFF), 1.0);
}

} // namespace

// Hoarfrost has furred every twig of the birch white, so its crown is a pale blue-white haze
// with the dark twigs showing through.
void DrawFrostedBirch(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1313);
  InDuskLight(cr, kWinterTreeLight, [&] {
    LumpyCrown(cr, rng, {128, 92, 96, 82, 0.46, 11}, Hex(0xFFFFFF), Hex(0xEEF4FC), Hex(0xC2D2E6),
               Hex(0x8EA4C4), kLine);
    Trunk(cr, 126, 84, 22, 9, 6, kBirchBark);
    for (int i = 0; i < 10; ++i) {
      const double y = 240 - i * 16 + rng.Range(-3, 3);
      const double t = (256 - y) / 172.0;
      const double x = 126 + 6 * t, w = 22 - 13 * t;
      cairo_new_path(cr);
      cairo_move_to(cr, x - w / 2 + (i % 2 ? w * 0.45 : 0), y);
      cairo_line_to(cr, x - w / 2 + (i % 2 ? w : w * 0.5), y - 2.2);
      cairo_line_to(cr, x - w / 2 + (i % 2 ? w : w * 0.45), y + 1.8);
      cairo_close_path(cr);
      SetColour(cr, Hex(0x2E2A30));
      cairo_fill(cr);
    }
    const Bark twig = {Hex(0x8A7E80), Hex(0x5E5258), Hex(0x3A3036), Hex(0x2A2228)};
    std::vector<Limb> limbs;
    Grow(rng, 128, 150, 2.4, 44, 7, 3, 0.0, limbs);
    Grow(rng, 130, 128, 0.75, 46, 7, 3, 0.0, limbs);
    Grow(rng, 131, 88, 1.55, 40, 6, 3, 0.0, limbs);
    Grow(rng, 128, 110, 2.0, 38, 5, 2, 0.0, limbs);
    DrawLimbs(cr, limbs, twig);
    // Rime on the upper side of every twig, feathering out at the tips.
    for (const Limb& l : limbs) {
      cairo_new_path(cr);
      cairo_move_to(cr, l.X0, l.Y0 - l.W * 0.3);
      cairo_line_to(cr, l.X1, l.Y1 - l.W * 0.3);
      SetColour(cr, kFrost, 0.9);
      cairo_set_line_width(cr, std::max(1.5, l.W * 0.5));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      if (l.W < 3) Dab(cr, l.X1, l.Y1, 7, kFrost, 0.9);
    }
  });
  for (int i = 0; i < 14; ++i)
    Sparkle(cr, 128 + rng.Range(-86, 86), 92 + rng.Range(-62, 50), rng.Range(1.5, 2.6));
}

// A fir bowed under the snow: each tier carries a thick blanket that hides all but its dark
// hem, and a round pillow sits on its top.
void DrawSnowLadenFir(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1414);
  const Rgb needleLight = Hex(0x4E7C6C), needleBase = Hex(0x27503F), needleDark = Hex(0x13302A);
  const Rgb needleLine = Hex(0x0C201C);
  InDuskLight(cr, kWinterTreeLight, [&] {
    Trunk(cr, 128, 214, 20, 12, 0, kWillowBark);
    constexpr int kTiers = 6;
    for (int i = kTiers - 1; i >= 0; --i) {
      const double top = 10.0 + i * 33, bottom = 72.0 + i * 30, half = 30.0 + i * 15;
      const double h = bottom - top;
      // The tier: a skirt whose hem droops at the ends under the weight.
      cairo_new_path(cr);
      cairo_move_to(cr, 128, top);
      cairo_curve_to(cr, 128 + half * 0.35, top + h * 0.4, 128 + half * 0.85, bottom - h * 0.1,
                     128 + half, bottom + 6);
      constexpr int kScallops = 6;
      for (int k = kScallops; k > 0; --k) {
        const double x0 = 128 - half + 2 * half * k / kScallops;
        const double x1 = 128 - half + 2 * half * (k - 1) / kScallops;
        const double dip = h * rng.Range(0.1, 0.18);
        cairo_curve_to(cr, x0 - (x0 - x1) * 0.25, bottom + dip, x1 + (x0 - x1) * 0.25, bottom + dip,
                       x1, bottom + (k == 1 ? 6 : 0));
      }
      cairo_curve_to(cr, 128 - half * 0.85, bottom - h * 0.1, 128 - half * 0.35, top + h * 0.4, 128,
                     top);
      cairo_close_path(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(128 - half, 0, 128 + half, 0);
      cairo_pattern_add_color_stop_rgb(g, 0, needleLight.R, needleLight.G, needleLight.B);
      cairo_pattern_add_color_stop_rgb(g, 0.4, needleBase.R, needleBase.G, needleBase.B);
      cairo_pattern_add_color_stop_rgb(g, 1, needleDark.R, needleDark.G, needleDark.B);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      Outline(cr, needleLine, kLine);
      // The blanket: from the tip down to a lumpy edge just above the hem.
      const double edge = bottom - h * 0.12;
      std::vector<Pt> snow = {{128, top - 4}};
      constexpr int kLumps = 7;
      for (int k = 0; k <= kLumps; ++k) {
        const double t = double(k) / kLumps;
        const double x = 128 + half * 1.04 * (2 * t - 1);
        const double sag = (k == 0 || k == kLumps) ? 8 : rng.Range(-5, 7);
        snow.push_back({x, edge + sag});
      }
      cairo_new_path(cr);
      SmoothClosedPath(cr, snow);
      FillVertical(cr, Hex(0xFFFFFF), kSnowShade, top, edge);
      Outline(cr, kSnowLine, kLine * 0.8);
      Dab(cr, 128 - half * 0.35, top + h * 0.55, half * 0.35, Hex(0xFFFFFF), 0.85);
    }
    cairo_new_path(cr);
    art::EllipsePath(cr, 128, 10, 13, 10);
    FillVertical(cr, Hex(0xFFFFFF), kSnowShade, 0, 20);
    Outline(cr, kSnowLine, kLine * 0.8);
  });
}

// A willow with bare wands that hang to the ground, every wand tipped with an icicle and the
// main limbs dripping a row of them.
void DrawIcicleWillow(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1515);
  InDuskLight(cr, kWinterTreeLight, [&] {
    Trunk(cr, 128, 120, 36, 22, 4, kWillowBark);
    std::vector<Limb> limbs;
    Grow(rng, 124, 128, 2.3, 52, 15, 3, 0.2, limbs);
    Grow(rng, 132, 124, 0.85, 52, 15, 3, 0.2, limbs);
    Grow(rng, 130, 122, 1.6, 46, 14, 3, 0.0, limbs);
    DrawLimbs(cr, limbs, kWillowBark);
    // The wands: long thin whips falling from the crown.
    const Rgb wand = Hex(0x8A7A5E), wandLine = Hex(0x3A3024);
    struct Tip {
      double X, Y;
    };
    std::vector<Tip> tips;
    // Each wand springs up and out from a twig's end, arches over and hangs straight down.
    for (int i = 0; i < 64; ++i) {
      const Limb& from = limbs[size_t(rng.Range(0, double(limbs.size())))];
      const double t = rng.Range(0.7, 1.0);
      const double x = from.X0 + (from.X1 - from.X0) * t, y = from.Y0 + (from.Y1 - from.Y0) * t;
      const double out = (x - 128) * rng.Range(0.1, 0.25) + rng.Range(-6, 6);
      const double len = rng.Range(80, 150) * (1 - std::abs(x - 128) / 320);
      const double endX = x + out * 1.6, endY = std::min(y + len, 238.0);
      for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + out * 1.2, y - 14, endX, y - 6, endX, y + (endY - y) * 0.3);
        cairo_line_to(cr, endX, endY);
        SetColour(cr, pass == 0 ? wandLine : wand);
        cairo_set_line_width(cr, pass == 0 ? 3.0 : 1.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
      tips.push_back({endX, endY});
    }
    for (size_t i = 0; i < tips.size(); i += 2)
      Icicle(cr, tips[i].X, tips[i].Y - 2, rng.Range(9, 18), rng.Range(3.5, 4.5), 0);
    // Snow along the tops of the main limbs, icicles hanging under them.
    for (const Limb& l : limbs) {
      if (l.W < 8) continue;
      for (double t = 0.15; t < 0.9; t += rng.Range(0.14, 0.22))
        Icicle(cr, l.X0 + (l.X1 - l.X0) * t, l.Y0 + (l.Y1 - l.Y0) * t + l.W * 0.35,
               rng.Range(12, 26), rng.Range(4, 6), rng.Range(-1.5, 1.5));
      cairo_new_path(cr);
      cairo_move_to(cr, l.X0 + (l.X1 - l.X0) * 0.1, l.Y0 + (l.Y1 - l.Y0) * 0.1 - l.W * 0.4);
      cairo_line_to(cr, l.X0 + (l.X1 - l.X0) * 0.9, l.Y0 + (l.Y1 - l.Y0) * 0.9 - l.W * 0.4);
      SetColour(cr, Hex(0xFAFDFF));
      cairo_set_line_width(cr, l.W * 0.5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  });
  for (int i = 0; i < 10; ++i)
    Sparkle(cr, 128 + rng.Range(-90, 90), rng.Range(110, 220), rng.Range(1.4, 2.4));
}

// Reeds frozen into the edge of the lake: straw stems and a few seed heads capped with snow,
// standing out of a sheet of ice with a bright collar where each one leaves it.
void DrawFrozenReeds(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1316);
  InDuskLight(cr, kWinterGroundLight, [&] {
    struct Reed {
      double X, TopX, TopY;
    };
    std::vector<Reed> reeds;
    for (int i = 0; i < 13; ++i) {
      const double x = 30 + i * 15.5 + rng.Range(-5, 5);
      const double h = rng.Range(56, 116) * (1 - std::abs(x - 128) / 400);
      reeds.push_back({x, x + rng.Range(-12, 12), kGroundH - 14 - h});
    }
    for (const Reed& r : reeds) {
      for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, r.X, kGroundH - 8);
        cairo_curve_to(cr, r.X, (kGroundH + r.TopY) / 2, r.TopX, r.TopY + 20, r.TopX, r.TopY);
        SetColour(cr, pass == 0 ? Hex(0x4A3E28) : Hex(0xD8C89A));
        cairo_set_line_width(cr, pass == 0 ? 5 : 2.6);
        cairo_stroke(cr);
      }
      // A leaf bent over by the frost.
      const double side = rng.Range(0, 1) < 0.5 ? -1 : 1;
      const double ly = kGroundH - 30 - rng.Range(0, 30);
      cairo_new_path(cr);
      cairo_move_to(cr, r.X - 2, ly);
      cairo_curve_to(cr, r.X + side * 10, ly - 18, r.X + side * 22, ly - 14, r.X + side * 30,
                     ly + 6);
      cairo_curve_to(cr, r.X + side * 20, ly - 8, r.X + side * 10, ly - 10, r.X + 2, ly + 4);
      cairo_close_path(cr);
      FillVertical(cr, Hex(0xE8DDB8), Hex(0xA8986C), ly - 18, ly + 6);
      Outline(cr, Hex(0x4A3E28), 1.4);
    }
    // Seed heads on every third reed, snow on their tops.
    for (size_t i = 1; i < reeds.size(); i += 3) {
      const Reed& r = reeds[i];
      cairo_new_path(cr);
      art::RoundRectPath(cr, r.TopX - 5, r.TopY + 4, 10, 30, 5);
      FillVertical(cr, Hex(0x8A5A34), Hex(0x4A2C18), r.TopY, r.TopY + 34);
      Outline(cr, Hex(0x24140A), 1.6);
      cairo_new_path(cr);
      art::EllipsePath(cr, r.TopX, r.TopY + 5, 7, 4);
      FillVertical(cr, Hex(0xFFFFFF), kSnowShade, r.TopY, r.TopY + 9);
      Outline(cr, kSnowLine, 1.2);
    }
    // The ice they stand in, and a collar of clear ice round each stem.
    cairo_new_path(cr);
    art::EllipsePath(cr, 128, kGroundH - 4, 124, 13);
    FillVertical(cr, Hex(0xDDF0FC), Hex(0x8EC0E0), kGroundH - 17, kGroundH);
    Outline(cr, kIceLine, 1.8);
    for (const Reed& r : reeds) {
      cairo_new_path(cr);
      art::EllipsePath(cr, r.X, kGroundH - 9, 5, 2.5);
      SetColour(cr, Hex(0xFFFFFF), 0.9);
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 40, kGroundH - 7);
    cairo_line_to(cr, 100, kGroundH - 11);
    cairo_move_to(cr, 150, kGroundH - 10);
    cairo_line_to(cr, 200, kGroundH - 6);
    SetColour(cr, Hex(0xFFFFFF), 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  });
}

// Grass gone stiff and pale in the frost, stood straight up, with beads of ice at the tips and
// along the blades where the spray froze on them.
void DrawIceBeadGrass(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1317);
  InDuskLight(cr, kWinterGroundLight, [&] {
    struct Bead {
      double X, Y, R;
    };
    std::vector<Bead> beads;
    constexpr int kBlades = 42;
    for (int i = 0; i < kBlades; ++i) {
      const double back = double(kBlades - i) / kBlades;
      const double x = rng.Range(24, 232);
      const double mid = 1.0 - std::abs((x - 128) / 104) * 0.5;
      const double h = rng.Range(44, 104) * mid, lean = rng.Range(-12, 12), w = rng.Range(6, 9);
      const double tipX = x + lean, tipY = kGroundH - h, shade = 1.0 - back * 0.3;
      cairo_new_path(cr);
      cairo_move_to(cr, x - w / 2, kGroundH + 2);
      cairo_curve_to(cr, x - w / 2, kGroundH - h * 0.5, tipX - w * 0.2, tipY + h * 0.2, tipX, tipY);
      cairo_curve_to(cr, tipX + w * 0.2, tipY + h * 0.25, x + w / 2, kGroundH - h * 0.45, x + w / 2,
                     kGroundH + 2);
      cairo_close_path(cr);
      FillVertical(cr, Scale(Hex(0xF4FAFF), shade), Scale(Hex(0x7FA4B4), shade), tipY, kGroundH);
      Outline(cr, Hex(0x3D5C74), kLine * 0.6);
      if (i % 2 == 0) beads.push_back({tipX, tipY + 2, rng.Range(3.2, 4.6)});
      if (i % 3 == 0)
        beads.push_back({x + lean * 0.5, kGroundH - h * rng.Range(0.45, 0.7), rng.Range(2.4, 3.4)});
    }
    for (const Bead& b : beads)
      IceBead(cr, b.X, b.Y, b.R);
    Drift(cr,
          {{8, kGroundH + 4},
           {60, kGroundH - 12},
           {130, kGroundH - 16},
           {200, kGroundH - 10},
           {250, kGroundH + 4}},
          kGroundH - 16);
  });
}

// A low cushion of heather, its last mauve bells dried on the sprigs, with snow lying in
// pillows on top.
void DrawSnowyHeather(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1318);
  InDuskLight(cr, kWinterGroundLight, [&] {
    std::vector<Pt> dome = {{14, kGroundH + 4},   {30, kGroundH - 40},  {80, kGroundH - 66},
                            {140, kGroundH - 70}, {196, kGroundH - 56}, {236, kGroundH - 30},
                            {246, kGroundH + 4}};
    cairo_new_path(cr);
    SmoothOpenPath(cr, dome);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x8A6A70), Hex(0x4A3A3A), kGroundH - 70, kGroundH);
    Outline(cr, Hex(0x2A1E22), kLine);
    // Sprigs: short twiggy strokes fanning up out of the cushion, bells along them; the
    // sprigs stand over its edge so it reads as a bush, not a stone.
    for (int i = 0; i < 150; ++i) {
      const double x = rng.Range(22, 236);
      const double top = kGroundH - (70 - std::pow(std::abs(x - 132) / 106, 2) * 52);
      const double y0 = top + rng.Range(-4, 40), y1 = y0 - rng.Range(10, 22);
      const double x1 = x + (x - 132) * 0.12 + rng.Range(-6, 6);
      cairo_new_path(cr);
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x1, y1);
      SetColour(cr, i % 2 ? Hex(0x5A6A3E) : Hex(0x7A5E44));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      for (int b = 0; b < 3; ++b) {
        const double t = 0.3 + b * 0.3;
        cairo_new_path(cr);
        cairo_arc(cr, x + (x1 - x) * t + (b % 2 ? 2 : -2), y0 + (y1 - y0) * t, 2.4, 0, kTau);
        SetColour(cr, (i + b) % 3 ? Hex(0xB27AB0) : Hex(0xE0B4DC));
        cairo_fill(cr);
      }
    }
    SnowCap(cr, rng, 52, 128, kGroundH - 62, 12, kLine * 0.8);
    SnowCap(cr, rng, 136, 200, kGroundH - 56, 10, kLine * 0.8);
    SnowCap(cr, rng, 22, 54, kGroundH - 30, 8, kLine * 0.8);
    SnowCap(cr, rng, 200, 236, kGroundH - 32, 8, kLine * 0.8);
    Drift(cr,
          {{4, kGroundH + 4},
           {40, kGroundH - 10},
           {128, kGroundH - 6},
           {216, kGroundH - 12},
           {252, kGroundH + 4}},
          kGroundH - 12);
  });
}

// A boulder the falls' spray has glazed: grey-blue stone under a skin of clear ice that ran
// down its sides and froze in drips at its waist.
void DrawGlazedBoulder(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1319);
  InDuskLight(cr, kWinterGroundLight, [&] {
    std::vector<Pt> rock = WobblyEllipse(rng, 128, kGroundH, 100, 96, 0.08, 12);
    for (Pt& p : rock)
      p.Y = std::min(p.Y, kGroundH + 6);
    const auto rockPath = [&] {
      cairo_new_path(cr);
      SmoothClosedPath(cr, rock);
    };
    rockPath();
    FillVertical(cr, Hex(0x9AA8BC), Hex(0x56606E), kGroundH - 96, kGroundH);
    cairo_save(cr);
    rockPath();
    cairo_clip(cr);
    Dab(cr, 100, kGroundH - 70, 44, Hex(0xC4CEDC), 0.7);
    Dab(cr, 170, kGroundH - 20, 50, Hex(0x2E3440), 0.5);
    // Facets and cracks of the stone, seen through the ice.
    for (int i = 0; i < 5; ++i) {
      double x = 60 + i * 34 + rng.Range(-8, 8), y = kGroundH - 90 + std::abs(x - 128) * 0.5;
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      for (int k = 0; k < 4; ++k) {
        x += rng.Range(-10, 10);
        y += rng.Range(12, 22);
        cairo_line_to(cr, x, y);
      }
      SetColour(cr, Hex(0x2A303C), 0.7);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    // The glaze: over the top and down the sides, its lower edge running in rounded drips.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 256, 0);
    cairo_line_to(cr, 256, kGroundH - 46);
    for (double x = 240; x > 16; x -= 20) {
      const double drip = rng.Range(6, 22);
      cairo_line_to(cr, x, kGroundH - 46);
      cairo_curve_to(cr, x - 4, kGroundH - 46, x - 6, kGroundH - 46 + drip, x - 9,
                     kGroundH - 46 + drip);
      cairo_curve_to(cr, x - 12, kGroundH - 46 + drip, x - 14, kGroundH - 46, x - 18,
                     kGroundH - 46);
    }
    cairo_line_to(cr, 0, kGroundH - 46);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kGroundH - 96, 0, kGroundH - 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.97, 1.0, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.8, 0.98, 0.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 6; ++i) {
      const double x = 64 + i * 26 + rng.Range(-6, 6);
      cairo_new_path(cr);
      cairo_move_to(cr, x, kGroundH - 88 + std::abs(x - 128) * 0.4);
      cairo_curve_to(cr, x - 3, kGroundH - 70, x + 3, kGroundH - 56, x, kGroundH - 44);
      SetColour(cr, Hex(0xFFFFFF), 0.85);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    rockPath();
    Outline(cr, Hex(0x222834), kLine);
    Drift(cr,
          {{4, kGroundH + 4},
           {44, kGroundH - 14},
           {96, kGroundH - 8},
           {176, kGroundH - 12},
           {252, kGroundH + 4}},
          kGroundH - 14);
  });
  Sparkle(cr, 96, kGroundH - 80, 2.4);
  Sparkle(cr, 150, kGroundH - 66, 1.8);
}

// An old stump with a pillow of snow on its cut top, the pillow's overhang dripping icicles,
// its roots buried in a drift.
void DrawIcicleStump(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1320);
  InDuskLight(cr, kWinterGroundLight, [&] {
    const Bark& b = kStumpBark;
    cairo_new_path(cr);
    cairo_move_to(cr, 50, kGroundH + 2);
    cairo_curve_to(cr, 76, kGroundH - 12, 82, kGroundH - 24, 84, 44);
    cairo_line_to(cr, 172, 44);
    cairo_curve_to(cr, 174, kGroundH - 24, 180, kGroundH - 12, 206, kGroundH + 2);
    cairo_close_path(cr);
    FillBark(cr, b, 60, 200, kLine);
    // Furrows in the bark.
    for (int i = 0; i < 6; ++i) {
      const double x = 94 + i * 14 + rng.Range(-3, 3);
      cairo_new_path(cr);
      cairo_move_to(cr, x, 56);
      cairo_curve_to(cr, x + rng.Range(-4, 4), 80, x + rng.Range(-4, 4), 100, x, kGroundH - 10);
      SetColour(cr, b.Dark, 0.7);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    // The pillow: a dome wider than the cut, its overhang rounded under.
    cairo_new_path(cr);
    cairo_move_to(cr, 72, 50);
    cairo_curve_to(cr, 72, 14, 184, 10, 186, 48);
    cairo_curve_to(cr, 188, 60, 176, 58, 160, 56);
    cairo_curve_to(cr, 130, 60, 100, 58, 82, 58);
    cairo_curve_to(cr, 70, 60, 70, 54, 72, 50);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xFFFFFF), kSnowShade, 16, 60);
    Outline(cr, kSnowLine, kLine * 0.9);
    Dab(cr, 108, 32, 22, Hex(0xFFFFFF), 0.9);
    for (double x = 80; x < 182; x += rng.Range(8, 14))
      Icicle(cr, x, 56 + rng.Range(-1, 2), rng.Range(10, 34), rng.Range(4.5, 7), rng.Range(-1, 1));
    Drift(cr,
          {{6, kGroundH + 4},
           {40, kGroundH - 16},
           {110, kGroundH - 10},
           {180, kGroundH - 18},
           {250, kGroundH + 4}},
          kGroundH - 18);
  });
}

// Slabs of lake ice the frost heaved up and broke: flat, jagged plates standing askew, each
// with a lit face and a shaded one, cracks through them, snow banked round their feet.
void DrawIceShards(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1321);
  InDuskLight(cr, kWinterGroundLight, [&] {
    struct Shard {
      double X, W, H, Tilt;
    };
    const Shard shards[] = {{70, 46, 70, -22},  {196, 40, 62, 20}, {150, 52, 96, 10},
                            {104, 58, 110, -8}, {44, 30, 40, -30}, {222, 28, 36, 26},
                            {128, 36, 50, 4}};
    for (const Shard& s : shards) {
      // A slab's outline: a broken top edge between two sides that lean by Tilt.
      const double l = s.X - s.W / 2, r = s.X + s.W / 2, foot = kGroundH + 2;
      const double peakX = s.X + s.Tilt + rng.Range(-s.W * 0.2, s.W * 0.2);
      const Pt pts[] = {{l, foot},
                        {l + s.Tilt * 0.7, foot - s.H * rng.Range(0.55, 0.75)},
                        {peakX, foot - s.H},
                        {r + s.Tilt * 0.8, foot - s.H * rng.Range(0.6, 0.85)},
                        {r, foot}};
      cairo_new_path(cr);
      for (const Pt& p : pts)
        cairo_line_to(cr, p.X, p.Y);
      cairo_close_path(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(l, 0, r, 0);
      cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.97, 1.0, 0.95);
      cairo_pattern_add_color_stop_rgba(g, 0.5, 0.55, 0.8, 0.95, 0.9);
      cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.56, 0.8, 0.95);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      // The slab's broken edge catches the light: a bevel along its top.
      cairo_new_path(cr);
      cairo_move_to(cr, pts[1].X, pts[1].Y);
      cairo_line_to(cr, pts[2].X, pts[2].Y);
      cairo_line_to(cr, pts[3].X, pts[3].Y);
      cairo_line_to(cr, pts[3].X - 2, pts[3].Y + 9);
      cairo_line_to(cr, pts[2].X, pts[2].Y + 10);
      cairo_line_to(cr, pts[1].X + 2, pts[1].Y + 9);
      cairo_close_path(cr);
      SetColour(cr, Hex(0xF4FCFF), 0.9);
      cairo_fill(cr);
      // A crack running down through it.
      cairo_new_path(cr);
      double cx = peakX + rng.Range(-4, 4), cy = foot - s.H + 12;
      cairo_move_to(cr, cx, cy);
      while (cy < foot - 8) {
        cx += rng.Range(-6, 6) + s.Tilt * -0.08;
        cy += rng.Range(8, 16);
        cairo_line_to(cr, cx, std::min(cy, foot - 8));
      }
      SetColour(cr, Hex(0x2A5A86), 0.55);
      cairo_set_line_width(cr, 1.3);
      cairo_stroke(cr);
      cairo_new_path(cr);
      for (const Pt& p : pts)
        cairo_line_to(cr, p.X, p.Y);
      cairo_close_path(cr);
      Outline(cr, kIceLine, 2);
    }
    Drift(cr,
          {{4, kGroundH + 4},
           {36, kGroundH - 12},
           {100, kGroundH - 16},
           {170, kGroundH - 10},
           {220, kGroundH - 14},
           {252, kGroundH + 4}},
          kGroundH - 16);
  });
  Sparkle(cr, 106, kGroundH - 104, 2.6);
  Sparkle(cr, 156, kGroundH - 90, 2);
  Sparkle(cr, 72, kGroundH - 62, 1.6);
}

} // namespace databuild::levelart
