// The level objects under gfx\obj: platforms, blocks, lifts, the springboard, hazards,
// foreground bushes, the start sign and end flag, and the buildings in the distance. Each
// platform's walkable line sits where the catalogue says (its fraction from the top).
#include "levelart/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace databuild::levelart {
namespace {

// The constants and helpers down to CottageOf are private to this file. object_parts.h declares
// several of the same names in the enclosing namespace, so including it here would make their uses
// ambiguous, and a change to one copy does not reach the other.
constexpr double kTau = 6.28318530718;
constexpr double kLine = 3.0;

// Light to Dark shades a board's face from top to bottom, and Dark also colours its grain. Base
// starts the duller gradient of beams, stilts and frame boards; Line is the outline.
struct Wood {
  Rgb Light, Base, Dark, Line;
};
const Wood kPlankWood = {Hex(0xE0AE72), Hex(0xB87A45), Hex(0x7C4B27), Hex(0x402311)};
const Wood kCrateWood = {Hex(0xE8BE82), Hex(0xC2894F), Hex(0x86552C), Hex(0x472813)};
const Rgb kStoneLight = Hex(0xC9C7C2), kStoneBase = Hex(0x98958F), kStoneDark = Hex(0x5F5C58),
          kStoneLine = Hex(0x302E2C);
const Rgb kIceLight = Hex(0xF2FBFF), kIceBase = Hex(0xA9D8F2), kIceDark = Hex(0x5D9CCB),
          kIceLine = Hex(0x2A5A86);
// FrontBush passes the same colour as a literal for the outline of its snow, so a change here
// needs one there too.
const Rgb kSnowLine = Hex(0x7F97B5);

// Starts a fresh path, dropping any that was pending, and leaves it for the caller. The arcs go
// clockwise from the top right corner, as y points down: with x = 0, w = 100 and r = 10 the first
// one runs from (90, y) to (100, y + 10). r must not exceed half the shorter side, or the corners
// cross.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kTau / 4, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kTau / 4);
  cairo_arc(cr, x + r, y + h - r, r, kTau / 4, kTau / 2);
  cairo_arc(cr, x + r, y + r, r, kTau / 2, kTau * 3 / 4);
  cairo_close_path(cr);
}

// A quadratic Bézier from the current point, as cairo has only cubic ones.
void QuadTo(cairo_t* cr, double cx, double cy, double x, double y) {
  // The exact cubic form of the quadratic curve, each control point two thirds of the way towards
  // (cx, cy). Without a current point cairo reports (0, 0), so a cairo_move_to or a curve has to
  // come first.
  double x0 = 0, y0 = 0;
  cairo_get_current_point(cr, &x0, &y0);
  cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                 y + 2.0 / 3 * (cy - y), x, y);
}

// The pale dab sits up and to the left of the centre, so the head looks lit from that side.
void Nail(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 3.2, 0, kTau);
  SetColour(cr, Hex(0x54565E));
  cairo_fill(cr);
  Dab(cr, x - 1, y - 1, 1.8, Hex(0xE8ECF2), 0.9);
}

// A board with its grain, lit from above.
void Board(cairo_t* cr, Rng& rng, double x, double y, double w, double h, const Wood& wd) {
  // The radius shrinks with thin boards: 54 px high gives 6, 12 px high gives 4. FillVertical has
  // to leave the path in place, as the clip below is taken from it.
  RoundedRect(cr, x, y, w, h, std::min(6.0, h / 3));
  FillVertical(cr, wd.Light, wd.Dark, y, y + h);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // One streak for every full 40 px of width, so 100 px gives two. A board under 40 px gets none,
  // which also keeps the range 0 to w - 40 from turning negative.
  for (int i = 0; i < int(w / 40); ++i) {
    const double gy = y + rng.Range(0.25, 0.8) * h;
    const double gx = x + rng.Range(0, w - 40);
    cairo_new_path(cr);
    cairo_move_to(cr, gx, gy);
    // The end may lie up to 50 px beyond the board (start at w - 40, length 90); the clip trims
    // it.
    cairo_curve_to(cr, gx + 15, gy - 2, gx + 30, gy + 2, gx + rng.Range(40, 90), gy);
    SetColour(cr, wd.Dark, 0.5);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  // The lit upper edge, drawn while the clip still holds.
  cairo_new_path(cr);
  cairo_move_to(cr, x + 4, y + 3);
  cairo_line_to(cr, x + w - 4, y + 3);
  SetColour(cr, Hex(0xFFFFFF), 0.35);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Restoring brings back the old clip but not the path, which the streaks replaced. The outline
  // comes after the restore because the clip would hide the half of its width that lies outside
  // the board.
  RoundedRect(cr, x, y, w, h, std::min(6.0, h / 3));
  Outline(cr, wd.Line, kLine);
}

// Short grass blades along a top edge.
void GrassFringe(cairo_t* cr, Rng& rng, double x0, double x1, double y, double height) {
  // Blades stand 4 to 9 px apart and are 6 px wide at the foot, so neighbours often overlap. A
  // height of 14 gives blades 7 to 14 px tall. Nothing is drawn when x0 is not below x1.
  for (double x = x0; x < x1; x += rng.Range(4, 9)) {
    const double h = height * rng.Range(0.5, 1.0), lean = rng.Range(-5, 5);
    cairo_new_path(cr);
    // The feet go 3 px below y, so the blades grow out of the edge instead of standing on it; the
    // two curves meet at the leaning tip.
    cairo_move_to(cr, x - 3, y + 3);
    QuadTo(cr, x, y - h * 0.5, x + lean, y - h);
    QuadTo(cr, x + 1, y - h * 0.4, x + 3, y + 3);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xB6E36E), Hex(0x3E8A34), y - h, y);
    Outline(cr, Hex(0x21502A), 1.2);
  }
}

