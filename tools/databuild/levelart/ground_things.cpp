// The small things on the ground (other_1..12, 16..18): stones, stumps, logs, a fence,
// toadstools and a snowman about the fields, the mossy floor of the woods at dusk (10..12) and
// the cairn, crystals and buried signpost of the aurora summit (16..18).
#include "levelart/ground_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace databuild::levelart {
using namespace ground;
namespace {

// A rounded stone: a wobbly half-dome on the ground, lit from the upper left.
void Stone(cairo_t* cr, Rng& rng, double cx, double w, double h, Rgb light, Rgb base, Rgb dark,
           Rgb line) {
  // The ellipse is centred on the ground line with h as its upward radius, so about half of it
  // falls below the picture. For DrawRock, cx 128, w 200 and h 92 give a stone from about x 28 to
  // 228 with its top near y 36, before the wobble.
  std::vector<Pt> pts = WobblyEllipse(rng, cx, kH, w / 2, h, 0.08, 11);
  // The lower half is flattened to 6 pixels under the ground line. That is still outside the
  // 128-pixel-high picture, so the flat underside never shows.
  for (Pt& p : pts)
    p.Y = std::min(p.Y, kH + 6);
  cairo_new_path(cr);
  SmoothClosedPath(cr, pts);
  FillVertical(cr, base, dark, kH - h, kH);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Both dabs are placed as fractions of w and h, so the lighting scales with the stone. For
  // DrawRock the light one sits at (92, 68.2), up and to the left, and the dark one at (178,
  // 109.6), low on the right.
  Dab(cr, cx - w * 0.18, kH - h * 0.65, w * 0.35, light, 0.8);
  Dab(cr, cx + w * 0.25, kH - h * 0.2, w * 0.3, dark, 0.5);
  // A crack or two.
  SetColour(cr, line, 0.6);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, cx + w * 0.05, kH - h * 0.9);
  cairo_line_to(cr, cx + w * 0.12, kH - h * 0.55);
  cairo_line_to(cr, cx + w * 0.05, kH - h * 0.35);
  cairo_stroke(cr);
  cairo_restore(cr);
  Outline(cr, line, kLine);
}

