// The landscape height field (land.mgl): reading and checking it, and the bilinear height
// lookup that holds the edge values outside the grid.
#include "decode.h"

#include "formats/land_mgl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tv::detail {
namespace {

// Loads a grid of terrain heights and samples it at any world position. LoadHeightField fetches
// the bytes and DecodeHeightField checks header, file size and every number before it fills the
// result, so a failure leaves an empty field. HeightAt relies on those checks: it divides by the
// spacings and indexes the heights row by row. The samples start right after the header, whose
// size is this constant.
constexpr size_t kHeaderBytes = sizeof(formats::LandHeader);

uint32_t Le32(const uint8_t* p) {
  // Built byte by byte, so neither the alignment of p nor the byte order of the machine matters.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
float LeFloat(const uint8_t* p) {
  return std::bit_cast<float>(Le32(p));
}

} // namespace

bool DecodeHeightField(const uint8_t* data, size_t size, HeightField& out, std::string& err) {
  out = HeightField{};
  // The size test comes first so that the signature is compared only when the bytes are there.
  if (size < kHeaderBytes || std::memcmp(data, formats::kLandMagic, 4) != 0) {
    err = size < kHeaderBytes ? "land.mgl: file too short for its header"
                              : "land.mgl: not a height field (no \"MGL1\")";
    return false;
  }
  using H = formats::LandHeader;
  const uint32_t cols = Le32(data + offsetof(H, Cols)), rows = Le32(data + offsetof(H, Rows));
  // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. The limit
  // also guarantees that both counts fit an int later.
  if (cols == 0 || rows == 0 || uint64_t(cols) * rows > uint64_t(kMaxHeightFieldSamples)) {
    err =
        "land.mgl: bad grid of " + std::to_string(cols) + " x " + std::to_string(rows) + " samples";
    return false;
  }
  const uint64_t samples = uint64_t(cols) * rows;
  // The size must match exactly, so trailing bytes are refused too: a 3 x 2 grid needs 24 bytes
  // after the header.
  if (size != kHeaderBytes + samples * 4) {
    err = "land.mgl: file size " + std::to_string(size) + " does not match " +
          std::to_string(cols) + " x " + std::to_string(rows) + " samples";
    return false;
  }
  const float originX = LeFloat(data + offsetof(H, OriginX));
  const float originZ = LeFloat(data + offsetof(H, OriginZ));
  const float spacingX = LeFloat(data + offsetof(H, SpacingX));
  const float spacingZ = LeFloat(data + offsetof(H, SpacingZ));
  if (!std::isfinite(originX) || !std::isfinite(originZ)) {
    err = "land.mgl: origin is not a finite number";
    return false;
  }
  if (!std::isfinite(spacingX) || !std::isfinite(spacingZ) || !(spacingX > 0) || !(spacingZ > 0)) {
    err = "land.mgl: sample spacing must be a positive finite number";
    return false;
  }
  std::vector<float> heights(samples);
  for (size_t i = 0; i < samples; ++i) {
    heights[i] = LeFloat(data + kHeaderBytes + i * 4);
    if (!std::isfinite(heights[i])) {
      err = "land.mgl: height " + std::to_string(i) + " is not a finite number";
      return false;
    }
  }
  out.Cols = int(cols);
  out.Rows = int(rows);
  out.OriginX = originX;
  out.OriginZ = originZ;
  out.SpacingX = spacingX;
  out.SpacingZ = spacingZ;
  out.Heights = std::move(heights);
  return true;
}

bool LoadHeightField(const std::string& path, HeightField& out, std::string& err) {
  std::vector<uint8_t> bytes;
  out = HeightField{};
  if (!ReadFileBytes(path, bytes, err)) return false;
  return DecodeHeightField(bytes.data(), bytes.size(), out, err);
}

float HeightAt(const HeightField& hf, float x, float z) {
  // An empty field, such as a failed load leaves behind, gives height 0 everywhere.
  if (hf.Cols <= 0 || hf.Rows <= 0 || hf.Heights.size() != size_t(hf.Cols) * size_t(hf.Rows))
    return 0.0f;
  // Grid coordinates, clamped onto the grid so the edge values hold outside it (NaN lands on
  // the first sample rather than anywhere undefined).
  const auto grid = [](float v, float origin, float spacing, int count) {
    // With origin 10 and spacing 2, position 15 becomes 2.5: halfway between samples 2 and 3.
    const float g = (v - origin) / spacing;
    return g > 0 ? std::min(g, float(count - 1)) : 0.0f;
  };
  const float gx = grid(x, hf.OriginX, hf.SpacingX, hf.Cols);
  const float gz = grid(z, hf.OriginZ, hf.SpacingZ, hf.Rows);
  const int x0 = std::min(int(gx), hf.Cols - 1), z0 = std::min(int(gz), hf.Rows - 1);
  // On the last column or row the neighbour is the sample itself, which keeps the lookup inside
  // the grid.
  const int x1 = std::min(x0 + 1, hf.Cols - 1), z1 = std::min(z0 + 1, hf.Rows - 1);
  const float tx = gx - float(x0), tz = gz - float(z0);
  const auto at = [&](int col, int row) { return hf.Heights[size_t(row) * hf.Cols + col]; };
  // Blends along x on both rows, then between the rows along z. Corners 10 and 14 on the first row
  // and 20 and 24 on the second, with tx 0.5 and tz 0.25, give 12 and 22, then 14.5.
  const float alongZ0 = at(x0, z0) + (at(x1, z0) - at(x0, z0)) * tx;
  const float alongZ1 = at(x0, z1) + (at(x1, z1) - at(x0, z1)) * tx;
  return alongZ0 + (alongZ1 - alongZ0) * tz;
}

} // namespace tv::detail
