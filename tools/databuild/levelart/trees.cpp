// The trees (drzewo_1..12, 16..18): meadow oak, birch and apple; willow, poplar and autumn maple
// by the lake; snowy pine, fir and a bare tree for the winter night; a dark oak, a beech and a
// spruce for the woods at dusk; a wind-bent pine, an ice spire and a dead tree, all rimed, for
// the aurora summit. Drawn on 256 × 256, trunk foot on the bottom edge.
#include "levelart/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace databuild::levelart {
namespace {

constexpr double kLine = 3.0; // outline width at 256 px

const Bark kBrownBark = {Hex(0xB4835A), Hex(0x8E5E3B), Hex(0x5E3B24), Hex(0x3A2416)};
const Bark kGreyBark = {Hex(0x9C8F86), Hex(0x786A61), Hex(0x4F443E), Hex(0x2F2724)};

struct Leaves {
  Rgb Light, Base, Dark, Line;
};
const Leaves kMeadowLeaves = {Hex(0xC6EB86), Hex(0x72B84A), Hex(0x2F7A3A), Hex(0x22502A)};
const Leaves kBirchLeaves = {Hex(0xE2F59A), Hex(0x9CCB4E), Hex(0x4E8A34), Hex(0x31572A)};
const Leaves kWillowLeaves = {Hex(0xD4EC98), Hex(0x8DBD5A), Hex(0x3F7A3E), Hex(0x284F2C)};
const Leaves kPoplarLeaves = {Hex(0xB8DC7A), Hex(0x5E9E45), Hex(0x275F35), Hex(0x1D4229)};
const Leaves kAutumnLeaves = {Hex(0xFFD36B), Hex(0xF08A2E), Hex(0xB0431E), Hex(0x6A2612)};
const Leaves kPineNeedles = {Hex(0x5E9C7A), Hex(0x2F6E55), Hex(0x17433A), Hex(0x0F2C26)};

// The woods at dusk: deep greens gone blue in the shade, and the low sun to the west (left)
// laying a warm rim on every edge that faces it.
const Bark kDuskOakBark = {Hex(0x7A5C48), Hex(0x4E392C), Hex(0x2C211C), Hex(0x161010)};
const Bark kBeechBark = {Hex(0xBDB8B4), Hex(0x8E8A8A), Hex(0x5A5862), Hex(0x2A2830)};
const Leaves kDuskOakLeaves = {Hex(0x7E9656), Hex(0x3A5634), Hex(0x1C2C2C), Hex(0x10181A)};
const Leaves kBeechLeaves = {Hex(0xB2B862), Hex(0x64783A), Hex(0x2E3E34), Hex(0x1A2420)};
const Leaves kSpruceNeedles = {Hex(0x4E7A5E), Hex(0x24483C), Hex(0x122632), Hex(0x0A161C)};
const DuskLight kDuskTreeLight = {Hex(0xFFA24E), Hex(0x2C2A5C), 7, 3, kLine, 0.75, 60, 256, 0.45};

// The aurora summit: the northern lights overhead lay a green rim on every upper edge, the
// lower parts sink into indigo shade; the wind blows from the west (left), and rime grows into
// it in feathers along the windward edges.
const Bark kRimedBark = {Hex(0xA89C8C), Hex(0x7A6E60), Hex(0x4C4238), Hex(0x1A1816)};
const Bark kSilverBark = {Hex(0xF0ECE4), Hex(0xBCB8B0), Hex(0x7C7A7A), Hex(0x24242A)};
const Leaves kRimedNeedles = {Hex(0x9CD8B4), Hex(0x4E9A78), Hex(0x2A5E50), Hex(0x0E2824)};
const DuskLight kAuroraTreeLight = {Hex(0x96FFC8), Hex(0x161C48), 1, 6, kLine, 0.7, 0, 256, 0.25};
const Rgb kRime = Hex(0xF4FCFF), kRimeLine = Hex(0x6E8CAA);

// A tapered trunk from the bottom edge up to topY, its foot flaring into roots.
void Trunk(cairo_t* cr, double x, double baseY, double topY, double wBase, double wTop, double lean,
           const Bark& b) {
  const double flare = wBase * 0.45;
  cairo_new_path(cr);
  cairo_move_to(cr, x - wBase / 2 - flare, baseY + 4);
  cairo_curve_to(cr, x - wBase / 2, baseY - 2, x - wBase / 2, baseY - 14,
                 x - wBase / 2 + lean * 0.2, baseY - 24);
  cairo_curve_to(cr, x - wTop / 2 + lean * 0.6, (baseY + topY) / 2, x - wTop / 2 + lean, topY + 10,
                 x - wTop / 2 + lean, topY);
  cairo_line_to(cr, x + wTop / 2 + lean, topY);
  cairo_curve_to(cr, x + wTop / 2 + lean, topY + 10, x + wTop / 2 + lean * 0.6, (baseY + topY) / 2,
                 x + wBase / 2 + lean * 0.2, baseY - 24);
  cairo_curve_to(cr, x + wBase / 2, baseY - 14, x + wBase / 2, baseY - 2, x + wBase / 2 + flare,
                 baseY + 4);
  cairo_close_path(cr);
  FillBark(cr, b, x - wBase, x + wBase, kLine);
}

// A branch: a tapering curved stroke.
void Branch(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, double width,
            const Bark& b) {
  const double mx = (x0 + x1) / 2 + bend, my = (y0 + y1) / 2;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    SetColour(cr, pass == 0 ? b.Line : b.Base);
    cairo_set_line_width(cr, pass == 0 ? width + 2 * kLine : width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void LeafFlecks(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int n, Rgb c,
                double alpha) {
  for (int i = 0; i < n; ++i) {
    const double a = rng.Range(0, 6.2832), r = std::sqrt(rng.Range(0, 1));
    const double x = cx + std::cos(a) * rx * r * 0.85, y = cy + std::sin(a) * ry * r * 0.85;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.Range(-0.8, 0.8));
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, rng.Range(3, 6), 0, 6.2832);
    cairo_restore(cr);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
  }
}

void Crown(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double lump,
           int count, const Leaves& l) {
  LumpyCrown(cr, rng, {cx, cy, rx, ry, lump, count}, l.Light, l.Base, l.Dark, l.Line, kLine);
}

// A tier of pine needles: a wide skirt with a scalloped hem, its point at the top. With
// snowFrom >= 0 snow lies on it from that height (just under the hem of the tier above, which
// is drawn later and covers the band's upper edge); the top tier wears a cap instead.
void PineTier(cairo_t* cr, Rng& rng, double cx, double topY, double bottomY, double halfW,
              double snowFrom, bool snow, const Leaves& n) {
  const int scallops = 5;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, topY);
  cairo_curve_to(cr, cx + halfW * 0.3, topY + (bottomY - topY) * 0.35, cx + halfW * 0.8,
                 bottomY - (bottomY - topY) * 0.2, cx + halfW, bottomY);
  for (int i = scallops; i > 0; --i) {
    const double x0 = cx - halfW + 2 * halfW * i / scallops;
    const double x1 = cx - halfW + 2 * halfW * (i - 1) / scallops;
    const double dip = (bottomY - topY) * rng.Range(0.12, 0.2);
    cairo_curve_to(cr, x0 - (x0 - x1) * 0.2, bottomY + dip, x1 + (x0 - x1) * 0.2, bottomY + dip, x1,
                   bottomY);
  }
  cairo_curve_to(cr, cx - halfW * 0.8, bottomY - (bottomY - topY) * 0.2, cx - halfW * 0.3,
                 topY + (bottomY - topY) * 0.35, cx, topY);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - halfW, 0, cx + halfW, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, n.Light.R, n.Light.G, n.Light.B);
  cairo_pattern_add_color_stop_rgb(g, 0.4, n.Base.R, n.Base.G, n.Base.B);
  cairo_pattern_add_color_stop_rgb(g, 1, n.Dark.R, n.Dark.G, n.Dark.B);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, n.Line, kLine);
  if (!snow) return;
  const double h = bottomY - topY;
  const double from = snowFrom >= 0 ? snowFrom - 8 : topY - 3;
  const double to = snowFrom >= 0 ? snowFrom + (bottomY - snowFrom) * 0.62 : topY + h * 0.6;
  const auto half = [&](double y) { return halfW * std::clamp((y - topY) / h, 0.0, 1.0) * 0.92; };
  std::vector<Pt> s;
  if (snowFrom >= 0) {
    s.push_back({cx - half(from), from});
    s.push_back({cx + half(from), from});
  } else {
    s.push_back({cx, from});
  }
  const int drips = 6;
  for (int i = 0; i <= drips; ++i) {
    const double t = double(i) / drips;
    const double y = to - (i % 2 ? rng.Range(0.25, 0.45) : rng.Range(0.0, 0.1)) * (to - from);
    s.push_back({cx + half(to) * (1 - 2 * t) * 1.02, y});
  }
  cairo_new_path(cr);
  SmoothClosedPath(cr, s);
  FillVertical(cr, Hex(0xFFFFFF), Hex(0xD3E2F4), from, to);
  Outline(cr, Hex(0x7F97B5), kLine * 0.8);
  Dab(cr, cx - half(to) * 0.35, (from + to) / 2, half(to) * 0.3, Hex(0xFFFFFF), 0.8);
}

