// Shared drawing kit of the art builders: canvas, shading, text and the picture writers.
#include "art/draw.h"

#include "databuild.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace art {

// Turns drawing callbacks into encoded picture files. SavePicture picks a writer from the file
// extension, makes a Canvas, lets the callback draw through its cairo context, then hands the
// canvas to the writer, which reads straight RGBA back through Canvas::Rgba. The shape helpers
// share the context's current path: path functions add to it, the Fill functions paint it and keep
// it, and Outline strokes it and uses it up. So the order for a shape is path, fills, outline,
// with a cairo_new_path before the path function if an old path may be left over.
Rgb Mix(Rgb a, Rgb b, double t) {
  // t is not clamped: 0 gives a, 1 gives b, and values outside 0..1 run past the two colours.
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}
Rgb Lighter(Rgb c, double t) {
  return Mix(c, pal::White, t);
}
Rgb Darker(Rgb c, double t) {
  // Shadows lean towards a dark tint instead of pure black, so even t = 1 keeps a trace of colour.
  return Mix(c, Hex(0x0E1020), t);
}

// ---- canvas ----

Canvas::Canvas(int w, int h) : W_(w), H_(h) {
  Surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  Cr_ = cairo_create(Surface_);
  // A context made on a failed surface carries the surface's error, so this one check covers both
  // calls above.
  if (cairo_status(Cr_) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                             " canvas");
  // Defaults for strokes that set no cap or join of their own.
  cairo_set_line_cap(Cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(Cr_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(Cr_);
  cairo_surface_destroy(Surface_);
}

std::vector<uint8_t> Canvas::Rgba() const {
  // Finishes pending drawing before the pixel memory is read directly.
  cairo_surface_flush(Surface_);
  const uint8_t* data = cairo_image_surface_get_data(Surface_);
  const int stride = cairo_image_surface_get_stride(Surface_);
  std::vector<uint8_t> out(size_t(W_) * H_ * 4);
  for (int y = 0; y < H_; ++y) {
    // Rows are found by stride, which cairo may pad beyond W_ * 4. An ARGB32 pixel is a
    // native-endian 32-bit word, so it is read whole and split by shifts, whatever the byte order
    // of the machine.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    uint8_t* dst = &out[size_t(y) * W_ * 4];
    for (int x = 0; x < W_; ++x, dst += 4) {
      const uint32_t p = row[x];
      // Alpha divides the colour below, rounded to nearest: stored red 64 at alpha 128 gives (64 *
      // 255 + 64) / 128 = 128. At alpha 0 the colour is lost, and the zero case avoids a division
      // by zero.
      const uint32_t a = p >> 24;
      // cairo keeps colour premultiplied by alpha; files want it straight.
      auto un = [a](uint32_t v) { return a == 0 ? 0u : std::min(255u, (v * 255 + a / 2) / a); };
      dst[0] = uint8_t(un((p >> 16) & 0xFF));
      dst[1] = uint8_t(un((p >> 8) & 0xFF));
      dst[2] = uint8_t(un(p & 0xFF));
      dst[3] = uint8_t(a);
    }
  }
  return out;
}

// ---- writers ----

namespace {

void Put32(std::string& s, uint32_t v) {
  // Low byte first on any machine: 124 is written as 7C 00 00 00.
  for (int i = 0; i < 4; ++i)
    s.push_back(char((v >> (8 * i)) & 0xFF));
}

// Colour over black, alpha dropped: what a keyed BMP or a JPEG backdrop wants.
std::vector<uint8_t> FlattenRgb(const Canvas& c) {
  const std::vector<uint8_t> rgba = c.Rgba();
  std::vector<uint8_t> rgb(size_t(c.W()) * c.H() * 3);
  // Straight colour is scaled by its alpha and rounded down: 200 at alpha 128 becomes 200 * 128 /
  // 255 = 100.
  for (size_t i = 0, n = size_t(c.W()) * c.H(); i < n; ++i)
    for (int k = 0; k < 3; ++k)
      rgb[i * 3 + k] = uint8_t(rgba[i * 4 + k] * rgba[i * 4 + 3] / 255);
  return rgb;
}

// The stb_image_write callback: context is the caller's std::string. An encoder may deliver its
// output in several pieces, so each is appended.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

} // namespace

// Writes an uncompressed 32-bit DDS: 4 bytes of magic, the 124-byte header, then the pixels from
// the top row down. rgba must hold w * h * 4 bytes, as its size is not checked against the header.
std::string EncodeDds(int w, int h, const std::vector<uint8_t>& rgba) {
  constexpr uint32_t kHeaderBytes = 124, kPixelFormatBytes = 32;
  constexpr uint32_t kFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000; // caps, height, width, pitch, format
  constexpr uint32_t kPfRgbAlpha = 0x40 | 0x1;                // DDPF_RGB | DDPF_ALPHAPIXELS
  constexpr uint32_t kCapsTexture = 0x1000;
  std::string s = "DDS ";
  Put32(s, kHeaderBytes);
  Put32(s, kFlags);
  // The format puts height before width; swapping them would garble any picture that is not
  // square.
  Put32(s, uint32_t(h));
  Put32(s, uint32_t(w));
  Put32(s, uint32_t(w) * 4); // pitch
  Put32(s, 0);               // depth
  Put32(s, 0);               // mip levels
  // Eleven reserved words. They must stay, because readers find the pixel format by its fixed
  // offset.
  for (int i = 0; i < 11; ++i)
    Put32(s, 0);
  Put32(s, kPixelFormatBytes);
  Put32(s, kPfRgbAlpha);
  Put32(s, 0); // no FourCC
  Put32(s, 32);
  // Red, green, blue and alpha masks of a little-endian word. They put blue first in memory, which
  // the pixel loop below has to match.
  Put32(s, 0x00FF0000);
  Put32(s, 0x0000FF00);
  Put32(s, 0x000000FF);
  Put32(s, 0xFF000000);
  Put32(s, kCapsTexture);
  for (int i = 0; i < 4; ++i)
    Put32(s, 0); // caps2..4, reserved
  s.reserve(s.size() + rgba.size());
  // RGBA goes out as BGRA: opaque red 255, 0, 0, 255 becomes 0, 0, 255, 255. The bound leaves out
  // an incomplete last pixel.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    s.push_back(char(rgba[i + 2]));
    s.push_back(char(rgba[i + 1]));
    s.push_back(char(rgba[i]));
    s.push_back(char(rgba[i + 3]));
  }
  return s;
}

void SaveDds(const Canvas& c, const std::filesystem::path& path) {
  databuild::WriteFile(path, EncodeDds(c.W(), c.H(), c.Rgba()));
}

void SaveBmp(const Canvas& c, const std::filesystem::path& path) {
  std::string bytes;
  const std::vector<uint8_t> rgb = FlattenRgb(c);
  // Encoding goes to memory first, so a failed encode throws before WriteFile is called.
  if (!stbi_write_bmp_to_func(AppendBytes, &bytes, c.W(), c.H(), 3, rgb.data()))
    throw std::runtime_error("cannot encode " + path.string());
  databuild::WriteFile(path, bytes);
}

void SaveJpg(const Canvas& c, const std::filesystem::path& path, int quality) {
  std::string bytes;
  const std::vector<uint8_t> rgb = FlattenRgb(c);
  if (!stbi_write_jpg_to_func(AppendBytes, &bytes, c.W(), c.H(), 3, rgb.data(), quality))
    throw std::runtime_error("cannot encode " + path.string());
  databuild::WriteFile(path, bytes);
}

void SavePng(const Canvas& c, const std::filesystem::path& path) {
  std::string bytes;
  const std::vector<uint8_t> rgba = c.Rgba();
  // The last argument is the row length in bytes; Rgba packs its rows without padding.
  if (!stbi_write_png_to_func(AppendBytes, &bytes, c.W(), c.H(), 4, rgba.data(), c.W() * 4))
    throw std::runtime_error("cannot encode " + path.string());
  databuild::WriteFile(path, bytes);
}

void SavePicture(const std::filesystem::path& path, int w, int h,
                 const std::function<void(cairo_t*)>& draw) {
  using Writer = void (*)(const Canvas&, const std::filesystem::path&);
  // Extensions are compared exactly, so ".DDS" finds no writer. The JPEG entry is a lambda because
  // a function pointer cannot carry SaveJpg's default quality.
  static const std::pair<const char*, Writer> kWriters[] = {
      {".dds", SaveDds},
      {".bmp", SaveBmp},
      {".jpg", [](const Canvas& c, const std::filesystem::path& p) { SaveJpg(c, p); }},
      {".png", SavePng}};
  const auto it = std::find_if(std::begin(kWriters), std::end(kWriters), [&](const auto& writer) {
    return path.extension() == writer.first;
  });
  // Checked before the canvas exists, so an unknown extension fails without drawing anything.
  if (it == std::end(kWriters)) throw std::runtime_error("no writer for " + path.string());
  Canvas c(w, h);
  draw(c.Cr());
  it->second(c, path);
}

// ---- random ----

double Rng::Next() {
  // An xorshift step: the same starting state repeats the same sequence. The state must not be 0,
  // since shifts and XORs of 0 stay 0.
  State_ ^= State_ << 13;
  State_ ^= State_ >> 17;
  State_ ^= State_ << 5;
  // Drops the low 8 bits and divides by 2^24, so a 32-bit state gives a value from 0 up to but not
  // including 1.
  return (State_ >> 8) / double(1u << 24);
}

// ---- paths ----

void SetColour(cairo_t* cr, Rgb c, double a) {
  cairo_set_source_rgba(cr, c.R, c.G, c.B, a);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A unit circle is drawn under a stretched matrix. Restoring the matrix afterwards keeps the
  // ellipse's points but spares later strokes the stretch. rx and ry must not be 0, because a zero
  // scale puts the context into an error state.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Starts a separate piece, so no line is drawn from the end of an earlier path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 40 by 10 box asked for radius 8 gets 5, which makes
  // its ends half circles.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // Only the corners are drawn; cairo_arc joins each to the previous point with a straight line,
  // which makes the sides. The corners must stay in clockwise order.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void SmoothClosedPath(cairo_t* cr, const std::vector<Pt>& p) {
  const size_t n = p.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].X, p[0].Y);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with n = 5, i
    // = 0 gives point 4.
    const Pt& a = p[(i + n - 1) % n];
    const Pt& b = p[i];
    const Pt& c = p[(i + 1) % n];
    const Pt& d = p[(i + 2) % n];
    // A Catmull-Rom segment from b to c written as a Bezier curve. The tangent at b follows the
    // line from a to c, so neighbouring segments meet without a kink. With a (0, 0), b (6, 6), c
    // (12, 0), the first control point is (8, 6).
    cairo_curve_to(cr, b.X + (c.X - a.X) / 6, b.Y + (c.Y - a.Y) / 6, c.X - (d.X - b.X) / 6,
                   c.Y - (d.Y - b.Y) / 6, c.X, c.Y);
  }
  cairo_close_path(cr);
}

