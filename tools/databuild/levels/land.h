// The level's landscape: a height profile along the play line, raised into rolling country
// behind it, sampled into the height field the game walks on (land.mgl).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace databuild::level {

// Depths of the landscape (world units along z; the camera stands at z = 0).
constexpr float kPlayZ = 24.8f;           // the hero's plane
constexpr float kPlayBandNearZ = 18.0f;   // from here ...
constexpr float kPlayBandFarZ = 32.0f;    // ... to here the ground is exactly the profile
constexpr float kBackFullZ = 48.0f;       // from here back the far country takes over fully
constexpr float kNearFullZ = 8.0f;        // the foreground is fully its own nearer than this
constexpr float kLandDepthZ = 110.0f;     // the far plane: nothing beyond is ever drawn
constexpr float kViewMarginX = 60.0f;     // the grid reaches this far beyond min_x / max_x
constexpr float kSmoothHalfWidth = 15.0f; // the far country follows the profile averaged over ±this

struct Hill {
  float X = 0, Z = 0, Radius = 1, Height = 0;
};

struct LandRules {
  std::vector<float> ProfileX, ProfileH; // the play line: heights at rising x, smoothly joined
  float BackRise = 8.0f;                 // the far country climbs this much by the back
  float NearDip = 0.6f;                  // the foreground lies this much below the play line
  std::vector<Hill> Hills;               // bumps in depth, never inside the play band
  float MinX = 0, MaxX = 1024;           // the level's limits; the grid reaches beyond them
  float SpacingX = 1.0f, SpacingZ = 2.0f;
};

// The sampled landscape, laid out as land.mgl stores it: row r is z = OriginZ + r × SpacingZ,
// column c is x = OriginX + c × SpacingX.
struct HeightGrid {
  int Cols = 0, Rows = 0;
  float OriginX = 0, OriginZ = 0, SpacingX = 1, SpacingZ = 1;
  std::vector<float> Heights;

  float At(int col, int row) const { return Heights[size_t(row) * size_t(Cols) + size_t(col)]; }
  // Bilinear between samples, edge values held outside the grid: the same answer the game's
  // landscape gives, so whatever is placed on the ground here stands on it there.
  float HeightAt(float x, float z) const;
};

// The profile between its points: eased (cosine) so that every point is a gentle crest or dip.
float ProfileAt(const LandRules& rules, float x);

HeightGrid BuildLand(const LandRules& rules);

// land.mgl bytes: "MGL1", cols, rows, originX, originZ, spacingX, spacingZ, heights (LE).
std::string EncodeLand(const HeightGrid& grid);

} // namespace databuild::level
