// The level's landscape: the play line, the rolling country behind it and its height field.
#include "levels/land.h"

#include "formats/land_mgl.h"
#include "levels/bytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace databuild::level {
namespace {

constexpr float kPi = 3.14159265358979f;

// The edges may run downwards: edges 18 and 8 with v = 13 give t = 0.5 and a result of 0.5. They
// must differ, since their difference is the divisor.
float SmoothStep(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The profile averaged over ±kSmoothHalfWidth: the far country's line, without the small bumps.
float SmoothedProfile(const LandRules& rules, float x) {
  constexpr int kSamples = 31;
  float sum = 0;
  for (int i = 0; i < kSamples; ++i) {
    // t runs from -1 to 1 with both ends included, so the 31 samples lie one unit apart across the
    // 30 units. Past the profile's ends ProfileAt repeats the end height, which then weighs in the
    // average.
    const float t = float(i) / float(kSamples - 1) * 2.0f - 1.0f;
    sum += ProfileAt(rules, x + t * kSmoothHalfWidth);
  }
  return sum / float(kSamples);
}

float HillsAt(const LandRules& rules, float x, float z) {
  float h = 0;
  for (const Hill& hill : rules.Hills) {
    const float d = std::hypot(x - hill.X, z - hill.Z);
    // Leaving at the rim keeps the cosine within its first quarter turn, and also skips a hill of
    // radius 0 before the division. Halfway out the squared cosine is 0.5, so a hill 6 high adds
    // 3. Overlapping hills add up.
    if (d >= hill.Radius) continue;
    const float c = std::cos(0.5f * kPi * d / hill.Radius);
    h += hill.Height * c * c;
  }
  return h;
}

float LandHeight(const LandRules& rules, float x, float z) {
  const float play = ProfileAt(rules, x);
  if (z >= kPlayBandNearZ && z <= kPlayBandFarZ) return play;
  if (z < kPlayBandNearZ) {
    // The foreground follows the play line a little lower (and its hills stay low), so it
    // never hides the hero's feet.
    const float w = SmoothStep(kPlayBandNearZ, kNearFullZ, z);
    // The weight is 0 at the band's near edge, so the foreground joins the play line without a
    // step, and the hills and the dip fade in together.
    return play + (HillsAt(rules, x, z) - rules.NearDip) * w;
  }
  // Two ramps start at the band's far edge: the climb takes until z 100, while the blend to the
  // far country is complete at kBackFullZ. At z 40 the blend is half done.
  const float rise = rules.BackRise * SmoothStep(kPlayBandFarZ, kLandDepthZ - 10.0f, z);
  const float far = SmoothedProfile(rules, x) + rise + HillsAt(rules, x, z);
  const float w = SmoothStep(kPlayBandFarZ, kBackFullZ, z);
  return play + (far - play) * w;
}

} // namespace

float ProfileAt(const LandRules& rules, float x) {
  const auto& xs = rules.ProfileX;
  const auto& hs = rules.ProfileH;
  if (xs.empty()) return 0.0f;
  if (x <= xs.front()) return hs.front();
  if (x >= xs.back()) return hs.back();
  // The two returns above leave x strictly inside the profile, so i runs from 1 to the last index
  // and xs[i] lies above xs[i - 1]: no division by zero. The search needs ProfileX in rising
  // order.
  const size_t i = size_t(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
  const float t = (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
  // Between points (0, 2) and (10, 6), x = 2.5 gives t = 0.25, eased about 0.146 and a height of
  // about 2.59.
  const float eased = 0.5f - 0.5f * std::cos(kPi * t);
  return hs[i - 1] + (hs[i] - hs[i - 1]) * eased;
}

float HeightGrid::HeightAt(float x, float z) const {
  if (Cols <= 0 || Rows <= 0) return 0.0f;
  const auto grid = [](float v, float origin, float spacing, int count) {
    const float g = (v - origin) / spacing;
    // The position is held inside the grid before it becomes an int, so a far-off x or z cannot
    // overflow the conversion.
    return g > 0 ? std::min(g, float(count - 1)) : 0.0f;
  };
  const float gx = grid(x, OriginX, SpacingX, Cols);
  const float gz = grid(z, OriginZ, SpacingZ, Rows);
  // On the last column x0 and x1 are the same and tx is 0, so the edge sample is used without
  // reading past the row; the rows work likewise.
  const int x0 = std::min(int(gx), Cols - 1), z0 = std::min(int(gz), Rows - 1);
  const int x1 = std::min(x0 + 1, Cols - 1), z1 = std::min(z0 + 1, Rows - 1);
  const float tx = gx - float(x0), tz = gz - float(z0);
  const float alongZ0 = At(x0, z0) + (At(x1, z0) - At(x0, z0)) * tx;
  const float alongZ1 = At(x0, z1) + (At(x1, z1) - At(x0, z1)) * tx;
  return alongZ0 + (alongZ1 - alongZ0) * tz;
}

HeightGrid BuildLand(const LandRules& rules) {
  HeightGrid g;
  g.SpacingX = rules.SpacingX;
  g.SpacingZ = rules.SpacingZ;
  // The origin is rounded down to a multiple of the spacing, so samples keep to the same world
  // positions when the limits move. With MinX 5 and spacing 2, -55 becomes -56.
  g.OriginX = std::floor((rules.MinX - kViewMarginX) / g.SpacingX) * g.SpacingX;
  g.OriginZ = 0.0f;
  const float endX = rules.MaxX + kViewMarginX;
  // One more sample than intervals closes the far end: a depth of 110 at spacing 2 makes 55
  // intervals and 56 rows.
  g.Cols = int(std::ceil((endX - g.OriginX) / g.SpacingX)) + 1;
  g.Rows = int(std::ceil(kLandDepthZ / g.SpacingZ)) + 1;
  g.Heights.resize(size_t(g.Cols) * size_t(g.Rows));
  for (int r = 0; r < g.Rows; ++r)
    for (int c = 0; c < g.Cols; ++c)
      g.Heights[size_t(r) * size_t(g.Cols) + size_t(c)] =
          LandHeight(rules, g.OriginX + float(c) * g.SpacingX, g.OriginZ + float(r) * g.SpacingZ);
  return g;
}

std::string EncodeLand(const HeightGrid& grid) {
  formats::LandHeader header{};
  std::memcpy(header.Magic, formats::kLandMagic, sizeof header.Magic);
  header.Cols = uint32_t(grid.Cols);
  header.Rows = uint32_t(grid.Rows);
  header.OriginX = grid.OriginX;
  header.OriginZ = grid.OriginZ;
  header.SpacingX = grid.SpacingX;
  header.SpacingZ = grid.SpacingZ;
  // The heights follow the header directly, row after row, and Cols × Rows tells a reader how many
  // there are.
  std::string out(reinterpret_cast<const char*>(&header), sizeof header);
  for (float h : grid.Heights)
    PutF32(out, h);
  return out;
}

} // namespace databuild::level
