// Backend-free readers for the files the engine loads: pictures (DDS, BMP, JPEG, PNG), the
// landscape height field (land.mgl) and parts atlases (XML). Every reader checks sizes against
// its buffer and fails with a message naming the problem; none ever reads outside its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tv::detail {

// Reads a whole file (at most kMaxFileBytes); err says why not.
constexpr uint64_t kMaxFileBytes = 0x7FFFFFFF;
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& err);

// Decoded picture: 8-bit RGBA, rows top to bottom.
struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgba;
};

constexpr int kMaxImageSide = 16384; // pixels; anything larger is refused

// Decodes DDS (uncompressed 32/24-bit, 8-bit alpha, DXT1/3/5; the first mip level), BMP, JPEG
// or PNG from memory. On failure returns false and sets err (no file name in it).
bool DecodeImage(const uint8_t* data, size_t size, Image& out, std::string& err);
bool DecodeImageFile(const std::string& path, Image& out, std::string& err);
// The DDS reader alone (DecodeImage picks it by the "DDS " signature).
bool DecodeDds(const uint8_t* data, size_t size, Image& out, std::string& err);

// Colour keys: 0xFFFAFFAC keeps the picture's alpha; 0 makes it opaque; 0xFF000000 makes black
// pixels transparent (other keys: pixels of exactly that RGB become transparent). A keyed pixel
// becomes transparent black; the others keep their alpha.
void ApplyColourKey(Image& img, uint32_t key);
// Quality 2: half size (box filter, colours weighted by alpha so clear pixels do not darken
// edges), never below 1 × 1; an odd last row or column is dropped.
void HalveImage(Image& img);
bool WritePng(const std::string& path, const Image& img);

// land.mgl: "MGL1", uint32 cols, uint32 rows, float originX, originZ, spacingX, spacingZ,
// rows × cols float heights (row = z, west to east).
struct HeightField {
  int Cols = 0, Rows = 0;
  float OriginX = 0, OriginZ = 0, SpacingX = 1, SpacingZ = 1;
  std::vector<float> Heights;
};
constexpr int kMaxHeightFieldSamples = 16 * 1024 * 1024;
bool DecodeHeightField(const uint8_t* data, size_t size, HeightField& out, std::string& err);
bool LoadHeightField(const std::string& path, HeightField& out, std::string& err);
// Bilinear inside the grid, the edge values held outside it.
float HeightAt(const HeightField& hf, float x, float z);

// Atlas XML: <atlas texture-width texture-height line-height> with <part name x y w h/> and
// <glyph code x y w h advance/> children. Every attribute is required, a whole number >= 0, and
// each rectangle lies inside the texture; other elements are ignored. Of parts with the same
// name (glyphs with the same code) the first wins: the lists hold each name and code once.
struct AtlasPart {
  std::string Name;
  int X = 0, Y = 0, W = 0, H = 0;
};
struct AtlasGlyph {
  uint32_t Code = 0; // Unicode code point
  int X = 0, Y = 0, W = 0, H = 0, Advance = 0;
};
struct AtlasData {
  int TextureWidth = 0, TextureHeight = 0, LineHeight = 0;
  std::vector<AtlasPart> Parts;
  std::vector<AtlasGlyph> Glyphs;
};
bool LoadAtlasXml(const std::string& path, AtlasData& out, std::string& err);
bool ParseAtlasXml(const char* text, size_t size, AtlasData& out, std::string& err);

} // namespace tv::detail
