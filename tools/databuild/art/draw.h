// Shared drawing kit of the art builders: a cairo canvas, the game's palette, shaded shapes,
// outlined text, a seeded random source and the writers for DDS, BMP, JPEG and PNG files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgb {
  double R = 0, G = 0, B = 0;
};

constexpr Rgb Hex(uint32_t v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t); // towards white
Rgb Darker(Rgb c, double t);  // towards a deep blue-black, the way shadows fall in snow

// The winter-storybook palette every picture draws from.
namespace pal {
constexpr Rgb Snow = Hex(0xF4F8FF);
constexpr Rgb SnowShade = Hex(0xC4D4EC);
constexpr Rgb Ice = Hex(0x8EC8EC);
constexpr Rgb Night = Hex(0x16223F);
constexpr Rgb NightBlue = Hex(0x2B4577);
constexpr Rgb Dusk = Hex(0x5C6FB0);
constexpr Rgb Sky = Hex(0x79AEDF);
constexpr Rgb Ink = Hex(0x2A1E2E); // outlines of light things
constexpr Rgb Fur = Hex(0xDC8F4C);
constexpr Rgb FurDark = Hex(0xA65E2C);
constexpr Rgb Belly = Hex(0xF8E6C8);
constexpr Rgb Scarf = Hex(0xD9413B);
constexpr Rgb ScarfStripe = Hex(0xF7EEDD);
constexpr Rgb Mitten = Hex(0x3E72AE);
constexpr Rgb Gold = Hex(0xF4C34F);
constexpr Rgb GoldDeep = Hex(0xC98A1E);
constexpr Rgb GiftRed = Hex(0xD8433C);
constexpr Rgb Green = Hex(0x55AE6B);
constexpr Rgb Pine = Hex(0x2F6B55);
constexpr Rgb PineDark = Hex(0x1D4539);
constexpr Rgb Purple = Hex(0x7D5CAA);
constexpr Rgb Cyan = Hex(0x5FD3E6);
constexpr Rgb White = Hex(0xFFFFFF);
constexpr Rgb Black = Hex(0x000000);
} // namespace pal

// An ARGB cairo surface with its context; starts fully transparent.
class Canvas {
public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return Cr_; }
  int W() const { return W_; }
  int H() const { return H_; }
  // Straight (not premultiplied) RGBA bytes, rows top to bottom.
  std::vector<uint8_t> Rgba() const;

private:
  int W_, H_;
  cairo_surface_t* Surface_;
  cairo_t* Cr_;
};

// Writers. DDS keeps the alpha (uncompressed 32-bit BGRA); BMP and JPEG flatten the picture
// onto black (BMP pictures use black as their transparent key). Each creates its folders.
void SaveDds(const Canvas& c, const std::filesystem::path& path);
void SaveBmp(const Canvas& c, const std::filesystem::path& path);
void SaveJpg(const Canvas& c, const std::filesystem::path& path, int quality = 90);
void SavePng(const Canvas& c, const std::filesystem::path& path);
std::string EncodeDds(int w, int h, const std::vector<uint8_t>& rgba);
// Draws a fresh w × h canvas and writes it with the writer its extension names (.dds, .bmp,
// .jpg or .png); throws on any other extension.
void SavePicture(const std::filesystem::path& path, int w, int h,
                 const std::function<void(cairo_t*)>& draw);

// Seeded random numbers, so a rebuild draws the same pictures.
class Rng {
public:
  explicit Rng(uint32_t seed) : State_(seed * 2654435761u + 1) {}
  double Next(); // [0, 1)
  double Range(double a, double b) { return a + (b - a) * Next(); }

private:
  uint32_t State_;
};

struct Pt {
  double X, Y;
};

// Paths (they only build; the caller fills or strokes).
void SetColour(cairo_t* cr, Rgb c, double a = 1.0);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void SmoothClosedPath(cairo_t* cr, const std::vector<Pt>& pts); // Catmull-Rom loop
void SmoothOpenPath(cairo_t* cr, const std::vector<Pt>& pts);
void StarPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points,
              double turnRad = 0);
void HeartPath(cairo_t* cr, double cx, double cy, double size);

// Painting the current path. Fills keep the path so an outline can follow.
void FillFlat(cairo_t* cr, Rgb c, double a = 1.0);
// Radial shading: light at (lx, ly), base colour across the middle, darker towards radius r.
void FillShaded(cairo_t* cr, Rgb base, double lx, double ly, double r, double a = 1.0);
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double a = 1.0);
// Strokes in device pixels (unaffected by a squash transform) with round joins; clears the path.
void Outline(cairo_t* cr, Rgb c, double widthPx, double a = 1.0);

// Effects.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a);
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double a = 1.0);
void Snowflake(cairo_t* cr, double cx, double cy, double r, Rgb c, double widthPx, double a = 1.0,
               double turnRad = 0);
// Soft round highlight: a translucent white ellipse.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double a = 0.55);

// A limb: a thick round-capped stroke from a to b with an outline (widths in device pixels).
void Limb(cairo_t* cr, Pt a, Pt b, double widthPx, Rgb fill, Rgb outline, double outlinePx);
// Three gold stars circling on an ellipse (turn in radians), and a spiral for a dazed eye.
void DizzyStars(cairo_t* cr, double cx, double cy, double rx, double ry, double starR, double turn,
                double outlinePx);
void SpiralEye(cairo_t* cr, double cx, double cy, double r, double turn, Rgb ink, double widthPx);

// Text with the toy API over DejaVu Sans (fonts-dejavu-core): fill over a rounded outline.
struct TextStyle {
  double Size = 24;
  Rgb Fill = pal::White;
  Rgb FillBottom = pal::White; // a vertical gradient from Fill to FillBottom
  Rgb Stroke = pal::Night;
  double StrokePx = 3;
  bool Bold = true;
  bool Serif = false;
  double StrokeAlpha = 1.0;
};
double TextWidth(cairo_t* cr, const std::string& utf8, const TextStyle& s);
// Draws centred on cx with its baseline at y. Returns the drawn width.
double DrawText(cairo_t* cr, const std::string& utf8, double cx, double y, const TextStyle& s);
// Shrinks the style's size until the text fits maxWidth (outline included), then draws it.
double DrawTextFit(cairo_t* cr, const std::string& utf8, double cx, double y, TextStyle s,
                   double maxWidth);

} // namespace art