// Tiers from the bottom up, each with snow from the hem of the tier above it.
void PineTiers(cairo_t* cr, Rng& rng, double cx, const std::vector<std::array<double, 3>>& tiers) {
  for (size_t i = 0; i < tiers.size(); ++i) {
    const auto& t = tiers[i];
    const double snowFrom = i + 1 < tiers.size() ? tiers[i + 1][1] : -1;
    PineTier(cr, rng, cx, t[0], t[1], t[2], snowFrom, true, kPineNeedles);
  }
}

} // namespace

void DrawOak(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(101);
  Trunk(cr, 128, 256, 120, 34, 22, 0, kBrownBark);
  Branch(cr, 128, 150, 84, 112, -6, 9, kBrownBark);
  Branch(cr, 130, 140, 172, 104, 8, 8, kBrownBark);
  Crown(cr, rng, 128, 98, 108, 86, 0.42, 11, kMeadowLeaves);
  LeafFlecks(cr, rng, 128, 98, 100, 78, 40, Hex(0xE4F7B0), 0.55);
  LeafFlecks(cr, rng, 140, 120, 90, 60, 25, Hex(0x2F6A30), 0.35);
}

void DrawBirch(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(202);
  const Bark white = {Hex(0xFFFFFF), Hex(0xEDE9E0), Hex(0xBDB6AA), Hex(0x4A443E)};
  Trunk(cr, 124, 256, 70, 20, 12, 6, white);
  // The birch's black marks.
  for (int i = 0; i < 9; ++i) {
    const double y = 236 - i * 18 + rng.Range(-4, 4);
    const double t = (256 - y) / 186.0;
    const double x = 124 + 6 * t * t;
    const double w = 20 - 8 * t;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2 + (i % 2 ? w * 0.4 : 0), y);
    cairo_line_to(cr, x - w / 2 + (i % 2 ? w : w * 0.55), y - 2.5);
    cairo_line_to(cr, x - w / 2 + (i % 2 ? w : w * 0.5), y + 2);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x2E2A27));
    cairo_fill(cr);
  }
  Branch(cr, 126, 120, 96, 84, -4, 5, white);
  Branch(cr, 128, 104, 160, 70, 6, 5, white);
  Crown(cr, rng, 98, 108, 58, 56, 0.5, 9, kBirchLeaves);
  Crown(cr, rng, 162, 92, 56, 56, 0.5, 9, kBirchLeaves);
  Crown(cr, rng, 128, 58, 64, 54, 0.5, 9, kBirchLeaves);
  LeafFlecks(cr, rng, 128, 88, 96, 70, 55, Hex(0xF7FFC8), 0.55);
}

