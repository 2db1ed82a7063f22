// Grass (trawa_1..12, 16..18): tufts, flowers, reeds, ferns and frost-stiff blades about the
// fields, on the floor of the woods at dusk (10..12) and on the aurora summit (16..18).
#include "levelart/ground_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace databuild::levelart {
using namespace ground;
namespace {

// Half a turn. DrawDwarfShrub uses it for the half sine that swells the snow towards the middle of
// the crown.
constexpr double kPi = kTau / 2;

// Each palette lists base, tip and outline colour, in that order. The order matters because the
// braces fill the fields by position.
const BladeColours kLakeBlades = {Hex(0x3F7D45), Hex(0xA9D88A), Hex(0x244D2E)};
const BladeColours kDryBlades = {Hex(0x8C8B5A), Hex(0xE3DDB0), Hex(0x4C4A30)};
const BladeColours kFrostBlades = {Hex(0x6F9CB8), Hex(0xF2FAFF), Hex(0x3D5C74)};
const BladeColours kBracken = {Hex(0x7A4420), Hex(0xE0A04E), Hex(0x3A1E10)};
const BladeColours kRimeBlades = {Hex(0x5A8AA8), Hex(0xE8FAFF), Hex(0x2A4660)};
const BladeColours kShrubLeaves = {Hex(0x2E5446), Hex(0x7CA88A), Hex(0x14281E)};

// The control points sit at half height, one in line with the foot and one in line with the tip,
// so the stem is upright at both ends and does its bending in between.
void Stem(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1);
  SetColour(cr, Hex(0x21502A));
  cairo_set_line_width(cr, 4.5);
  // Keeps the path for the second, thinner stroke. 4.5 under 2.2 leaves a dark edge of 1.15 on
  // each side, whatever colour is passed in.
  cairo_stroke_preserve(cr);
  SetColour(cr, c);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

void Flower(cairo_t* cr, double x, double y, double r, int petals, Rgb petal, Rgb heart, Rgb line) {
  for (int i = 0; i < petals; ++i) {
    const double a = kTau * i / petals;
    cairo_save(cr);
    // A petal's centre lies 0.55 r out and its long half-axis is also 0.55 r, so it reaches from
    // the flower's middle to 1.1 r. A daisy of r 15 thus measures 16.5 from middle to petal tip.
    cairo_translate(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55);
    cairo_rotate(cr, a);
    cairo_scale(cr, 1.0, 0.55);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.55, 0, kTau);
    // The arc is already in the path, which cairo_restore leaves alone. Undoing the squash before
    // the outline is drawn keeps that line equally wide all round the petal.
    cairo_restore(cr);
    SetColour(cr, petal);
    cairo_fill_preserve(cr);
    Outline(cr, line, 1.2);
  }
  // The heart goes on last to hide the petals' inner ends, which meet at the middle.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r * 0.32, 0, kTau);
  SetColour(cr, heart);
  cairo_fill_preserve(cr);
  Outline(cr, line, 1.2);
}

// A needle of ice standing from (x, kH) to a point, pale and outlined.
void IceNeedle(cairo_t* cr, double x, double tipX, double tipY, double w) {
  cairo_new_path(cr);
  // The foot lies 2 below the ground line, which puts the closing edge and its outline under the
  // picture.
  cairo_move_to(cr, x - w / 2, kH + 2);
  cairo_line_to(cr, tipX, tipY);
  cairo_line_to(cr, x + w / 2, kH + 2);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xF4FFFF), Hex(0x8CC8E8), tipY, kH);
  Outline(cr, Hex(0x2E5C8C), 1.4);
}

} // namespace

void DrawGrassTuft(Canvas& c) {
  // The seed is fixed, so the sequence of random values repeats from run to run. One more or one
  // fewer draw from rng shifts the values of the draws after it.
  Rng rng(1001);
  Tuft(c.Cr(), rng, 46, 24, 232, 50, 108, kMeadowBlades);
}

