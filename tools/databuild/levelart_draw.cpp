// Drawing the level pictures: the canvas, its writers and the storybook shapes.
#include "levelart_draw.h"

#include "databuild.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
// Private to this file (another builder may link its own copy); unused writers are fine.
#define STB_IMAGE_WRITE_STATIC
// This has to stand before the include, because the header only supplies its own STBIWDEF when
// none is defined yet.
#define STBIWDEF [[maybe_unused]] static
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace databuild::levelart {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kBleedPasses = 8; // pixels of colour spread around the opaque parts

// Writes the low byte first whatever the host's byte order, so 0x00FF0000 goes out as 00 00 FF 00.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(char((v >> (8 * i)) & 0xFF));
}

// The stb encoders hand over their output in pieces, so each call appends; `context` is the
// std::string that collects the file.
void StbToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// Expects whole RGBA pixels. The colours are already straight, so half-transparent edges keep
// their full colour instead of darkening.
std::vector<uint8_t> DropAlpha(const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> rgb(rgba.size() / 4 * 3);
  for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

} // namespace

Rgb Hex(uint32_t rgb) {
  return {double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
          double(rgb & 0xFF) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// Above 1 the excess is the share of the way to white: 1.25 goes a quarter of the way, and 2 or
// more is plain white.
Rgb Scale(Rgb c, double k) {
  if (k <= 1.0) return {c.R * k, c.G * k, c.B * k};
  return Mix(c, {1, 1, 1}, std::min(1.0, k - 1.0));
}

// SplitMix64: the state moves on by a fixed step and the result is a scrambled copy of it. Adding,
// dropping or reordering draws therefore changes everything drawn later from the same generator.
uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits, as many as a double holds exactly, are divided by 2^53 to give a fraction from
// 0 up to but not including 1.
double Rng::Uniform(double lo, double hi) {
  return lo + double(Next() >> 11) * (1.0 / 9007199254740992.0) * (hi - lo);
}

// Needs hi >= lo. For 1..6 the remainder is 0..5, shifted up by 1.
int Rng::Int(int lo, int hi) {
  return lo + int(Next() % uint64_t(hi - lo + 1));
}

Canvas::Canvas(int width, int height) : w_(width), h_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  // cairo_create hands back a context in an error state when its surface failed, so this one check
  // covers both calls.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo: cannot make a " + std::to_string(width) + " x " +
                             std::to_string(height) + " canvas");
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Colour is multiplied by alpha before rounding: full red at alpha 0.5 becomes 0x80800000.
uint32_t Canvas::Pack(const Pixel& c) {
  const auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  const double a = std::clamp(c.A, 0.0, 1.0);
  return byte(a) << 24 | byte(c.R * a) << 16 | byte(c.G * a) << 8 | byte(c.B * a);
}

std::vector<uint8_t> Canvas::Rgba() const {
  // Cairo may still hold drawing back; the flush makes the pixel memory current before it is read
  // directly.
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<uint8_t> out(size_t(w_) * size_t(h_) * 4);
  // Marks the pixels whose colour can be spread: first those with any alpha, later also the ones
  // filled by earlier passes.
  std::vector<uint8_t> known(size_t(w_) * size_t(h_));
  for (int y = 0; y < h_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < w_; ++x) {
      const uint32_t p = row[x]; // premultiplied ARGB in native order
      const uint32_t a = p >> 24;
      uint8_t* o = &out[(size_t(y) * size_t(w_) + size_t(x)) * 4];
      o[3] = uint8_t(a);
      // Zero alpha would divide by zero below. The pixel stays black and unmarked, so the
      // spreading can fill it.
      if (a == 0) continue;
      // Undoes the premultiplying, rounded to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128. The cap stops a channel larger than its alpha from wrapping round in a byte.
      const auto un = [a](uint32_t c) {
        return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
      };
      o[0] = un((p >> 16) & 0xFF);
      o[1] = un((p >> 8) & 0xFF);
      o[2] = un(p & 0xFF);
      known[size_t(y) * size_t(w_) + size_t(x)] = 1;
    }
  }
  // Spread colour outwards into fully transparent pixels, a ring per pass.
  for (int pass = 0; pass < kBleedPasses; ++pass) {
    // New marks go into a copy, so a pixel filled in this pass feeds its neighbours only from the
    // next one. With a single array the colour would run right and down across the picture in one
    // pass.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const size_t i = size_t(y) * size_t(w_) + size_t(x);
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
            const size_t j = size_t(ny) * size_t(w_) + size_t(nx);
            if (!known[j]) continue;
            for (int c = 0; c < 3; ++c)
              sum[c] += out[j * 4 + size_t(c)];
            ++n;
          }
        if (n == 0) continue;
        // Only the three colour channels are written; alpha stays 0, so the picture looks the same
        // unfiltered.
        for (int c = 0; c < 3; ++c)
          out[i * 4 + size_t(c)] = uint8_t(sum[c] / n);
        next[i] = 1;
      }
    known.swap(next);
  }
  return out;
}

