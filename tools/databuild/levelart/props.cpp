// The other level objects under gfx\obj: the hazards, the foreground bushes and reeds, the start
// sign and the end flag, and the buildings in the distance.
#include "levelart/object_parts.h"
#include "levelart/pictures.h"

#include <array>
#include <cmath>
#include <vector>

namespace databuild::levelart {
namespace {

// Paints the hazards, foreground plants, signs and distant buildings as cairo vector pictures, one
// Draw function each, on a Canvas that supplies the context and size. Shapes go down back to
// front, so the order of the calls is the stacking order. The usual step is to build a path, fill
// it in a way that keeps it, then outline it. Pictures with random detail seed their own generator
// with a fixed number, so an extra random call shifts the later details of that picture alone. The
// two bushes share one helper, as do the two cottages.
constexpr Rgb kSnowLine = Hex(0x7F97B5);

// Foreground bush: wide, dense and a touch darker than the scenery behind. Snow lies on the
// crowns' upper lumps.
void FrontBush(Canvas& c, uint32_t seed, Rgb light, Rgb base, Rgb dark, Rgb line, bool snow) {
  cairo_t* cr = c.Cr();
  Rng rng(seed);
  const double w = c.W(), h = c.H();
  // Left and right crowns come first and the middle one last, so it overlaps both. Sizes are
  // fractions of the canvas, so the bush scales with it.
  const Lumps crowns[] = {{w * 0.3, h * 0.62, w * 0.28, h * 0.36, 0.5, 9},
                          {w * 0.7, h * 0.6, w * 0.28, h * 0.38, 0.5, 9},
                          {w * 0.5, h * 0.5, w * 0.3, h * 0.42, 0.45, 10}};
  for (const Lumps& l : crowns) {
    // The copy must be taken before the green crown uses up numbers. The snow pass then replays
    // the same sequence, while the drips below draw from the original generator without disturbing
    // it.
    Rng shape = rng; // the snow follows the same lumps
    LumpyCrown(cr, rng, l, light, base, dark, line, 3.5);
    if (!snow) continue;
    // Clip to above a soft, dripping snow line across the crown.
    const double line0 = l.Cy - l.Ry * 0.35;
    // The clip shape starts with two corners above the canvas and wider than the crown, so only
    // its lower edge shows. For the middle crown that edge lies near 0.5h - 0.35 * 0.42h, about
    // 0.35h.
    std::vector<Pt> edge = {{l.Cx - l.Rx - 40, -60}, {l.Cx + l.Rx + 40, -60}};
    int k = 0;
    // Runs right to left because the second corner above is the right-hand one; the other
    // direction would make the polygon cross itself. Odd points hang 10 to 22 below the line and
    // even ones sit up to 8 above it, which gives the drips.
    for (double x = l.Cx + l.Rx + 30; x > l.Cx - l.Rx - 30; x -= 26, ++k)
      edge.push_back({x, line0 + (k % 2 ? rng.Range(10, 22) : rng.Range(-8, 0))});
    // Cairo can only narrow a clip, so without this save and its restore the next crown would be
    // cut by this one's snow line.
    cairo_save(cr);
    cairo_new_path(cr);
    SmoothClosedPath(cr, edge);
    cairo_clip(cr);
    LumpyCrown(cr, shape, l, Hex(0xFFFFFF), Hex(0xEEF4FC), Hex(0xB8CCE6), Hex(0x7F97B5), 3);
    cairo_restore(cr);
  }
  // Berries belong to the bare bush only.
  if (snow) return;
  for (int i = 0; i < 10; ++i) {
    const double x = rng.Range(w * 0.12, w * 0.88), y = rng.Range(h * 0.2, h * 0.8);
    // cairo_arc draws a line from the current point if there is one, so a fresh path is needed
    // before each circle.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 7, 0, kTau);
    SetColour(cr, Hex(0x3A6FD8));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x1A2E60), 1.8);
    Dab(cr, x - 2, y - 2, 3, Hex(0xFFFFFF), 0.9);
  }
}