// Icicles hanging from an edge.
void Icicles(cairo_t* cr, Rng& rng, double x0, double x1, double y, double maxLen) {
  // The first icicle hangs 4 to 14 px in from x0, and none is centred within 6 px of x1. A maxLen
  // of 40 gives lengths from 14 to 40 px.
  for (double x = x0 + rng.Range(4, 14); x < x1 - 6; x += rng.Range(12, 26)) {
    const double len = maxLen * rng.Range(0.35, 1.0), w = rng.Range(5, 9);
    cairo_new_path(cr);
    // The root starts 2 px above the edge to overlap what it hangs from.
    cairo_move_to(cr, x - w / 2, y - 2);
    cairo_line_to(cr, x + rng.Range(-1.5, 1.5), y + len);
    cairo_line_to(cr, x + w / 2, y - 2);
    cairo_close_path(cr);
    FillVertical(cr, kIceLight, kIceBase, y, y + len);
    Outline(cr, kIceLine, 1.5);
  }
}

// A rocky slab: flat top at topY, rough underside tapering to a point near bottomY.
void RockSlab(cairo_t* cr, Rng& rng, double x0, double x1, double topY, double bottomY, Rgb light,
              Rgb base, Rgb dark, Rgb line) {
  // The points are kept in a list because the outline is traced twice, and its random underside
  // must be the same both times. They run clockwise from the top left corner.
  std::vector<Pt> pts;
  const double w = x1 - x0;
  pts.push_back({x0, topY + 2});
  pts.push_back({x0 + w * 0.25, topY});
  pts.push_back({x0 + w * 0.5, topY + 1});
  pts.push_back({x0 + w * 0.75, topY});
  pts.push_back({x1, topY + 2});
  // The sides lean in by 3% of the width on their way down to 35% of the depth, where the rough
  // underside begins.
  pts.push_back({x1 - w * 0.03, topY + (bottomY - topY) * 0.35});
  for (int i = 1; i <= 5; ++i) {
    // Five points from right to left, at t = 1/6 to 5/6. The half sine wave makes the middle
    // deepest: at t = 1/2 the point is at half the width and 84% to 100% of the depth, while at t
    // = 1/6 it reaches only 59% to 68%. No point passes bottomY.
    const double t = i / 6.0;
    const double depth = std::sin(t * kTau / 2) * rng.Range(0.75, 1.0);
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
  // Facets are placed without regard to the tapering sides, so the clip cuts off what sticks out.
  cairo_save(cr);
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
    // Dark for even i and light for odd, so four of the seven wedges are dark.
    SetColour(cr, i % 2 ? light : dark, 0.35);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The wedges used up the path. It is traced again from the same points, and outside the clip so
  // that the outline keeps its full width.
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].X, pts[0].Y);
  for (size_t i = 1; i < pts.size(); ++i)
    cairo_line_to(cr, pts[i].X, pts[i].Y);
  cairo_close_path(cr);
  Outline(cr, line, kLine);
}

// Splits the turn into two sectors per tooth, at the full radius and at 0.8 of it in turn; ten
// teeth make 20 sectors of 18 degrees. Each arc starts at the angle where the last one ended, so
// the line cairo adds between them runs straight along the radius and forms the tooth's flank.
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
  // The axle hole is a dark disc painted on top, not an opening.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r * 0.3, 0, kTau);
  SetColour(cr, Hex(0x5A3E0E));
  cairo_fill(cr);
}

// Centred on (x, y), 1.2 times size tall and as wide as size. Turning the sign of d mirrors the
// shape: for size 34 pointing up, the tip is at y - 20.4, the barbs at y + 1.7 and the tail at y +
// 20.4.
void Arrow(cairo_t* cr, double x, double y, double size, bool up, Rgb fill, Rgb line) {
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

// Shared by the short and the long plank, which differ by seed and canvas. The boards' upper edge
// lies at 0.16 of the height, the number to keep in step with the catalogue's fraction.
void PlankOf(Canvas& c, uint64_t seed) {
  cairo_t* cr = c.Cr();
  Rng rng(seed);
  const double w = c.W(), top = 0.16 * c.H();
  // Two cross beams below, then the boards laid end to end, roped at the joints.
  for (double x : {w * 0.18, w * 0.82}) {
    // The boards reach down to top + 54 and are drawn later, so they hide the upper 14 px of each
    // beam.
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 18, top + 40, 36, 46);
    FillVertical(cr, kPlankWood.Base, kPlankWood.Dark, top + 40, top + 86);
    Outline(cr, kPlankWood.Line, kLine);
  }
  // One board for every full 180 px, but at least two: a canvas 1024 px wide gets five, each
  // taking 202.4 px of the 1012 left between the 6 px margins.
  const int boards = std::max(2, int(w / 180));
  const double bw = (w - 12) / boards;
  for (int i = 0; i < boards; ++i) {
    // A board is 2 px shorter than its share, which leaves the joint. The nails sit 14 px from its
    // left end and 16 px from its right.
    Board(cr, rng, 6 + i * bw, top, bw - 2, 54, kPlankWood);
    Nail(cr, 6 + i * bw + 14, top + 27);
    Nail(cr, 6 + (i + 1) * bw - 18, top + 27);
  }
  // Grass grows on both ends and leaves the middle of the plank bare.
  GrassFringe(cr, rng, 14, w * 0.22, top + 2, 14);
  GrassFringe(cr, rng, w * 0.7, w - 16, top + 2, 12);
  // Moss drips under the boards.
  for (double x = 30; x < w - 30; x += rng.Range(40, 90)) {
    // A drip starts 2 px above the boards' lower edge, so it seems to come from under it. With its
    // control points at top + 68 the curve itself sinks to top + 64.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 8, top + 52);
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
  // The two ledges carry their upper edge at different fractions of the height, so a change to
  // either must go to its own entry in the catalogue.
  const double top = (snow ? 0.14 : 0.12) * h;
  RockSlab(cr, rng, 6, w - 6, top, h - 6, kStoneLight, kStoneBase, kStoneDark, kStoneLine);
  if (snow) {
    // The cap goes on before the icicles so that they hang over its lower part. The snowy ledge
    // ends here, without the grass below.
    SnowCap(cr, rng, 4, w - 4, top + 4, 16, kLine);
    Icicles(cr, rng, 60, w - 60, top + 26, 40);
    return;
  }
  // A grassy top: a green band with a fringe.
  cairo_new_path(cr);
  // The band runs along the top to the right, then back to the left in waves 24 px long. Each wave
  // starts where the last one ended, so the step of x and the x - 24 in the curve must stay equal.
  cairo_move_to(cr, 4, top + 2);
  cairo_line_to(cr, w - 4, top + 2);
  for (double x = w - 8; x > 8; x -= 24)
    cairo_curve_to(cr, x, top + 20, x - 12, top + 20, x - 24, top + 12);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x9CD25A), Hex(0x4E9A34), top, top + 20);
  Outline(cr, Hex(0x24502A), 2.2);
  GrassFringe(cr, rng, 10, w - 10, top + 3, 12);
}