void DrawAppleTree(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(303);
  Trunk(cr, 128, 256, 138, 30, 20, -4, kBrownBark);
  Branch(cr, 124, 160, 80, 128, -8, 9, kBrownBark);
  Branch(cr, 126, 150, 176, 124, 8, 9, kBrownBark);
  Crown(cr, rng, 128, 104, 112, 80, 0.45, 12, kMeadowLeaves);
  LeafFlecks(cr, rng, 128, 104, 100, 70, 30, Hex(0xE4F7B0), 0.5);
  // Red apples with a shine.
  for (int i = 0; i < 14; ++i) {
    const double a = rng.Range(0, 6.2832), r = std::sqrt(rng.Range(0.1, 1));
    const double x = 128 + std::cos(a) * 92 * r, y = 108 + std::sin(a) * 60 * r;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 7.5, 0, 6.2832);
    FillVertical(cr, Hex(0xFF5A4A), Hex(0xB81E28), y - 7, y + 7);
    Outline(cr, Hex(0x5A1014), 2);
    Dab(cr, x - 2.5, y - 2.5, 3.5, Hex(0xFFFFFF), 0.9);
  }
}

void DrawWillow(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(404);
  Trunk(cr, 128, 256, 110, 34, 22, 3, kGreyBark);
  Crown(cr, rng, 128, 86, 104, 62, 0.5, 10, kWillowLeaves);
  // Hanging fronds: long soft curtains, darker behind, lighter in front.
  for (int layer = 0; layer < 2; ++layer) {
    const Leaves& l = kWillowLeaves;
    for (int i = 0; i < 26; ++i) {
      const double x = 32 + i * 7.4 + rng.Range(-3, 3);
      const double top = 96 + rng.Range(-20, 10) - std::abs(x - 128) * -0.15;
      const double len = rng.Range(70, 130) * (1.0 - std::abs(x - 128) / 240.0);
      const double sway = rng.Range(-6, 6);
      for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + sway, top + len * 0.4, x + sway * 1.5, top + len * 0.7,
                       x + sway * 0.5, top + len);
        SetColour(cr, pass == 0 ? l.Line : (layer == 0 ? l.Dark : Mix(l.Base, l.Light, 0.3)));
        cairo_set_line_width(cr, pass == 0 ? 7.5 : 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
    }
  }
  LeafFlecks(cr, rng, 128, 80, 90, 44, 30, Hex(0xF0FBC0), 0.5);
}