// Draws the pane, frame and crossbars of one window, with x and y at its top left corner. Lit
// panes are warm yellow, unlit ones sky blue.
void Window(cairo_t* cr, double x, double y, double w, double h, bool lit) {
  RoundedRect(cr, x, y, w, h, 5);
  if (lit) {
    FillVertical(cr, Hex(0xFFF2A8), Hex(0xFFB340), y, y + h);
  } else {
    FillVertical(cr, Hex(0xBFE4FF), Hex(0x6FA0D0), y, y + h);
  }
  Outline(cr, Hex(0x3A2416), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  SetColour(cr, Hex(0x5E3B24));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The glow goes on last, over the bars, and is larger than the pane: a window 70 wide gets a
  // glow of size 84, which spills onto the wall around it.
  if (lit) Dab(cr, x + w / 2, y + h / 2, w * 1.2, Hex(0xFFD070), 0.35);
}

// Draws both cottages. The coordinates are fixed, with the ground at 512, and do not follow the
// canvas size. The flag picks the seed, adds the snow and icicles, and lights the windows.
void CottageOf(Canvas& c, bool snowy) {
  cairo_t* cr = c.Cr();
  Rng rng(snowy ? 1902 : 1901);
  // Walls, a steep roof, a chimney, round-topped door and windows.
  cairo_new_path(cr);
  cairo_rectangle(cr, 96, 250, 320, 262);
  FillVertical(cr, Hex(0xFFF1D6), Hex(0xD9C09A), 250, 512);
  Outline(cr, Hex(0x4A3420), 4);
  // Six faint courses across the wall, at 300, 336 and so on down to 480.
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 96, 300 + i * 36);
    cairo_line_to(cr, 416, 300 + i * 36);
    SetColour(cr, Hex(0xB89C76), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  // The chimney is drawn before the roof, which hides its foot. The roof's slope crosses it
  // between about y 126 and 174, so the base at 190 stays covered.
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
    // Half the roof's width at this row, from its slope of 196 across for 210 down. At y = 110
    // that is 50 * 196 / 210, about 46.7. Change it together with the roof's corners.
    const double half = (y - 60) * 196.0 / 210.0;
    cairo_new_path(cr);
    // Scallops 26 wide, begun 10 inside the slope. The top row gets three, starting near 219, 245
    // and 271.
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
    // The outer edge overhangs the roof by 8 at the eaves and 10 at the ridge, then the path
    // returns along an inner edge. That leaves a band of snow with tiles showing below it.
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
    // Reaches 6 past the chimney on both sides, so the snow overhangs the bricks.
    SnowCap(cr, rng, 312, 368, 72, 14, 3);
    Icicles(cr, rng, 70, 442, 272, 26);
  }
  Window(cr, 130, 320, 70, 70, snowy);
  Window(cr, 312, 320, 70, 70, snowy);
  cairo_new_path(cr);
  cairo_move_to(cr, 222, 512);
  cairo_line_to(cr, 222, 420);
  // An end angle below the start is raised by a full turn, so this sweeps from the left over the
  // top to the right. Cairo joins the arc to the door's left side by itself.
  cairo_arc(cr, 256, 420, 34, kTau / 2, 0);
  cairo_line_to(cr, 290, 512);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x9A6038), Hex(0x5E3A20), 386, 512);
  Outline(cr, Hex(0x3A2416), 4);
  // Serves as the door's handle, near its right edge.
  Nail(cr, 280, 460);
  // The attic window lies on the roof, so it has to follow the tiles and the snow. It is centred
  // under the ridge at 256.
  Window(cr, 232, 170, 48, 48, snowy);
}

} // namespace

