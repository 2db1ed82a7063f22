// Grass (trawa_1..12, 16..18) and the small "other" things (other_1..12, 16..18) that stand
// about the fields, the floor of the woods at dusk (10..12) and the aurora summit (16..18):
// 256 × 128 pictures whose bottom edge is the ground.
#include "levelart/pictures.h"

#include <algorithm>
#include <cmath>

namespace databuild::levelart {
namespace {

// The picture's size, with y growing downwards from the top, so a point h above the ground is at
// kH - h. Shapes that stand on the ground mostly start at kH + 2 or kH + 4, which leaves their
// closing edge and its outline below the picture.
constexpr double kW = 256, kH = 128;
// The outline width of the larger shapes. Blades take 0.6 of it, which is 1.5, so that more of
// their narrow fill shows.
constexpr double kLine = 2.5;
constexpr double kTau = 6.28318530718;
// Half a turn, for the half sine that thickens the snow in DrawDwarfShrub.
constexpr double kPi = kTau / 2;

struct BladeColours {
  // Blade runs from Tip at the top to Base at the ground, Ferns mixes the two along each rib, and
  // both outline with Line. The palettes below are filled by position, so the order of the fields
  // must stay.
  Rgb Base, Tip, Line;
};
const BladeColours kMeadowBlades = {Hex(0x3E8A34), Hex(0xB6E36E), Hex(0x21502A)};
const BladeColours kLakeBlades = {Hex(0x3F7D45), Hex(0xA9D88A), Hex(0x244D2E)};
const BladeColours kDryBlades = {Hex(0x8C8B5A), Hex(0xE3DDB0), Hex(0x4C4A30)};
const BladeColours kFrostBlades = {Hex(0x6F9CB8), Hex(0xF2FAFF), Hex(0x3D5C74)};
const BladeColours kWoodBlades = {Hex(0x26402C), Hex(0x8FA660), Hex(0x121E18)};
const BladeColours kWoodFern = {Hex(0x2C4A30), Hex(0x86AE62), Hex(0x142218)};
const BladeColours kBracken = {Hex(0x7A4420), Hex(0xE0A04E), Hex(0x3A1E10)};

// The woods' floor in the last of the sun, which comes low from the left. Blades and fronds
// are thin: a narrower, fainter rim than the trees' keeps them from turning orange.
const DuskLight kDuskGroundLight = {
    Hex(0xFFA24E), Hex(0x2C2A5C), 3, 1.5, kLine * 0.6, 0.6, 40, 256, 0.4};

// The summit under the aurora: a thin green rim from overhead on every upper edge.
const DuskLight kAuroraGroundLight = {
    Hex(0x96FFC8), Hex(0x161C48), 0.5, 3, kLine * 0.6, 0.55, 0, 256, 0.3};
const BladeColours kRimeBlades = {Hex(0x5A8AA8), Hex(0xE8FAFF), Hex(0x2A4660)};
const BladeColours kShrubLeaves = {Hex(0x2E5446), Hex(0x7CA88A), Hex(0x14281E)};

// One blade: a curved sliver from its foot on the ground to its tip.
void Blade(cairo_t* cr, double x, double height, double lean, double width, const BladeColours& c,
           double shade) {
  const double tipX = x + lean, tipY = kH - height;
  cairo_new_path(cr);
  cairo_move_to(cr, x - width / 2, kH + 2);
  // The first control point is straight above the foot and the second is drawn back from the tip
  // by 0.3 of the lean, so the blade leaves the ground upright and bends over higher up. The
  // return curve mirrors this on the other side with slightly different heights.
  cairo_curve_to(cr, x - width / 2, kH - height * 0.5, tipX - lean * 0.3 - width * 0.2,
                 tipY + height * 0.25, tipX, tipY);
  cairo_curve_to(cr, tipX - lean * 0.3 + width * 0.2, tipY + height * 0.3, x + width / 2,
                 kH - height * 0.45, x + width / 2, kH + 2);
  cairo_close_path(cr);
  // The gradient is tied to this blade's own tip, so a short blade also runs through the whole
  // range from Tip to Base. The shade scales both ends alike and leaves the outline colour as it
  // is.
  FillVertical(cr, Scale(c.Tip, shade), Scale(c.Base, shade), tipY, kH);
  Outline(cr, c.Line, kLine * 0.6);
}

// A tuft of blades, the back ones darker.
void Tuft(cairo_t* cr, Rng& rng, int count, double x0, double x1, double minH, double maxH,
          const BladeColours& c) {
  for (int i = 0; i < count; ++i) {
    // Falls from 1 for the first blade to 1 / count for the last. With 46 blades the shade below
    // goes from 0.65 up to about 0.99, and as later blades are painted over earlier ones, the dark
    // ones end up behind.
    const double back = double(count - i) / count;
    const double x = rng.Range(x0, x1);
    // A factor of 1 in the middle of the range and 0.5 at either end, which rounds the tuft's top.
    // For 24 to 232 the middle is 128, and a blade at 24 gets half its drawn height, so it can be
    // shorter than minH. x0 and x1 must differ, as half their distance is the divisor.
    const double mid = 1.0 - std::abs((x - (x0 + x1) / 2) / ((x1 - x0) / 2)) * 0.5;
    // A tip can lean 26 to either side of its foot, so callers keep x0 and x1 about that far in
    // from the picture's sides.
    Blade(cr, x, rng.Range(minH, maxH) * mid, rng.Range(-26, 26), rng.Range(7, 11), c,
          1.0 - back * 0.35);
  }
}

void Stem(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  // Both control points are at half height, one in line with each end, which makes a gentle S that
  // meets the ground and the flower upright.
  cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1);
  SetColour(cr, Hex(0x21502A));
  cairo_set_line_width(cr, 4.5);
  // The path has to survive this stroke, since the same curve is stroked again in the stem's own
  // colour. The wider dark stroke stays visible as an edge 1.15 wide on both sides.
  cairo_stroke_preserve(cr);
  SetColour(cr, c);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

void Flower(cairo_t* cr, double x, double y, double r, int petals, Rgb petal, Rgb heart, Rgb line) {
  for (int i = 0; i < petals; ++i) {
    const double a = kTau * i / petals;
    cairo_save(cr);
    // The centre is 0.55 r out along the petal's direction, and the arc's radius of 0.55 r makes
    // the petal start at the flower's middle and end at 1.1 r. Callers must leave that much room
    // at the picture's edge.
    cairo_translate(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55);
    cairo_rotate(cr, a);
    cairo_scale(cr, 1.0, 0.55);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.55, 0, kTau);
    // Restoring drops the turn and squash but keeps the path that was built under them. The
    // outline is then drawn in plain pixels and does not thin out along the petal.
    cairo_restore(cr);
    SetColour(cr, petal);
    cairo_fill_preserve(cr);
    Outline(cr, line, 1.2);
  }
  // Painted after the petals to cover the point where they meet. With petals at 0 the loop does
  // not run and this disc is the whole flower.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r * 0.32, 0, kTau);
  SetColour(cr, heart);
  cairo_fill_preserve(cr);
  Outline(cr, line, 1.2);
}

// A rounded stone: a wobbly half-dome on the ground, lit from the upper left.
void Stone(cairo_t* cr, Rng& rng, double cx, double w, double h, Rgb light, Rgb base, Rgb dark,
           Rgb line) {
  // The ellipse is centred on the ground line with a vertical radius of h, so its upper half is
  // the stone, about h tall, and its lower half would reach far below the picture.
  std::vector<Pt> pts = WobblyEllipse(rng, cx, kH, w / 2, h, 0.08, 11);
  // Flattens the lower half to at most 6 below the ground. What shows in the picture is unchanged.
  for (Pt& p : pts)
    p.Y = std::min(p.Y, kH + 6);
  cairo_new_path(cr);
  SmoothClosedPath(cr, pts);
  FillVertical(cr, base, dark, kH - h, kH);
  cairo_save(cr);
  // Holds the two dabs and the crack inside the stone's shape. The clip belongs to the saved
  // state, so the restore below lifts it again.
  cairo_clip_preserve(cr);
  Dab(cr, cx - w * 0.18, kH - h * 0.65, w * 0.35, light, 0.8);
  Dab(cr, cx + w * 0.25, kH - h * 0.2, w * 0.3, dark, 0.5);
  // A crack or two.
  SetColour(cr, line, 0.6);
  cairo_set_line_width(cr, 1.6);
  // The crack is placed by fractions of the size, so it moves with the stone. For the rock of
  // width 200 and height 92 at 128 it runs from (138, 45) by (152, 77) to (138, 96).
  cairo_move_to(cr, cx + w * 0.05, kH - h * 0.9);
  cairo_line_to(cr, cx + w * 0.12, kH - h * 0.55);
  cairo_line_to(cr, cx + w * 0.05, kH - h * 0.35);
  cairo_stroke(cr);
  cairo_restore(cr);
  Outline(cr, line, kLine);
}

// Fern fronds fanning out from one root: a rib each, leaflets shrinking along it.
struct FernSpread {
  // Fronds bend to the left and right in turn, starting on the left, so an odd number gives the
  // left one more: 7 makes 4 and 3. Callers fill this struct by position, so new fields belong at
  // the end.
  int Fronds;
  double X, Jitter;          // root and how far each frond's foot strays from it
  double ReachMin, ReachMax; // how far a frond bends out sideways
  double RiseMin, RiseMax;   // and up
  double Leaflet;            // the first leaflets' length
};
void Ferns(cairo_t* cr, Rng& rng, const FernSpread& f, const BladeColours& g) {
  for (int k = 0; k < f.Fronds; ++k) {
    const double side = k % 2 ? 1 : -1;
    const double x0 = f.X + rng.Range(-f.Jitter, f.Jitter);
    const double reach = rng.Range(f.ReachMin, f.ReachMax) * side;
    const double rise = rng.Range(f.RiseMin, f.RiseMax);
    std::vector<Pt> rib;
    for (int i = 0; i <= 10; ++i) {
      const double t = i / 10.0;
      // The rib climbs to about 0.77 of the rise near i = 6, then droops to about 0.53 at its tip.
      // A rise of 100 therefore gives a frond 77 high with its tip at 53. At i = 0 the sine is
      // zero, which puts the foot on the ground.
      rib.push_back({x0 + reach * t, kH - rise * std::sin(t * 2.2) * (1 - t * 0.35)});
    }
    // Points 0 and 10 are left out, so the foot and the tip of the rib carry no leaflets.
    for (int i = 1; i < 10; ++i) {
      // Shrinks evenly along the rib, and the added 3 keeps the last ones from vanishing. With
      // Leaflet at 14 the value goes from about 15.7 at i = 1 to about 5.5 at i = 9.
      const double len = f.Leaflet * (1 - i / 11.0) + 3;
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, rib[size_t(i)].X, rib[size_t(i)].Y);
        cairo_rotate(cr, s * 1.1 + (side > 0 ? -0.5 : 0.5));
        cairo_scale(cr, 1.0, 0.4);
        // Centre and radius are the same, so one end of the leaflet sits exactly on the rib and
        // the other is 1.2 len away. The turn therefore pivots it about the rib.
        cairo_arc(cr, len * 0.6, 0, len * 0.6, 0, kTau);
        cairo_restore(cr);
        // The weight of the mix goes from 0.45 at the first pair of leaflets to 0.85 at the last.
        SetColour(cr, Mix(g.Base, g.Tip, 0.4 + 0.05 * i));
        cairo_fill_preserve(cr);
        Outline(cr, g.Line, 1.2);
      }
    }
    // The rib is stroked after its leaflets, to cover the ends where they join. Whole fronds are
    // finished one by one, so a later frond lies over an earlier one.
    cairo_new_path(cr);
    SmoothOpenPath(cr, rib);
    SetColour(cr, g.Line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// Six grain lines along a log's side, from about x0 to x1, the first near y0, one every `step`.
void LogGrain(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double step, Rgb colour) {
  for (int i = 0; i < 6; ++i) {
    const double y = y0 + i * step + rng.Range(-2, 2);
    cairo_new_path(cr);
    // The start is moved in by up to 20 and the end by up to 30, which staggers the lines. The
    // span from x0 to x1 should be well over 50, or a line could shrink to nothing or run
    // backwards.
    cairo_move_to(cr, x0 + rng.Range(0, 20), y);
    cairo_line_to(cr, x1 - rng.Range(0, 30), y + rng.Range(-2, 2));
    SetColour(cr, colour, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// A log's cut end seen from the side: a circle of `radius` squashed across to `squash`.
void CutEndPath(cairo_t* cr, double cx, double cy, double squash, double radius) {
  cairo_new_path(cr);
  // Only the path is made here; filling and outlining are left to the caller. The squash is undone
  // before returning, so the caller's outline has an even width.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, squash, 1.0);
  cairo_arc(cr, 0, 0, radius, 0, kTau);
  cairo_restore(cr);
}

// Three growth rings on the cut end.
void CutEndRings(cairo_t* cr, double cx, double cy, double squash, Rgb colour) {
  for (int r = 1; r <= 3; ++r) {
    // The radii are 9, 18 and 27, which fit inside the cut ends of 35 and 34 used by the two logs.
    // The face has to be filled first, or it would cover the rings.
    CutEndPath(cr, cx, cy, squash, 9.0 * r);
    Outline(cr, colour, 1.4);
  }
}

} // namespace

void DrawGrassTuft(Canvas& c) {
  // Each picture starts its own generator from a fixed number, so changing one picture does not
  // disturb the random values of another. Within a picture, adding or removing a draw changes the
  // draws that follow.
  Rng rng(1001);
  Tuft(c.Cr(), rng, 46, 24, 232, 50, 108, kMeadowBlades);
}

void DrawDaisies(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1002);
  Tuft(cr, rng, 30, 24, 232, 36, 84, kMeadowBlades);
  for (int i = 0; i < 6; ++i) {
    // The centres stay between 32 and 223 across and no higher than 24. The petals reach 16.5
    // further, so the whole flower fits in the picture.
    const double x = 40 + i * 35 + rng.Range(-8, 8), y = rng.Range(24, 60);
    Stem(cr, x + rng.Range(-6, 6), kH, x, y, Hex(0x5FA545));
    Flower(cr, x, y, 15, 8, Hex(0xFFFFFF), Hex(0xFFC928), Hex(0x6E7A80));
  }
  // The front blades are at most 50 tall. The lowest flower centre is 68 above the ground and its
  // petals reach down 16.5, so the flowers stay clear while the stems' feet are hidden.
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
      const double a = kTau * k / 3 - 1.57;
      cairo_new_path(cr);
      // The three circles lie 6 from the middle with a radius of 6.5, so they overlap and leave no
      // hole there. On the lowest clover, 8 above the ground, the lower two just reach past the
      // ground line.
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
    // The head spans top + 6 to top + 38, the same range as its gradient, and the squash makes it
    // about 13 wide. The stem's tip strays by at most 4 from x, so the stalk still comes out
    // through the head.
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
  // Seven fronds rooted within 20 of the middle, at 108 to 148. Their rises of 70 to 112 give
  // arches of about 54 to 86, since a rib peaks at 0.77 of its rise.
  Ferns(c.Cr(), rng, {7, 128, 20, 60, 110, 70, 112, 14}, kLakeBlades);
}

void DrawForgetMeNots(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1006);
  Tuft(cr, rng, 34, 24, 232, 30, 76, kLakeBlades);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Range(34, 222), y = rng.Range(34, 86);
    // Every other flower stands on its own stem, and the rest sit among the leaves. Random values
    // are used up only when a stem is drawn, so this test also affects where later flowers land.
    if (i % 2 == 0) Stem(cr, x + rng.Range(-5, 5), kH, x, y, Hex(0x5F9A55));
    Flower(cr, x, y, 9, 5, Hex(0x6FA8F0), Hex(0xFFE066), Hex(0x2E4E80));
  }
}

void DrawSnowyTuft(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1007);
  Tuft(cr, rng, 26, 40, 216, 40, 96, kDryBlades);
  // The mound's crest is 34 high, and it is painted over the tuft so the blades seem to grow out
  // of the snow. The shortest blades at the tuft's edge, about 20 high, can sink in it almost
  // entirely.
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
    // The last two positions are heights on the picture, not above the ground: tips end at y 10 to
    // 50. The drift's crest is at y 76, so at least 26 of each twig stands clear of the snow.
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

void DrawRock(Canvas& c) {
  Rng rng(1101);
  // The stone spans 28 to 228 and is about 92 tall before its edge is made uneven.
  Stone(c.Cr(), rng, 128, 200, 92, Hex(0xD6D7DC), Hex(0x9A9CA6), Hex(0x5C5E6A), Hex(0x2E3038));
}

void DrawStump(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1102);
  const Rgb bark = Hex(0x8E5E3B), dark = Hex(0x5E3B24), line = Hex(0x3A2416);
  cairo_new_path(cr);
  cairo_move_to(cr, 40, kH + 2);
  // The sides rise from a foot 176 wide to a top 96 wide. The control points keep the flare in the
  // lowest part, so it reads as roots, with the trunk nearly straight above.
  cairo_curve_to(cr, 70, kH - 12, 78, kH - 20, 80, 40);
  cairo_line_to(cr, 176, 40);
  cairo_curve_to(cr, 178, kH - 20, 186, kH - 12, 216, kH + 2);
  cairo_close_path(cr);
  // The shading runs across the trunk, light on the left and dark on the right, which FillVertical
  // cannot do.
  cairo_pattern_t* g = cairo_pattern_create_linear(40, 0, 216, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.71, 0.51, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0.5, bark.R, bark.G, bark.B);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.R, dark.G, dark.B);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // Gives up the reference from creating the gradient, as it is needed no more once the fill is
  // done. Without this each call would leak a pattern.
  cairo_pattern_destroy(g);
  Outline(cr, line, kLine);
  // The cut face with its rings.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 128, 40);
  cairo_scale(cr, 1.0, 0.3);
  // A radius of 48 about x 128 gives 80 to 176, exactly the trunk's top edge, so the face and the
  // sides meet. Squashed to 0.3 it is 14.4 high on either side of y 40.
  cairo_arc(cr, 0, 0, 48, 0, kTau);
  cairo_restore(cr);
  SetColour(cr, Hex(0xE8C793));
  cairo_fill_preserve(cr);
  Outline(cr, line, kLine);
  for (int r = 1; r <= 4; ++r) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 128 + rng.Range(-2, 2), 40);
    cairo_scale(cr, 1.0, 0.3);
    // The largest ring is 40 and is shifted by at most 2, so it stays inside the face's 48. The
    // shift makes the rings slightly off centre from one another.
    cairo_arc(cr, 0, 0, 10.0 * r, 0, kTau);
    cairo_restore(cr);
    Outline(cr, Hex(0xB08A5A), 1.5);
  }
  for (int i = 0; i < 5; ++i) {
    // The bark lines begin at y 60, just under the cut face, whose lower edge is at about 54.
    const double x = 92 + i * 18 + rng.Range(-3, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 60);
    cairo_line_to(cr, x + rng.Range(-3, 3), kH - 10);
    SetColour(cr, dark, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void DrawFence(Canvas& c) {
  cairo_t* cr = c.Cr();
  const Rgb wood = Hex(0xC48A55), dark = Hex(0x8A5A33), line = Hex(0x4A2C17);
  const auto board = [&](double x, double y, double w, double h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, Scale(wood, 1.15), dark, y, y + h);
    Outline(cr, line, kLine);
  };
  // The rails go first so that the posts, drawn after, pass in front of them.
  board(10, 44, 236, 16);
  board(10, 80, 236, 16);
  for (double x : {28.0, 120.0, 212.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, kH + 2);
    cairo_line_to(cr, x, 26);
    cairo_line_to(cr, x + 8, 14);
    cairo_line_to(cr, x + 16, 26);
    cairo_line_to(cr, x + 16, kH + 2);
    cairo_close_path(cr);
    FillVertical(cr, Scale(wood, 1.2), dark, 14, kH);
    Outline(cr, line, kLine);
    // The nails sit at the middle of the two rails, 44 + 8 and 80 + 8, and half way across the
    // post, so they must move if the rails do.
    for (double y : {52.0, 88.0}) {
      cairo_new_path(cr);
      cairo_arc(cr, x + 8, y, 2.2, 0, kTau);
      SetColour(cr, Hex(0x4A4A52));
      cairo_fill(cr);
    }
  }
}

void DrawMossyRock(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1104);
  Stone(cr, rng, 128, 210, 96, Hex(0xC9CCC4), Hex(0x8C9088), Hex(0x555A52), Hex(0x2B2F2A));
  // Four points go along the upper edge from left to right and five come back along the lower one,
  // which gives the patch its ragged fringe. The points are fixed, so a change to the stone's size
  // or place means moving them too.
  std::vector<Pt> moss = {{50, 70},  {90, 40},  {150, 36}, {200, 62}, {186, 66},
                          {160, 56}, {130, 62}, {100, 56}, {70, 74}};
  cairo_new_path(cr);
  SmoothClosedPath(cr, moss);
  FillVertical(cr, Hex(0xA6D35E), Hex(0x4E8A2E), 36, 76);
  Outline(cr, Hex(0x2E5220), 2);
}