void DrawPoplar(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(505);
  Trunk(cr, 128, 256, 200, 22, 14, 0, kGreyBark);
  std::vector<Pt> shape = WobblyEllipse(rng, 128, 112, 50, 108, 0.06, 22);
  // A slim flame shape: pointed at the top.
  for (Pt& p : shape) {
    const double up = (112 - p.Y) / 108.0;
    if (up > 0) p.X = 128 + (p.X - 128) * (1.0 - up * 0.45);
  }
  cairo_new_path(cr);
  SmoothClosedPath(cr, shape);
  SetColour(cr, kPoplarLeaves.Line);
  cairo_set_line_width(cr, 2 * kLine);
  cairo_stroke_preserve(cr);
  FillVertical(cr, kPoplarLeaves.Base, kPoplarLeaves.Dark, 4, 220);
  cairo_save(cr);
  cairo_clip(cr);
  for (int i = 0; i < 16; ++i) {
    const double y = 14 + i * 13;
    Dab(cr, 112 + rng.Range(-8, 8), y, 16, kPoplarLeaves.Light, 0.6);
    Dab(cr, 148 + rng.Range(-6, 6), y + 6, 14, kPoplarLeaves.Dark, 0.45);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  LeafFlecks(cr, rng, 126, 112, 40, 96, 35, Hex(0xDDF2A6), 0.5);
}

void DrawAutumnTree(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(606);
  Trunk(cr, 128, 256, 128, 30, 20, 2, kBrownBark);
  Branch(cr, 128, 150, 88, 118, -6, 8, kBrownBark);
  Branch(cr, 130, 146, 168, 114, 6, 8, kBrownBark);
  Crown(cr, rng, 128, 96, 104, 84, 0.44, 11, kAutumnLeaves);
  LeafFlecks(cr, rng, 128, 96, 96, 76, 45, Hex(0xFFF0A0), 0.5);
  LeafFlecks(cr, rng, 140, 118, 86, 56, 25, Hex(0xA8321A), 0.45);
  // A few leaves on their way down.
  for (int i = 0; i < 6; ++i) {
    const double x = rng.Range(40, 216), y = rng.Range(190, 236);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.Range(0, 3));
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, 5, 0, 6.2832);
    cairo_restore(cr);
    SetColour(cr, Hex(0xE9762A));
    cairo_fill_preserve(cr);
    Outline(cr, kAutumnLeaves.Line, 1.5);
  }
}

