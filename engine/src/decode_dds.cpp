// The DDS reader: uncompressed pixels described by bit masks (32/24/16-bit colour, 8-bit alpha,
// luminance), DXT1/DXT3/DXT5 blocks, the legacy header and the DX10 extension. Only the first
// mip level (of the first face or slice) is decoded; the rest of the file is never touched.
#include "decode.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tv::detail {
namespace {

constexpr size_t kMagicBytes = 4;
constexpr size_t kHeaderBytes = 124;
constexpr size_t kDx10HeaderBytes = 20;
constexpr uint32_t kPixelFormatBytes = 32;

// Pixel format flags.
constexpr uint32_t kPfAlphaPixels = 0x1;
constexpr uint32_t kPfAlpha = 0x2; // alpha only (A8)
constexpr uint32_t kPfFourCC = 0x4;
constexpr uint32_t kPfRgb = 0x40;
constexpr uint32_t kPfLuminance = 0x20000;

constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
         uint32_t(uint8_t(d)) << 24;
}

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

enum class Codec { Masked, Dxt1, Dxt3, Dxt5 };

// One channel of a masked pixel: where it sits and how to widen it to 8 bits.
struct Channel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint32_t Max = 0; // largest value of the channel, 0 when absent
};

struct Format {
  Codec Kind = Codec::Masked;
  int BytesPerPixel = 0;  // masked formats
  Channel R, G, B, A;     // masked formats
  bool AlphaOnly = false; // A8: white with that alpha
  bool Luminance = false; // R holds grey, copied to G and B
};

bool MakeChannel(uint32_t mask, int bits, Channel& ch) {
  ch = {};
  if (mask == 0) return true;
  if (bits < 32 && (mask >> bits) != 0) return false; // mask reaches past the pixel
  ch.Mask = mask;
  ch.Shift = std::countr_zero(mask);
  const uint32_t run = mask >> ch.Shift;
  if ((run & (run + 1)) != 0) return false; // holes in the mask
  ch.Max = run;
  return true;
}

uint8_t Widen(uint32_t pixel, const Channel& ch) {
  const uint32_t v = (pixel & ch.Mask) >> ch.Shift;
  if (ch.Max == 255) return uint8_t(v); // the common 8-bit channel needs no scaling
  return uint8_t((uint64_t(v) * 255 + ch.Max / 2) / ch.Max);
}

bool MaskedFormat(uint32_t flags, uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
                  Format& f, std::string& err) {
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    err = "DDS: unsupported " + std::to_string(bits) + "-bit pixel format";
    return false;
  }
  f.Kind = Codec::Masked;
  f.BytesPerPixel = int(bits / 8);
  f.AlphaOnly = (flags & (kPfRgb | kPfLuminance)) == 0 && (flags & kPfAlpha) != 0;
  f.Luminance = (flags & kPfLuminance) != 0;
  // Some writers leave the masks of plain 24/32-bit colour empty: read them as B, G, R bytes.
  if ((flags & kPfRgb) && r == 0 && g == 0 && b == 0 && bits >= 24) {
    r = 0xFF0000;
    g = 0x00FF00;
    b = 0x0000FF;
  }
  if (!(flags & (kPfAlphaPixels | kPfAlpha))) a = 0;
  if (!(flags & (kPfRgb | kPfLuminance))) r = g = b = 0;
  const int n = int(bits);
  if (!MakeChannel(r, n, f.R) || !MakeChannel(g, n, f.G) || !MakeChannel(b, n, f.B) ||
      !MakeChannel(a, n, f.A)) {
    err = "DDS: bad pixel mask";
    return false;
  }
  if (!f.AlphaOnly && f.R.Max == 0 && f.G.Max == 0 && f.B.Max == 0) {
    err = "DDS: pixel format has no colour";
    return false;
  }
  if (f.Luminance && f.R.Max == 0) {
    err = "DDS: luminance pixel format without a luminance mask";
    return false;
  }
  if (f.AlphaOnly && f.A.Max == 0) {
    err = "DDS: alpha-only pixel format without an alpha mask";
    return false;
  }
  return true;
}

