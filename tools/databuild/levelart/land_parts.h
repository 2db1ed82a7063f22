// The pieces a level's own pictures share: wrapping value noise, the looks chosen by a level's
// style, and the backdrop's frame with the ridges, mountains and mist every sky is built from.
#pragma once

#include "levelart/pictures.h"
#include "levels/compiler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace databuild::levelart::land {

constexpr double kTau = 6.28318530718;
constexpr int kSkySize = 1024;

// Smooth value noise that wraps at the edges of its nx × ny cells.
class TileNoise {
public:
  TileNoise(uint64_t seed, int nx, int ny) : nx_(std::max(1, nx)), ny_(std::max(1, ny)) {
    Rng rng(seed);
    values_.resize(size_t(nx_) * size_t(ny_));
    for (double& v : values_)
      v = rng.Range(0, 1);
  }
  // u, v in cells of the tile (any real; wraps).
  double At(double u, double v) const {
    const double fu = std::floor(u), fv = std::floor(v);
    const double tu = Ease(u - fu), tv = Ease(v - fv);
    const int x0 = Wrap(int(fu), nx_), y0 = Wrap(int(fv), ny_);
    const int x1 = Wrap(x0 + 1, nx_), y1 = Wrap(y0 + 1, ny_);
    const double a = Val(x0, y0) + (Val(x1, y0) - Val(x0, y0)) * tu;
    const double b = Val(x0, y1) + (Val(x1, y1) - Val(x0, y1)) * tu;
    return a + (b - a) * tv;
  }
  int Nx() const { return nx_; }
  int Ny() const { return ny_; }

private:
  static double Ease(double t) { return t * t * (3 - 2 * t); }
  static int Wrap(int i, int n) { return ((i % n) + n) % n; }
  double Val(int x, int y) const { return values_[size_t(y) * size_t(nx_) + size_t(x)]; }
  int nx_, ny_;
  std::vector<double> values_;
};

inline Rgb Fog(const level::CompiledLevel& lv) {
  return {lv.FogR, lv.FogG, lv.FogB};
}

// Each style's look is a line of a table named by its Style; the compiler accepts the styles of
// levels/catalogue.h, and every one of them must have its line.
template <typename T, size_t N, size_t M>
constexpr bool Covers(const T (&table)[N], const char* const (&styles)[M]) {
  for (const char* style : styles) {
    bool found = false;
    for (const T& t : table)
      found = found || std::string_view(t.Style) == style;
    if (!found) return false;
  }
  return true;
}

template <typename T, size_t N>
const T& ByStyle(const T (&table)[N], const std::string& style, const char* what) {
  for (const T& t : table)
    if (style == t.Style) return t;
  throw std::runtime_error(std::string("no ") + what + " drawing for the style \"" + style + "\"");
}

// ---------------------------------------------------------------------------------------------
// The backdrop. It repeats across the wall, so every shape is drawn wrapped round its edges.

// sky.jpg, drawn in the look of the level's SkyStyle.
void DrawSky(const level::CompiledLevel& lv, const std::filesystem::path& path);

double RowOfHeight(double h);
void Wrapped(cairo_t* cr, const std::function<void()>& draw);
void SkyGradient(cairo_t* cr, const std::vector<std::pair<double, Rgb>>& stops);
// A ridge line repeating every kSkySize pixels: a sum of whole waves.
std::vector<Pt> Ridge(Rng& rng, double baseRow, double amplitude, int step);
// Mountains from a ridge down to the bottom, with snow on the peaks above snowRow.
void Mountains(cairo_t* cr, const std::vector<Pt>& ridge, Rgb top, Rgb bottom, Rgb line,
               double snowRow, bool snow);
void MistBand(cairo_t* cr, double row, double height, Rgb c, double alpha);
// Treetops along a ridge, repeating every kSkySize pixels: the spires of spruces among the
// round crowns of broadleaves, `trees` of them across the picture, up to `tall` pixels high; a
// spruce is about five times as tall as it is wide, a crown half again as wide as tall.
std::vector<Pt> Treeline(Rng& rng, double baseRow, double tall, int trees);

// The skies, by style.
void MeadowSky(cairo_t* cr, const level::CompiledLevel& lv);
void LakeSky(cairo_t* cr, const level::CompiledLevel& lv);
void NightSky(cairo_t* cr, const level::CompiledLevel& lv);
void DuskSky(cairo_t* cr, const level::CompiledLevel& lv);
void FallsSky(cairo_t* cr, const level::CompiledLevel& lv);
void AuroraSky(cairo_t* cr, const level::CompiledLevel& lv);

} // namespace databuild::levelart::land