void DrawLog(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1105);
  const Rgb bark = Hex(0x8E5E3B), dark = Hex(0x5E3B24), line = Hex(0x3A2416);
  cairo_new_path(cr);
  cairo_rectangle(cr, 30, 56, 196, 70);
  FillVertical(cr, Scale(bark, 1.2), dark, 56, 126);
  Outline(cr, line, kLine);
  LogGrain(cr, rng, 40, 200, 66, 10, dark);
  // The ellipse is centred on the log's right edge. Its radius of 35 about y 91 covers 56 to 126,
  // the same height as the body, so the edge is fully hidden.
  CutEndPath(cr, 226, 91, 0.38, 35);
  SetColour(cr, Hex(0xE8C793));
  cairo_fill_preserve(cr);
  Outline(cr, line, kLine);
  CutEndRings(cr, 226, 91, 0.38, Hex(0xB08A5A));
  // A little grass has taken root on top.
  cairo_save(cr);
  // Tuft plants its blades at kH, so the drawing is moved instead: the ground line comes to y 60,
  // a little below the log's top at 56, and the blades from 100 to 150 land at 70 to 120.
  cairo_translate(cr, -30, -68);
  Tuft(cr, rng, 10, 100, 150, 10, 22, kMeadowBlades);
  cairo_restore(cr);
}