void DrawSnowyPine(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(707);
  Trunk(cr, 128, 256, 200, 24, 16, 0, kBrownBark);
  PineTiers(cr, rng, 128, {{92, 222, 112}, {60, 170, 92}, {30, 120, 70}, {6, 74, 46}});
}

void DrawSnowyFir(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(808);
  Trunk(cr, 128, 256, 214, 18, 12, 0, kBrownBark);
  std::vector<std::array<double, 3>> tiers;
  for (int i = 5; i >= 0; --i)
    tiers.push_back({4.0 + i * 30, 64.0 + i * 30, 26.0 + i * 10});
  PineTiers(cr, rng, 128, tiers);
}

namespace {

struct Limb {
  double X0, Y0, X1, Y1, W;
};

// Branches fork twice or three times, each fork thinner and shorter.
void GrowLimbs(Rng& rng, double x, double y, double angle, double len, double w, int depth,
               std::vector<Limb>& out) {
  const double x1 = x + std::cos(angle) * len, y1 = y - std::sin(angle) * len;
  out.push_back({x, y, x1, y1, w});
  if (depth == 0) return;
  const double spread = rng.Range(0.35, 0.6);
  GrowLimbs(rng, x1, y1, angle + spread, len * rng.Range(0.6, 0.75), w * 0.62, depth - 1, out);
  GrowLimbs(rng, x1, y1, angle - spread, len * rng.Range(0.6, 0.75), w * 0.62, depth - 1, out);
}

} // namespace

void DrawBareTree(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(909);
  const Bark b = {Hex(0x8F7A6C), Hex(0x6B5648), Hex(0x443429), Hex(0x2A1E17)};
  Trunk(cr, 128, 256, 132, 32, 20, -2, b);
  std::vector<Limb> limbs;
  GrowLimbs(rng, 126, 140, 2.35, 52, 14, 3, limbs);
  GrowLimbs(rng, 128, 134, 1.58, 60, 15, 3, limbs);
  GrowLimbs(rng, 130, 140, 0.8, 52, 14, 3, limbs);
  for (int pass = 0; pass < 2; ++pass)
    for (const Limb& l : limbs) {
      cairo_new_path(cr);
      cairo_move_to(cr, l.X0, l.Y0);
      cairo_line_to(cr, l.X1, l.Y1);
      SetColour(cr, pass == 0 ? b.Line : b.Base);
      cairo_set_line_width(cr, pass == 0 ? l.W + 2 * kLine : l.W);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  // Snow along the upper side of every limb that is not too steep.
  for (const Limb& l : limbs) {
    const double dx = l.X1 - l.X0, dy = l.Y1 - l.Y0;
    const double len = std::hypot(dx, dy);
    if (std::abs(dy) > len * 0.8 || l.W < 4) continue;
    const double nx = dy / len, ny = -dx / len; // the normal pointing up
    const double side = ny < 0 ? 1.0 : -1.0;
    const double off = l.W * 0.45;
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_path(cr);
      cairo_move_to(cr, l.X0 + dx * 0.15 + side * nx * off, l.Y0 + dy * 0.15 + side * ny * off);
      cairo_line_to(cr, l.X0 + dx * 0.85 + side * nx * off, l.Y0 + dy * 0.85 + side * ny * off);
      SetColour(cr, pass == 0 ? Hex(0x7F97B5) : Hex(0xFAFDFF));
      cairo_set_line_width(cr, pass == 0 ? l.W * 0.7 + 3 : l.W * 0.7);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
  SnowCap(cr, rng, 108, 148, 136, 8, 2.2);
}

void DrawDuskOak(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1010);
  InDuskLight(cr, kDuskTreeLight, [&] {
    Trunk(cr, 128, 256, 128, 46, 30, -3, kDuskOakBark);
    Branch(cr, 124, 160, 70, 118, -10, 12, kDuskOakBark);
    Branch(cr, 130, 150, 188, 110, 10, 11, kDuskOakBark);
    Crown(cr, rng, 70, 112, 62, 50, 0.48, 9, kDuskOakLeaves);
    Crown(cr, rng, 186, 106, 62, 52, 0.48, 9, kDuskOakLeaves);
    Crown(cr, rng, 128, 76, 100, 72, 0.42, 12, kDuskOakLeaves);
    LeafFlecks(cr, rng, 120, 84, 104, 64, 40, kDuskOakLeaves.Light, 0.45);
    LeafFlecks(cr, rng, 140, 110, 96, 50, 30, Hex(0x101C22), 0.4);
  });
}

void DrawBeech(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1111);
  InDuskLight(cr, kDuskTreeLight, [&] {
    Trunk(cr, 128, 256, 96, 30, 18, 4, kBeechBark);
    // The beech's smooth bark is only ringed by faint dark bands.
    for (int i = 0; i < 6; ++i) {
      const double y = 228 - i * 24 + rng.Range(-5, 5);
      const double t = (256 - y) / 160.0;
      const double x = 128 + 4 * t * t, w = 30 - 12 * t;
      cairo_new_path(cr);
      cairo_move_to(cr, x - w * 0.4, y);
      cairo_curve_to(cr, x - w * 0.1, y + 2, x + w * 0.1, y + 2, x + w * 0.4, y);
      SetColour(cr, kBeechBark.Dark, 0.5);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    }
    Branch(cr, 128, 130, 84, 92, -6, 7, kBeechBark);
    Branch(cr, 131, 118, 176, 84, 6, 7, kBeechBark);
    Crown(cr, rng, 86, 92, 64, 48, 0.5, 9, kBeechLeaves);
    Crown(cr, rng, 174, 84, 62, 50, 0.5, 9, kBeechLeaves);
    Crown(cr, rng, 130, 52, 84, 48, 0.5, 10, kBeechLeaves);
    LeafFlecks(cr, rng, 128, 72, 100, 50, 50, Hex(0xE0E08A), 0.45);
  });
}

