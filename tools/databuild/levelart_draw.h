// Drawing the level pictures: a cairo canvas that writes DDS, BMP, JPEG and PNG, and the few
// shapes every picture of the storybook style is made of (soft lumpy outlines, shaded fills,
// highlights, snow caps).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace databuild::levelart {

struct Rgb {
  double R = 0, G = 0, B = 0;
};
Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double k); // darker below 1, lighter above (towards white)

// Deterministic randomness for the drawings (the same picture on every build).
class Rng {
public:
  explicit Rng(uint64_t seed) : state_(seed * 0x2545F4914F6CDD1Dull + 1) {}
  uint64_t Next();
  double Uniform(double lo, double hi);
  int Int(int lo, int hi); // lo..hi inclusive

private:
  uint64_t state_;
};

class Canvas {
public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return cr_; }
  int Width() const { return w_; }
  int Height() const { return h_; }

  // Sets every pixel from fn(x, y) → straight RGBA in 0..1.
  struct Pixel {
    double R = 0, G = 0, B = 0, A = 1;
  };
  template <typename Fn> void Paint(Fn fn) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < h_; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
      for (int x = 0; x < w_; ++x)
        row[x] = Pack(fn(x, y));
    }
    cairo_surface_mark_dirty(surface_);
  }

  // Straight (not premultiplied) RGBA, rows top to bottom; the colour of the opaque parts is
  // spread into the transparent pixels beside them, so filtering never pulls in dark fringes.
  std::vector<uint8_t> Rgba() const;
  void SaveDds(const std::filesystem::path& path) const; // 32-bit BGRA with alpha
  void SaveBmp(const std::filesystem::path& path) const; // 24-bit, opaque
  void SaveJpg(const std::filesystem::path& path, int quality) const;
  void SavePng(const std::filesystem::path& path) const;

private:
  static uint32_t Pack(const Pixel& c); // premultiplied ARGB as cairo keeps it
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

struct Pt {
  double X = 0, Y = 0;
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// A closed smooth curve through the points (Catmull-Rom turned into Béziers).
void SmoothClosedPath(cairo_t* cr, const std::vector<Pt>& pts);
// An open smooth curve through the points.
void SmoothOpenPath(cairo_t* cr, const std::vector<Pt>& pts);
// Points round an ellipse, each pushed in or out by up to `wobble` of the radius.
std::vector<Pt> WobblyEllipse(Rng& rng, double cx, double cy, double rx, double ry, double wobble,
                              int points);
// Fill the current path with a vertical gradient from top to bottom colour, then outline it.
void FillShaded(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);
void Outline(cairo_t* cr, Rgb c, double width);
// A cloud of round lumps (tree crowns, bushes, snow heaps): the lumps round the rim of an
// ellipse and its middle, outlined as one shape, shaded from light (upper left) to dark.
struct Lumps {
  double Cx, Cy, Rx, Ry;
  double LumpR; // lump radius as a fraction of the smaller radius
  int Count;
};
void LumpyCrown(cairo_t* cr, Rng& rng, const Lumps& l, Rgb light, Rgb base, Rgb dark, Rgb line,
                double lineWidth);
// A cap of snow along the top of the band y0..y1 between x0 and x1: drips, outline, a shine.
void SnowCap(cairo_t* cr, Rng& rng, double x0, double x1, double y, double thickness,
             double lineWidth);
// Soft round highlight or shadow dabs.
void Dab(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);

} // namespace databuild::levelart