void DrawToadstools(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1106);
  // Each row holds the middle, the cap's radius and the stalk's height. Rows are painted in order,
  // so a later one lies in front where two overlap.
  const double caps[][3] = {{80, 36, 52}, {160, 24, 40}, {120, 20, 28}, {205, 18, 26}};
  for (const auto& t : caps) {
    const double x = t[0], r = t[1], h = t[2];
    cairo_new_path(cr);
    cairo_rectangle(cr, x - r * 0.28, kH - h, r * 0.56, h + 2);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xD9CFC0), kH - h, kH);
    Outline(cr, Hex(0x5A4A3A), 2);
    cairo_new_path(cr);
    // Starting at half a turn, cairo_arc raises the end angle of 0 to a full turn, and so passes
    // over the top as y grows downwards. Closing the path gives the cap its flat underside.
    cairo_arc(cr, x, kH - h + 2, r, 3.1416, 0);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xFF5E48), Hex(0xB5202A), kH - h - r, kH - h);
    Outline(cr, Hex(0x5A1014), kLine);
    for (int i = 0; i < 4; ++i) {
      // The angles stay between 3.15 and 5.7, inside the upper half turn from 3.14 to 6.28, so the
      // spots lie on the cap and not on the stalk.
      const double a = 3.3 + i * 0.75 + rng.Range(-0.15, 0.15);
      cairo_new_path(cr);
      cairo_arc(cr, x + std::cos(a) * r * 0.62, kH - h + 2 + std::sin(a) * r * 0.6, r * 0.13, 0,
                kTau);
      SetColour(cr, Hex(0xFFFFFF));
      cairo_fill(cr);
    }
  }
  Tuft(cr, rng, 14, 40, 220, 14, 34, kMeadowBlades);
}