// The frame of the crate and the stone block. Its 6 px margin leaves room for the outline, 4 px
// wide, of which half falls outside the shape.
void BlockFrame(cairo_t* cr, double s, Rgb light, Rgb dark, Rgb line) {
  RoundedRect(cr, 6, 6, s - 12, s - 12, 10);
  FillVertical(cr, light, dark, 6, s - 6);
  Outline(cr, line, kLine + 1);
}

void LiftOf(Canvas& c, bool iron) {
  cairo_t* cr = c.Cr();
  Rng rng(iron ? 1702 : 1701);
  // The deck's upper edge is at 0.1 of the height for both lifts, and both decks are 56 px deep,
  // so the cogs and arrows below fit either.
  const double w = c.W(), top = 0.1 * c.H();
  // The deck, a rim of metal along its edge, cogs at both ends and arrows on the front.
  if (iron) {
    RoundedRect(cr, 8, top, w - 16, 56, 8);
    FillVertical(cr, Hex(0xB8C6D6), Hex(0x5C6E84), top, top + 56);
    Outline(cr, Hex(0x232E3C), kLine);
    // Two rows of rivets, 12 px in from the deck's upper and lower edges.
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
    // Two boards of 28 px make up the same depth as the iron deck; the metal rim then covers the
    // last 6 px of the lower one and hangs 4 px below it.
    Board(cr, rng, 8, top, w - 16, 28, kPlankWood);
    Board(cr, rng, 8, top + 28, w - 16, 28, kPlankWood);
    cairo_new_path(cr);
    cairo_rectangle(cr, 8, top + 50, w - 16, 10);
    FillVertical(cr, Hex(0xE2C878), Hex(0x9C7A2A), top + 50, top + 60);
    Outline(cr, Hex(0x5A3E0E), 2);
  }
  // The cogs reach up to top + 52, so they overlap the deck's lower edge and have to be drawn
  // after it. Their angles differ so that the teeth do not line up.
  Cog(cr, 40, top + 78, 26, 10, 0.2);
  Cog(cr, w - 40, top + 78, 26, 10, 0.5);
  const Rgb arrow = iron ? Hex(0x8FE0FF) : Hex(0xFFD84A);
  // An arrow of size 34 around top + 30 spans top + 9.6 to top + 50.4 and so stays on the deck.
  Arrow(cr, w / 2 - 36, top + 30, 34, true, arrow, Hex(0x3A2A10));
  Arrow(cr, w / 2 + 36, top + 30, 34, false, arrow, Hex(0x3A2A10));
  // The cogs take up the 66 px at each end; starting at 80 keeps the icicles clear of them.
  if (iron) Icicles(cr, rng, 80, w - 80, top + 58, 36);
}

// Foreground bush: wide, dense and a touch darker than the scenery behind. Snow lies on the
// crowns' upper lumps.
void FrontBush(Canvas& c, uint32_t seed, Rgb light, Rgb base, Rgb dark, Rgb line, bool snow) {
  // Two crowns stand left and right, and the middle one is drawn last, in front of them. Snow is
  // laid on each crown before the next is drawn, so a nearer crown also hides the snow behind it.
  cairo_t* cr = c.Cr();
  Rng rng(seed);
  const double w = c.W(), h = c.H();
  const Lumps crowns[] = {{w * 0.3, h * 0.62, w * 0.28, h * 0.36, 0.5, 9},
                          {w * 0.7, h * 0.6, w * 0.28, h * 0.38, 0.5, 9},
                          {w * 0.5, h * 0.5, w * 0.3, h * 0.42, 0.45, 10}};
  for (const Lumps& l : crowns) {
    // The copy has to be made before LumpyCrown draws numbers from rng. The snow edge below also
    // uses rng and not the copy, so the second crown starts from the very state the first one had.
    Rng shape = rng; // the snow follows the same lumps
    LumpyCrown(cr, rng, l, light, base, dark, line, 3.5);
    if (!snow) continue;
    // Clip to above a soft, dripping snow line across the crown.
    const double line0 = l.Cy - l.Ry * 0.35;
    // The clip shape begins with two corners above the picture, then comes back from right to left
    // along the snow line. It is wider than the crown on both sides, so its upright sides do not
    // show.
    std::vector<Pt> edge = {{l.Cx - l.Rx - 40, -60}, {l.Cx + l.Rx + 40, -60}};
    int k = 0;
    for (double x = l.Cx + l.Rx + 30; x > l.Cx - l.Rx - 30; x -= 26, ++k)
      edge.push_back({x, line0 + (k % 2 ? rng.Range(10, 22) : rng.Range(-8, 0))});
    // Saved for each crown and restored after it; a clip left on would narrow down with every
    // crown and cut the next one.
    cairo_save(cr);
    cairo_new_path(cr);
    SmoothClosedPath(cr, edge);
    cairo_clip(cr);
    // The same crown once more in snow colours, of which only the part above the snow line gets
    // through the clip.
    LumpyCrown(cr, shape, l, Hex(0xFFFFFF), Hex(0xEEF4FC), Hex(0xB8CCE6), Hex(0x7F97B5), 3);
    cairo_restore(cr);
  }
  // The snowy bush carries no berries.
  if (snow) return;
  // Ten berries, each with a highlight up and to the left, kept off the outer 12% of the width.
  for (int i = 0; i < 10; ++i) {
    const double x = rng.Range(w * 0.12, w * 0.88), y = rng.Range(h * 0.2, h * 0.8);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 7, 0, kTau);
    SetColour(cr, Hex(0x3A6FD8));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x1A2E60), 1.8);
    Dab(cr, x - 2, y - 2, 3, Hex(0xFFFFFF), 0.9);
  }
}