// Six grain lines along a log's side, from about x0 to x1, the first near y0, one every `step`.
void LogGrain(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double step, Rgb colour) {
  // The count is fixed, so the caller's y0 and step must keep all six lines on the bark. DrawLog
  // passes 66 and 10, giving lines near 66 to 116 on a side that runs from 56 to 126.
  for (int i = 0; i < 6; ++i) {
    const double y = y0 + i * step + rng.Range(-2, 2);
    cairo_new_path(cr);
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
  // The squash applies only while the arc is being added. Cairo keeps the finished path across
  // cairo_restore, so the caller strokes it with a pen of even width; stroking under the scale
  // would thin the line at the sides.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, squash, 1.0);
  cairo_arc(cr, 0, 0, radius, 0, kTau);
  cairo_restore(cr);
}

// Three growth rings on the cut end.
void CutEndRings(cairo_t* cr, double cx, double cy, double squash, Rgb colour) {
  // The rings have radii 9, 18 and 27, so a cut end needs a radius above 27 to hold them. The two
  // logs use 35 and 34. The cut face must be filled first or it would cover them.
  for (int r = 1; r <= 3; ++r) {
    CutEndPath(cr, cx, cy, squash, 9.0 * r);
    Outline(cr, colour, 1.4);
  }
}

// A drift of snow over the ground from x0 to x1, up to `high` at its crest.
void Drift(cairo_t* cr, double x0, double x1, double high, double crest) {
  const double w = x1 - x0;
  // The drift starts and ends 4 pixels below the ground line, so the straight edge that closes the
  // path stays out of the picture. crest is a fraction of the width and should lie between 0.15
  // and 0.8 to keep the points running left to right. DrawCairn's 40 to 220, 14 high, crest 0.35,
  // puts the top at (103, 114).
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

void DrawRock(Canvas& c) {
  Rng rng(1101);
  Stone(c.Cr(), rng, 128, 200, 92, Hex(0xD6D7DC), Hex(0x9A9CA6), Hex(0x5C5E6A), Hex(0x2E3038));
}

// Paints the trunk first, then the cut face over its top edge, then the rings and the bark lines.
// The face is fitted by hand to the trunk's top, which runs from x 80 to 176 at y 40, so the two
// must be changed together.
void DrawStump(Canvas& c) {
  cairo_t* cr = c.Cr();
  // The seed is a constant, and the ring offsets and bark lines draw from the same sequence. An
  // extra draw from rng in the middle would shift all the shapes that come after it.
  Rng rng(1102);
  const Rgb bark = Hex(0x8E5E3B), dark = Hex(0x5E3B24), line = Hex(0x3A2416);
  cairo_new_path(cr);
  cairo_move_to(cr, 40, kH + 2);
  cairo_curve_to(cr, 70, kH - 12, 78, kH - 20, 80, 40);
  cairo_line_to(cr, 176, 40);
  cairo_curve_to(cr, 178, kH - 20, 186, kH - 12, 216, kH + 2);
  cairo_close_path(cr);
  // Both ends of the gradient share the same y, so the shade changes purely from left to right:
  // light bark on the left, dark on the right. The colour stops run over the full width of the
  // flared foot, 40 to 216.
  cairo_pattern_t* g = cairo_pattern_create_linear(40, 0, 216, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.71, 0.51, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0.5, bark.R, bark.G, bark.B);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.R, dark.G, dark.B);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern as its source, so this releases just the
  // one taken at creation. Without it each call would leak a pattern.
  cairo_pattern_destroy(g);
  Outline(cr, line, kLine);
  // The cut face with its rings.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 128, 40);
  // A circle of radius 48 scaled to 0.3 in height becomes an ellipse 96 wide and 28.8 high,
  // exactly as wide as the trunk's top. The scale is undone before the outline so that the line
  // keeps an even width.
  cairo_scale(cr, 1.0, 0.3);
  cairo_arc(cr, 0, 0, 48, 0, kTau);
  cairo_restore(cr);
  SetColour(cr, Hex(0xE8C793));
  cairo_fill_preserve(cr);
  Outline(cr, line, kLine);
  // Ring radii are 10 to 40 and the centre strays by up to 2 sideways, so the outermost reaches 42
  // at most and stays within the face's 48.
  for (int r = 1; r <= 4; ++r) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 128 + rng.Range(-2, 2), 40);
    cairo_scale(cr, 1.0, 0.3);
    cairo_arc(cr, 0, 0, 10.0 * r, 0, kTau);
    cairo_restore(cr);
    Outline(cr, Hex(0xB08A5A), 1.5);
  }
  // The lines start at y 60, just under the cut face, whose lowest point is 40 + 48 * 0.3 = 54.4.
  // Their tops are spread 18 apart from x 92 to 164, give or take 3.
  for (int i = 0; i < 5; ++i) {
    const double x = 92 + i * 18 + rng.Range(-3, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 60);
    cairo_line_to(cr, x + rng.Range(-3, 3), kH - 10);
    SetColour(cr, dark, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// Rails are drawn first and the posts over them, so the posts hide the rails where they cross.
// Nothing here is random: the fence is built wholly from fixed coordinates.
void DrawFence(Canvas& c) {
  cairo_t* cr = c.Cr();
  const Rgb wood = Hex(0xC48A55), dark = Hex(0x8A5A33), line = Hex(0x4A2C17);
  const auto board = [&](double x, double y, double w, double h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, Scale(wood, 1.15), dark, y, y + h);
    Outline(cr, line, kLine);
  };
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
    // One nail head for each rail, at the rail's middle height: 44 + 16 / 2 = 52 and 80 + 16 / 2 =
    // 88. Moving a rail means moving these too.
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
  // The first four points follow the top of the moss from left to right, the other five come back
  // along its ragged lower edge. They are fixed while the stone is sized by the call above, so a
  // stone of another size needs new points.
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
  // The cut end is centred on the log's right edge, 30 + 196 = 226, and at its mid height, 56 + 35
  // = 91. Its radius of 35 makes it exactly as tall as the side. It comes after the grain so that
  // it covers the lines' ends.
  CutEndPath(cr, 226, 91, 0.38, 35);
  SetColour(cr, Hex(0xE8C793));
  cairo_fill_preserve(cr);
  Outline(cr, line, kLine);
  CutEndRings(cr, 226, 91, 0.38, Hex(0xB08A5A));
  // A little grass has taken root on top.
  cairo_save(cr);
  // Shifts the ground line from y 128 to 60, slightly below the log's top edge at 56, so the grass
  // stands on the log. The span 100 to 150 passed to Tuft lands on x 70 to 120.
  cairo_translate(cr, -30, -68);
  Tuft(cr, rng, 10, 100, 150, 10, 22, kMeadowBlades);
  cairo_restore(cr);
}

void DrawToadstools(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1106);
  // Each row is the centre x, the cap's radius and the stalk's height. Rows are painted in order,
  // so a later toadstool covers an earlier one where they overlap.
  const double caps[][3] = {{80, 36, 52}, {160, 24, 40}, {120, 20, 28}, {205, 18, 26}};
  for (const auto& t : caps) {
    const double x = t[0], r = t[1], h = t[2];
    cairo_new_path(cr);
    cairo_rectangle(cr, x - r * 0.28, kH - h, r * 0.56, h + 2);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xD9CFC0), kH - h, kH);
    Outline(cr, Hex(0x5A4A3A), 2);
    cairo_new_path(cr);
    // Cairo's y axis points down and an arc runs towards growing angles, so going from pi to 0
    // (taken as two pi) traces the upper half. Closing the path gives the flat underside. The
    // first cap has its centre at y 78 and its top at 42.
    cairo_arc(cr, x, kH - h + 2, r, 3.1416, 0);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xFF5E48), Hex(0xB5202A), kH - h - r, kH - h);
    Outline(cr, Hex(0x5A1014), kLine);
    for (int i = 0; i < 4; ++i) {
      // The four angles are 3.3, 4.05, 4.8 and 5.55, each off by up to 0.15. They all lie between
      // pi and two pi, where the sine is negative, so the spots stay above the cap's flat edge.
      const double a = 3.3 + i * 0.75 + rng.Range(-0.15, 0.15);
      cairo_new_path(cr);
      cairo_arc(cr, x + std::cos(a) * r * 0.62, kH - h + 2 + std::sin(a) * r * 0.6, r * 0.13, 0,
                kTau);
      SetColour(cr, Hex(0xFFFFFF));
      cairo_fill(cr);
    }
  }
  // Drawn last so that the grass stands in front of the stalks' feet.
  Tuft(cr, rng, 14, 40, 220, 14, 34, kMeadowBlades);
}