void SmoothOpenPath(cairo_t* cr, const std::vector<Pt>& p) {
  const size_t n = p.size();
  if (n < 2) return;
  cairo_move_to(cr, p[0].X, p[0].Y);
  for (size_t i = 0; i + 1 < n; ++i) {
    // The ends have no outer neighbour, so the end point stands in for it and the curve leaves
    // along its own segment.
    const Pt& a = p[i == 0 ? 0 : i - 1];
    const Pt& b = p[i];
    const Pt& c = p[i + 1];
    const Pt& d = p[std::min(n - 1, i + 2)];
    cairo_curve_to(cr, b.X + (c.X - a.X) / 6, b.Y + (c.Y - a.Y) / 6, c.X - (d.X - b.X) / 6,
                   c.Y - (d.Y - b.Y) / 6, c.X, c.Y);
  }
}

void StarPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // With y down, minus a quarter turn puts the first tip at the top. Five points make ten
    // corners 36 degrees apart, even ones on rOut and odd ones on rIn.
    const double a = turn - M_PI / 2 + i * M_PI / points;
    const double r = (i % 2 == 0) ? rOut : rIn;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  // s is the heart's width; the point sits at cy + 0.42 s.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + 0.42 * s);
  // Runs from the tip up the left side, over the left lobe to the notch, then back in mirror
  // image. For s = 100 the sides reach 50 either way and the notch lies 24 above cy.
  cairo_curve_to(cr, cx - 0.18 * s, cy + 0.25 * s, cx - 0.5 * s, cy + 0.05 * s, cx - 0.5 * s,
                 cy - 0.17 * s);
  cairo_curve_to(cr, cx - 0.5 * s, cy - 0.42 * s, cx - 0.12 * s, cy - 0.5 * s, cx, cy - 0.24 * s);
  cairo_curve_to(cr, cx + 0.12 * s, cy - 0.5 * s, cx + 0.5 * s, cy - 0.42 * s, cx + 0.5 * s,
                 cy - 0.17 * s);
  cairo_curve_to(cr, cx + 0.5 * s, cy + 0.05 * s, cx + 0.18 * s, cy + 0.25 * s, cx, cy + 0.42 * s);
  cairo_close_path(cr);
}

