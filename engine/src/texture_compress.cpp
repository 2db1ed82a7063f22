// Mip chains and DXT packing through stb_dxt, for the pictures the game asks to keep compressed.
#include "texture_compress.h"

#include <algorithm>
#include <cstring> // stb_dxt uses memcpy without including it

#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

namespace tv::detail {
namespace {

// Turns an RGBA picture into a chain of block-compressed levels. CompressPicture scans the alpha
// once, then alternates halving and packing, so each smaller level is averaged from uncompressed
// texels and not from packed blocks. The alpha choice made on the full picture holds for the whole
// chain, because it sets the block size on which packing and size calculation must agree. Nothing
// is kept between calls.
constexpr int kBlockSide = 4; // texels
constexpr size_t kDxt1BlockBytes = 8, kDxt5BlockBytes = 16;

// One level into blocks. A block that runs past the right or bottom edge repeats the last
// column or row, so padding adds no colour of its own to the block's endpoints.
CompressedLevel CompressLevel(const Image& img, bool alpha) {
  CompressedLevel level;
  level.Width = img.Width;
  level.Height = img.Height;
  // Sized up front because the loops write through a raw pointer; the rounded-up block count
  // matches their steps. A 5 × 3 picture takes 2 × 1 blocks, 16 bytes in DXT1.
  level.Blocks.resize(CompressedLevelBytes(img.Width, img.Height, alpha));
  uint8_t* out = level.Blocks.data();
  uint8_t block[kBlockSide * kBlockSide * 4];
  for (int by = 0; by < img.Height; by += kBlockSide) {
    for (int bx = 0; bx < img.Width; bx += kBlockSide) {
      for (int y = 0; y < kBlockSide; ++y) {
        const int sy = std::min(by + y, img.Height - 1);
        for (int x = 0; x < kBlockSide; ++x) {
          const int sx = std::min(bx + x, img.Width - 1);
          const uint8_t* src = &img.Rgba[(size_t(sy) * size_t(img.Width) + size_t(sx)) * 4];
          std::copy(src, src + 4, &block[(y * kBlockSide + x) * 4]);
        }
      }
      stb_compress_dxt_block(out, block, alpha ? 1 : 0, STB_DXT_HIGHQUAL);
      out += alpha ? kDxt5BlockBytes : kDxt1BlockBytes;
    }
  }
  return level;
}

} // namespace

Image HalfLevel(const Image& img) {
  Image half;
  half.Width = std::max(1, img.Width / 2);
  half.Height = std::max(1, img.Height / 2);
  half.Rgba.resize(size_t(half.Width) * size_t(half.Height) * 4);
  for (int y = 0; y < half.Height; ++y) {
    // The clamp matters for a side of 1: both indexes become 0 and the single row counts twice,
    // which keeps the mean right.
    const int y0 = std::min(2 * y, img.Height - 1), y1 = std::min(2 * y + 1, img.Height - 1);
    for (int x = 0; x < half.Width; ++x) {
      const int x0 = std::min(2 * x, img.Width - 1), x1 = std::min(2 * x + 1, img.Width - 1);
      const uint8_t* texels[] = {
          &img.Rgba[(size_t(y0) * size_t(img.Width) + size_t(x0)) * 4],
          &img.Rgba[(size_t(y0) * size_t(img.Width) + size_t(x1)) * 4],
          &img.Rgba[(size_t(y1) * size_t(img.Width) + size_t(x0)) * 4],
          &img.Rgba[(size_t(y1) * size_t(img.Width) + size_t(x1)) * 4],
      };
      uint8_t* dst = &half.Rgba[(size_t(y) * size_t(half.Width) + size_t(x)) * 4];
      // Adding 2 rounds to nearest: 1, 2, 2, 2 sum to 7 and give 2, not 1.
      for (int c = 0; c < 4; ++c)
        dst[c] = uint8_t((texels[0][c] + texels[1][c] + texels[2][c] + texels[3][c] + 2) / 4);
    }
  }
  return half;
}

bool HasAlpha(const Image& img) {
  for (size_t i = 3; i < img.Rgba.size(); i += 4)
    if (img.Rgba[i] != 255) return true;
  return false;
}

CompressedPicture CompressPicture(const Image& img) {
  CompressedPicture pic;
  // HalfLevel clamps its indexes to side - 1, which would be -1 for an empty side.
  if (img.Width <= 0 || img.Height <= 0) return pic;
  pic.HasAlpha = HasAlpha(img);
  pic.Levels.push_back(CompressLevel(img, pic.HasAlpha));
  // Runs until both sides are 1: 8 × 2 is followed by 4 × 1, 2 × 1 and 1 × 1.
  for (Image level = img; level.Width > 1 || level.Height > 1;) {
    level = HalfLevel(level);
    pic.Levels.push_back(CompressLevel(level, pic.HasAlpha));
  }
  return pic;
}

size_t CompressedLevelBytes(int width, int height, bool alpha) {
  const size_t blocks = size_t((width + kBlockSide - 1) / kBlockSide) *
                        size_t((height + kBlockSide - 1) / kBlockSide);
  return blocks * (alpha ? kDxt5BlockBytes : kDxt1BlockBytes);
}

} // namespace tv::detail
