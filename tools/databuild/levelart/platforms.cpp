// The level objects the hero stands on, under gfx\obj: planks, ledges, blocks, lifts and the
// springboard. Each one's walkable line sits where the catalogue says (its fraction from the top).
#include "levelart/object_parts.h"
#include "levelart/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace databuild::levelart {
namespace {

// Paints the platforms as layered cairo shapes, back to front, mostly by building a path, filling
// it and then outlining it. The public functions pick a seed or variant, and PlankOf, LedgeOf and
// LiftOf hold the drawing that related pictures share. Where a top value is computed as a fraction
// of the canvas height, the parts are placed from it, so that fraction must stay in step with the
// catalogue's walkable line. Each picture seeds its own generator with a fixed number and passes
// it from part to part, so adding or reordering random draws changes the shapes that come later.
constexpr Wood kCrateWood = {Hex(0xE8BE82), Hex(0xC2894F), Hex(0x86552C), Hex(0x472813)};
constexpr Rgb kStoneLight = Hex(0xC9C7C2), kStoneBase = Hex(0x98958F), kStoneDark = Hex(0x5F5C58),
              kStoneLine = Hex(0x302E2C);

// A rocky slab: flat top at topY, rough underside tapering to a point near bottomY.
void RockSlab(cairo_t* cr, Rng& rng, double x0, double x1, double topY, double bottomY, Rgb light,
              Rgb base, Rgb dark, Rgb line) {
  // The points run clockwise: along the top from left to right, down the right shoulder, back
  // under the slab, then up the left shoulder. The top varies by only 2 pixels, so it still reads
  // as flat to walk on.
  std::vector<Pt> pts;
  const double w = x1 - x0;
  pts.push_back({x0, topY + 2});
  pts.push_back({x0 + w * 0.25, topY});
  pts.push_back({x0 + w * 0.5, topY + 1});
  pts.push_back({x0 + w * 0.75, topY});
  pts.push_back({x1, topY + 2});
  pts.push_back({x1 - w * 0.03, topY + (bottomY - topY) * 0.35});
  for (int i = 1; i <= 5; ++i) {
    const double t = i / 6.0;
    const double depth = std::sin(t * kTau / 2) * rng.Range(0.75, 1.0);
    // The sine makes the underside deepest in the middle. At i = 3 it is 1, so the point lies 84
    // to 100 percent of the way down; at i = 1 it is 0.5, giving 59 to 68 percent. The shoulders
    // sit at 35 percent, so the underside always hangs below them.
    pts.push_back(
        {x1 - w * 0.06 - (w * 0.88) * t, topY + (bottomY - topY) * (0.35 + 0.65 * depth)});
  }
  pts.push_back({x0 + w * 0.03, topY + (bottomY - topY) * 0.35});
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].X, pts[0].Y);
  for (size_t i = 1; i < pts.size(); ++i)
    cairo_line_to(cr, pts[i].X, pts[i].Y);
  cairo_close_path(cr);
  FillVertical(cr, base, dark, topY, bottomY);
  cairo_save(cr);
  // Clips to the slab so that facets starting near an edge cannot spill past it. The slab path
  // must still be current after the fill for this to work.
  cairo_clip_preserve(cr);
  // Facets: a few lit and shaded wedges.
  for (int i = 0; i < 7; ++i) {
    const double fx = x0 + rng.Range(0.05, 0.9) * w,
                 fy = topY + rng.Range(0.25, 0.8) * (bottomY - topY);
    cairo_new_path(cr);
    cairo_move_to(cr, fx, fy);
    cairo_line_to(cr, fx + rng.Range(20, 50), fy + rng.Range(-6, 12));
    cairo_line_to(cr, fx + rng.Range(5, 30), fy + rng.Range(15, 30));
    cairo_close_path(cr);
    // Even facets are dark and odd ones light, so seven give four shaded and three lit; the low
    // opacity lets the vertical shading show through.
    SetColour(cr, i % 2 ? light : dark, 0.35);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The facets replaced the current path and cairo_restore does not bring a path back, so the slab
  // is traced again. Outlining after the restore also keeps the clip from cutting off the outer
  // half of the line.
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].X, pts[0].Y);
  for (size_t i = 1; i < pts.size(); ++i)
    cairo_line_to(cr, pts[i].X, pts[i].Y);
  cairo_close_path(cr);
  Outline(cr, line, kLine);
}

