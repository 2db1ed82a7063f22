// The level pictures the data builder draws: their files, pixel sizes, world sizes and the
// lines a level needs to stand things on them (walkable top, buried foot, default surface).
#pragma once

#include <span>
#include <string_view>

namespace databuild::level {

// Surface kinds of collision boxes: they pick the footstep sounds "fs1_N" / "fs2_N" (the
// sound builder synthesises one pair per kind).
enum SurfaceKind : int {
  kSurfaceEarth = 0, // the landscape itself: grass and earth
  kSurfaceStone = 1,
  kSurfaceSnow = 2,
  kSurfaceWood = 3,
  kSurfaceIce = 4,
  kSurfaceSpring = 10, // a springboard: the hero bounces off it
};

// What a picture is for; the level sources place each use with its own statement.
enum class PictureUse { Tree, Grass, Other, Scenery, Platform, Block, Lift, Spring, Hazard, Fade };

struct PictureSpec {
  const char* File; // path under gfx with "\" as the game writes it; the picture-list line
  PictureUse Use;
  int PixelW, PixelH;   // the drawn picture
  float Width, Height;  // world size at scale 1 (gfx\ratio.mgi "x" and "y")
  float SurfaceFromTop; // the walkable top line, as a fraction of the height from the top
  float Inset;          // the walkable ends lie this fraction of the width inside the edges
  float Sink;           // this fraction of the height stands below the ground
  int Surface;          // default surface kind of a box made from it
};

// Every picture, the fixed groups (drzewo_N, trawa_N, other_N) first.
std::span<const PictureSpec> Pictures();
const PictureSpec* FindPicture(std::string_view file);

// The fixed groups: the game loads three consecutive numbers of each from the level's first
// number (tree_tex_no, grass_tex_no, other_tex_no) as object pictures 151, 161 and 171 on.
constexpr int kGroupFirstMesh[3] = {151, 161, 171};
constexpr const char* kGroupPrefix[3] = {"drzewo_", "trawa_", "other_"};
constexpr int kGroupSize = 3;      // pictures per group in a level
constexpr int kGroupVariants = 18; // pictures drawn per group (six levels' worth)
// The billboards the game makes for the groups, whatever the picture: trees 1 × 1, grass and
// "other" 1 × 0.5 (scaled by each object's scale).
constexpr float kGroupBillboardW[3] = {1.0f, 1.0f, 1.0f};
constexpr float kGroupBillboardH[3] = {1.0f, 0.5f, 0.5f};

// The styles of a level's own pictures (backdrop, landscape colour, detail, water), by name.
constexpr const char* kSkyStyles[] = {"meadow", "lake", "night", "dusk", "falls", "aurora"};
constexpr const char* kLandStyles[] = {"meadow", "lake", "snow", "woods", "ice", "glacier"};
constexpr const char* kWaterStyles[] = {"lake", "icy"};

} // namespace databuild::level