void DrawDaisies(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1002);
  Tuft(cr, rng, 30, 24, 232, 36, 84, kMeadowBlades);
  for (int i = 0; i < 6; ++i) {
    // Six places 35 apart with a jitter of 8 keep the daisies spread but uneven: the flower
    // centres fall between 32 and 223.
    const double x = 40 + i * 35 + rng.Range(-8, 8), y = rng.Range(24, 60);
    Stem(cr, x + rng.Range(-6, 6), kH, x, y, Hex(0x5FA545));
    Flower(cr, x, y, 15, 8, Hex(0xFFFFFF), Hex(0xFFC928), Hex(0x6E7A80));
  }
  // Drawn last and kept short, so it hides the feet of the stems and leaves the flowers clear.
  Tuft(cr, rng, 14, 30, 226, 24, 50, kMeadowBlades);
}

void DrawButtercups(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1003);
  Tuft(cr, rng, 32, 24, 232, 34, 80, kMeadowBlades);
  for (int i = 0; i < 8; ++i) {
    const double x = 30 + i * 27 + rng.Range(-6, 6), y = rng.Range(30, 70);
    Stem(cr, x + rng.Range(-5, 5), kH, x, y, Hex(0x5FA545));
    Flower(cr, x, y, 11, 5, Hex(0xFFD83A), Hex(0xF29A1F), Hex(0x8A5A12));
  }
  // Clover leaves at the foot.
  for (int i = 0; i < 7; ++i) {
    const double x = rng.Range(30, 226), y = kH - rng.Range(8, 22);
    for (int k = 0; k < 3; ++k) {
      // Taking off 1.57, about a quarter turn, points the first leaf straight up; the other two
      // follow a third of a turn apart.
      const double a = kTau * k / 3 - 1.57;
      cairo_new_path(cr);
      cairo_arc(cr, x + std::cos(a) * 6, y + std::sin(a) * 6, 6.5, 0, kTau);
      SetColour(cr, Hex(0x4E9E3C));
      cairo_fill_preserve(cr);
      Outline(cr, Hex(0x21502A), 1.4);
    }
  }
}

void DrawCattails(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1004);
  Tuft(cr, rng, 24, 30, 226, 60, 118, kLakeBlades);
  for (int i = 0; i < 5; ++i) {
    const double x = 54 + i * 37 + rng.Range(-8, 8);
    const double top = rng.Range(6, 26);
    Stem(cr, x, kH, x + rng.Range(-4, 4), top, Hex(0x6E9A4A));
    cairo_new_path(cr);
    cairo_save(cr);
    // The head's centre is 22 below the stem's top and its half-height is 16, so about 6 of bare
    // stalk shows above it.
    cairo_translate(cr, x, top + 22);
    cairo_scale(cr, 0.42, 1.0);
    cairo_arc(cr, 0, 0, 16, 0, kTau);
    cairo_restore(cr);
    FillVertical(cr, Hex(0xA86A3C), Hex(0x5E3520), top + 6, top + 38);
    Outline(cr, Hex(0x2E1A10), 2);
  }
  Tuft(cr, rng, 16, 30, 226, 30, 70, kLakeBlades);
}

void DrawFerns(Canvas& c) {
  Rng rng(1005);
  Ferns(c.Cr(), rng, {7, 128, 20, 60, 110, 70, 112, 14}, kLakeBlades);
}

void DrawForgetMeNots(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1006);
  Tuft(cr, rng, 34, 24, 232, 30, 76, kLakeBlades);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Range(34, 222), y = rng.Range(34, 86);
    // Only the even flowers get a stem, seven of the fourteen. The stem takes an extra draw from
    // rng, so changing this test also moves the flowers that come after.
    if (i % 2 == 0) Stem(cr, x + rng.Range(-5, 5), kH, x, y, Hex(0x5F9A55));
    Flower(cr, x, y, 9, 5, Hex(0x6FA8F0), Hex(0xFFE066), Hex(0x2E4E80));
  }
}

void DrawSnowyTuft(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1007);
  Tuft(cr, rng, 26, 40, 216, 40, 96, kDryBlades);
  // The two ends lie 4 below the ground, so the straight line that closes the mound stays out of
  // sight. The mound is painted after the tuft and buries the feet of the blades.
  std::vector<Pt> mound = {{10, kH + 4},   {44, kH - 22},  {100, kH - 34},
                           {160, kH - 30}, {214, kH - 18}, {248, kH + 4}};
  cairo_new_path(cr);
  SmoothOpenPath(cr, mound);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFFFFF), Hex(0xC9DAEE), kH - 34, kH);
  Outline(cr, Hex(0x7F97B5), kLine);
  Dab(cr, 90, kH - 24, 30, Hex(0xFFFFFF), 0.8);
}

