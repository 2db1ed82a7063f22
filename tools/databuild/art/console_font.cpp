// The console font of the debug read-out: DejaVu Sans Mono baked at 10 pixels to the em into
// gfx/fonts/console.png (white glyphs, coverage in alpha, so the engine can tint them, over a
// black drop shadow that keeps them readable on any scene) and gfx/fonts/console.xml (one glyph
// per code point: ASCII and the Polish letters). Every glyph sits in a cell of the same size with
// the baseline at the same height, so the atlas needs no offsets: the engine draws cell after cell.
// The read-out steps its lines by 10 pixels: at 10 pixels to the em the letters, from the top of
// "l" to the tail of "p" and the hook of "ą", fill those 10 rows and no more.
#include "databuild.h"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr float kEmPixels = 10.0f;     // font size: one em in pixels
constexpr int kAtlasWidth = 256;       // pixels
constexpr int kCellPadding = 1;        // pixels between cells, so filtering never bleeds
constexpr int kShadowOffset = 1;       // pixels right and down
constexpr float kShadowOpacity = 0.8f; // of the shadow under full coverage
constexpr int kStrongInk = 128;        // coverage (of 255) that counts towards the line height

// ASCII from the space to the tilde, then ąćęłńóśźż: the letters a line of text is set in.
std::vector<int> LineLetters() {
  std::vector<int> cps;
  for (int c = 32; c <= 126; ++c)
    cps.push_back(c);
  for (int c : {0x105, 0x107, 0x119, 0x142, 0x144, 0xF3, 0x15B, 0x17A, 0x17C})
    cps.push_back(c);
  return cps;
}

// ĄĆĘŁŃÓŚŹŻ: their accents stand above the line, in the cell's top rows.
constexpr int kCapitals[] = {0x104, 0x106, 0x118, 0x141, 0x143, 0xD3, 0x15A, 0x179, 0x17B};