void DrawThorns(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2001);
  const double w = c.W(), ground = c.H() / 2.0; // prickles fill the upper half only
  const Rgb stem = Hex(0x6A3A5A), line = Hex(0x2A1020);
  for (int i = 0; i < 16; ++i) {
    const double x0 = 30 + (w - 60) * i / 15.0 + rng.Range(-8, 8);
    // Tips lean away from the middle: a stem rooted 100 right of centre ends about 150 right of
    // it, give or take 40.
    const double x1 = x0 + (x0 - w / 2) * 0.5 + rng.Range(-40, 40);
    // Stems are tallest in the middle. The factor falls from 1 at the centre to a little over a
    // half at the sides, so the clump has a domed outline.
    const double y1 = ground - rng.Range(130, 240) * (1 - std::abs(x0 - w / 2) / w);
    // The wide dark stroke goes first and the narrower stem colour over it, which leaves a rim of
    // 2 on each side.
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
      // Six points inside the curve, without its ends. The two sums below evaluate the stem's
      // cubic Bezier at t, so they must use the same four points as the curve call above, or the
      // thorns float off the stem.
      const double t = k / 7.0;
      const double mt = 1 - t;
      const double bx = mt * mt * mt * x0 + 3 * mt * mt * t * x0 +
                        3 * mt * t * t * (x1 + (x0 - x1) * 0.5) + t * t * t * x1;
      const double by = mt * mt * mt * (ground + 4) + 3 * mt * mt * t * (ground - 80) +
                        3 * mt * t * t * (y1 + 40) + t * t * t * y1;
      // Odd thorns point right and even ones left.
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
    // The squash and turn apply only while the path is built. A cairo path survives the restore,
    // so the fill and the outline then work in normal units and the line keeps an even width.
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
  const double ground = c.H() / 2.0;
  // A crown of sharp ice spikes rising from a frozen lump.
  for (int i = 0; i < 9; ++i) {
    // Spikes stand 25 apart, from 28 to 228 before the jitter. These positions are fixed and do
    // not follow the canvas width.
    const double x = 28 + i * 25 + rng.Range(-6, 6);
    // The middle spike keeps its full height and each step outwards loses 9 per cent, so the
    // outermost ones are 0.64 as tall, about 77 to 154.
    const double hgt = rng.Range(120, 240) * (1 - std::abs(i - 4) * 0.09);
    // Spikes fan out from the fifth, which stands nearly upright, to a lean of about 28 at either
    // end.
    const double bw = rng.Range(34, 44), tilt = (i - 4) * 7 + rng.Range(-6, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, x - bw / 2, ground + 4);
    cairo_line_to(cr, x + tilt, ground - hgt);
    cairo_line_to(cr, x + bw / 2, ground + 4);
    cairo_close_path(cr);
    // Shades across the spike from its left base corner to its right, which FillVertical cannot
    // do.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - bw / 2, 0, x + bw / 2, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, kIceLight.R, kIceLight.G, kIceLight.B);
    cairo_pattern_add_color_stop_rgb(g, 0.5, kIceBase.R, kIceBase.G, kIceBase.B);
    cairo_pattern_add_color_stop_rgb(g, 1, kIceDark.R, kIceDark.G, kIceDark.B);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(g);
    Outline(cr, kIceLine, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x - bw * 0.15, ground - 6);
    cairo_line_to(cr, x + tilt * 0.85 - 2, ground - hgt * 0.85);
    SetColour(cr, Hex(0xFFFFFF), 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // The lump comes last to cover the feet of the spikes, which end at ground + 4, just above its
  // own lower edge.
  std::vector<Pt> lump = {{4, ground + 6},
                          {40, ground - 30},
                          {128, ground - 40},
                          {216, ground - 30},
                          {252, ground + 6}};
  cairo_new_path(cr);
  SmoothOpenPath(cr, lump);
  // Closes the open curve with a straight line, which gives the lump a flat bottom.
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFFFFF), Hex(0xB8D0EA), ground - 40, ground + 6);
  Outline(cr, kSnowLine, 2.5);
}

void DrawBushFront(Canvas& c) {
  FrontBush(c, 2101, Hex(0x8CC45A), Hex(0x3F8034), Hex(0x1C4A22), Hex(0x102E16), false);
}