// The panes' bars come after the frame, and the glow of a lit window comes last so that it spills
// over both and onto the wall around.
void Window(cairo_t* cr, double x, double y, double w, double h, bool lit) {
  RoundedRect(cr, x, y, w, h, 5);
  if (lit) {
    FillVertical(cr, Hex(0xFFF2A8), Hex(0xFFB340), y, y + h);
  } else {
    FillVertical(cr, Hex(0xBFE4FF), Hex(0x6FA0D0), y, y + h);
  }
  Outline(cr, Hex(0x3A2416), 3);
  cairo_new_path(cr);
  // Two separate lines in one path, stroked together.
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  SetColour(cr, Hex(0x5E3B24));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (lit) Dab(cr, x + w / 2, y + h / 2, w * 1.2, Hex(0xFFD070), 0.35);
}

// Positions are fixed in pixels, centred on x = 256 with the ground at y = 512; they do not follow
// the canvas size. The flag adds snow and icicles and also lights the windows.
void CottageOf(Canvas& c, bool snowy) {
  cairo_t* cr = c.Cr();
  Rng rng(snowy ? 1902 : 1901);
  // Walls, a steep roof, a chimney, round-topped door and windows.
  cairo_new_path(cr);
  cairo_rectangle(cr, 96, 250, 320, 262);
  FillVertical(cr, Hex(0xFFF1D6), Hex(0xD9C09A), 250, 512);
  Outline(cr, Hex(0x4A3420), 4);
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 96, 300 + i * 36);
    cairo_line_to(cr, 416, 300 + i * 36);
    SetColour(cr, Hex(0xB89C76), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // The chimney goes before the roof, whose right slope crosses it between about y = 126 and 174
  // and hides its foot at 190.
  cairo_new_path(cr);
  cairo_rectangle(cr, 318, 70, 44, 120);
  FillVertical(cr, Hex(0xC86A4A), Hex(0x7A3424), 70, 190);
  Outline(cr, Hex(0x3A1810), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 60, 270);
  cairo_line_to(cr, 256, 60);
  cairo_line_to(cr, 452, 270);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xE0604A), Hex(0x9A2E26), 60, 270);
  Outline(cr, Hex(0x4A1410), 4);
  for (int row = 0; row < 5; ++row) {
    const double y = 110 + row * 34;
    // Half the roof's width at this height: it widens by 196 px over its 210 px of depth, so the
    // first row, at y = 110, has about 47 px on either side of the ridge.
    const double half = (y - 60) * 196.0 / 210.0;
    cairo_new_path(cr);
    // A row of tiles is a chain of 26 px scallops in one path; the step must match the x + 26
    // where a scallop ends.
    for (double x = 256 - half + 10; x < 256 + half - 10; x += 26) {
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 4, y + 12, x + 22, y + 12, x + 26, y);
    }
    SetColour(cr, Hex(0x7A2420), 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  if (snowy) {
    // Snow on the roof and the chimney, icicles on the eaves.
    cairo_new_path(cr);
    // The outer edge lies about 10 px outside the roof, the inner edge returns below the ridge at
    // y = 96. The snow is thus a band along both slopes, and the red roof shows beneath it.
    cairo_move_to(cr, 52, 276);
    cairo_line_to(cr, 256, 50);
    cairo_line_to(cr, 460, 276);
    cairo_curve_to(cr, 430, 262, 410, 250, 400, 214);
    cairo_line_to(cr, 256, 96);
    cairo_line_to(cr, 112, 214);
    cairo_curve_to(cr, 100, 250, 80, 262, 52, 276);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xD6E4F4), 50, 276);
    Outline(cr, kSnowLine, 3);
    // The cap overhangs the chimney by 6 px on both sides.
    SnowCap(cr, rng, 312, 368, 72, 14, 3);
    Icicles(cr, rng, 70, 442, 272, 26);
  }
  // The windows come after the snow so that their glow falls on top of it.
  Window(cr, 130, 320, 70, 70, snowy);
  Window(cr, 312, 320, 70, 70, snowy);
  cairo_new_path(cr);
  cairo_move_to(cr, 222, 512);
  cairo_line_to(cr, 222, 420);
  // cairo_arc goes on to the next full turn when the end angle is smaller, so half a turn to 0
  // passes over the top. The arch peaks at 420 - 34 = 386, where the door's gradient starts.
  cairo_arc(cr, 256, 420, 34, kTau / 2, 0);
  cairo_line_to(cr, 290, 512);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x9A6038), Hex(0x5E3A20), 386, 512);
  Outline(cr, Hex(0x3A2416), 4);
  // A nail serves as the door knob.
  Nail(cr, 280, 460);
  Window(cr, 232, 170, 48, 48, snowy);
}

} // namespace

// The number of boards follows from the canvas width, so nothing but the seed is chosen here.
void DrawPlank(Canvas& c) {
  PlankOf(c, 1501);
}

void DrawPlankLong(Canvas& c) {
  PlankOf(c, 1502);
}

// The grassy ledge; the last argument picks the dressing and the height of the top.
void DrawLedgeStone(Canvas& c) {
  LedgeOf(c, 1503, false);
}

void DrawLedgeSnow(Canvas& c) {
  LedgeOf(c, 1504, true);
}