std::vector<unsigned char> ReadFont() {
  std::ifstream in(kFontFile, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + kFontFile);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One glyph's coverage, its box relative to the pen on the baseline (y down).
struct Ink {
  int Code = 0;
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  std::vector<unsigned char> Coverage; // (X1 - X0) × (Y1 - Y0)
  int At(int x, int y) const {         // x, y relative to the pen; 0 outside the box
    if (x < X0 || x >= X1 || y < Y0 || y >= Y1) return 0;
    return Coverage[static_cast<size_t>(y - Y0) * (X1 - X0) + (x - X0)];
  }
};

Ink Render(const stbtt_fontinfo& font, float scale, int cp) {
  if (!stbtt_FindGlyphIndex(&font, cp)) throw std::runtime_error("the font lacks a letter");
  Ink g;
  g.Code = cp;
  stbtt_GetCodepointBitmapBox(&font, cp, scale, scale, &g.X0, &g.Y0, &g.X1, &g.Y1);
  g.Coverage.assign(static_cast<size_t>(g.X1 - g.X0) * (g.Y1 - g.Y0), 0);
  if (!g.Coverage.empty())
    stbtt_MakeCodepointBitmap(&font, g.Coverage.data(), g.X1 - g.X0, g.Y1 - g.Y0, g.X1 - g.X0,
                              scale, scale, cp);
  return g;
}

// The rows the letters of a line ink strongly, from the pen's baseline: what the next line
// must not share.
struct LineRows {
  int Top = 0, Bottom = 0; // [Top, Bottom)
};
LineRows StrongRows(const std::vector<Ink>& letters) {
  LineRows rows;
  for (const Ink& g : letters)
    for (int y = g.Y0; y < g.Y1; ++y)
      for (int x = g.X0; x < g.X1; ++x)
        if (g.At(x, y) >= kStrongInk)
          rows.Top = std::min(rows.Top, y), rows.Bottom = std::max(rows.Bottom, y + 1);
  return rows;
}

// At this size the underscore is a bar under half a pixel thick that falls on the next line's
// top row ("p.poziom_0" read as "p.poziom 0"): snap it to one solid row, the line's lowest.
void SnapUnderscore(Ink& g, int row) {
  int x0 = g.X0, x1 = g.X1;
  g.Y0 = row, g.Y1 = row + 1;
  g.Coverage.assign(static_cast<size_t>(x1 - x0), 255);
}

void BuildConsoleFont(const databuild::Paths& paths) {
  std::vector<unsigned char> ttf = ReadFont();
  stbtt_fontinfo font;
  if (!stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    throw std::runtime_error(std::string("not a font: ") + kFontFile);
  float scale = stbtt_ScaleForMappingEmToPixels(&font, kEmPixels);
  std::vector<Ink> glyphs;
  for (int cp : LineLetters())
    glyphs.push_back(Render(font, scale, cp));
  LineRows line = StrongRows(glyphs);
  for (Ink& g : glyphs)
    if (g.Code == '_') SnapUnderscore(g, line.Bottom - 1);
  int lineHeight = line.Bottom - line.Top;
  for (int cp : kCapitals)
    glyphs.push_back(Render(font, scale, cp));

  // One cell fits every glyph and its shadow: from the leftmost ink to the widest advance, from
  // the highest accent to the lowest descender.
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&font, 'M', &advance, &lsb);
  int cellAdvance = static_cast<int>(std::lround(advance * scale));
  int minX = 0, maxX = cellAdvance, minY = 0, maxY = 0;
  for (const Ink& g : glyphs) {
    minX = std::min(minX, g.X0), maxX = std::max(maxX, g.X1 + kShadowOffset);
    minY = std::min(minY, g.Y0), maxY = std::max(maxY, g.Y1 + kShadowOffset);
  }
  int cellW = maxX - minX, cellH = maxY - minY;
  int perRow = kAtlasWidth / (cellW + kCellPadding);
  int rows = (static_cast<int>(glyphs.size()) + perRow - 1) / perRow;
  int atlasH = 1;
  while (atlasH < rows * (cellH + kCellPadding))
    atlasH *= 2;

  std::vector<unsigned char> rgba(static_cast<size_t>(kAtlasWidth) * atlasH * 4, 0);
  for (size_t i = 0; i < rgba.size(); i += 4)
    rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
  std::string xml = "<atlas texture-width=\"" + std::to_string(kAtlasWidth) +
                    "\" texture-height=\"" + std::to_string(atlasH) + "\" line-height=\"" +
                    std::to_string(lineHeight) + "\">\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Ink& g = glyphs[i];
    int cx = static_cast<int>(i % perRow) * (cellW + kCellPadding);
    int cy = static_cast<int>(i / perRow) * (cellH + kCellPadding);
    // White glyph over its black shadow: the tint colours the glyph and leaves the shadow dark.
    for (int y = 0; y < cellH; ++y)
      for (int x = 0; x < cellW; ++x) {
        float ink = g.At(x + minX, y + minY) / 255.0f;
        float shade =
            kShadowOpacity * g.At(x + minX - kShadowOffset, y + minY - kShadowOffset) / 255.0f;
        float alpha = ink + shade * (1 - ink);
        unsigned char* px = &rgba[(static_cast<size_t>(cy + y) * kAtlasWidth + cx + x) * 4];
        if (alpha > 0)
          px[0] = px[1] = px[2] = static_cast<unsigned char>(std::lround(255 * ink / alpha));
        px[3] = static_cast<unsigned char>(std::lround(255 * alpha));
      }
    xml += "  <glyph code=\"" + std::to_string(g.Code) + "\" x=\"" + std::to_string(cx) +
           "\" y=\"" + std::to_string(cy) + "\" w=\"" + std::to_string(cellW) + "\" h=\"" +
           std::to_string(cellH) + "\" advance=\"" + std::to_string(cellAdvance) + "\"/>\n";
  }
  xml += "</atlas>\n";

  std::filesystem::path dir = paths.Out / "gfx" / "fonts";
  std::filesystem::create_directories(dir);
  std::string png = (dir / "console.png").string();
  if (!stbi_write_png(png.c_str(), kAtlasWidth, atlasH, 4, rgba.data(), kAtlasWidth * 4))
    throw std::runtime_error("cannot write " + png);
  databuild::WriteFile(dir / "console.xml", xml);
}

databuild::Registrar reg("console_font", 10, BuildConsoleFont);

} // namespace