void DrawSpruce(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1212);
  InDuskLight(cr, kDuskTreeLight, [&] {
    Trunk(cr, 128, 256, 220, 20, 14, 0, kDuskOakBark);
    constexpr int kTiers = 7;
    for (int i = kTiers - 1; i >= 0; --i)
      PineTier(cr, rng, 128, 2.0 + i * 29, 58.0 + i * 28, 20.0 + i * 12, -1, false, kSpruceNeedles);
  });
}

namespace {

// A bent, tapering limb along a polyline: round-capped strokes, outline first, narrowing from
// w0 to w1, with a lit streak down its left side.
void BentLimb(cairo_t* cr, const std::vector<Pt>& pts, double w0, double w1, const Bark& b) {
  for (int pass = 0; pass < 3; ++pass)
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const double t = double(i) / double(pts.size() - 1);
      const double w = w0 + (w1 - w0) * t;
      cairo_new_path(cr);
      const double shift = pass == 2 ? -w * 0.22 : 0;
      cairo_move_to(cr, pts[i].X + shift, pts[i].Y);
      cairo_line_to(cr, pts[i + 1].X + shift, pts[i + 1].Y);
      SetColour(cr, pass == 0 ? b.Line : pass == 1 ? b.Base : b.Light, pass == 2 ? 0.7 : 1.0);
      cairo_set_line_width(cr, pass == 0 ? w + 2 * kLine : pass == 1 ? w : w * 0.3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
}

// Rime feathers at the given points, pointing into the wind (left) and mostly a little up:
// small white spikes of uneven length, outlined.
void RimeFeathers(cairo_t* cr, Rng& rng, const std::vector<Pt>& along, double reach) {
  for (const Pt& p : along) {
    const double len = reach * rng.Range(0.5, 1.0), lift = rng.Range(-0.25, 0.45) * len;
    const double half = len * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, p.X + 2, p.Y - half);
    cairo_line_to(cr, p.X - len, p.Y - lift);
    cairo_line_to(cr, p.X + 2, p.Y + half);
    cairo_close_path(cr);
    SetColour(cr, kRime);
    cairo_fill_preserve(cr);
    Outline(cr, kRimeLine, 1.2);
  }
}

// Points every `step` pixels along a polyline, moved dx sideways (onto its windward edge).
std::vector<Pt> Along(const std::vector<Pt>& pts, double step, double dx) {
  std::vector<Pt> out;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const double len = std::hypot(pts[i + 1].X - pts[i].X, pts[i + 1].Y - pts[i].Y);
    for (double d = 0; d < len; d += step) {
      const double t = d / len;
      out.push_back({pts[i].X + (pts[i + 1].X - pts[i].X) * t + dx,
                     pts[i].Y + (pts[i + 1].Y - pts[i].Y) * t});
    }
  }
  return out;
}

} // namespace