// Builds the file in memory: the 4-byte magic, a 124-byte header whose fields must keep this
// order, then the pixel rows without padding.
void Canvas::SaveDds(const std::filesystem::path& path) const {
  constexpr uint32_t kHeaderBytes = 124, kPixelFormatBytes = 32;
  constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
  constexpr uint32_t kAlphaPixels = 0x1, kRgbFormat = 0x40, kTexture = 0x1000;
  std::string out = "DDS ";
  Put32(out, kHeaderBytes);
  Put32(out, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
  Put32(out, uint32_t(h_));
  Put32(out, uint32_t(w_));
  Put32(out, uint32_t(w_) * 4); // pitch
  Put32(out, 0);                // depth
  Put32(out, 0);                // mip levels
  for (int i = 0; i < 11; ++i)
    Put32(out, 0);
  Put32(out, kPixelFormatBytes);
  Put32(out, kAlphaPixels | kRgbFormat);
  Put32(out, 0); // no FourCC
  Put32(out, 32);
  // The masks apply to a little-endian 32-bit value, so blue is the first byte in the file; the
  // pixel loop below must keep the matching B, G, R, A order.
  Put32(out, 0x00FF0000); // red mask
  Put32(out, 0x0000FF00);
  Put32(out, 0x000000FF);
  Put32(out, 0xFF000000); // alpha mask
  Put32(out, kTexture);
  for (int i = 0; i < 4; ++i)
    Put32(out, 0); // caps 2..4, reserved
  const std::vector<uint8_t> rgba = Rgba();
  out.reserve(out.size() + rgba.size());
  for (size_t i = 0; i < rgba.size(); i += 4) {
    out.push_back(char(rgba[i + 2]));
    out.push_back(char(rgba[i + 1]));
    out.push_back(char(rgba[i]));
    out.push_back(char(rgba[i + 3]));
  }
  WriteFile(path, out);
}

void Canvas::SaveBmp(const std::filesystem::path& path) const {
  std::string out;
  const std::vector<uint8_t> rgb = DropAlpha(Rgba());
  // The encoder returns 0 on failure, and the throw comes before WriteFile, so nothing is written
  // then.
  if (!stbi_write_bmp_to_func(StbToString, &out, w_, h_, 3, rgb.data()))
    throw std::runtime_error("cannot encode " + path.string());
  WriteFile(path, out);
}

void Canvas::SaveJpg(const std::filesystem::path& path, int quality) const {
  std::string out;
  const std::vector<uint8_t> rgb = DropAlpha(Rgba());
  if (!stbi_write_jpg_to_func(StbToString, &out, w_, h_, 3, rgb.data(), quality))
    throw std::runtime_error("cannot encode " + path.string());
  WriteFile(path, out);
}

void Canvas::SavePng(const std::filesystem::path& path) const {
  std::string out;
  const std::vector<uint8_t> rgba = Rgba();
  // The last argument is the row length in bytes; Rgba() packs its rows tightly, hence four bytes
  // per pixel.
  if (!stbi_write_png_to_func(StbToString, &out, w_, h_, 4, rgba.data(), w_ * 4))
    throw std::runtime_error("cannot encode " + path.string());
  WriteFile(path, out);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha);
}