// The DXGI formats of the DX10 header that stand for what the legacy header can say.
struct DxgiEntry {
  uint32_t Dxgi;
  Codec Kind;
  uint32_t Bits, R, G, B, A; // masked formats
};
constexpr DxgiEntry kDxgiFormats[] = {
    {28, Codec::Masked, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, // R8G8B8A8_UNORM
    {29, Codec::Masked, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, // .._SRGB
    {65, Codec::Masked, 8, 0, 0, 0, 0x000000FF},                             // A8_UNORM
    {71, Codec::Dxt1, 0, 0, 0, 0, 0},                                        // BC1_UNORM
    {72, Codec::Dxt1, 0, 0, 0, 0, 0},                                        // BC1_SRGB
    {74, Codec::Dxt3, 0, 0, 0, 0, 0},                                        // BC2_UNORM
    {75, Codec::Dxt3, 0, 0, 0, 0, 0},                                        // BC2_SRGB
    {77, Codec::Dxt5, 0, 0, 0, 0, 0},                                        // BC3_UNORM
    {78, Codec::Dxt5, 0, 0, 0, 0, 0},                                        // BC3_SRGB
    {87, Codec::Masked, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, // B8G8R8A8_UNORM
    {88, Codec::Masked, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},          // B8G8R8X8_UNORM
    {91, Codec::Masked, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, // B8G8R8A8_SRGB
    {93, Codec::Masked, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},          // B8G8R8X8_SRGB
};

bool Dx10Format(uint32_t dxgi, Format& f, std::string& err) {
  for (const DxgiEntry& e : kDxgiFormats) {
    if (e.Dxgi != dxgi) continue;
    if (e.Kind != Codec::Masked) {
      f.Kind = e.Kind;
      return true;
    }
    const uint32_t flags = (e.R ? kPfRgb : kPfAlpha) | (e.A ? kPfAlphaPixels : 0);
    return MaskedFormat(flags, e.Bits, e.R, e.G, e.B, e.A, f, err);
  }
  err = "DDS: unsupported DX10 format " + std::to_string(dxgi);
  return false;
}

void DecodeMasked(const uint8_t* src, const Format& f, Image& img) {
  const size_t count = size_t(img.Width) * size_t(img.Height);
  uint8_t* dst = img.Rgba.data();
  const int bpp = f.BytesPerPixel;
  for (size_t i = 0; i < count; ++i, src += bpp, dst += 4) {
    uint32_t px = 0;
    for (int k = 0; k < bpp; ++k)
      px |= uint32_t(src[k]) << (8 * k);
    if (f.AlphaOnly) {
      dst[0] = dst[1] = dst[2] = 255;
    } else if (f.Luminance) {
      dst[0] = dst[1] = dst[2] = Widen(px, f.R);
    } else {
      dst[0] = f.R.Max ? Widen(px, f.R) : 0;
      dst[1] = f.G.Max ? Widen(px, f.G) : 0;
      dst[2] = f.B.Max ? Widen(px, f.B) : 0;
    }
    dst[3] = f.A.Max ? Widen(px, f.A) : 255;
  }
}

// The four (or three and transparent black) colours of a DXT colour block.
void BlockPalette(const uint8_t* block, bool allowOneBitAlpha, uint8_t pal[4][4]) {
  const uint16_t c0 = Le16(block), c1 = Le16(block + 2);
  for (int i = 0; i < 2; ++i) {
    const uint16_t c = i == 0 ? c0 : c1;
    const uint32_t r = c >> 11 & 31, g = c >> 5 & 63, b = c & 31;
    pal[i][0] = uint8_t(r << 3 | r >> 2);
    pal[i][1] = uint8_t(g << 2 | g >> 4);
    pal[i][2] = uint8_t(b << 3 | b >> 2);
    pal[i][3] = 255;
  }
  if (c0 > c1 || !allowOneBitAlpha) {
    for (int k = 0; k < 3; ++k) {
      pal[2][k] = uint8_t((2 * pal[0][k] + pal[1][k] + 1) / 3);
      pal[3][k] = uint8_t((pal[0][k] + 2 * pal[1][k] + 1) / 3);
    }
    pal[2][3] = pal[3][3] = 255;
  } else {
    for (int k = 0; k < 3; ++k)
      pal[2][k] = uint8_t((pal[0][k] + pal[1][k] + 1) / 2);
    pal[2][3] = 255;
    pal[3][0] = pal[3][1] = pal[3][2] = pal[3][3] = 0;
  }
}

// Sixteen alpha values of a DXT3 (explicit 4-bit) or DXT5 (interpolated) alpha block.
void BlockAlpha(const uint8_t* block, Codec kind, uint8_t alpha[16]) {
  if (kind == Codec::Dxt3) {
    for (int i = 0; i < 16; ++i) {
      const uint8_t nibble = (block[i / 2] >> (4 * (i & 1))) & 15;
      alpha[i] = uint8_t(nibble * 17);
    }
    return;
  }
  const uint32_t a0 = block[0], a1 = block[1];
  uint8_t pal[8] = {uint8_t(a0), uint8_t(a1)};
  if (a0 > a1) {
    for (uint32_t i = 1; i < 7; ++i)
      pal[i + 1] = uint8_t(((7 - i) * a0 + i * a1 + 3) / 7);
  } else {
    for (uint32_t i = 1; i < 5; ++i)
      pal[i + 1] = uint8_t(((5 - i) * a0 + i * a1 + 2) / 5);
    pal[6] = 0;
    pal[7] = 255;
  }
  uint64_t bits = 0;
  for (int k = 0; k < 6; ++k)
    bits |= uint64_t(block[2 + k]) << (8 * k);
  for (int i = 0; i < 16; ++i)
    alpha[i] = pal[(bits >> (3 * i)) & 7];
}

void DecodeBlocks(const uint8_t* src, Codec kind, Image& img) {
  const int blockBytes = kind == Codec::Dxt1 ? 8 : 16;
  const int bw = (img.Width + 3) / 4, bh = (img.Height + 3) / 4;
  uint8_t pal[4][4];
  uint8_t alpha[16];
  for (int by = 0; by < bh; ++by) {
    for (int bx = 0; bx < bw; ++bx, src += blockBytes) {
      const uint8_t* colour = kind == Codec::Dxt1 ? src : src + 8;
      BlockPalette(colour, kind == Codec::Dxt1, pal);
      if (kind != Codec::Dxt1) BlockAlpha(src, kind, alpha);
      const uint32_t indices = Le32(colour + 4);
      // Blocks on the right and bottom edges may hang over the picture: clip them.
      const int ph = std::min(4, img.Height - by * 4), pw = std::min(4, img.Width - bx * 4);
      for (int y = 0; y < ph; ++y) {
        uint8_t* dst = &img.Rgba[(size_t(by * 4 + y) * img.Width + bx * 4) * 4];
        for (int x = 0; x < pw; ++x, dst += 4) {
          const int i = y * 4 + x;
          const uint8_t* c = pal[(indices >> (2 * i)) & 3];
          std::memcpy(dst, c, 4);
          if (kind != Codec::Dxt1) dst[3] = alpha[i];
        }
      }
    }
  }
}

} // namespace

bool DecodeDds(const uint8_t* data, size_t size, Image& out, std::string& err) {
  if (size < kMagicBytes + kHeaderBytes || Le32(data) != FourCC('D', 'D', 'S', ' ')) {
    err = "DDS: file too short for its header";
    return false;
  }
  const uint8_t* h = data + kMagicBytes;
  if (Le32(h) != kHeaderBytes || Le32(h + 72) != kPixelFormatBytes) {
    err = "DDS: bad header size";
    return false;
  }
  const uint32_t height = Le32(h + 8), width = Le32(h + 12);
  if (width == 0 || height == 0) {
    err = "DDS: zero-size picture";
    return false;
  }
  if (width > uint32_t(kMaxImageSide) || height > uint32_t(kMaxImageSide)) {
    err = "DDS: picture of " + std::to_string(width) + " x " + std::to_string(height) +
          " is too large";
    return false;
  }
  const uint32_t pfFlags = Le32(h + 76), fourCC = Le32(h + 80), bits = Le32(h + 84);
  size_t offset = kMagicBytes + kHeaderBytes;
  Format f;
  if (pfFlags & kPfFourCC) {
    if (fourCC == FourCC('D', 'X', 'T', '1')) {
      f.Kind = Codec::Dxt1;
    } else if (fourCC == FourCC('D', 'X', 'T', '3')) {
      f.Kind = Codec::Dxt3;
    } else if (fourCC == FourCC('D', 'X', 'T', '5')) {
      f.Kind = Codec::Dxt5;
    } else if (fourCC == FourCC('D', 'X', '1', '0')) {
      if (size < offset + kDx10HeaderBytes) {
        err = "DDS: file too short for its DX10 header";
        return false;
      }
      if (!Dx10Format(Le32(data + offset), f, err)) return false;
      offset += kDx10HeaderBytes;
    } else {
      const char cc[5] = {char(fourCC), char(fourCC >> 8), char(fourCC >> 16), char(fourCC >> 24)};
      err = std::string("DDS: unsupported compression \"") + cc + "\"";
      return false;
    }
  } else if (!MaskedFormat(pfFlags, bits, Le32(h + 88), Le32(h + 92), Le32(h + 96), Le32(h + 100),
                           f, err)) {
    return false;
  }

  // The pitch field of the header is often wrong; the first level's size follows from the format.
  uint64_t levelBytes;
  if (f.Kind == Codec::Masked) {
    levelBytes = uint64_t(width) * height * uint64_t(f.BytesPerPixel);
  } else {
    const uint64_t blockBytes = f.Kind == Codec::Dxt1 ? 8 : 16;
    levelBytes = uint64_t((width + 3) / 4) * ((height + 3) / 4) * blockBytes;
  }
  if (size - offset < levelBytes) {
    err = "DDS: data is shorter than a " + std::to_string(width) + " x " + std::to_string(height) +
          " picture needs";
    return false;
  }

  out.Width = int(width);
  out.Height = int(height);
  out.Rgba.assign(size_t(width) * height * 4, 0);
  if (f.Kind == Codec::Masked)
    DecodeMasked(data + offset, f, out);
  else
    DecodeBlocks(data + offset, f.Kind, out);
  return true;
}

} // namespace tv::detail