// A lone pine bent by the summit wind: its trunk leans and kinks to the east, its needles
// stream out flat on the lee side only, rime feathers growing into the wind and snow on top.
void DrawWindPine(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1616);
  InDuskLight(cr, kAuroraTreeLight, [&] {
    const std::vector<Pt> trunk = {{104, 258}, {108, 220}, {120, 180}, {122, 140},
                                   {136, 100}, {146, 62},  {162, 26}};
    BentLimb(cr, trunk, 24, 8, kRimedBark);
    // A few bare stubs on the windward side, where no needles survive.
    Branch(cr, 112, 200, 80, 190, -3, 4, kRimedBark);
    Branch(cr, 124, 150, 96, 136, -3, 3.5, kRimedBark);
    // Flat pads of needles, streaming east from the trunk: x, y, half width, half height.
    const double pads[][4] = {{150, 196, 56, 16}, {166, 158, 64, 18}, {170, 118, 58, 17},
                              {176, 82, 48, 15},  {180, 48, 36, 13},  {172, 22, 20, 10}};
    for (const auto& p : pads) {
      Crown(cr, rng, p[0], p[1], p[2], p[3], 0.6, 8, kRimedNeedles);
      SnowCap(cr, rng, p[0] - p[2] * 0.8, p[0] + p[2] * 0.6, p[1] - p[3] * 0.55, p[3] * 0.45, 2.0);
    }
    RimeFeathers(cr, rng, Along(trunk, 7, -8), 14);
    RimeFeathers(cr, rng, {{80, 190}, {88, 192}, {96, 136}, {104, 139}}, 10);
    for (const auto& p : pads)
      RimeFeathers(cr, rng, {{p[0] - p[2] + 4, p[1] - 4}, {p[0] - p[2] + 6, p[1] + 4}}, 12);
  });
}