// ---- paint ----

void FillFlat(cairo_t* cr, Rgb c, double a) {
  SetColour(cr, c, a);
  cairo_fill_preserve(cr);
}

void FillShaded(cairo_t* cr, Rgb base, double lx, double ly, double r, double a) {
  cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, 0, lx, ly, r);
  const Rgb hi = Lighter(base, 0.35);
  const Rgb lo = Darker(base, 0.28);
  // Lightest at (lx, ly), the plain base colour at 45% of r, darkest at r. Beyond r cairo keeps
  // the last colour, so a small r darkens more of the shape but leaves no hole.
  cairo_pattern_add_color_stop_rgba(p, 0.0, hi.R, hi.G, hi.B, a);
  cairo_pattern_add_color_stop_rgba(p, 0.45, base.R, base.G, base.B, a);
  cairo_pattern_add_color_stop_rgba(p, 1.0, lo.R, lo.G, lo.B, a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source, so only ours is released here.
  cairo_pattern_destroy(p);
}

void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double a) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.R, top.G, top.B, a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.R, bottom.G, bottom.B, a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, Rgb c, double widthPx, double a) {
  cairo_save(cr);
  // The path is already stored in device space, so dropping the matrix changes only the pen: a
  // width of 5 stays 5 pixels under any scale.
  cairo_identity_matrix(cr);
  SetColour(cr, c, a);
  cairo_set_line_width(cr, widthPx);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- effects ----

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.R, c.G, c.B, a);
  // Falls quickly, then fades slowly to nothing at r: with a = 0.55 the strength at 35% of r is
  // about 0.25.
  cairo_pattern_add_color_stop_rgba(p, 0.35, c.R, c.G, c.B, a * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.R, c.G, c.B, 0);
  cairo_set_source(cr, p);
  // Discards any path in progress, so a glow cannot go between a shape's path and its outline.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double a) {
  Glow(cr, cx, cy, r * 0.8, c, a * 0.6);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - r);
  // Both control points sit close to the centre, at 0.08 r, which pulls the sides inwards and
  // leaves four thin spikes.
  cairo_curve_to(cr, cx + r * 0.08, cy - r * 0.08, cx + r * 0.08, cy - r * 0.08, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.08, cy + r * 0.08, cx + r * 0.08, cy + r * 0.08, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.08, cy + r * 0.08, cx - r * 0.08, cy + r * 0.08, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.08, cy - r * 0.08, cx - r * 0.08, cy - r * 0.08, cx, cy - r);
  cairo_close_path(cr);
  SetColour(cr, c, a);
  cairo_fill(cr);
}