void DrawSnowyRock(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1107);
  Stone(cr, rng, 128, 204, 90, Hex(0xC5CCD8), Hex(0x7F8796), Hex(0x4A5060), Hex(0x262A34));
  SnowCap(cr, rng, 58, 198, 48, 16, kLine);
}

void DrawSnowman(Canvas& c) {
  cairo_t* cr = c.Cr();
  const Rgb line = Hex(0x5F7796);
  // From the ground up, each ball painted over the one below. The lowest ends at 98 + 30 = 128,
  // the ground; the middle one sinks 9 into it, and the head 6 into the middle one.
  const double balls[][3] = {{128, 98, 30}, {128, 56, 21}, {128, 26, 15}};
  for (const auto& b : balls) {
    cairo_new_path(cr);
    cairo_arc(cr, b[0], b[1], b[2], 0, kTau);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xC7D7EC), b[1] - b[2], b[1] + b[2]);
    Outline(cr, line, kLine);
  }
  // A red scarf, coal eyes and buttons, a carrot nose and twig arms.
  cairo_new_path(cr);
  cairo_rectangle(cr, 108, 38, 40, 9);
  // The hanging end joins the same path as the band, so one fill colours both.
  cairo_rectangle(cr, 136, 40, 9, 24);
  SetColour(cr, Hex(0xE0383E));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x6A1418), 1.8);
  for (const auto& e : {Pt{122, 22}, Pt{134, 22}, Pt{128, 60}, Pt{128, 90}, Pt{128, 104}}) {
    cairo_new_path(cr);
    cairo_arc(cr, e.X, e.Y, 2.6, 0, kTau);
    SetColour(cr, Hex(0x22262E));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 128, 26);
  cairo_line_to(cr, 148, 30);
  cairo_line_to(cr, 128, 31);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xF58A22));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x8A4A10), 1.4);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    // The arm starts 18 from the middle, inside the ball's radius of 21, so it is joined to the
    // body. The side twig starts on the arm itself, and s mirrors both to the other side.
    cairo_move_to(cr, 128 + s * 18, 56);
    cairo_line_to(cr, 128 + s * 44, 40);
    cairo_move_to(cr, 128 + s * 36, 45);
    cairo_line_to(cr, 128 + s * 42, 34);
    SetColour(cr, Hex(0x5E3B24));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void DrawIceCrystals(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1109);
  for (int i = 0; i < 7; ++i) {
    const double x = 60 + i * 22 + rng.Range(-6, 6);
    // The factor is 1 for the middle crystal and drops by 0.12 per step to 0.64 at the ends, so
    // the cluster tends to rise towards its middle.
    const double h = rng.Range(40, 110) * (1 - std::abs(i - 3) * 0.12);
    const double w = rng.Range(14, 22), tilt = rng.Range(-14, 14);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, kH + 2);
    // The shoulders move by 0.7 of the tilt and the tip by all of it, so the whole crystal leans
    // and its point a little more. The shoulders are 0.6 w below the tip.
    cairo_line_to(cr, x - w / 2 + tilt * 0.7, kH - h + w * 0.6);
    cairo_line_to(cr, x + tilt, kH - h);
    cairo_line_to(cr, x + w / 2 + tilt * 0.7, kH - h + w * 0.6);
    cairo_line_to(cr, x + w / 2, kH + 2);
    cairo_close_path(cr);
    // The gradient goes across the crystal from light to dark, which makes it look like a lit and
    // a shaded face. Its slight transparency lets the crystal behind show through.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.92, 0.98, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.62, 0.84, 0.98, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.36, 0.6, 0.86, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Outline(cr, Hex(0x2E5C8C), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x + tilt * 0.2 - w * 0.15, kH - 8);
    cairo_line_to(cr, x + tilt * 0.85 - w * 0.1, kH - h + w * 0.9);
    SetColour(cr, Hex(0xFFFFFF), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

void DrawWoodFerns(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1010);
  InDuskLight(cr, kDuskGroundLight, [&] {
    Tuft(cr, rng, 18, 30, 226, 30, 70, kWoodBlades);
    // The left fern is smaller and drawn first, so the fuller right one lies in front where their
    // fronds cross.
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
        // For a lean of 20 and a top of 30, the bells start at 20, 14 and 8 from the foot's x and
        // at y 36, 50 and 64. Each is 13 tall, so a gap of 1 is left between them.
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
    // The roots stray by 40 instead of one crown's 14 or 20, so the fronds stand as a patch. The
    // short tuft comes after, in front of their feet.
    Ferns(cr, rng, {7, 128, 40, 50, 100, 84, 118, 16}, kBracken);
    Tuft(cr, rng, 16, 40, 216, 18, 40, kWoodBlades);
  });
}

