// The shapes the level pictures are made of, over the art builders' drawing kit: soft lumpy
// crowns, snow caps, dabs of light, pixel painting for the landscape pictures, and a DDS writer
// that spreads colour into the transparent pixels (billboards are filtered: without it their
// edges would pull in black).
#pragma once

#include "art/draw.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace databuild::levelart {

using art::Canvas;
using art::FillVertical; // fills the path with a top-to-bottom gradient, keeping the path
using art::Hex;
using art::Mix;
using art::Outline; // strokes the path in device pixels and clears it
using art::Pt;
using art::Rgb;
using art::Rng;
using art::SetColour;
using art::SmoothClosedPath;
using art::SmoothOpenPath;

// Darker below 1, lighter above (towards white).
Rgb Scale(Rgb c, double k);

// Points round an ellipse, each pushed in or out by up to `wobble` of the radius.
std::vector<Pt> WobblyEllipse(Rng& rng, double cx, double cy, double rx, double ry, double wobble,
                              int points);

// A cloud of round lumps (tree crowns, bushes, clouds): lumps round the rim of an ellipse and
// in its middle, outlined as one shape, lit from the upper left, shaded low on the right.
struct Lumps {
  double Cx, Cy, Rx, Ry;
  double LumpR; // lump radius as a fraction of the smaller radius
  int Count;
};
void LumpyCrown(cairo_t* cr, Rng& rng, const Lumps& l, Rgb light, Rgb base, Rgb dark, Rgb line,
                double lineWidth);
// A cap of snow lying along y from x0 to x1, with drips below, an outline and a shine.
void SnowCap(cairo_t* cr, Rng& rng, double x0, double x1, double y, double thickness,
             double lineWidth);
// A soft round dab of colour, fading out towards radius r.
void Dab(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);

// The tones of a trunk's bark, lit from the left, and its outline.
struct Bark {
  Rgb Light, Base, Dark, Line;
};
// Fills the path with bark shading across it from the lit side at x0 to the dark side at x1,
// then outlines it lineWidth wide.
void FillBark(cairo_t* cr, const Bark& b, double x0, double x1, double lineWidth);

// Low evening sun: whatever `draw` paints is laid in cool shade that deepens across it away
// from the sun, and the edges facing the sun catch a warm rim of light just inside their
// outline.
struct DuskLight {
  Rgb Warm, Cool;
  double RimX, RimY;         // the rim's depth in pixels, pointing away from the sun
  double Inset;              // the outline's width: the rim starts that far in
  double RimAlpha;           // below 1 the colour under the rim shows through
  double ShadeFrom, ShadeTo; // x where the shade starts and where it is deepest
  double ShadeAlpha;
};
void InDuskLight(cairo_t* cr, const DuskLight& light, const std::function<void()>& draw);

// Sets every pixel from fn(x, y), which returns straight RGBA in 0..1.
struct Pixel {
  double R = 0, G = 0, B = 0, A = 1;
};
uint32_t PackPixel(const Pixel& p); // premultiplied ARGB, as cairo keeps it
template <typename Fn> void PaintPixels(Canvas& c, Fn fn) {
  cairo_surface_t* s = cairo_get_target(c.Cr());
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < c.H(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < c.W(); ++x)
      row[x] = PackPixel(fn(x, y));
  }
  cairo_surface_mark_dirty(s);
}

// A billboard picture: 32-bit DDS with its colour spread into the transparent pixels.
void SaveBillboard(const Canvas& c, const std::filesystem::path& path);

} // namespace databuild::levelart
