// The level pictures' shapes and their billboard writer.
#include "levelart/draw.h"

#include "databuild.h"

#include <algorithm>
#include <cmath>

namespace databuild::levelart {
namespace {

// Shapes for the level pictures, drawn with cairo, and the step that turns a finished canvas into
// a DDS file. The shape functions draw straight onto the caller's context and replace its current
// path, except FillBark, which needs the path already set. Random shapes take their numbers from
// the caller's Rng, so adding, removing or reordering a draw changes what is drawn after it.
// InDuskLight wraps a whole drawing and lights it as one silhouette. SaveBillboard comes last, as
// it works on the finished pixels.
constexpr double kTau = 6.28318530718;
constexpr int kBleedPasses = 8; // rings of colour spread round the opaque parts

} // namespace

// The two halves meet at k = 1, which leaves the colour as it is. 0.7 multiplies the channels by
// 0.7, 1.25 goes a quarter of the way to white, and 2 or more is plain white.
Rgb Scale(Rgb c, double k) {
  if (k <= 1.0) return {c.R * k, c.G * k, c.B * k};
  return Mix(c, {1, 1, 1}, std::min(1.0, k - 1.0));
}

std::vector<Pt> WobblyEllipse(Rng& rng, double cx, double cy, double rx, double ry, double wobble,
                              int points) {
  std::vector<Pt> pts;
  const double phase = rng.Range(0, kTau);
  for (int i = 0; i < points; ++i) {
    const double a = phase + kTau * i / points;
    // One factor serves both axes, so a point slides along its own ray from the centre and the
    // points keep their order round the ellipse.
    const double k = 1.0 + rng.Range(-wobble, wobble);
    pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  return pts;
}

void LumpyCrown(cairo_t* cr, Rng& rng, const Lumps& l, Rgb light, Rgb base, Rgb dark, Rgb line,
                double lineWidth) {
  struct Lump {
    double X, Y, R;
  };
  std::vector<Lump> lumps;
  const double rMin = std::min(l.Rx, l.Ry);
  const double phase = rng.Range(0, kTau);
  for (int i = 0; i < l.Count; ++i) {
    const double a = phase + kTau * i / l.Count;
    // With radii 96 and 82 and LumpR 0.46, r falls between about 30 and 43. The centre sits 0.8 r
    // inside the ellipse, so a lump bulges about 0.2 r past it.
    const double r = rMin * l.LumpR * rng.Range(0.8, 1.15);
    lumps.push_back(
        {l.Cx + std::cos(a) * (l.Rx - r * 0.8), l.Cy + std::sin(a) * (l.Ry - r * 0.8), r});
  }
  // The middle lump covers the hole that the ring of rim lumps could leave.
  lumps.push_back({l.Cx, l.Cy, rMin * 0.75});
  const auto path = [&](double grow) {
    cairo_new_path(cr);
    for (const Lump& p : lumps) {
      // Without a new sub-path, cairo would join each circle to the one before with a straight
      // line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.X, p.Y, std::max(1.0, p.R + grow), 0, kTau);
    }
  };
  // The outline is the union grown by the line width; the body fills the union over it.
  path(lineWidth);
  SetColour(cr, line);
  cairo_fill(cr);
  path(0);
  // The fill keeps the path, and the clip below uses it to hold the highlights and the shade
  // inside the crown. The restore at the end lifts that clip.
  FillVertical(cr, base, dark, l.Cy - l.Ry, l.Cy + l.Ry);
  cairo_save(cr);
  cairo_clip(cr);
  for (const Lump& p : lumps) {
    cairo_pattern_t* g =
        cairo_pattern_create_radial(p.X - p.R * 0.35, p.Y - p.R * 0.4, p.R * 0.1, p.X, p.Y, p.R);
    cairo_pattern_add_color_stop_rgba(g, 0, light.R, light.G, light.B, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, light.R, light.G, light.B, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, p.X, p.Y, p.R, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  cairo_pattern_t* shade = cairo_pattern_create_radial(l.Cx + l.Rx * 0.3, l.Cy + l.Ry * 0.6, 0,
                                                       l.Cx + l.Rx * 0.3, l.Cy + l.Ry * 0.6, l.Rx);
  cairo_pattern_add_color_stop_rgba(shade, 0, dark.R, dark.G, dark.B, 0.55);
  cairo_pattern_add_color_stop_rgba(shade, 1, dark.R, dark.G, dark.B, 0.0);
  cairo_set_source(cr, shade);
  // The paint covers the whole clip, but the gradient has faded to nothing at its radius, so the
  // rest of the crown keeps its colours.
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
}

void SnowCap(cairo_t* cr, Rng& rng, double x0, double x1, double y, double thickness,
             double lineWidth) {
  std::vector<Pt> pts;
  // One step per 0.9 of the thickness: a cap from 52 to 128 that is 12 thick gets int(76 / 10.8) =
  // 7. The thickness must not be zero.
  const int steps = std::max(4, int((x1 - x0) / (thickness * 0.9)));
  pts.push_back({x0, y + thickness * 0.3});
  for (int i = 0; i <= steps; ++i)
    pts.push_back({x0 + (x1 - x0) * i / steps, y - thickness * rng.Range(0.35, 0.6)});
  // The lower edge runs back from right to left so that the closed outline does not cross itself.
  // Even points hang low and odd ones stay high, which makes the separate drips.
  for (int i = steps; i >= 0; --i) {
    const double drip = (i % 2 == 0) ? rng.Range(0.6, 1.4) : rng.Range(0.25, 0.5);
    pts.push_back({x0 + (x1 - x0) * i / steps, y + thickness * drip});
  }
  cairo_new_path(cr);
  SmoothClosedPath(cr, pts);
  FillVertical(cr, Hex(0xFFFFFF), Hex(0xD8E6F5), y - thickness, y + thickness);
  Outline(cr, Hex(0x7F97B5), lineWidth);
  Dab(cr, x0 + (x1 - x0) * 0.3, y - thickness * 0.15, thickness * 0.35, Hex(0xFFFFFF), 0.9);
}

void Dab(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.R, c.G, c.B, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, c.R, c.G, c.B, 0.0);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void FillBark(cairo_t* cr, const Bark& b, double x0, double x1, double lineWidth) {
  // Only x varies in this gradient, so the bark is shaded across the trunk and is the same at any
  // height.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, b.Light.R, b.Light.G, b.Light.B);
  cairo_pattern_add_color_stop_rgb(g, 0.45, b.Base.R, b.Base.G, b.Base.B);
  cairo_pattern_add_color_stop_rgb(g, 1, b.Dark.R, b.Dark.G, b.Dark.B);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, b.Line, lineWidth);
}

void InDuskLight(cairo_t* cr, const DuskLight& light, const std::function<void()>& draw) {
  // The drawing goes into a group first, so its combined silhouette can serve as the mask for both
  // the shade and the rim.
  cairo_push_group(cr);
  draw();
  cairo_pattern_t* shape = cairo_pop_group(cr);
  cairo_set_source(cr, shape);
  cairo_paint(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(light.ShadeFrom, 0, light.ShadeTo, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0, light.Cool.R, light.Cool.G, light.Cool.B, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, light.Cool.R, light.Cool.G, light.Cool.B,
                                    light.ShadeAlpha);
  cairo_set_source(cr, shade);
  cairo_mask(cr, shape);
  cairo_pattern_destroy(shade);
  // The rim is the shape moved in past its outline, less the shape moved further: a crescent
  // along the lit edges.
  const double depth = std::hypot(light.RimX, light.RimY);
  // Scales the rim's direction to the length of Inset: a rim of (3, 4) with Inset 2 gives (1.2,
  // 1.6). RimX and RimY must not both be zero, since depth is the divisor.
  const double inX = light.RimX / depth * light.Inset, inY = light.RimY / depth * light.Inset;
  cairo_matrix_t moved;
  cairo_push_group(cr);
  // A pattern's matrix maps from the canvas to the pattern, so a negative shift moves the shape by
  // a positive amount.
  cairo_matrix_init_translate(&moved, -inX, -inY);
  cairo_pattern_set_matrix(shape, &moved);
  cairo_set_source(cr, shape);
  cairo_paint(cr);
  // The second, further copy now erases instead of painting. Popping the group brings back the
  // operator that was set before it.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_matrix_init_translate(&moved, -inX - light.RimX, -inY - light.RimY);
  cairo_pattern_set_matrix(shape, &moved);
  cairo_set_source(cr, shape);
  cairo_paint(cr);
  cairo_pattern_t* rim = cairo_pop_group(cr);
  SetColour(cr, light.Warm, light.RimAlpha);
  cairo_mask(cr, rim);
  cairo_pattern_destroy(rim);
  cairo_pattern_destroy(shape);
}

uint32_t PackPixel(const Pixel& p) {
  const auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  const double a = std::clamp(p.A, 0.0, 1.0);
  // Colour is multiplied by alpha before rounding: R 1, G 0.5, B 0 at A 0.5 packs to 0x80804000.
  return byte(a) << 24 | byte(p.R * a) << 16 | byte(p.G * a) << 8 | byte(p.B * a);
}

void SaveBillboard(const Canvas& c, const std::filesystem::path& path) {
  std::vector<uint8_t> rgba = c.Rgba();
  const int w = c.W(), h = c.H();
  std::vector<uint8_t> known(size_t(w) * size_t(h));
  for (size_t i = 0; i < known.size(); ++i)
    known[i] = rgba[i * 4 + 3] != 0;
  for (int pass = 0; pass < kBleedPasses; ++pass) {
    // Newly filled pixels are marked in a copy, so they do not feed their neighbours until the
    // next pass. Each pass therefore grows the colour by exactly one ring, diagonals included.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t j = size_t(ny) * size_t(w) + size_t(nx);
            if (!known[j]) continue;
            for (int k = 0; k < 3; ++k)
              sum[k] += rgba[j * 4 + size_t(k)];
            ++n;
          }
        if (n == 0) continue;
        // Only the colour is filled in, as the mean of the known neighbours rounded down. Alpha
        // stays 0, so the pixel remains invisible.
        for (int k = 0; k < 3; ++k)
          rgba[i * 4 + size_t(k)] = uint8_t(sum[k] / n);
        next[i] = 1;
      }
    known.swap(next);
  }
  WriteFile(path, art::EncodeDds(w, h, rgba));
}

} // namespace databuild::levelart
