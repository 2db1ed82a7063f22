// Helpers shared by the reader tests: pixel access, files, and a DDS writer for hand-built
// pictures (the header as the format defines it, the payload as given).
#pragma once

#include "decode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace decodetest {

using Rgba = std::array<int, 4>;

inline Rgba PixelAt(const tv::detail::Image& img, int x, int y) {
  const uint8_t* p = &img.Rgba[(size_t(y) * img.Width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + name;
}

inline std::string FixturePath(const std::string& name) {
  return std::string(DECODE_FIXTURES) + "/" + name;
}

inline void PutLe32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int k = 0; k < 4; ++k)
    v.at(at + k) = uint8_t(x >> (8 * k));
}

constexpr uint32_t kPfAlphaPixels = 0x1, kPfAlpha = 0x2, kPfFourCC = 0x4, kPfRgb = 0x40,
                   kPfLuminance = 0x20000;

constexpr uint32_t FourCC(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

struct DdsHeader {
  uint32_t Width = 4, Height = 4;
  uint32_t PfFlags = kPfFourCC;
  uint32_t FourCC = 0;
  uint32_t Bits = 0;
  uint32_t R = 0, G = 0, B = 0, A = 0;
  uint32_t MipCount = 1;
};

// "DDS ", the 124-byte header with its 32-byte pixel format, then the payload.
inline std::vector<uint8_t> MakeDds(const DdsHeader& h, const std::vector<uint8_t>& payload) {
  constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPixelFormat = 0x1000,
                     kMipCount = 0x20000;
  std::vector<uint8_t> v(128, 0);
  PutLe32(v, 0, FourCC("DDS "));
  PutLe32(v, 4, 124);
  PutLe32(v, 8, kCaps | kHeight | kWidth | kPixelFormat | (h.MipCount > 1 ? kMipCount : 0));
  PutLe32(v, 12, h.Height);
  PutLe32(v, 16, h.Width);
  PutLe32(v, 28, h.MipCount);
  PutLe32(v, 76, 32);
  PutLe32(v, 80, h.PfFlags);
  PutLe32(v, 84, h.FourCC);
  PutLe32(v, 88, h.Bits);
  PutLe32(v, 92, h.R);
  PutLe32(v, 96, h.G);
  PutLe32(v, 100, h.B);
  PutLe32(v, 104, h.A);
  PutLe32(v, 108, 0x1000 | (h.MipCount > 1 ? 0x400008 : 0)); // texture (+ complex, mip map)
  v.insert(v.end(), payload.begin(), payload.end());
  return v;
}

// A DXT1 colour block: two RGB565 end points and sixteen 2-bit indices (pixel 0 lowest).
inline std::vector<uint8_t> ColourBlock(uint16_t c0, uint16_t c1, uint32_t indices) {
  return {uint8_t(c0),
          uint8_t(c0 >> 8),
          uint8_t(c1),
          uint8_t(c1 >> 8),
          uint8_t(indices),
          uint8_t(indices >> 8),
          uint8_t(indices >> 16),
          uint8_t(indices >> 24)};
}

} // namespace decodetest