// A slab of fixed depth, 50 px, with its upper edge at 0.12 of the height.
void DrawLedgeIce(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1505);
  const double w = c.W(), top = 0.12 * c.H();
  RoundedRect(cr, 6, top, w - 12, 50, 12);
  // The gradient is built by hand because its stops have their own opacity, just under 1, which
  // lets a little of the background through the ice.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + 50);
  cairo_pattern_add_color_stop_rgba(g, 0, kIceLight.R, kIceLight.G, kIceLight.B, 0.98);
  cairo_pattern_add_color_stop_rgba(g, 0.4, kIceBase.R, kIceBase.G, kIceBase.B, 0.92);
  cairo_pattern_add_color_stop_rgba(g, 1, kIceDark.R, kIceDark.G, kIceDark.B, 0.95);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // cairo_set_source holds its own reference to the pattern, so this gives up ours and does not
  // leak it.
  cairo_pattern_destroy(g);
  Outline(cr, kIceLine, kLine);
  // Slanting scratches, 24 px wide; starting no later than w - 60 they end well inside the slab.
  for (int i = 0; i < 6; ++i) {
    const double x = rng.Range(30, w - 60);
    cairo_new_path(cr);
    cairo_move_to(cr, x, top + 8);
    cairo_line_to(cr, x + 24, top + 40);
    SetColour(cr, Hex(0xFFFFFF), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // The icicles' edge is 2 px above the slab's bottom, and their roots another 2 px higher, so no
  // gap shows.
  Icicles(cr, rng, 20, w - 20, top + 48, 46);
}

// Only the width is read: the block is drawn as a square of that side.
void DrawCrate(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1601);
  const double s = c.W();
  BlockFrame(cr, s, kCrateWood.Light, kCrateWood.Dark, kCrateWood.Line);
  // Four boards of 50 px in steps of 53.5 run from 22 to 232.5, which fills a 256 px crate. The
  // length follows s, but the steps do not.
  for (int i = 0; i < 4; ++i)
    Board(cr, rng, 22, 22 + i * 53.5, s - 44, 50, kCrateWood);
  // The cross brace and the frame boards.
  cairo_new_path(cr);
  // A diagonal strip from the lower left to the upper right, laid over the boards; the frame that
  // follows covers its ends' surroundings.
  cairo_move_to(cr, 30, s - 46);
  cairo_line_to(cr, 46, s - 30);
  cairo_line_to(cr, s - 30, 46);
  cairo_line_to(cr, s - 46, 30);
  cairo_close_path(cr);
  FillVertical(cr, kCrateWood.Light, kCrateWood.Dark, 30, s - 30);
  Outline(cr, kCrateWood.Line, kLine);
  // x, y, width and height of the top, bottom, left and right boards. The first entry spells out
  // its type because the bare lists after it have none to deduce. The upright boards come last and
  // lie over the ends of the level ones.
  for (const auto& r : {std::array<double, 4>{6, 6, s - 12, 20},
                        {6, s - 26, s - 12, 20},
                        {6, 6, 20, s - 12},
                        {s - 26, 6, 20, s - 12}}) {
    RoundedRect(cr, r[0], r[1], r[2], r[3], 5);
    FillVertical(cr, kCrateWood.Base, kCrateWood.Dark, r[1], r[1] + r[3]);
    Outline(cr, kCrateWood.Line, kLine);
  }
  // The frame boards are 20 px wide from 6 on, so 16 is their middle and the nails sit in the
  // corners.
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
    // Odd courses start half a brick further left, so the joints do not line up from one course to
    // the next.
    const double off = r % 2 ? -40 : 0;
    for (double x = 12 + off; x < s - 12; x += 80) {
      // Bricks are cut at the border. In an odd course the first goes from -28 to 50 and is cut to
      // 12 to 50, leaving 38 px.
      const double x0 = std::max(12.0, x), x1 = std::min(s - 12, x + 78);
      // Skips slivers before a random number is spent on them.
      if (x1 - x0 < 10) continue;
      // The brick is 2 px smaller on every side, and the frame's own fill shows through as mortar.
      RoundedRect(cr, x0 + 2, 12 + r * rh + 2, x1 - x0 - 4, rh - 4, 6);
      // One factor for both ends of the gradient makes the whole brick up to 10% lighter or
      // darker.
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
  // The gradient runs slantwise from the upper left to the lower right, with an opacity for each
  // stop.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, s, s);
  cairo_pattern_add_color_stop_rgba(g, 0, kIceLight.R, kIceLight.G, kIceLight.B, 0.97);
  cairo_pattern_add_color_stop_rgba(g, 0.5, kIceBase.R, kIceBase.G, kIceBase.B, 0.93);
  cairo_pattern_add_color_stop_rgba(g, 1, kIceDark.R, kIceDark.G, kIceDark.B, 0.97);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, kIceLine, kLine + 1);
  // A second, fainter outline 20 px further in suggests the thickness of the ice.
  RoundedRect(cr, 26, 26, s - 52, s - 52, 10);
  SetColour(cr, Hex(0xFFFFFF), 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Three parallel glints from x = 40, 70 and 100, thinning from 6 to 4.5 to 3 px.
  for (int i = 0; i < 3; ++i) {
    const double x = 40 + i * 30;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 40);
    cairo_line_to(cr, x + 40, 100);
    SetColour(cr, Hex(0xFFFFFF), 0.75);
    cairo_set_line_width(cr, 6 - i * 1.5);
    cairo_stroke(cr);
  }
  // A bubble or two frozen inside.
  for (int i = 0; i < 5; ++i) {
    // The bubbles start at y = 120, below the glints, which end at 100.
    cairo_new_path(cr);
    cairo_arc(cr, rng.Range(60, s - 60), rng.Range(120, s - 50), rng.Range(3, 7), 0, kTau);
    SetColour(cr, Hex(0xFFFFFF), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  SnowCap(cr, rng, 10, s - 10, 10, 12, 2.5);
}

void DrawLiftWood(Canvas& c) {
  LiftOf(c, false);
}

void DrawLiftIron(Canvas& c) {
  LiftOf(c, true);
}

// Drawn from the bottom up: base, coils, then the cushion, whose upper edge is at 0.12 of the
// height.
void DrawSpring(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.W(), h = c.H(), top = 0.12 * h;
  // A wooden base, a coiled spring and a red cushion on top.
  Rng rng(1801);
  Board(cr, rng, 30, h - 36, w - 60, 34, kPlankWood);
  for (int i = 0; i < 5; ++i) {
    // The coils rise by 21 px each, and a higher one is drawn over the one beneath.
    const double y = h - 46 - i * 21;
    cairo_new_path(cr);
    // The squeeze turns a circle into an ellipse of 62 by about 20 px. It is undone before
    // stroking, as cairo shapes the pen by the scale in force at that time; the path itself
    // survives the restore.
    cairo_save(cr);
    cairo_translate(cr, w / 2, y);
    cairo_scale(cr, 1.0, 0.32);
    cairo_arc(cr, 0, 0, 62, 0, kTau);
    cairo_restore(cr);
    // A dark stroke of 11 px under a light one of 6 leaves a rim of 2.5 px on both sides.
    SetColour(cr, Hex(0x2E3440));
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xC8D2E0));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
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

void DrawThorns(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2001);
  const double w = c.W(), ground = c.H() / 2.0; // prickles fill the upper half only
  const Rgb stem = Hex(0x6A3A5A), line = Hex(0x2A1020);
  for (int i = 0; i < 16; ++i) {
    // Stems are spread evenly between 30 px margins, then shifted by up to 8 px.
    const double x0 = 30 + (w - 60) * i / 15.0 + rng.Range(-8, 8);
    // The tip leans away from the centre by half the foot's distance from it, give or take 40 px,
    // so the thicket fans out.
    const double x1 = x0 + (x0 - w / 2) * 0.5 + rng.Range(-40, 40);
    // Stems get shorter towards the sides: with w = 256 a foot at x = 30 is 98 px off centre,
    // which leaves about 62% of the height.
    const double y1 = ground - rng.Range(130, 240) * (1 - std::abs(x0 - w / 2) / w);
    // The same curve twice, as cairo_stroke clears the path: first the wide dark one, then the
    // stem, leaving a 2 px rim.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_path(cr);
      cairo_move_to(cr, x0, ground + 4);
      cairo_curve_to(cr, x0, ground - 80, x1 + (x0 - x1) * 0.5, y1 + 40, x1, y1);
      SetColour(cr, pass == 0 ? line : stem);
      cairo_set_line_width(cr, pass == 0 ? 11 : 7);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    // Thorns along the stem.
    for (int k = 1; k < 7; ++k) {
      // The point at t on the stem, from the cubic Bézier formula. The four points used here must
      // stay the same as in the cairo_curve_to above, or the thorns will float off the stem. k
      // runs from 1 to 6, so neither the foot nor the tip gets one.
      const double t = k / 7.0;
      const double mt = 1 - t;
      const double bx = mt * mt * mt * x0 + 3 * mt * mt * t * x0 +
                        3 * mt * t * t * (x1 + (x0 - x1) * 0.5) + t * t * t * x1;
      const double by = mt * mt * mt * (ground + 4) + 3 * mt * mt * t * (ground - 80) +
                        3 * mt * t * t * (y1 + 40) + t * t * t * y1;
      // Thorns point right and left in turn.
      const double side = k % 2 ? 1 : -1;
      cairo_new_path(cr);
      cairo_move_to(cr, bx - 4, by - 3);
      cairo_line_to(cr, bx + side * 16, by - 8);
      cairo_line_to(cr, bx + 4, by + 3);
      cairo_close_path(cr);
      SetColour(cr, Hex(0xF0E2C8));
      cairo_fill_preserve(cr);
      Outline(cr, line, 1.6);
    }
  }
  // Dark leaves and a few warning-red berries.
  for (int i = 0; i < 30; ++i) {
    const double x = rng.Range(30, w - 30), y = ground - rng.Range(20, 190);
    // The leaf is a flattened circle, 13 by 6.5 px. An ellipse looks the same after half a turn,
    // so angles from 0 to 3 cover nearly every direction. The transform is dropped before the
    // outline to keep that evenly thick.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.Range(0, 3));
    cairo_scale(cr, 1, 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 13, 0, kTau);
    cairo_restore(cr);
    SetColour(cr, Hex(0x3E6A34));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x1A2E16), 1.6);
  }
  for (int i = 0; i < 12; ++i) {
    const double x = rng.Range(40, w - 40), y = ground - rng.Range(40, 190);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 8, 0, kTau);
    FillVertical(cr, Hex(0xFF4050), Hex(0x9A1020), y - 8, y + 8);
    Outline(cr, Hex(0x40060C), 1.8);
    Dab(cr, x - 2.5, y - 2.5, 3, Hex(0xFFFFFF), 0.9);
  }
}