// A spire of ice crystals taller than a tree, glowing faintly from inside: one great crystal
// with smaller ones leaning round its foot, in a drift of snow.
void DrawIceSpire(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1717);
  struct Crystal {
    double X, W, H, Tilt; // foot centre, width, height, lean of the tip
  };
  const Crystal crystals[] = {{128, 62, 250, 4}, {92, 34, 150, -26}, {168, 38, 176, 22},
                              {70, 24, 86, -34}, {192, 26, 104, 36}, {112, 26, 96, -10},
                              {148, 24, 84, 12}};
  for (const Crystal& k : crystals) {
    const double foot = 258, tipY = foot - k.H, shoulder = tipY + k.W * 0.8;
    const double lx = k.X - k.W / 2, rx = k.X + k.W / 2, tx = k.X + k.Tilt;
    const auto at = [&](double x, double y) { return Pt{x + k.Tilt * (foot - y) / k.H, y}; };
    // Two faces meet on the ridge a little east of the middle: the lit west face and the
    // shaded east one.
    const double mx = k.X + k.W * 0.08;
    const Pt sl = at(lx, shoulder), sr = at(rx, shoulder), sm = at(mx, shoulder);
    const Pt faces[2][5] = {{{lx, foot}, sl, {tx, tipY}, sm, {mx, foot}},
                            {{mx, foot}, sm, {tx, tipY}, sr, {rx, foot}}};
    const Rgb tops[2] = {Hex(0xF0FFFF), Hex(0x6CC0F8)};
    const Rgb feet[2] = {Hex(0x8CE8FF), Hex(0x2468C0)};
    for (int f = 0; f < 2; ++f) {
      cairo_new_path(cr);
      for (const Pt& p : faces[f])
        cairo_line_to(cr, p.X, p.Y);
      cairo_close_path(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, tipY, 0, foot);
      cairo_pattern_add_color_stop_rgb(g, 0, tops[f].R, tops[f].G, tops[f].B);
      cairo_pattern_add_color_stop_rgb(g, 1, feet[f].R, feet[f].G, feet[f].B);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      Outline(cr, Hex(0x1C3C6A), 2.2);
    }
    // The glow inside: a pale green core brightest low down, and a glint up the ridge.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, lx, foot);
    cairo_line_to(cr, sl.X, sl.Y);
    cairo_line_to(cr, tx, tipY);
    cairo_line_to(cr, sr.X, sr.Y);
    cairo_line_to(cr, rx, foot);
    cairo_close_path(cr);
    cairo_clip(cr);
    Dab(cr, k.X + k.Tilt * 0.3, foot - k.H * 0.3, k.W * 0.9, Hex(0x9CFFD0), 0.55);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, mx, foot - 6);
    cairo_line_to(cr, sm.X, sm.Y);
    cairo_line_to(cr, tx, tipY + 4);
    SetColour(cr, Hex(0xFFFFFF), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Dab(cr, tx - k.Tilt * 0.05, tipY + k.W * 0.4, k.W * 0.22, Hex(0xFFFFFF), 0.9);
  }
  // Snow drifted round the foot.
  cairo_new_path(cr);
  cairo_move_to(cr, 36, 258);
  cairo_curve_to(cr, 60, 238, 100, 232, 128, 234);
  cairo_curve_to(cr, 160, 232, 200, 240, 222, 258);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0xFFFFFF), Hex(0xB8CCE4), 232, 258);
  Outline(cr, kRimeLine, kLine * 0.8);
  Dab(cr, 96, 242, 14, Hex(0xFFFFFF), 0.8);
  // Glints of frost in the air about it.
  for (int i = 0; i < 10; ++i)
    Dab(cr, rng.Range(60, 200), rng.Range(20, 240), rng.Range(2, 3.5), Hex(0xE8FFF4), 0.9);
}

// A tree long dead on the windy summit: a silver snag with its top snapped off and a few short
// twisted limbs, all of it furred with rime feathers on the windward side.
void DrawRimedSnag(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(1818);
  InDuskLight(cr, kAuroraTreeLight, [&] {
    const std::vector<Pt> trunk = {{128, 258}, {124, 210}, {130, 160}, {126, 110}, {134, 58}};
    const std::vector<std::vector<Pt>> limbs = {{{127, 196}, {100, 178}, {84, 150}, {66, 142}},
                                                {{129, 170}, {160, 150}, {172, 120}},
                                                {{127, 130}, {98, 112}, {92, 84}},
                                                {{131, 96}, {156, 80}, {166, 60}},
                                                {{130, 80}, {112, 62}, {108, 40}},
                                                {{172, 120}, {196, 112}}};
    for (const auto& l : limbs)
      BentLimb(cr, l, 9, 3.5, kSilverBark);
    BentLimb(cr, trunk, 30, 18, kSilverBark);
    // The snapped top: a jagged break.
    cairo_new_path(cr);
    cairo_move_to(cr, 124, 62);
    cairo_line_to(cr, 128, 40);
    cairo_line_to(cr, 133, 54);
    cairo_line_to(cr, 138, 36);
    cairo_line_to(cr, 144, 62);
    cairo_close_path(cr);
    SetColour(cr, kSilverBark.Light);
    cairo_fill_preserve(cr);
    Outline(cr, kSilverBark.Line, 2.4);
    // Cracks down the dead wood.
    for (int i = 0; i < 3; ++i) {
      const double x = 122 + i * 6;
      cairo_new_path(cr);
      cairo_move_to(cr, x, 240 - i * 30);
      cairo_curve_to(cr, x + 4, 200 - i * 30, x - 3, 170 - i * 30, x + 2, 130 - i * 20);
      SetColour(cr, kSilverBark.Dark, 0.7);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
    }
    RimeFeathers(cr, rng, Along(trunk, 6, -13), 14);
    for (const auto& l : limbs)
      RimeFeathers(cr, rng, Along(l, 6, -3), 10);
    SnowCap(cr, rng, 120, 146, 46, 6, 2);
  });
}

} // namespace databuild::levelart