void DrawFrostedGrass(Canvas& c) {
  Rng rng(1008);
  Tuft(c.Cr(), rng, 40, 24, 232, 40, 100, kFrostBlades);
  for (int i = 0; i < 30; ++i)
    Dab(c.Cr(), rng.Range(30, 226), rng.Range(30, 110), rng.Range(2, 4), Hex(0xFFFFFF), 0.9);
}

void DrawDriftTwigs(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1009);
  for (int i = 0; i < 5; ++i) {
    const double x = 50 + i * 40 + rng.Range(-10, 10);
    Stem(cr, x, kH, x + rng.Range(-20, 20), rng.Range(10, 50), Hex(0x7A5B43));
  }
  std::vector<Pt> drift = {{4, kH + 4},    {30, kH - 30},  {90, kH - 52},
                           {150, kH - 44}, {200, kH - 30}, {252, kH + 4}};
  cairo_new_path(cr);
  SmoothOpenPath(cr, drift);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFFFFF), Hex(0xBFD3EB), kH - 52, kH);
  Outline(cr, Hex(0x7F97B5), kLine);
  Dab(cr, 80, kH - 36, 40, Hex(0xFFFFFF), 0.85);
  Dab(cr, 190, kH - 10, 40, Hex(0xA7BFE0), 0.4);
}

void DrawWoodFerns(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1010);
  InDuskLight(cr, kDuskGroundLight, [&] {
    Tuft(cr, rng, 18, 30, 226, 30, 70, kWoodBlades);
    Ferns(cr, rng, {6, 84, 14, 40, 80, 60, 96, 13}, kWoodFern);
    Ferns(cr, rng, {7, 170, 14, 44, 84, 66, 108, 14}, kWoodFern);
  });
}

// Bluebells nod from the tips of arching stems, a few bells to a stem.
void DrawWoodGrass(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1011);
  InDuskLight(cr, kDuskGroundLight, [&] {
    Tuft(cr, rng, 40, 24, 232, 40, 104, kWoodBlades);
    for (int i = 0; i < 5; ++i) {
      const double x = 46 + i * 40 + rng.Range(-8, 8), top = rng.Range(22, 44);
      const double lean = rng.Range(14, 24) * (i % 2 ? 1 : -1);
      Stem(cr, x, kH, x + lean, top, Hex(0x3E6A3A));
      for (int b = 0; b < 3; ++b) {
        // The bells step back from the stem's tip by 0.3 of the lean and down by 14 each. With a
        // lean of 20 they hang 20, 14 and 8 from the foot's x, and being 13 tall they stay 1
        // apart.
        const double bx = x + lean * (1.0 - b * 0.3), by = top + 6 + b * 14;
        cairo_new_path(cr);
        cairo_move_to(cr, bx - 4, by);
        cairo_curve_to(cr, bx - 6, by + 5, bx - 7, by + 10, bx - 6, by + 13);
        cairo_line_to(cr, bx + 6, by + 13);
        cairo_curve_to(cr, bx + 7, by + 10, bx + 6, by + 5, bx + 4, by);
        cairo_close_path(cr);
        FillVertical(cr, Hex(0x9A8CF0), Hex(0x4A3CA8), by, by + 13);
        Outline(cr, Hex(0x1E1640), 1.4);
      }
    }
    Tuft(cr, rng, 14, 30, 226, 20, 46, kWoodBlades);
  });
}

void DrawBracken(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1012);
  InDuskLight(cr, kDuskGroundLight, [&] {
    Ferns(cr, rng, {7, 128, 40, 50, 100, 84, 118, 16}, kBracken);
    Tuft(cr, rng, 16, 40, 216, 18, 40, kWoodBlades);
  });
}