void DrawWoodToadstools(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1110);
  InDuskLight(cr, kDuskGroundLight, [&] {
    // The moss cushion they grow from.
    std::vector<Pt> moss = {{26, kH + 4},   {54, kH - 20},  {110, kH - 30},
                            {170, kH - 26}, {214, kH - 14}, {236, kH + 4}};
    cairo_new_path(cr);
    SmoothOpenPath(cr, moss);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x6E8E3E), Hex(0x2A4024), kH - 30, kH);
    Outline(cr, Hex(0x142214), kLine);
    // x, cap radius, stalk height; the little pale ones last, in front.
    struct Toadstool {
      double X, R, H;
      Rgb Cap, CapDark;
    };
    const Rgb brown = Hex(0xB8743E), brownDark = Hex(0x5A2C18);
    const Rgb pale = Hex(0xEADCC0), paleDark = Hex(0xA89478);
    const Toadstool caps[] = {{96, 34, 66, brown, brownDark}, {148, 28, 54, brown, brownDark},
                              {62, 20, 38, brown, brownDark}, {186, 18, 34, brown, brownDark},
                              {122, 12, 26, pale, paleDark},  {170, 10, 22, pale, paleDark},
                              {80, 9, 18, pale, paleDark}};
    for (const Toadstool& t : caps) {
      // The cap's rim, measured from a foot 8 above the ground so that the stalk stands in the
      // moss. The first, with a height of 66, has its rim at y 54.
      const double capY = kH - 8 - t.H;
      cairo_new_path(cr);
      cairo_move_to(cr, t.X - t.R * 0.22, capY + 2);
      cairo_curve_to(cr, t.X - t.R * 0.3, capY + t.H * 0.6, t.X - t.R * 0.34, kH - 10,
                     t.X - t.R * 0.3, kH - 4);
      cairo_line_to(cr, t.X + t.R * 0.3, kH - 4);
      cairo_curve_to(cr, t.X + t.R * 0.34, kH - 10, t.X + t.R * 0.3, capY + t.H * 0.6,
                     t.X + t.R * 0.22, capY + 2);
      cairo_close_path(cr);
      FillVertical(cr, Hex(0xF4ECDC), Hex(0xB8AC96), capY, kH);
      Outline(cr, Hex(0x3A2A1E), 2);
      cairo_new_path(cr);
      // The cap covers the stalk's top, so it has to come second. Its dome rises about 0.68 R
      // above the rim: with R 34 and the rim at 54, the top is near y 32. The lower curve bulges
      // down a little to round the underside.
      cairo_move_to(cr, t.X - t.R, capY + 4);
      cairo_curve_to(cr, t.X - t.R, capY - t.R * 0.9, t.X + t.R, capY - t.R * 0.9, t.X + t.R,
                     capY + 4);
      cairo_curve_to(cr, t.X + t.R * 0.5, capY + 8, t.X - t.R * 0.5, capY + 8, t.X - t.R, capY + 4);
      cairo_close_path(cr);
      FillVertical(cr, t.Cap, t.CapDark, capY - t.R * 0.7, capY + 6);
      Outline(cr, Hex(0x2A160E), kLine);
      Dab(cr, t.X - t.R * 0.35, capY - t.R * 0.35, t.R * 0.3, Hex(0xFFE8C0), 0.6);
    }
    Tuft(cr, rng, 10, 40, 220, 10, 26, kWoodBlades);
  });
}