void DrawIcicles(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2002);
  // The spikes rise from the middle of the canvas, as the thorns do. Their x positions are fixed
  // for a width of 256 px.
  const double ground = c.H() / 2.0;
  // A crown of sharp ice spikes rising from a frozen lump.
  for (int i = 0; i < 9; ++i) {
    // Nine spikes around x = 128, where i = 4 stands. The outermost keep 64% of their random
    // height and tilt outwards by 28 px, give or take 6.
    const double x = 28 + i * 25 + rng.Range(-6, 6);
    const double hgt = rng.Range(120, 240) * (1 - std::abs(i - 4) * 0.09);
    const double bw = rng.Range(34, 44), tilt = (i - 4) * 7 + rng.Range(-6, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, x - bw / 2, ground + 4);
    cairo_line_to(cr, x + tilt, ground - hgt);
    cairo_line_to(cr, x + bw / 2, ground + 4);
    cairo_close_path(cr);
    // This gradient runs across the spike, light on the left and dark on the right, which gives it
    // a lit and a shaded side.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - bw / 2, 0, x + bw / 2, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, kIceLight.R, kIceLight.G, kIceLight.B);
    cairo_pattern_add_color_stop_rgb(g, 0.5, kIceBase.R, kIceBase.G, kIceBase.B);
    cairo_pattern_add_color_stop_rgb(g, 1, kIceDark.R, kIceDark.G, kIceDark.B);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Outline(cr, kIceLine, 2.5);
    cairo_new_path(cr);
    // The glint follows the tilt and stops at 85% of the height, short of the tip.
    cairo_move_to(cr, x - bw * 0.15, ground - 6);
    cairo_line_to(cr, x + tilt * 0.85 - 2, ground - hgt * 0.85);
    SetColour(cr, Hex(0xFFFFFF), 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // The lump is drawn last and reaches 2 px lower than the spikes' feet, so it hides them.
  std::vector<Pt> lump = {{4, ground + 6},
                          {40, ground - 30},
                          {128, ground - 40},
                          {216, ground - 30},
                          {252, ground + 6}};
  cairo_new_path(cr);
  SmoothOpenPath(cr, lump);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFFFFF), Hex(0xB8D0EA), ground - 40, ground + 6);
  Outline(cr, kSnowLine, 2.5);
}

// The four colours are light, base, dark and outline, in FrontBush's order.
void DrawBushFront(Canvas& c) {
  FrontBush(c, 2101, Hex(0x8CC45A), Hex(0x3F8034), Hex(0x1C4A22), Hex(0x102E16), false);
}