// Splits the circle into teeth * 2 equal sectors, alternating between radius r and 0.8 r.
// cairo_arc joins each arc to the previous one with a straight line, which forms the sides of the
// teeth. Ten teeth at r = 26 give sectors of 18 degrees, with gaps at radius 20.8 and a hub of
// 7.8.
void Cog(cairo_t* cr, double x, double y, double r, int teeth, double angle) {
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = angle + kTau * i / (teeth * 2), a1 = angle + kTau * (i + 1) / (teeth * 2);
    const double rr = i % 2 ? r * 0.8 : r;
    cairo_arc(cr, x, y, rr, a0, a1);
  }
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFE08A), Hex(0xB8862A), y - r, y + r);
  Outline(cr, Hex(0x5A3E0E), 2.2);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r * 0.3, 0, kTau);
  SetColour(cr, Hex(0x5A3E0E));
  cairo_fill(cr);
}

void Arrow(cairo_t* cr, double x, double y, double size, bool up, Rgb fill, Rgb line) {
  // Canvas y grows downwards, so d = -1 puts the tip above the centre. With size 34 the tip and
  // the tail each lie 20.4 pixels from y, and the head is 34 wide against 13.6 for the shaft.
  const double d = up ? -1 : 1;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + d * size * 0.6);
  cairo_line_to(cr, x + size * 0.5, y - d * size * 0.05);
  cairo_line_to(cr, x + size * 0.2, y - d * size * 0.05);
  cairo_line_to(cr, x + size * 0.2, y - d * size * 0.6);
  cairo_line_to(cr, x - size * 0.2, y - d * size * 0.6);
  cairo_line_to(cr, x - size * 0.2, y - d * size * 0.05);
  cairo_line_to(cr, x - size * 0.5, y - d * size * 0.05);
  cairo_close_path(cr);
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  Outline(cr, line, 2);
}

void PlankOf(Canvas& c, uint64_t seed) {
  cairo_t* cr = c.Cr();
  Rng rng(seed);
  const double w = c.W(), top = 0.16 * c.H();
  // Two cross beams below, then the boards laid end to end, roped at the joints.
  for (double x : {w * 0.18, w * 0.82}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 18, top + 40, 36, 46);
    FillVertical(cr, kPlankWood.Base, kPlankWood.Dark, top + 40, top + 86);
    Outline(cr, kPlankWood.Line, kLine);
  }
  // Boards are at least 180 pixels wide unless the minimum of two forces narrower ones. A canvas
  // 1024 wide gets 5 boards with a pitch of (1024 - 12) / 5 = 202.4, each drawn 2 pixels short to
  // leave a joint.
  const int boards = std::max(2, int(w / 180));
  const double bw = (w - 12) / boards;
  for (int i = 0; i < boards; ++i) {
    Board(cr, rng, 6 + i * bw, top, bw - 2, 54, kPlankWood);
    Nail(cr, 6 + i * bw + 14, top + 27);
    Nail(cr, 6 + (i + 1) * bw - 18, top + 27);
  }
  GrassFringe(cr, rng, 14, w * 0.22, top + 2, 14);
  GrassFringe(cr, rng, w * 0.7, w - 16, top + 2, 12);
  // Moss drips under the boards.
  for (double x = 30; x < w - 30; x += rng.Range(40, 90)) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 8, top + 52);
    // Each drip starts 2 pixels above the boards' lower edge so that no gap shows. The path stays
    // open: the fill closes it by itself, while no closing segment is added across the board for
    // the outline.
    cairo_curve_to(cr, x - 6, top + 68, x + 6, top + 68, x + 8, top + 52);
    SetColour(cr, Hex(0x6FA845));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x2E5220), 1.5);
  }
}