void DrawSnowyRock(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1107);
  Stone(cr, rng, 128, 204, 90, Hex(0xC5CCD8), Hex(0x7F8796), Hex(0x4A5060), Hex(0x262A34));
  // The cap runs from x 58 to 198, well inside the stone's 26 to 230, and must follow the stone or
  // be painted over by it.
  SnowCap(cr, rng, 58, 198, 48, 16, kLine);
}

void DrawSnowman(Canvas& c) {
  cairo_t* cr = c.Cr();
  const Rgb line = Hex(0x5F7796);
  // Centre x, centre y and radius, from the ground up. The lowest ball rests on the ground, 98 +
  // 30 = 128, and each one above sinks into the one below: by 9 pixels at the waist and 6 at the
  // neck.
  const double balls[][3] = {{128, 98, 30}, {128, 56, 21}, {128, 26, 15}};
  for (const auto& b : balls) {
    cairo_new_path(cr);
    cairo_arc(cr, b[0], b[1], b[2], 0, kTau);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xC7D7EC), b[1] - b[2], b[1] + b[2]);
    Outline(cr, line, kLine);
  }
  // A red scarf, coal eyes and buttons, a carrot nose and twig arms.
  cairo_new_path(cr);
  // The band and its hanging end are two rectangles in one path, filled and outlined together. The
  // band covers y 38 to 47, hiding the bottom of the head at 41.
  cairo_rectangle(cr, 108, 38, 40, 9);
  cairo_rectangle(cr, 136, 40, 9, 24);
  SetColour(cr, Hex(0xE0383E));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x6A1418), 1.8);
  // The first two points are the eyes, the other three the buttons: one on the middle ball and two
  // on the lowest.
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
  // s mirrors the arm to either side. It starts 18 from the centre line, inside the middle ball's
  // radius of 21, so no gap shows. The twig branches off at (36, 45), which lies on the arm: 56 -
  // 16 * 18 / 26 is about 45.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 128 + s * 18, 56);
    cairo_line_to(cr, 128 + s * 44, 40);
    cairo_move_to(cr, 128 + s * 36, 45);
    cairo_line_to(cr, 128 + s * 42, 34);
    SetColour(cr, Hex(0x5E3B24));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// Seven crystals stand in a row, painted from left to right so that each overlaps its left
