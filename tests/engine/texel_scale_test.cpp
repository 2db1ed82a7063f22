// Texels per screen pixel of drawn triangles, which picks the one mip level a picture seen
// straight on is sampled from: 2D quads at and off their own size, letterboxed pictures,
// billboards at a distance, ground in perspective and triangles behind the camera.
#include "texel_scale.h"
#include "view.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tv::detail;

namespace {

std::vector<Vertex> Quad(float x1, float y1, float x2, float y2, float z = 0) {
  auto v = [](float x, float y, float z, float u, float vv) {
    return Vertex{x, y, z, u, vv, 0xFFFFFFFF, 0, 0, -1};
  };
  return {v(x1, y1, z, 0, 0), v(x2, y1, z, 1, 0), v(x2, y2, z, 1, 1),
          v(x1, y1, z, 0, 0), v(x2, y2, z, 1, 1), v(x1, y2, z, 0, 1)};
}

// The game's camera: at the origin looking along +z, 40° vertical field of view.
FrameView Camera(int w, int h) {
  ViewState v;
  v.FovDeg = 40;
  v.Far = 500;
  return BuildFrameView(v, w, h);
}

float Scale(const std::vector<Vertex>& v, const ScreenMapping& m, int texW, int texH) {
  return TexelsPerPixel(v.data(), int(v.size()), m, texW, texH);
}

TEST(TexelScale, TwoDimensionalQuadsAtAndOffTheirOwnSize) {
  const ScreenMapping same = MappingFor2D(800, 600, 800, 600);
  EXPECT_NEAR(Scale(Quad(10, 10, 74, 74), same, 64, 64), 1.0f, 1e-4f);
  EXPECT_NEAR(Scale(Quad(10, 10, 42, 42), same, 64, 64), 2.0f, 1e-4f);
  EXPECT_NEAR(Scale(Quad(0, 0, 256, 64), same, 64, 64), 1.0f, 1e-4f); // squeezed only across
  EXPECT_NEAR(Scale(Quad(0, 0, 64, 16), same, 64, 64), 4.0f, 1e-4f);  // the larger direction
  // Letterboxed at twice the size: each logical pixel covers two drawable pixels.
  const ScreenMapping doubled = MappingFor2D(800, 600, 1600, 1200);
  EXPECT_NEAR(Scale(Quad(10, 10, 42, 42), doubled, 64, 64), 1.0f, 1e-4f);
  EXPECT_EQ(Scale({}, same, 64, 64), 0.0f);
}

TEST(TexelScale, BillboardsShrinkWithDistanceAndGroundIsInPerspective) {
  const FrameView cam = Camera(800, 600);
  const ScreenMapping m = MappingFor3D(cam, 800, 600);
  // At distance z a unit spans 300·f/z pixels of the 600: a 128-texel picture one unit wide.
  for (float z : {5.0f, 10.0f, 40.0f}) {
    SCOPED_TRACE(z);
    const float pixels = 300 * 2.7474774f / z;
    EXPECT_NEAR(Scale(Quad(-0.5f, -0.5f, 0.5f, 0.5f, z), m, 128, 128), 128 / pixels, 1e-3f);
  }
  // Ground running away from the camera: its scale changes over the triangle.
  std::vector<Vertex> ground = Quad(-1, -1, 1, 1, 5);
  ground[2].Z = ground[4].Z = ground[5].Z = 30; // the far edge
  EXPECT_EQ(Scale(ground, m, 64, 64), kInPerspective);
  // A triangle reaching behind the camera.
  std::vector<Vertex> behind = Quad(-1, -1, 1, 1, 5);
  behind[0].Z = -2;
  EXPECT_EQ(Scale(behind, m, 64, 64), kInPerspective);
}

TEST(TexelScale, NearestMipLevel) {
  const struct {
    float TexelsPerPixel;
    int Levels, Level;
  } cases[] = {
      {0, 8, 0},    {0.5f, 8, 0}, {1, 8, 0},    {1.4f, 8, 0}, {1.5f, 8, 1},          {2, 8, 1},
      {2.9f, 8, 2}, {4, 8, 2},    {1000, 8, 7}, {3, 1, 0},    {kInPerspective, 8, 7}};
  for (const auto& c : cases)
    EXPECT_EQ(NearestMipLevel(c.TexelsPerPixel, c.Levels), c.Level) << c.TexelsPerPixel;
}

} // namespace