void LedgeOf(Canvas& c, uint64_t seed, bool snow) {
  cairo_t* cr = c.Cr();
  Rng rng(seed);
  const double w = c.W(), h = c.H();
  // Snow and grass use different fractions, so each variant's walkable line has to be matched
  // separately.
  const double top = (snow ? 0.14 : 0.12) * h;
  RockSlab(cr, rng, 6, w - 6, top, h - 6, kStoneLight, kStoneBase, kStoneDark, kStoneLine);
  if (snow) {
    // The cap goes over the finished rock and the icicles hang from below its edge, 60 pixels in
    // from both ends. Returning here keeps the grass off snowy ledges.
    SnowCap(cr, rng, 4, w - 4, top + 4, 16, kLine);
    Icicles(cr, rng, 60, w - 60, top + 26, 40);
    return;
  }
  // A grassy top: a green band with a fringe.
  cairo_new_path(cr);
  cairo_move_to(cr, 4, top + 2);
  cairo_line_to(cr, w - 4, top + 2);
  // Scallops run from right to left, each starting where the previous one ended, 24 pixels further
  // on. The last ends at x between -16 and 8, and closing the path joins it to the top left
  // corner.
  for (double x = w - 8; x > 8; x -= 24)
    cairo_curve_to(cr, x, top + 20, x - 12, top + 20, x - 24, top + 12);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x9CD25A), Hex(0x4E9A34), top, top + 20);
  Outline(cr, Hex(0x24502A), 2.2);
  GrassFringe(cr, rng, 10, w - 10, top + 3, 12);
}

// Draws the backing of a square block with side s. The 6 pixel margin leaves room for the half of
// the outline that falls outside the shape.
void BlockFrame(cairo_t* cr, double s, Rgb light, Rgb dark, Rgb line) {
  RoundedRect(cr, 6, 6, s - 12, s - 12, 10);
  FillVertical(cr, light, dark, 6, s - 6);
  Outline(cr, line, kLine + 1);
}

void LiftOf(Canvas& c, bool iron) {
  cairo_t* cr = c.Cr();
  Rng rng(iron ? 1702 : 1701);
  const double w = c.W(), top = 0.1 * c.H();
  // The deck, a rim of metal along its edge, cogs at both ends and arrows on the front.
  if (iron) {
    RoundedRect(cr, 8, top, w - 16, 56, 8);
    FillVertical(cr, Hex(0xB8C6D6), Hex(0x5C6E84), top, top + 56);
    Outline(cr, Hex(0x232E3C), kLine);
    for (double x = 30; x < w - 20; x += 40) {
      Nail(cr, x, top + 12);
      Nail(cr, x, top + 44);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 14, top + 4);
    cairo_line_to(cr, w - 14, top + 4);
    SetColour(cr, Hex(0xF4FAFF), 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  } else {
    // Two boards of 28 pixels make the wooden deck as deep as the 56 pixel iron one, so the cogs
    // and arrows below fit both.
    Board(cr, rng, 8, top, w - 16, 28, kPlankWood);
    Board(cr, rng, 8, top + 28, w - 16, 28, kPlankWood);
    cairo_new_path(cr);
    cairo_rectangle(cr, 8, top + 50, w - 16, 10);
    FillVertical(cr, Hex(0xE2C878), Hex(0x9C7A2A), top + 50, top + 60);
    Outline(cr, Hex(0x5A3E0E), 2);
  }
  // With a radius of 26 the cogs reach up to top + 52, overlapping the deck's lower edge so they
  // look attached. The different angles keep the two from looking like copies.
  Cog(cr, 40, top + 78, 26, 10, 0.2);
  Cog(cr, w - 40, top + 78, 26, 10, 0.5);
  const Rgb arrow = iron ? Hex(0x8FE0FF) : Hex(0xFFD84A);
  // Centred at top + 30, the arrows span about top + 10 to top + 50 and so stay within the deck.
  Arrow(cr, w / 2 - 36, top + 30, 34, true, arrow, Hex(0x3A2A10));
  Arrow(cr, w / 2 + 36, top + 30, 34, false, arrow, Hex(0x3A2A10));
  // The 80 pixel inset keeps the icicles between the cogs, whose inner edges lie 66 pixels from
  // the ends.
  if (iron) Icicles(cr, rng, 80, w - 80, top + 58, 36);
}

} // namespace

// The plank functions differ only in seed; the length comes from the canvas, and PlankOf picks the
// number of boards from it.
void DrawPlank(Canvas& c) {
  PlankOf(c, 1501);
}

void DrawPlankLong(Canvas& c) {
  PlankOf(c, 1502);
}