// neighbour. Each is a five-cornered shard: two feet, two shoulders and a tip.
void DrawIceCrystals(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1109);
  for (int i = 0; i < 7; ++i) {
    const double x = 60 + i * 22 + rng.Range(-6, 6);
    // The factor is 1 for the middle crystal and falls by 0.12 with each step outwards to 0.64, so
    // the cluster peaks in the centre. The end ones are between 25.6 and 70.4 high.
    const double h = rng.Range(40, 110) * (1 - std::abs(i - 3) * 0.12);
    const double w = rng.Range(14, 22), tilt = rng.Range(-14, 14);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, kH + 2);
    // The shoulders shift by 0.7 of the tilt and the tip by all of it, so the shard leans while
    // its feet stay put. The shoulders lie 0.6 of the width below the tip, which keeps the point's
    // proportions at any size.
    cairo_line_to(cr, x - w / 2 + tilt * 0.7, kH - h + w * 0.6);
    cairo_line_to(cr, x + tilt, kH - h);
    cairo_line_to(cr, x + w / 2 + tilt * 0.7, kH - h + w * 0.6);
    cairo_line_to(cr, x + w / 2, kH + 2);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.92, 0.98, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.62, 0.84, 0.98, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.36, 0.6, 0.86, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Outline(cr, Hex(0x2E5C8C), 2);
    // A light streak left of the middle, bent by less than the tilt at both ends so that it
    // follows the leaning face.
    cairo_new_path(cr);
    cairo_move_to(cr, x + tilt * 0.2 - w * 0.15, kH - 8);
    cairo_line_to(cr, x + tilt * 0.85 - w * 0.1, kH - h + w * 0.9);
    SetColour(cr, Hex(0xFFFFFF), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

void DrawWoodToadstools(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1110);
  // The picture is drawn wholly inside this callback, the form in which InDuskLight takes what it
  // is to light.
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
      // Heights are measured from 8 pixels above the ground line, inside the moss cushion. The
      // first toadstool's cap sits at 128 - 8 - 66 = 54, and its stalk ends lower, at 124.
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
      cairo_move_to(cr, t.X - t.R, capY + 4);
      // A curve rises only three quarters of the way to its control points, so the cap's top is at
      // capY + 1 - 0.675 * R, about y 32 for the first one. The gradient below starts at capY -
      // 0.7 * R, just above that.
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
    // The left edge is straight because the cut end is laid over it; the right end bulges out as
    // the log's rounded far end.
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
    // The outline returns from right to left, each pass adding the tip of a tongue and then a
    // notch 12 pixels further left. A pass moves at most 20 pixels left of its base and bases are
    // 26 apart, so the points never double back and the edge doesn't cross itself that way.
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
    // The ferns root at the stone's two edges, which are near x 40 and 216, and come last so that
    // their fronds cross in front of it. The values fill FernSpread in the order of its fields:
    // fronds, root, jitter, reach, rise, leaflet.
    Ferns(cr, rng, {5, 40, 10, 30, 60, 40, 70, 11}, kWoodFern);
    Ferns(cr, rng, {5, 214, 10, 30, 60, 40, 70, 11}, kWoodFern);
  });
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
    // The order matters twice: it stacks the pile from the bottom and sets what covers what. The
    // fallen stone comes second, so it is painted over the base stone but under the rest.
    const CairnStone stones[] = {{112, 44, 16, false}, {156, 30, 13, true},  {128, 38, 13, false},
                                 {122, 30, 11, false}, {132, 22, 10, false}, {126, 14, 8, false}};
    double top = kH; // where the next stone of the pile rests
    for (const CairnStone& s : stones) {
      // A stone is sunk 3 pixels into whatever it rests on. The first has its centre at 128 - 16 +
      // 3 = 115.
      const double cy = (s.Fallen ? kH : top) - s.HalfH + 3;
      std::vector<Pt> pts = WobblyEllipse(rng, s.X, cy, s.HalfW, s.HalfH, 0.1, 9);
      cairo_new_path(cr);
      SmoothClosedPath(cr, pts);
      FillVertical(cr, Hex(0x7C8898), Hex(0x3A4252), cy - s.HalfH, cy + s.HalfH);
      Outline(cr, Hex(0x1A1E28), kLine);
      SnowCap(cr, rng, s.X - s.HalfW * 0.75, s.X + s.HalfW * 0.7, cy - s.HalfH * 0.7, 5, 1.6);
      // The next stone rests 4 pixels inside this one's top, so with the 3 above neighbours
      // overlap by about 7 and no gap opens where the outline wobbles. After the first stone top
      // is 115 - 16 + 4 = 103. The fallen stone must leave it alone or the pile would shift.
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
  // Sorted from the outermost to the most upright, so the tall middle shards are painted over the
  // ones that lean furthest.
  const Shard shards[] = {{-1.0, 64, 16, Hex(0xC0A0FF)},   {0.95, 70, 18, Hex(0xC0A0FF)},
                          {-0.55, 90, 22, Hex(0xA0FFD0)},  {0.5, 96, 22, Hex(0xA0FFD0)},
                          {-0.15, 112, 26, Hex(0xC8FFE8)}, {0.2, 104, 24, Hex(0xA0FFD0)}};
  const double fx = 128, fy = kH - 10;
  for (const Shard& s : shards) {
    // Turns the angle from straight up into a direction with y pointing down, and takes the normal
    // to it for the width. The shard at 0.2 with length 104 has its tip near (148.7, 16.1).
    const double dx = std::sin(s.Angle), dy = -std::cos(s.Angle);
    const double nx = -dy, ny = dx;
    const double tipX = fx + dx * s.Length, tipY = fy + dy * s.Length;
    // The shoulders sit one width short of the tip, so Length must exceed Width for the shard to
    // keep its sides.
    const double shX = fx + dx * (s.Length - s.Width), shY = fy + dy * (s.Length - s.Width);
    cairo_new_path(cr);
    cairo_move_to(cr, fx + nx * s.Width / 2, fy + ny * s.Width / 2);
    cairo_line_to(cr, shX + nx * s.Width / 2, shY + ny * s.Width / 2);
    cairo_line_to(cr, tipX, tipY);
    cairo_line_to(cr, shX - nx * s.Width / 2, shY - ny * s.Width / 2);
    cairo_line_to(cr, fx - nx * s.Width / 2, fy - ny * s.Width / 2);
    cairo_close_path(cr);
    // The gradient runs along the shard from root to tip, so the glow colour is strongest at the
    // root whichever way the shard leans.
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
  // All shards start from one point, and the stone is drawn over them to hide where their feet
  // cross.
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
    // Puts the origin at the post's foot and leans everything clockwise by 0.12 radians. From here
    // to the matching restore, negative y runs up the post; its top, 118 up, ends near (134, 11).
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
      // Multiplying by the side makes a positive droop lower the tip on either side. For the left
      // arm the angle is -0.16, which drops its tip by about 8.6 pixels relative to the post.
      cairo_rotate(cr, a[3] * a[1]);
      cairo_new_path(cr);
      const double s = a[1], len = a[2];
      // The arm starts 8 past the post's centre on the far side, so it covers the post's full
      // width of 14, and narrows to a point over its last 10 pixels.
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
    // Still in the post's leaning frame, so the snow sits square on its top at -118.
    SnowCap(cr, rng, -9, 9, -118, 6, 1.6);
    cairo_restore(cr);
    // Drawn after the restore so that the drift lies level instead of leaning with the post, and
    // after the post so that it buries its foot. Its crest is at about (106, 76).
    Drift(cr, 20, 236, 52, 0.4);
    for (int i = 0; i < 8; ++i)
      Dab(cr, rng.Range(40, 220), rng.Range(kH - 40, kH - 6), rng.Range(2, 3), Hex(0xFFFFFF), 0.9);
  });
}

} // namespace databuild::levelart