void DrawReedsFront(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2102);
  const double w = c.W(), h = c.H();
  for (int i = 0; i < 34; ++i) {
    // The tips lie in the upper half of the canvas, no higher than 20 px from its top.
    const double x = rng.Range(20, w - 20), top = rng.Range(20, h * 0.5);
    const double lean = rng.Range(-50, 50), bw = rng.Range(12, 20);
    cairo_new_path(cr);
    // The foot is 2 px below the canvas, which keeps the outline's bottom edge out of the picture.
    cairo_move_to(cr, x - bw / 2, h + 2);
    cairo_curve_to(cr, x - bw / 2, h * 0.6, x + lean * 0.6, top + 40, x + lean, top);
    cairo_curve_to(cr, x + lean * 0.6 + bw * 0.3, top + 40, x + bw / 2, h * 0.6, x + bw / 2, h + 2);
    cairo_close_path(cr);
    // Later blades are brighter, from 0.7 to about 0.99, and as they cover the earlier ones they
    // look nearer.
    const double k = 0.7 + 0.3 * double(i) / 34;
    FillVertical(cr, Scale(Hex(0x9AC86A), k), Scale(Hex(0x2E6A34), k), top, h);
    Outline(cr, Hex(0x143018), 2);
  }
  for (int i = 0; i < 6; ++i) {
    const double x = rng.Range(60, w - 60), top = rng.Range(10, 70);
    cairo_new_path(cr);
    // The stalk ends at top + 50, inside the brown head, which reaches from top to top + 56 and is
    // drawn over it.
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 4, top + 50);
    SetColour(cr, Hex(0x143018));
    cairo_set_line_width(cr, 7);
    // Keeps the path so that the green stroke runs exactly inside the dark one.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x5E8A3E));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    RoundedRect(cr, x - 8, top, 20, 56, 10);
    FillVertical(cr, Hex(0xA86A3C), Hex(0x5E3520), top, top + 56);
    Outline(cr, Hex(0x2E1A10), 2.5);
  }
}

void DrawSnowBushFront(Canvas& c) {
  FrontBush(c, 2103, Hex(0x6A9C88), Hex(0x2F6458), Hex(0x143A36), Hex(0x0A221E), true);
}

// All positions are fixed pixels, with the ground at y = 256.
void DrawStartSign(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2201);
  cairo_new_path(cr);
  // The post comes first, and the board then covers its upper 30 px.
  cairo_rectangle(cr, 112, 90, 26, 166);
  FillVertical(cr, kPlankWood.Light, kPlankWood.Dark, 90, 256);
  Outline(cr, kPlankWood.Line, kLine);
  // An arrow-shaped board pointing the way (to the right).
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 40);
  cairo_line_to(cr, 190, 40);
  cairo_line_to(cr, 236, 80);
  cairo_line_to(cr, 190, 120);
  cairo_line_to(cr, 30, 120);
  cairo_close_path(cr);
  FillVertical(cr, kPlankWood.Light, kPlankWood.Base, 40, 120);
  Outline(cr, kPlankWood.Line, kLine + 1);
  cairo_new_path(cr);
  // The shaft and the head are two lines in one path; stroking them together with round caps and
  // joins makes one solid mark.
  cairo_move_to(cr, 56, 80);
  cairo_line_to(cr, 176, 80);
  cairo_move_to(cr, 150, 60);
  cairo_line_to(cr, 178, 80);
  cairo_line_to(cr, 150, 100);
  SetColour(cr, Hex(0x2E7A3A));
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Both nails are in line with the post, which spans x = 112 to 138.
  Nail(cr, 124, 52);
  Nail(cr, 124, 108);
  // The grass hides the foot of the post.
  GrassFringe(cr, rng, 80, 176, 254, 26);
}

void DrawEndFlag(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2202);
  const double h = c.H();
  cairo_new_path(cr);
  // Only the pole follows the canvas height; the knob and the pennant keep fixed places near the
  // top.
  cairo_rectangle(cr, 50, 20, 14, h - 20);
  FillVertical(cr, Hex(0xF2F2F2), Hex(0x9AA0AA), 20, h);
  Outline(cr, Hex(0x30343C), kLine);
  cairo_new_path(cr);
  cairo_arc(cr, 57, 18, 12, 0, kTau);
  FillVertical(cr, Hex(0xFFE88A), Hex(0xD89A1A), 6, 30);
  Outline(cr, Hex(0x5A3E0E), 2.5);
  // A waving pennant in green with a gold star.
  cairo_new_path(cr);
  // The pennant's straight side is at x = 64, the right edge of the pole.
  cairo_move_to(cr, 64, 34);
  cairo_curve_to(cr, 120, 20, 170, 60, 240, 46);
  cairo_curve_to(cr, 200, 90, 220, 120, 236, 150);
  cairo_curve_to(cr, 170, 166, 120, 126, 64, 150);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x6EDB6A), Hex(0x1E8A3A), 30, 160);
  Outline(cr, Hex(0x0E3A18), kLine);
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, alternate between radius 30 and 13. Starting a quarter turn
    // back puts the first point straight up, at (140, 62).
    const double a = -kTau / 4 + kTau * i / 10, r = i % 2 ? 13 : 30;
    const double x = 140 + std::cos(a) * r, y = 92 + std::sin(a) * r;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFF3A0), Hex(0xF2B21C), 60, 122);
  Outline(cr, Hex(0x6A4A0A), 2.5);
  GrassFringe(cr, rng, 30, 90, h - 2, 24);
}

void DrawCottage(Canvas& c) {
  CottageOf(c, false);
}

void DrawSnowyCottage(Canvas& c) {
  CottageOf(c, true);
}