void DrawLedgeStone(Canvas& c) {
  LedgeOf(c, 1503, false);
}

void DrawLedgeSnow(Canvas& c) {
  LedgeOf(c, 1504, true);
}

void DrawLedgeIce(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1505);
  const double w = c.W(), top = 0.12 * c.H();
  RoundedRect(cr, 6, top, w - 12, 50, 12);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + 50);
  // Opacity stays just below 1 so the ice is slightly translucent; the dip at 0.4 makes it
  // clearest in the upper middle.
  cairo_pattern_add_color_stop_rgba(g, 0, kIceLight.R, kIceLight.G, kIceLight.B, 0.98);
  cairo_pattern_add_color_stop_rgba(g, 0.4, kIceBase.R, kIceBase.G, kIceBase.B, 0.92);
  cairo_pattern_add_color_stop_rgba(g, 1, kIceDark.R, kIceDark.G, kIceDark.B, 0.95);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // cairo_set_source holds its own reference, so this releases only ours and the pattern remains
  // usable as the source.
  cairo_pattern_destroy(g);
  Outline(cr, kIceLine, kLine);
  for (int i = 0; i < 6; ++i) {
    // The range stops at w - 60 because each scratch runs 24 pixels to the right, which keeps its
    // end inside the slab.
    const double x = rng.Range(30, w - 60);
    cairo_new_path(cr);
    cairo_move_to(cr, x, top + 8);
    cairo_line_to(cr, x + 24, top + 40);
    SetColour(cr, Hex(0xFFFFFF), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  Icicles(cr, rng, 20, w - 20, top + 48, 46);
}

void DrawCrate(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1601);
  const double s = c.W();
  BlockFrame(cr, s, kCrateWood.Light, kCrateWood.Dark, kCrateWood.Line);
  // The board pitch is fixed while the width follows s: the rows start at 22, 75.5, 129 and 182.5
  // and end at 232.5. That suits a canvas about 256 pixels high; another size needs a new pitch.
  for (int i = 0; i < 4; ++i)
    Board(cr, rng, 22, 22 + i * 53.5, s - 44, 50, kCrateWood);
  // The cross brace and the frame boards.
  cairo_new_path(cr);
  // The corners form a diagonal bar from bottom left to top right, about 23 pixels thick. It stays
  // 4 pixels clear of the frame strips, whose inner edges lie at 26 and s - 26.
  cairo_move_to(cr, 30, s - 46);
  cairo_line_to(cr, 46, s - 30);
  cairo_line_to(cr, s - 30, 46);
  cairo_line_to(cr, s - 46, 30);
  cairo_close_path(cr);
  FillVertical(cr, kCrateWood.Light, kCrateWood.Dark, 30, s - 30);
  Outline(cr, kCrateWood.Line, kLine);
  // Each entry is x, y, width and height. The upright strips come last and so overlap the
  // horizontal ones at the corners.
  for (const auto& r : {std::array<double, 4>{6, 6, s - 12, 20},
                        {6, s - 26, s - 12, 20},
                        {6, 6, 20, s - 12},
                        {s - 26, 6, 20, s - 12}}) {
    RoundedRect(cr, r[0], r[1], r[2], r[3], 5);
    FillVertical(cr, kCrateWood.Base, kCrateWood.Dark, r[1], r[1] + r[3]);
    Outline(cr, kCrateWood.Line, kLine);
  }
  // 16 is the middle of a strip running from 6 to 26, so each nail sits at the centre of a corner
  // where two strips cross.
  for (double x : {16.0, s - 16}) {
    Nail(cr, x, 16);
    Nail(cr, x, s - 16);
  }
}

