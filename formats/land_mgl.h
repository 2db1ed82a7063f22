// land.mgl, the landscape's height field: this header, then rows × cols float heights, row by
// row (z), each row from west to east (x), all little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats {

constexpr char kLandMagic[4] = {'M', 'G', 'L', '1'};

struct LandHeader {
  char Magic[4];
  uint32_t Cols; // samples along x
  uint32_t Rows; // samples along z
  float OriginX, OriginZ;
  float SpacingX, SpacingZ;
};
static_assert(sizeof(LandHeader) == 28 && offsetof(LandHeader, Cols) == 4 &&
              offsetof(LandHeader, OriginX) == 12 && offsetof(LandHeader, SpacingZ) == 24);

} // namespace formats