// Adds to the current path without clearing it, so the caller starts a new one. Fewer than three
// points add nothing.
void SmoothClosedPath(cairo_t* cr, const std::vector<Pt>& p) {
  const size_t n = p.size();
  if (n < 3) return;
  cairo_move_to(cr, p[0].X, p[0].Y);
  for (size_t i = 0; i < n; ++i) {
    const Pt& p0 = p[(i + n - 1) % n];
    const Pt& p1 = p[i];
    const Pt& p2 = p[(i + 1) % n];
    const Pt& p3 = p[(i + 2) % n];
    // The tangent at a point is half the step between its neighbours, and a Bézier handle is a
    // third of that, hence the 6. With x at 0, 6, 12 and 18 the handles lie at 8 and 10.
    cairo_curve_to(cr, p1.X + (p2.X - p0.X) / 6, p1.Y + (p2.Y - p0.Y) / 6, p2.X - (p3.X - p1.X) / 6,
                   p2.Y - (p3.Y - p1.Y) / 6, p2.X, p2.Y);
  }
  cairo_close_path(cr);
}

void SmoothOpenPath(cairo_t* cr, const std::vector<Pt>& p) {
  const size_t n = p.size();
  if (n < 2) return;
  cairo_move_to(cr, p[0].X, p[0].Y);
  for (size_t i = 0; i + 1 < n; ++i) {
    // The ends have no outer neighbour, so the end point stands in for it; two points then give a
    // straight line.
    const Pt& p0 = p[i ? i - 1 : 0];
    const Pt& p1 = p[i];
    const Pt& p2 = p[i + 1];
    const Pt& p3 = p[std::min(i + 2, n - 1)];
    cairo_curve_to(cr, p1.X + (p2.X - p0.X) / 6, p1.Y + (p2.Y - p0.Y) / 6, p2.X - (p3.X - p1.X) / 6,
                   p2.Y - (p3.Y - p1.Y) / 6, p2.X, p2.Y);
  }
}

// Draws one random number for the starting angle and one per point. The factor scales both radii
// together, so a point moves along its line to the centre: rx 50 with wobble 0.1 reaches 45 to 55.
std::vector<Pt> WobblyEllipse(Rng& rng, double cx, double cy, double rx, double ry, double wobble,
                              int points) {
  std::vector<Pt> pts;
  const double phase = rng.Uniform(0, 2 * kPi);
  for (int i = 0; i < points; ++i) {
    const double a = phase + 2 * kPi * i / points;
    const double k = 1.0 + rng.Uniform(-wobble, wobble);
    pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  return pts;
}

void FillShaded(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.R, top.G, top.B);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.R, bottom.G, bottom.B);
  cairo_set_source(cr, g);
  // The path is kept so that Outline can stroke it or the caller can clip to it. Parts beyond y0
  // and y1 take the nearer end colour.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

void Outline(cairo_t* cr, Rgb c, double width) {
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The stroke lies half inside and half outside the edge, and it uses up the path.
  cairo_stroke(cr);
}