void DrawReedsFront(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2102);
  const double w = c.W(), h = c.H();
  for (int i = 0; i < 34; ++i) {
    const double x = rng.Range(20, w - 20), top = rng.Range(20, h * 0.5);
    const double lean = rng.Range(-50, 50), bw = rng.Range(12, 20);
    cairo_new_path(cr);
    // Blades start 2 below the canvas, so the bottom outline falls out of sight. The first curve
    // climbs the left side to the tip and the second comes down the right.
    cairo_move_to(cr, x - bw / 2, h + 2);
    cairo_curve_to(cr, x - bw / 2, h * 0.6, x + lean * 0.6, top + 40, x + lean, top);
    cairo_curve_to(cr, x + lean * 0.6 + bw * 0.3, top + 40, x + bw / 2, h * 0.6, x + bw / 2, h + 2);
    cairo_close_path(cr);
    // Later blades lie in front and are brighter: the factor climbs from 0.7 for the first to
    // about 0.99 for the last.
    const double k = 0.7 + 0.3 * double(i) / 34;
    FillVertical(cr, Scale(Hex(0x9AC86A), k), Scale(Hex(0x2E6A34), k), top, h);
    Outline(cr, Hex(0x143018), 2);
  }
  for (int i = 0; i < 6; ++i) {
    const double x = rng.Range(60, w - 60), top = rng.Range(10, 70);
    cairo_new_path(cr);
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 4, top + 50);
    SetColour(cr, Hex(0x143018));
    cairo_set_line_width(cr, 7);
    // Keeps the path, so the thinner green stroke follows exactly the same stem and leaves a dark
    // rim.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x5E8A3E));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The head covers the stem's end at top + 50, and its middle at x + 2 allows for the stem's
    // slight lean.
    RoundedRect(cr, x - 8, top, 20, 56, 10);
    FillVertical(cr, Hex(0xA86A3C), Hex(0x5E3520), top, top + 56);
    Outline(cr, Hex(0x2E1A10), 2.5);
  }
}

void DrawSnowBushFront(Canvas& c) {
  FrontBush(c, 2103, Hex(0x6A9C88), Hex(0x2F6458), Hex(0x143A36), Hex(0x0A221E), true);
}

void DrawStartSign(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2201);
  cairo_new_path(cr);
  // The post goes first, so the board hides its upper part.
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
  // Shaft and arrowhead are two separate lines in one path. A single stroke gives them the same
  // width and round ends.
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
  // Both nails sit over the post, 12 inside the board's upper and lower edges.
  Nail(cr, 124, 52);
  Nail(cr, 124, 108);
  // Drawn last so the blades hide where the post meets the ground.
  GrassFringe(cr, rng, 80, 176, 254, 26);
}

void DrawEndFlag(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(2202);
  const double h = c.H();
  cairo_new_path(cr);
  cairo_rectangle(cr, 50, 20, 14, h - 20);
  FillVertical(cr, Hex(0xF2F2F2), Hex(0x9AA0AA), 20, h);
  Outline(cr, Hex(0x30343C), kLine);
  cairo_new_path(cr);
  cairo_arc(cr, 57, 18, 12, 0, kTau);
  FillVertical(cr, Hex(0xFFE88A), Hex(0xD89A1A), 6, 30);
  Outline(cr, Hex(0x5A3E0E), 2.5);
  // A waving pennant in green with a gold star.
  cairo_new_path(cr);
  // The pennant hangs from x = 64, the pole's right edge.
  cairo_move_to(cr, 64, 34);
  cairo_curve_to(cr, 120, 20, 170, 60, 240, 46);
  cairo_curve_to(cr, 200, 90, 220, 120, 236, 150);
  cairo_curve_to(cr, 170, 166, 120, 126, 64, 150);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x6EDB6A), Hex(0x1E8A3A), 30, 160);
  Outline(cr, Hex(0x0E3A18), kLine);
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten corners alternate between radius 30 and 13 to make five points. The start at minus a
    // quarter turn is straight up, as y grows downwards: the first corner is (140, 62), the next
    // about (147.6, 81.5).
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