// The parts are centred on w / 2, and the tower and door stand on the canvas bottom, but the cap
// and the hub stay at fixed heights.
void DrawWindmill(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.W(), h = c.H();
  // A tapering tower, a cap, four sails.
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2 - 110, h);
  cairo_line_to(cr, w / 2 - 64, 190);
  cairo_line_to(cr, w / 2 + 64, 190);
  cairo_line_to(cr, w / 2 + 110, h);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFF1D6), Hex(0xCFB48E), 190, h);
  Outline(cr, Hex(0x4A3420), 4);
  Window(cr, w / 2 - 22, 290, 44, 50, false);
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2 - 30, h);
  cairo_line_to(cr, w / 2 - 30, h - 70);
  // The same turn over the top as in the cottage door; the arch peaks at h - 100.
  cairo_arc(cr, w / 2, h - 70, 30, kTau / 2, 0);
  cairo_line_to(cr, w / 2 + 30, h);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x9A6038), Hex(0x5E3A20), h - 100, h);
  Outline(cr, Hex(0x3A2416), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2 - 84, 196);
  // The curve peaks near y = 139, well below its control points at 120, and the cap's lower edge
  // covers the tower's top at 190.
  cairo_curve_to(cr, w / 2 - 80, 120, w / 2 + 80, 120, w / 2 + 84, 196);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xE0604A), Hex(0x9A2E26), 130, 196);
  Outline(cr, Hex(0x4A1410), 4);
  const double hx = w / 2, hy = 170;
  for (int i = 0; i < 4; ++i) {
    const double a = 0.35 + kTau * i / 4;
    // Each sail is drawn along the x axis with the hub as origin, then turned into place. Without
    // the save and restore the turns would add up from sail to sail.
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    cairo_rectangle(cr, 10, -6, 150, 12);
    FillVertical(cr, kPlankWood.Base, kPlankWood.Dark, -6, 6);
    Outline(cr, kPlankWood.Line, 3);
    cairo_new_path(cr);
    // The cloth hangs on one side of the arm, the same side for all four, so the sails look the
    // same as they go round.
    cairo_rectangle(cr, 40, 6, 118, 38);
    SetColour(cr, Hex(0xFFFBF0), 0.95);
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x6A5A48), 2.5);
    // Three battens divide the 118 px of cloth into quarters of 29.5 px.
    for (int k = 1; k < 4; ++k) {
      cairo_new_path(cr);
      cairo_move_to(cr, 40 + k * 29.5, 6);
      cairo_line_to(cr, 40 + k * 29.5, 44);
      SetColour(cr, Hex(0x9A8A78));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  // The hub is drawn last, and its 16 px radius covers the arms' inner ends, which start at 10.
  cairo_new_path(cr);
  cairo_arc(cr, hx, hy, 16, 0, kTau);
  FillVertical(cr, Hex(0xFFE08A), Hex(0xB8862A), hy - 16, hy + 16);
  Outline(cr, Hex(0x5A3E0E), 3);
}

// The stilts and the deck follow the canvas width, while the shed, its roof and the boat have
// fixed x positions; heights near the water are counted from the bottom.
void DrawBoathouse(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2301);
  const double w = c.W(), h = c.H();
  // Stilts in the water, a deck, a plank shed with a pointed roof.
  for (double x = 50; x < w - 30; x += 70) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, h - 110, 18, 110);
    FillVertical(cr, kPlankWood.Base, kPlankWood.Dark, h - 110, h);
    Outline(cr, kPlankWood.Line, kLine);
  }
  // The deck spans h - 124 to h - 100 and hides the upper 10 px of the stilts.
  Board(cr, rng, 20, h - 124, w - 40, 24, kPlankWood);
  cairo_new_path(cr);
  // Starting at 150, a height of h - 274 ends at h - 124, right on the deck; change one of the
  // three and the others must follow.
  cairo_rectangle(cr, 110, 150, 300, h - 274);
  FillVertical(cr, Hex(0x8A6A4A), Hex(0x5A4030), 150, h - 124);
  Outline(cr, Hex(0x30200F), 4);
  for (double x = 140; x < 400; x += 30) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 150);
    cairo_line_to(cr, x, h - 124);
    SetColour(cr, Hex(0x3E2A18), 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  // The ridge at x = 260 is the middle of the shed, and the eaves stand out 30 px on both sides.
  cairo_move_to(cr, 80, 164);
  cairo_line_to(cr, 260, 50);
  cairo_line_to(cr, 440, 164);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x5A8AB0), Hex(0x2E4E6E), 50, 164);
  Outline(cr, Hex(0x182A3A), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 200, h - 124);
  cairo_line_to(cr, 200, 210);
  // Half a turn over the top, peaking at y = 150.
  cairo_arc(cr, 260, 210, 60, kTau / 2, 0);
  cairo_line_to(cr, 320, h - 124);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x1A1410));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x30200F), 4);
  Window(cr, 352, 190, 36, 36, false);
  // A little red boat tied at the end.
  cairo_new_path(cr);
  cairo_move_to(cr, 400, h - 40);
  cairo_curve_to(cr, 420, h - 10, 480, h - 10, 500, h - 40);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xE0604A), Hex(0x9A2E26), h - 40, h - 12);
  Outline(cr, Hex(0x4A1410), 3);
}

void DrawLantern(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.W(), h = c.H();
  // The glow is painted first so that the post and the lamp stay crisp in front of it.
  Dab(cr, w / 2, 92, 64, Hex(0xFFD27A), 0.55);
  cairo_new_path(cr);
  cairo_rectangle(cr, w / 2 - 8, 130, 16, h - 130);
  FillVertical(cr, Hex(0x5A6070), Hex(0x2A2E38), 130, h);
  Outline(cr, Hex(0x14161C), kLine);
  cairo_new_path(cr);
  cairo_rectangle(cr, w / 2 - 22, h - 30, 44, 30);
  SetColour(cr, Hex(0x3A404C));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x14161C), kLine);
  // The lamp: a warm glass box under a little roof, capped with snow.
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2 - 26, 70);
  cairo_line_to(cr, w / 2 + 26, 70);
  cairo_line_to(cr, w / 2 + 20, 128);
  cairo_line_to(cr, w / 2 - 20, 128);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFF6B0), Hex(0xFFA830), 70, 128);
  Outline(cr, Hex(0x14161C), kLine);
  cairo_new_path(cr);
  // The roof's lower edge is 2 px below the top of the glass, which leaves no gap between them.
  cairo_move_to(cr, w / 2 - 36, 72);
  cairo_line_to(cr, w / 2, 44);
  cairo_line_to(cr, w / 2 + 36, 72);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x2A2E38));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x14161C), kLine);
  Rng rng(2401);
  // The snow goes on last, 2 px narrower than the roof on both sides.
  SnowCap(cr, rng, w / 2 - 34, w / 2 + 34, 60, 10, 2);
}

} // namespace databuild::levelart