void DrawStoneBlock(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1602);
  const double s = c.W();
  BlockFrame(cr, s, kStoneLight, kStoneDark, kStoneLine);
  // Bricks in courses, each with its own light.
  const double rows = 4, rh = (s - 24) / rows;
  for (int r = 0; r < rows; ++r) {
    // Odd courses start half a brick to the left so the vertical joints do not line up.
    const double off = r % 2 ? -40 : 0;
    for (double x = 12 + off; x < s - 12; x += 80) {
      // Bricks are cut to the inner area, and remnants under 10 pixels are dropped as too thin for
      // the inset and rounded corners. With s = 256, an odd course starts at -28: its first brick
      // is cut to 12..50 and its last to 212..244.
      const double x0 = std::max(12.0, x), x1 = std::min(s - 12, x + 78);
      if (x1 - x0 < 10) continue;
      RoundedRect(cr, x0 + 2, 12 + r * rh + 2, x1 - x0 - 4, rh - 4, 6);
      const double k = rng.Range(0.9, 1.1);
      FillVertical(cr, Scale(kStoneLight, k), Scale(kStoneDark, k), 12 + r * rh, 12 + (r + 1) * rh);
      Outline(cr, kStoneLine, 2.2);
    }
  }
  GrassFringe(cr, rng, 14, s - 14, 10, 12);
}

void DrawIceBlock(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1603);
  const double s = c.W();
  RoundedRect(cr, 6, 6, s - 12, s - 12, 14);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, s, s);
  cairo_pattern_add_color_stop_rgba(g, 0, kIceLight.R, kIceLight.G, kIceLight.B, 0.97);
  cairo_pattern_add_color_stop_rgba(g, 0.5, kIceBase.R, kIceBase.G, kIceBase.B, 0.93);
  cairo_pattern_add_color_stop_rgba(g, 1, kIceDark.R, kIceDark.G, kIceDark.B, 0.97);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, kIceLine, kLine + 1);
  RoundedRect(cr, 26, 26, s - 52, s - 52, 10);
  SetColour(cr, Hex(0xFFFFFF), 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    const double x = 40 + i * 30;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 40);
    cairo_line_to(cr, x + 40, 100);
    SetColour(cr, Hex(0xFFFFFF), 0.75);
    // The glints thin out from left to right with widths of 6, 4.5 and 3 pixels.
    cairo_set_line_width(cr, 6 - i * 1.5);
    cairo_stroke(cr);
  }
  // A bubble or two frozen inside.
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    // Centres start at y = 120, so even the largest bubble, with a radius of 7, stays below the
    // glints ending at 100.
    cairo_arc(cr, rng.Range(60, s - 60), rng.Range(120, s - 50), rng.Range(3, 7), 0, kTau);
    SetColour(cr, Hex(0xFFFFFF), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // Comes last so the snow lies over the block's upper edge and outline.
  SnowCap(cr, rng, 10, s - 10, 10, 12, 2.5);
}

void DrawLiftWood(Canvas& c) {
  LiftOf(c, false);
}

void DrawLiftIron(Canvas& c) {
  LiftOf(c, true);
}

void DrawSpring(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.W(), h = c.H(), top = 0.12 * h;
  // A wooden base, a coiled spring and a red cushion on top.
  Rng rng(1801);
  Board(cr, rng, 30, h - 36, w - 60, 34, kPlankWood);
  for (int i = 0; i < 5; ++i) {
    // Coils are painted from the bottom up, 21 pixels apart, so each one overlaps the coil beneath
    // it.
    const double y = h - 46 - i * 21;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, y);
    cairo_scale(cr, 1.0, 0.32);
    cairo_arc(cr, 0, 0, 62, 0, kTau);
    // Restoring before the stroke matters: the path keeps its flattened shape, 62 by about 20 in
    // radius, but the pen is no longer squashed, so the wire has an even thickness.
    cairo_restore(cr);
    SetColour(cr, Hex(0x2E3440));
    cairo_set_line_width(cr, 11);
    // The path is kept for a second, narrower stroke. Six light pixels over eleven dark ones leave
    // a dark rim of 2.5 on both sides of the wire.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xC8D2E0));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  // Painted after the coils so the cushion covers any part of the spring that reaches it; its
  // upper edge is the line at top.
  RoundedRect(cr, 24, top, w - 48, 40, 18);
  FillVertical(cr, Hex(0xFF7A5A), Hex(0xC02430), top, top + 40);
  Outline(cr, Hex(0x5A1014), kLine);
  Dab(cr, w * 0.35, top + 10, 26, Hex(0xFFFFFF), 0.7);
  for (double x : {w * 0.3, w * 0.5, w * 0.7}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, top + 22, 5, 0, kTau);
    SetColour(cr, Hex(0xFFE35A));
    cairo_fill(cr);
  }
}

} // namespace databuild::levelart