void DrawMossyLog(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1111);
  const Rgb bark = Hex(0x5E4434), dark = Hex(0x2E2018), line = Hex(0x180E0A);
  InDuskLight(cr, kDuskGroundLight, [&] {
    cairo_new_path(cr);
    // The left side is a plain upright edge, since the cut end drawn later covers it: an ellipse
    // of radius 34 about y 92 spans the same 58 to 126.
    cairo_move_to(cr, 40, 58);
    cairo_curve_to(cr, 110, 52, 170, 54, 236, 60);
    cairo_curve_to(cr, 248, 80, 248, 112, 236, 126);
    cairo_line_to(cr, 40, 126);
    cairo_close_path(cr);
    FillVertical(cr, Scale(bark, 1.15), dark, 54, 126);
    Outline(cr, line, kLine);
    LogGrain(cr, rng, 54, 226, 70, 9, dark);
    // The cut end faces the sun.
    CutEndPath(cr, 40, 92, 0.4, 34);
    FillVertical(cr, Hex(0xD8A870), Hex(0x8A6040), 58, 126);
    Outline(cr, line, kLine);
    CutEndRings(cr, 40, 92, 0.4, Hex(0x7A5234));
    // Moss over the top, hanging down the side in tongues.
    std::vector<Pt> moss = {{58, 62}, {100, 48}, {150, 46}, {206, 52}, {238, 64}};
    // The first five points run left to right along the top, and these come back right to left, a
    // tongue's tip and then the notch beside it. With steps of 26, a jitter of at most 8 and the
    // notch 12 further on, the points keep their order and the outline does not fold back.
    for (int i = 0; i < 7; ++i) {
      const double x = 226 - i * 26 - rng.Range(0, 8);
      moss.push_back({x, rng.Range(70, 90)});
      moss.push_back({x - 12, rng.Range(62, 70)});
    }
    cairo_new_path(cr);
    SmoothClosedPath(cr, moss);
    FillVertical(cr, Hex(0x9CC05A), Hex(0x3E6A2A), 46, 90);
    Outline(cr, Hex(0x1A2C14), 2);
    for (int i = 0; i < 30; ++i)
      Dab(cr, rng.Range(70, 226), rng.Range(52, 70), rng.Range(2, 4), Hex(0xD6EE96), 0.7);
    // A bracket fungus on the shaded side.
    cairo_new_path(cr);
    cairo_move_to(cr, 180, 100);
    cairo_curve_to(cr, 184, 88, 214, 88, 220, 100);
    cairo_curve_to(cr, 208, 104, 192, 104, 180, 100);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xE8C080), Hex(0x9A6A34), 90, 104);
    Outline(cr, line, 2);
  });
}

void DrawFernStone(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1112);
  InDuskLight(cr, kDuskGroundLight, [&] {
    Stone(cr, rng, 128, 176, 92, Hex(0xA8A8B0), Hex(0x6A6C78), Hex(0x3A3C4A), Hex(0x1C1C26));
    std::vector<Pt> moss = {{62, 66},  {96, 40},  {140, 36}, {184, 56}, {172, 62},
                            {150, 52}, {126, 60}, {100, 54}, {78, 70}};
    cairo_new_path(cr);
    SmoothClosedPath(cr, moss);
    FillVertical(cr, Hex(0x8EB852), Hex(0x3A6228), 36, 72);
    Outline(cr, Hex(0x1A2C14), 2);
    // The roots are by the stone's two ends, at about 40 and 216, and the ferns are drawn after
    // it, so their fronds close over its flanks.
    Ferns(cr, rng, {5, 40, 10, 30, 60, 40, 70, 11}, kWoodFern);
    Ferns(cr, rng, {5, 214, 10, 30, 60, 40, 70, 11}, kWoodFern);
  });
}