void LumpyCrown(cairo_t* cr, Rng& rng, const Lumps& l, Rgb light, Rgb base, Rgb dark, Rgb line,
                double lineWidth) {
  struct Lump {
    double X, Y, R;
  };
  std::vector<Lump> lumps;
  const double rMin = std::min(l.Rx, l.Ry);
  const double phase = rng.Uniform(0, 2 * kPi);
  for (int i = 0; i < l.Count; ++i) {
    const double a = phase + 2 * kPi * i / l.Count;
    const double r = rMin * l.LumpR * rng.Uniform(0.8, 1.15);
    // Centres sit 0.8 of a lump's radius inside the rim, so each lump sticks out by 0.2: with Rx
    // 100 and r 30 the centre is 76 out and the edge reaches 106.
    lumps.push_back(
        {l.Cx + std::cos(a) * (l.Rx - r * 0.8), l.Cy + std::sin(a) * (l.Ry - r * 0.8), r});
  }
  // The middle lump fills the hole the ring would leave.
  lumps.push_back({l.Cx, l.Cy, rMin * 0.75});
  const auto path = [&](double grow) {
    cairo_new_path(cr);
    for (const Lump& p : lumps) {
      // Without a new sub-path cairo would join each circle to the one before with a straight
      // line. All circles run the same way, so overlaps fill as one shape.
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.X, p.Y, std::max(1.0, p.R + grow), 0, 2 * kPi);
    }
  };
  // The outline is the union grown by the line width; the body fills the union over it.
  path(lineWidth);
  SetColour(cr, line);
  cairo_fill(cr);
  path(0);
  FillShaded(cr, base, dark, l.Cy - l.Ry, l.Cy + l.Ry);
  cairo_save(cr);
  // Clips to the lumps still held from FillShaded and empties the path, which the arcs below rely
  // on. The restore at the end lifts the clip again.
  cairo_clip(cr);
  // Each lump's lit upper left, then a shadow pooling low on the right.
  for (const Lump& p : lumps) {
    cairo_pattern_t* g =
        cairo_pattern_create_radial(p.X - p.R * 0.35, p.Y - p.R * 0.4, p.R * 0.1, p.X, p.Y, p.R);
    cairo_pattern_add_color_stop_rgba(g, 0, light.R, light.G, light.B, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, light.R, light.G, light.B, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, p.X, p.Y, p.R, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  cairo_pattern_t* shade = cairo_pattern_create_radial(l.Cx + l.Rx * 0.3, l.Cy + l.Ry * 0.6, 0,
                                                       l.Cx + l.Rx * 0.3, l.Cy + l.Ry * 0.6, l.Rx);
  cairo_pattern_add_color_stop_rgba(shade, 0, dark.R, dark.G, dark.B, 0.55);
  cairo_pattern_add_color_stop_rgba(shade, 1, dark.R, dark.G, dark.B, 0.0);
  cairo_set_source(cr, shade);
  // Paints everywhere inside the clip; the shade has faded to nothing at a distance of Rx.
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
}

void SnowCap(cairo_t* cr, Rng& rng, double x0, double x1, double y, double thickness,
             double lineWidth) {
  std::vector<Pt> pts;
  // Thickness must be above 0. A band 100 wide and 10 thick gets int(100 / 9) = 11 steps; short
  // bands get at least 4.
  const int steps = std::max(4, int((x1 - x0) / (thickness * 0.9)));
  pts.push_back({x0, y + thickness * 0.3});
  for (int i = 0; i <= steps; ++i) {
    const double x = x0 + (x1 - x0) * i / steps;
    pts.push_back({x, y - thickness * rng.Uniform(0.35, 0.6)});
  }
  // Comes back from right to left, so the closed curve runs round the cap instead of crossing
  // itself.
  for (int i = steps; i >= 0; --i) {
    const double x = x0 + (x1 - x0) * i / steps;
    // Even points hang as long drips and odd ones stay short; at thickness 10 that is 6 to 14
    // against 2.5 to 5 below y.
    const double drip = (i % 2 == 0) ? rng.Uniform(0.6, 1.4) : rng.Uniform(0.25, 0.5);
    pts.push_back({x, y + thickness * drip});
  }
  cairo_new_path(cr);
  SmoothClosedPath(cr, pts);
  FillShaded(cr, Hex(0xFFFFFF), Hex(0xD8E6F5), y - thickness, y + thickness);
  Outline(cr, Hex(0x7F97B5), lineWidth);
  // Drawn last so the shine lies over the fill; Outline has already emptied the path, as Dab
  // needs.
  Dab(cr, x0 + (x1 - x0) * 0.3, y - thickness * 0.15, thickness * 0.35, Hex(0xFFFFFF), 0.9);
}

// Expects an empty path, since the arc would otherwise join on to it and be filled along with it.
// The colour fades to clear at radius r, so the circle shows no edge.
void Dab(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.R, c.G, c.B, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, c.R, c.G, c.B, 0.0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

} // namespace databuild::levelart