void DrawWindmill(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.W(), h = c.H();
  // A tapering tower, a cap, four sails.
  cairo_new_path(cr);
  // The tower narrows from 220 wide at the ground to 128 at row 190. The cap drawn later reaches
  // down to 196 and is wider, so it hides the top edge.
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
  cairo_arc(cr, w / 2, h - 70, 30, kTau / 2, 0);
  cairo_line_to(cr, w / 2 + 30, h);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x9A6038), Hex(0x5E3A20), h - 100, h);
  Outline(cr, Hex(0x3A2416), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2 - 84, 196);
  cairo_curve_to(cr, w / 2 - 80, 120, w / 2 + 80, 120, w / 2 + 84, 196);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xE0604A), Hex(0x9A2E26), 130, 196);
  Outline(cr, Hex(0x4A1410), 4);
  const double hx = w / 2, hy = 170;
  for (int i = 0; i < 4; ++i) {
    // The extra 0.35 radians, about 20 degrees, turns the sails off an upright cross.
    const double a = 0.35 + kTau * i / 4;
    // Each sail is drawn along the x axis with the hub at the origin. Without the restore at the
    // end the turns and shifts would add up from sail to sail.
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    cairo_rectangle(cr, 10, -6, 150, 12);
    FillVertical(cr, kPlankWood.Base, kPlankWood.Dark, -6, 6);
    Outline(cr, kPlankWood.Line, 3);
    cairo_new_path(cr);
    // The cloth lies on one side of the arm only, and the turn carries that side round for all
    // four sails.
    cairo_rectangle(cr, 40, 6, 118, 38);
    SetColour(cr, Hex(0xFFFBF0), 0.95);
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x6A5A48), 2.5);
    // Three bars split the cloth's 118 into four bays of 29.5, at 69.5, 99 and 128.5.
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
  cairo_new_path(cr);
  // The hub's radius of 16 covers the inner ends of the arms, which start 10 from the centre, so
  // it has to come after them.
  cairo_arc(cr, hx, hy, 16, 0, kTau);
  FillVertical(cr, Hex(0xFFE08A), Hex(0xB8862A), hy - 16, hy + 16);
  Outline(cr, Hex(0x5A3E0E), 3);
}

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
  // The deck reaches down to h - 100 and so covers the stilts' tops at h - 110.
  Board(cr, rng, 20, h - 124, w - 40, 24, kPlankWood);
  cairo_new_path(cr);
  // This height puts the shed's foot at h - 124, the top of the deck, whatever the canvas height.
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
  cairo_move_to(cr, 80, 164);
  cairo_line_to(cr, 260, 50);
  cairo_line_to(cr, 440, 164);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x5A8AB0), Hex(0x2E4E6E), 50, 164);
  Outline(cr, Hex(0x182A3A), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 200, h - 124);
  cairo_line_to(cr, 200, 210);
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
  // The control points at h - 10 pull the hull down only to h - 17.5, since a cubic curve does not
  // reach them.
  cairo_curve_to(cr, 420, h - 10, 480, h - 10, 500, h - 40);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xE0604A), Hex(0x9A2E26), h - 40, h - 12);
  Outline(cr, Hex(0x4A1410), 3);
}

void DrawLantern(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double w = c.W(), h = c.H();
  // The glow comes first so that it lies behind the post and the lamp.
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
  // The roof's eaves at 72 overlap the glass, whose top is at 70, so no gap shows.
  cairo_move_to(cr, w / 2 - 36, 72);
  cairo_line_to(cr, w / 2, 44);
  cairo_line_to(cr, w / 2 + 36, 72);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x2A2E38));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x14161C), kLine);
  Rng rng(2401);
  // The snow lies between the peak at 44 and the eaves at 72, and stops 2 short of the roof at
  // either end.
  SnowCap(cr, rng, w / 2 - 34, w / 2 + 34, 60, 10, 2);
}

} // namespace databuild::levelart
