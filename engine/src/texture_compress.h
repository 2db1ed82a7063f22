// Block compression of pictures for the GPU: a picture's whole mip chain, each level packed into
// DXT1 blocks when it is opaque or DXT5 blocks when it has alpha (an eighth or a quarter of its
// RGBA size).
#pragma once

#include "decode.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tv::detail {

struct CompressedLevel {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Blocks; // 4 × 4 texel blocks, rows of blocks top to bottom
};

struct CompressedPicture {
  bool HasAlpha = false;               // DXT5 blocks; DXT1 otherwise
  std::vector<CompressedLevel> Levels; // level 0 down to 1 × 1
};

// The next mip level: half the size (never below 1), each texel the mean of the 2 × 2 texels it
// covers (at an odd last row or column, of the ones there are).
Image HalfLevel(const Image& img);

CompressedPicture CompressPicture(const Image& img);

// Whether any texel is not fully opaque: such pictures take DXT5 blocks, the rest DXT1.
bool HasAlpha(const Image& img);

// Bytes of one level of w × h texels in DXT5 (alpha) or DXT1 blocks.
size_t CompressedLevelBytes(int width, int height, bool alpha);

} // namespace tv::detail
