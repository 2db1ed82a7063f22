// The console font of the debug read-out: DejaVu Sans Mono baked at 14 pixels to the em into
// gfx/fonts/console.png (white glyphs, coverage in alpha, so the engine can tint them) and
// gfx/fonts/console.xml (one glyph per code point: ASCII and the Polish letters). Every glyph
// sits in a cell of the same size with the baseline at the same height, so the atlas needs no
// offsets: the engine draws cell after cell.
#include "databuild.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// The headers' static functions this builder does not call would each warn at the end of the file.
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr float kEmPixels = 14.0f; // font size: one em in pixels
constexpr int kAtlasWidth = 256;   // pixels
constexpr int kCellPadding = 1;    // pixels between cells, so filtering never bleeds

// ASCII from the space to the tilde, then ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ.
std::vector<int> CodePoints() {
  std::vector<int> cps;
  for (int c = 32; c <= 126; ++c)
    cps.push_back(c);
  for (int c : {0x105, 0x107, 0x119, 0x142, 0x144, 0xF3, 0x15B, 0x17A, 0x17C, 0x104, 0x106, 0x118,
                0x141, 0x143, 0xD3, 0x15A, 0x179, 0x17B})
    cps.push_back(c);
  return cps;
}

std::vector<unsigned char> ReadFont() {
  std::ifstream in(kFontFile, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + kFontFile);
  return {std::istreambuf_iterator<char>(in), {}};
}

void BuildConsoleFont(const databuild::Paths& paths) {
  std::vector<unsigned char> ttf = ReadFont();
  stbtt_fontinfo font;
  if (!stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    throw std::runtime_error(std::string("not a font: ") + kFontFile);
  float scale = stbtt_ScaleForMappingEmToPixels(&font, kEmPixels);
  std::vector<int> cps = CodePoints();

  // One cell fits every glyph: from the leftmost ink to the widest advance, from the highest
  // accent to the lowest descender.
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&font, 'M', &advance, &lsb);
  int cellAdvance = static_cast<int>(std::lround(advance * scale));
  int minX = 0, maxX = cellAdvance, minY = 0, maxY = 0;
  for (int cp : cps) {
    if (!stbtt_FindGlyphIndex(&font, cp)) throw std::runtime_error("the font lacks a letter");
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&font, cp, scale, scale, &x0, &y0, &x1, &y1);
    minX = std::min(minX, x0), maxX = std::max(maxX, x1);
    minY = std::min(minY, y0), maxY = std::max(maxY, y1);
  }
  int cellW = maxX - minX, cellH = maxY - minY;
  int perRow = kAtlasWidth / (cellW + kCellPadding);
  int rows = (static_cast<int>(cps.size()) + perRow - 1) / perRow;
  int atlasH = 1;
  while (atlasH < rows * (cellH + kCellPadding))
    atlasH *= 2;

  std::vector<unsigned char> rgba(static_cast<size_t>(kAtlasWidth) * atlasH * 4, 0);
  for (size_t i = 0; i < rgba.size(); i += 4)
    rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
  std::string xml = "<atlas texture-width=\"" + std::to_string(kAtlasWidth) +
                    "\" texture-height=\"" + std::to_string(atlasH) + "\" line-height=\"" +
                    std::to_string(cellH) + "\">\n";
  std::vector<unsigned char> ink(static_cast<size_t>(cellW) * cellH);
  for (size_t i = 0; i < cps.size(); ++i) {
    int cp = cps[i];
    int cx = static_cast<int>(i % perRow) * (cellW + kCellPadding);
    int cy = static_cast<int>(i / perRow) * (cellH + kCellPadding);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&font, cp, scale, scale, &x0, &y0, &x1, &y1);
    std::fill(ink.begin(), ink.end(), 0);
    int ox = x0 - minX, oy = y0 - minY; // the glyph's box inside the cell
    stbtt_MakeCodepointBitmap(&font, &ink[static_cast<size_t>(oy) * cellW + ox], x1 - x0, y1 - y0,
                              cellW, scale, scale, cp);
    for (int y = 0; y < cellH; ++y)
      for (int x = 0; x < cellW; ++x)
        rgba[(static_cast<size_t>(cy + y) * kAtlasWidth + cx + x) * 4 + 3] =
            ink[static_cast<size_t>(y) * cellW + x];
    xml += "  <glyph code=\"" + std::to_string(cp) + "\" x=\"" + std::to_string(cx) + "\" y=\"" +
           std::to_string(cy) + "\" w=\"" + std::to_string(cellW) + "\" h=\"" +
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