// Frost-crystal grass: stiff pale blades furred with ice needles, glinting in the aurora.
void DrawFrostCrystalGrass(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1616);
  InDuskLight(cr, kAuroraGroundLight, [&] {
    Tuft(cr, rng, 30, 30, 226, 36, 96, kRimeBlades);
    for (int i = 0; i < 16; ++i) {
      const double x = rng.Range(36, 220), h = rng.Range(30, 70);
      IceNeedle(cr, x, x + rng.Range(-14, 14), kH - h, rng.Range(4, 7));
    }
  });
  // Outside the InDuskLight call, so the glints go over the finished grass. Numbers 0, 3 and 6 are
  // green and the other six nearly white.
  for (int i = 0; i < 9; ++i)
    Glint(cr, rng.Range(40, 216), rng.Range(30, 100), rng.Range(6, 10),
          i % 3 ? Hex(0xE8FFFF) : Hex(0xA8FFD0));
}

// A snow-laden alpine dwarf shrub: a low cushion of tough little leaves on twisted twigs,
// pressed flat by a thick blanket of snow.
void DrawDwarfShrub(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1717);
  InDuskLight(cr, kAuroraGroundLight, [&] {
    for (int i = 0; i < 7; ++i) {
      const double x = 56 + i * 24 + rng.Range(-6, 6);
      Stem(cr, x, kH, x + rng.Range(-30, 30), kH - rng.Range(26, 50), Hex(0x6A5444));
    }
    LumpyCrown(cr, rng, {128, kH - 30, 104, 30, 0.5, 12}, kShrubLeaves.Tip, kShrubLeaves.Base,
               Hex(0x1C3A30), kShrubLeaves.Line, kLine);
    // Red winter berries peeping from under the snow.
    for (int i = 0; i < 7; ++i) {
      const double x = rng.Range(50, 206), y = rng.Range(kH - 34, kH - 12);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 3.2, 0, kTau);
      SetColour(cr, Hex(0xD43A4A));
      cairo_fill_preserve(cr);
      Outline(cr, Hex(0x5A1420), 1.2);
    }
    // The snow follows the cushion's dome, thick on top and dripping over its shoulders.
    constexpr int kSteps = 14;
    std::vector<Pt> snow;
    for (int i = 0; i <= kSteps; ++i) {
      // The angle runs from 0.56 to 0.94 of a turn, evenly about 0.75, which is straight up
      // because y grows downwards. The product with 0.38 comes first, so the division is not an
      // integer one.
      const double a = kTau * (0.56 + 0.38 * i / kSteps);
      snow.push_back({128 + std::cos(a) * 100, kH - 30 + std::sin(a) * 34 - 4});
    }
    for (int i = kSteps; i >= 0; --i) {
      const double a = kTau * (0.56 + 0.38 * i / kSteps);
      // The lower edge hangs 10 down at the ends and 18 in the middle, and each odd step adds 2 to
      // 7 for a drip. Going back from right to left joins both edges into one loop.
      const double thick = 10 + 8 * std::sin(kPi * i / kSteps) + (i % 2 ? rng.Range(2, 7) : 0);
      snow.push_back({128 + std::cos(a) * 98, kH - 30 + std::sin(a) * 34 + thick});
    }
    cairo_new_path(cr);
    SmoothClosedPath(cr, snow);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xC8DAEE), kH - 68, kH - 20);
    Outline(cr, Hex(0x6E8CAA), kLine);
    Dab(cr, 100, kH - 56, 20, Hex(0xFFFFFF), 0.8);
  });
}

// Little ice blooms: six-petalled flowers of clear ice on frosted stems, each with a glowing
// green heart.
void DrawIceBlooms(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1818);
  InDuskLight(cr, kAuroraGroundLight, [&] {
    Tuft(cr, rng, 16, 40, 216, 18, 44, kRimeBlades);
    for (int i = 0; i < 6; ++i) {
      const double x = 42 + i * 34 + rng.Range(-8, 8), y = rng.Range(30, 76);
      Stem(cr, x + rng.Range(-6, 6), kH, x, y, Hex(0x8CB8D0));
      Flower(cr, x, y, rng.Range(13, 18), 6, Hex(0xD8F4FF), Hex(0xB8FFD8), Hex(0x3A6A9A));
      // The dab of 8 is larger than the heart, whose radius of 0.32 r is 5.8 at most, so the glow
      // spills on to the petals.
      Dab(cr, x, y, 8, Hex(0xE0FFF0), 0.8);
    }
  });
  for (int i = 0; i < 5; ++i)
    Glint(cr, rng.Range(40, 216), rng.Range(24, 90), rng.Range(5, 8), Hex(0xE8FFFF));
}

} // namespace databuild::levelart