namespace {

// A four-pointed glint of light: a cross of thin spikes over a soft dab.
void Glint(cairo_t* cr, double x, double y, double r, Rgb c) {
  // The colour passed in tints only this soft dab. The cross on top is white whatever the glint's
  // colour.
  Dab(cr, x, y, r * 0.8, c, 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, x - r, y);
  cairo_line_to(cr, x + r, y);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x, y + r);
  SetColour(cr, Hex(0xFFFFFF), 0.9);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

// A needle of ice standing from (x, kH) to a point, pale and outlined.
void IceNeedle(cairo_t* cr, double x, double tipX, double tipY, double w) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, kH + 2);
  cairo_line_to(cr, tipX, tipY);
  cairo_line_to(cr, x + w / 2, kH + 2);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xF4FFFF), Hex(0x8CC8E8), tipY, kH);
  Outline(cr, Hex(0x2E5C8C), 1.4);
}

// A drift of snow over the ground from x0 to x1, up to `high` at its crest.
void Drift(cairo_t* cr, double x0, double x1, double high, double crest) {
  // crest is a fraction of the width, not a position, and has to lie between 0.15 and 0.8 for the
  // points to stay in order from left to right. For 40 to 220 and 0.35 the crest is at 103.
  const double w = x1 - x0;
  std::vector<Pt> drift = {{x0, kH + 4},
                           {x0 + w * 0.15, kH - high * 0.55},
                           {x0 + w * crest, kH - high},
                           {x0 + w * 0.8, kH - high * 0.6},
                           {x1, kH + 4}};
  cairo_new_path(cr);
  SmoothOpenPath(cr, drift);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFFFFF), Hex(0xB4CAE4), kH - high, kH);
  Outline(cr, Hex(0x6E8CAA), kLine);
}

} // namespace

// Frost-crystal grass: stiff pale blades furred with ice needles, glinting in the aurora.
void DrawFrostCrystalGrass(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1616);
  InDuskLight(cr, kAuroraGroundLight, [&] {
    Tuft(cr, rng, 30, 30, 226, 36, 96, kRimeBlades);
    for (int i = 0; i < 16; ++i) {
      const double x = rng.Range(36, 220), h = rng.Range(30, 70);
      // The needles are painted over the blades, each with its tip moved up to 14 sideways, so
      // they bristle in all directions. A width of 4 to 7 against a height of 30 to 70 keeps them
      // thin.
      IceNeedle(cr, x, x + rng.Range(-14, 14), kH - h, rng.Range(4, 7));
    }
  });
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
      // The berries lie 12 to 34 above the ground and are painted before the snow, which may cover
      // the higher ones.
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
      // Sweeps from 0.56 to 0.94 of a turn over the top of the same centre the crown is given. At
      // i = 7 the angle is 0.75 of a turn and the edge is at kH - 68, where the gradient also
      // begins.
      const double a = kTau * (0.56 + 0.38 * i / kSteps);
      snow.push_back({128 + std::cos(a) * 100, kH - 30 + std::sin(a) * 34 - 4});
    }
    for (int i = kSteps; i >= 0; --i) {
      const double a = kTau * (0.56 + 0.38 * i / kSteps);
      // The half sine is 0 at the ends and 1 at i = 7, so the base value goes from 10 to 18 and
      // back. Only odd steps draw a random extra, which makes seven drips with smooth hollows
      // between them.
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
      // Laid over the heart and wider than it, so the light seems to spread on to the petals.
      Dab(cr, x, y, 8, Hex(0xE0FFF0), 0.8);
    }
  });
  for (int i = 0; i < 5; ++i)
    Glint(cr, rng.Range(40, 216), rng.Range(24, 90), rng.Range(5, 8), Hex(0xE8FFFF));
}

// A cairn of flat stones piled by climbers to mark the way, snow on every ledge of it.
void DrawCairn(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1916);
  InDuskLight(cr, kAuroraGroundLight, [&] {
    // Each stone rests on the one below it, from the ground up; one has rolled off the pile.
    struct CairnStone {
      double X, HalfW, HalfH;
      bool Fallen; // lies on the ground beside the pile
    };
    // The order is from the ground up, as each stone's place depends on the one before. The fallen
    // stone can stand anywhere in the list without moving the pile.
    const CairnStone stones[] = {{112, 44, 16, false}, {156, 30, 13, true},  {128, 38, 13, false},
                                 {122, 30, 11, false}, {132, 22, 10, false}, {126, 14, 8, false}};
    double top = kH; // where the next stone of the pile rests
    for (const CairnStone& s : stones) {
      // A stone sinks 3 into its support, and the next support is set 4 below the stone's top. The
      // first has its centre at 128 - 16 + 3 = 115 and leaves top at 103; the third, 13 in
      // half-height, then has its centre at 93.
      const double cy = (s.Fallen ? kH : top) - s.HalfH + 3;
      std::vector<Pt> pts = WobblyEllipse(rng, s.X, cy, s.HalfW, s.HalfH, 0.1, 9);
      cairo_new_path(cr);
      SmoothClosedPath(cr, pts);
      FillVertical(cr, Hex(0x7C8898), Hex(0x3A4252), cy - s.HalfH, cy + s.HalfH);
      Outline(cr, Hex(0x1A1E28), kLine);
      // The snow goes on before the next stone is drawn, so that stone covers the middle and
      // leaves snow on the ledges at the sides.
      SnowCap(cr, rng, s.X - s.HalfW * 0.75, s.X + s.HalfW * 0.7, cy - s.HalfH * 0.7, 5, 1.6);
      if (!s.Fallen) top = cy - s.HalfH + 4;
    }
    Drift(cr, 40, 220, 14, 0.35);
  });
}