void Snowflake(cairo_t* cr, double cx, double cy, double r, Rgb c, double widthPx, double a,
               double turn) {
  cairo_save(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    const double ang = turn + i * M_PI / 3;
    const double dx = std::cos(ang), dy = std::sin(ang);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + dx * r, cy + dy * r);
    // Two pairs of side twigs at 45 degrees to the arm, the outer pair shorter so that the flake
    // narrows towards its tips.
    for (double f : {0.45, 0.72}) {
      const double bx = cx + dx * r * f, by = cy + dy * r * f;
      const double len = r * (f < 0.5 ? 0.3 : 0.22);
      for (double side : {-1.0, 1.0}) {
        const double ba = ang + side * M_PI / 4;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + std::cos(ba) * len, by + std::sin(ba) * len);
      }
    }
  }
  SetColour(cr, c, a);
  // The matrix is still in force here, so this width scales with the drawing, unlike Outline's.
  cairo_set_line_width(cr, widthPx);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // All arms are stroked as one path, so a translucent flake does not get denser where they cross.
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, a);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, a * 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  // The pattern is fixed to the matrix in force now, so the round gradient is stretched to the
  // same ellipse as the path.
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Limb(cairo_t* cr, Pt a, Pt b, double widthPx, Rgb fill, Rgb outline, double outlinePx) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, a.X, a.Y);
  cairo_line_to(cr, b.X, b.Y);
  cairo_identity_matrix(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, outline);
  // The outline is a wider stroke laid under the fill: width 10 with outline 3 strokes 16, then 10
  // on top, leaving 3 visible on each side.
  cairo_set_line_width(cr, widthPx + 2 * outlinePx);
  cairo_stroke_preserve(cr);
  SetColour(cr, fill);
  cairo_set_line_width(cr, widthPx);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DizzyStars(cairo_t* cr, double cx, double cy, double rx, double ry, double starR, double turn,
                double outlinePx) {
  for (int k = 0; k < 3; ++k) {
    const double a = turn + k * 2 * M_PI / 3;
    const double depth = std::sin(a); // + in front
    const double x = cx + rx * std::cos(a), y = cy + ry * depth;
    // Stars at the front of the ring (lower on screen) grow to 1.3 times starR and those at the
    // back shrink to 0.7, which makes the flat ellipse look tilted.
    const double r = starR * (1 + 0.3 * depth);
    StarPath(cr, x, y, r, r * 0.48, 5, 0.2 + a * 0.3);
    FillShaded(cr, pal::Gold, x - r * 0.3, y - r * 0.3, r * 1.3);
    Outline(cr, Hex(0x8A5A12), outlinePx);
  }
}