// A cluster of ice crystals fanning out of a rock, lit from inside by a green and violet glow
// like the sky's.
void DrawGlowingCrystals(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2017);
  struct Shard {
    double Angle, Length, Width; // angle from straight up (radians), pixels
    Rgb Glow;
  };
  // The shards that lean furthest come first, so the more upright ones in the middle are painted
  // in front of them.
  const Shard shards[] = {{-1.0, 64, 16, Hex(0xC0A0FF)},   {0.95, 70, 18, Hex(0xC0A0FF)},
                          {-0.55, 90, 22, Hex(0xA0FFD0)},  {0.5, 96, 22, Hex(0xA0FFD0)},
                          {-0.15, 112, 26, Hex(0xC8FFE8)}, {0.2, 104, 24, Hex(0xA0FFD0)}};
  const double fx = 128, fy = kH - 10;
  for (const Shard& s : shards) {
    const double dx = std::sin(s.Angle), dy = -std::cos(s.Angle);
    // The direction turned by a quarter, also of length 1. Adding and subtracting half the width
    // along it gives the shard's two sides at any angle.
    const double nx = -dy, ny = dx;
    const double tipX = fx + dx * s.Length, tipY = fy + dy * s.Length;
    // The shoulders are one width short of the tip, so Length has to be larger than Width. A shard
    // of 112 by 26 has its shoulders at 86.
    const double shX = fx + dx * (s.Length - s.Width), shY = fy + dy * (s.Length - s.Width);
    cairo_new_path(cr);
    cairo_move_to(cr, fx + nx * s.Width / 2, fy + ny * s.Width / 2);
    cairo_line_to(cr, shX + nx * s.Width / 2, shY + ny * s.Width / 2);
    cairo_line_to(cr, tipX, tipY);
    cairo_line_to(cr, shX - nx * s.Width / 2, shY - ny * s.Width / 2);
    cairo_line_to(cr, fx - nx * s.Width / 2, fy - ny * s.Width / 2);
    cairo_close_path(cr);
    // The gradient follows the shard from foot to tip, so its own colour is strongest at the root
    // and fades to near white at the point.
    cairo_pattern_t* g = cairo_pattern_create_linear(fx, fy, tipX, tipY);
    cairo_pattern_add_color_stop_rgba(g, 0, s.Glow.R, s.Glow.G, s.Glow.B, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.55, 0.8, 0.95, 0.92);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.92, 0.98, 1.0, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Outline(cr, Hex(0x243E78), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, fx + dx * 10 - nx * s.Width * 0.15, fy + dy * 10 - ny * s.Width * 0.15);
    cairo_line_to(cr, shX - nx * s.Width * 0.15, shY - ny * s.Width * 0.15);
    SetColour(cr, Hex(0xFFFFFF), 0.75);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  // Painted after the shards to hide the point they share. The stone is 26 high and that point is
  // 10 above the ground, so about 16 of their feet is covered.
  Stone(cr, rng, 128, 120, 26, Hex(0x7C8898), Hex(0x4A5466), Hex(0x262C3A), Hex(0x12161E));
  for (int i = 0; i < 6; ++i)
    Glint(cr, rng.Range(60, 196), rng.Range(14, 90), rng.Range(5, 9), Hex(0xE0FFF0));
}

// An old wooden signpost half buried in a drift, its arms furred with frost, one pointing on
// up the mountain.
void DrawBuriedSignpost(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2118);
  const Rgb wood = Hex(0x8A6A4C), woodDark = Hex(0x4E3826), line = Hex(0x24180E);
  InDuskLight(cr, kAuroraGroundLight, [&] {
    cairo_save(cr);
    // From here the origin is the foot of the post and up is negative. The turn of 0.12 moves the
    // top, 118 up, about 14 to the right, and the arms and the snow cap tilt along with it.
    cairo_translate(cr, 120, kH);
    cairo_rotate(cr, 0.12);
    cairo_new_path(cr);
    cairo_rectangle(cr, -7, -118, 14, 120);
    FillVertical(cr, wood, woodDark, -118, 0);
    Outline(cr, line, kLine);
    // Two arms: one pointing up the mountain (east), one back down, drooping.
    const double arms[][4] = {{-100, 1, 62, 0}, {-74, -1, 54, 0.16}}; // y, side, length, droop
    for (const auto& a : arms) {
      cairo_save(cr);
      cairo_translate(cr, 0, a[0]);
      // Multiplying by the side makes the outer end of either arm sink for a positive droop. For
      // the left arm, 54 long with 0.16, that is about 8.6 measured against the post.
      cairo_rotate(cr, a[3] * a[1]);
      cairo_new_path(cr);
      const double s = a[1], len = a[2];
      // The arm starts 8 beyond the post's axis on the far side, and the post is 7 wide to each
      // side, so the arm covers it fully. s mirrors the shape for the left arm.
      cairo_move_to(cr, -s * 8, -9);
      cairo_line_to(cr, s * (len - 10), -9);
      cairo_line_to(cr, s * len, 0);
      cairo_line_to(cr, s * (len - 10), 9);
      cairo_line_to(cr, -s * 8, 9);
      cairo_close_path(cr);
      FillVertical(cr, Scale(wood, 1.15), woodDark, -9, 9);
      Outline(cr, line, kLine * 0.9);
      // Frost along the top edge, and a grain line.
      cairo_new_path(cr);
      cairo_move_to(cr, -s * 6, -9);
      cairo_line_to(cr, s * (len - 10), -9);
      SetColour(cr, Hex(0xF4FCFF));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, -s * 2, 2);
      cairo_line_to(cr, s * (len - 16), 1);
      SetColour(cr, woodDark, 0.6);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    SnowCap(cr, rng, -9, 9, -118, 6, 1.6);
    cairo_restore(cr);
    // Drawn after the restore, so the snow lies level while the post leans, and after the post, so
    // that it buries the lower part.
    Drift(cr, 20, 236, 52, 0.4);
    for (int i = 0; i < 8; ++i)
      Dab(cr, rng.Range(40, 220), rng.Range(kH - 40, kH - 6), rng.Range(2, 3), Hex(0xFFFFFF), 0.9);
  });
}

} // namespace databuild::levelart