void SpiralEye(cairo_t* cr, double cx, double cy, double r, double turn, Rgb ink, double widthPx) {
  cairo_new_path(cr);
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    // 2.6 pi is 1.3 turns, drawn as 40 short lines while the radius grows from 0.15 r to r.
    const double a = turn + t * 2.6 * M_PI;
    const double rr = r * (0.15 + 0.85 * t);
    if (i == 0)
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  Outline(cr, ink, widthPx);
}

// ---- text ----

namespace {
void SelectFont(cairo_t* cr, const TextStyle& s) {
  cairo_select_font_face(cr, s.Serif ? "DejaVu Serif" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         s.Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, s.Size);
}
} // namespace

double TextWidth(cairo_t* cr, const std::string& utf8, const TextStyle& s) {
  // Leaves the font selected on the context; DrawText relies on that.
  SelectFont(cr, s);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // The advance counts trailing spaces too, and leaves out any stroke.
  return e.x_advance;
}

double DrawText(cairo_t* cr, const std::string& utf8, double cx, double y, const TextStyle& s) {
  cairo_save(cr);
  // Must come before cairo_text_path, as it also selects the font the letters are drawn in.
  const double w = TextWidth(cr, utf8, s);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, y);
  cairo_text_path(cr, utf8.c_str());
  if (s.StrokePx > 0) {
    SetColour(cr, s.Stroke, s.StrokeAlpha);
    // A stroke is centred on the letter's edge and the fill then covers its inner half, so double
    // width leaves StrokePx showing outside.
    cairo_set_line_width(cr, s.StrokePx * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  // The gradient spans roughly the capitals, from 0.75 of the size above the baseline down to it:
  // size 82 starts 61.5 above y. Descenders take the bottom colour.
  FillVertical(cr, s.Fill, s.FillBottom, y - s.Size * 0.75, y, 1.0);
  // The path is not part of what cairo_restore brings back, so the letters are cleared by hand to
  // keep them out of the next shape.
  cairo_new_path(cr);
  cairo_restore(cr);
  return w;
}

double DrawTextFit(cairo_t* cr, const std::string& utf8, double cx, double y, TextStyle s,
                   double maxWidth) {
  // Shrinks by 4% a step, 50 to 48 to 46.08, counting the stroke on both sides, which itself keeps
  // its width. It stops once the size is 6 or less, so very long text can still exceed maxWidth.
  // The style is a copy, so the caller's size is unchanged.
  while (s.Size > 6 && TextWidth(cr, utf8, s) + 2 * s.StrokePx > maxWidth)
    s.Size *= 0.96;
  return DrawText(cr, utf8, cx, y, s);
}

} // namespace art
