// Texels per screen pixel of drawn triangles (see texel_scale.h).
#include "texel_scale.h"

#include <cmath>

namespace tv::detail {
namespace {

// Depths within this fraction of each other count as one: a billboard turned to the camera.
constexpr float kFlatDepthFraction = 1e-3f;
constexpr float kDegenerateArea = 1e-6f; // pixels²: a triangle that covers no pixel

struct ScreenPoint {
  float X, Y, W;
};

ScreenPoint Project(const Vertex& v, const ScreenMapping& m) {
  if (m.Is2D) return {v.X * m.PixelsX, v.Y * m.PixelsY, 1};
  const float* c = m.ClipFromWorld;
  const float x = c[0] * v.X + c[4] * v.Y + c[8] * v.Z + c[12];
  const float y = c[1] * v.X + c[5] * v.Y + c[9] * v.Z + c[13];
  const float w = c[3] * v.X + c[7] * v.Y + c[11] * v.Z + c[15];
  if (w <= kNearPlane * 0.5f) return {0, 0, 0};
  return {x / w * m.PixelsX, y / w * m.PixelsY, w};
}

float TriangleTexelsPerPixel(const Vertex* t, const ScreenMapping& m, float texW, float texH) {
  const ScreenPoint p0 = Project(t[0], m), p1 = Project(t[1], m), p2 = Project(t[2], m);
  if (p0.W == 0 || p1.W == 0 || p2.W == 0) return kInPerspective;
  const float nearW = std::fmin(p0.W, std::fmin(p1.W, p2.W));
  const float farW = std::fmax(p0.W, std::fmax(p1.W, p2.W));
  if (farW - nearW > kFlatDepthFraction * nearW) return kInPerspective;
  // The texel offsets of the two edges, as a linear map of their screen offsets: its columns
  // are the texels a step of one pixel in x and in y crosses.
  const float ex1 = p1.X - p0.X, ey1 = p1.Y - p0.Y, ex2 = p2.X - p0.X, ey2 = p2.Y - p0.Y;
  const float det = ex1 * ey2 - ex2 * ey1;
  if (std::fabs(det) < kDegenerateArea) return 0;
  const float tu1 = (t[1].U - t[0].U) * texW, tv1 = (t[1].V - t[0].V) * texH;
  const float tu2 = (t[2].U - t[0].U) * texW, tv2 = (t[2].V - t[0].V) * texH;
  const float dudx = (tu1 * ey2 - tu2 * ey1) / det, dvdx = (tv1 * ey2 - tv2 * ey1) / det;
  const float dudy = (tu2 * ex1 - tu1 * ex2) / det, dvdy = (tv2 * ex1 - tv1 * ex2) / det;
  return std::sqrt(std::fmax(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy));
}

} // namespace

ScreenMapping MappingFor3D(const FrameView& view, int pictureW, int pictureH) {
  ScreenMapping m;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += view.Projection[k * 4 + row] * view.View[col * 4 + k];
      m.ClipFromWorld[col * 4 + row] = sum;
    }
  m.PixelsX = float(pictureW) / 2;
  m.PixelsY = float(pictureH) / 2;
  return m;
}

ScreenMapping MappingFor2D(int logicalW, int logicalH, int pictureW, int pictureH) {
  ScreenMapping m;
  m.Is2D = true;
  m.PixelsX = logicalW > 0 ? float(pictureW) / float(logicalW) : 1;
  m.PixelsY = logicalH > 0 ? float(pictureH) / float(logicalH) : 1;
  return m;
}

float TexelsPerPixel(const Vertex* vertices, int count, const ScreenMapping& mapping, int texW,
                     int texH) {
  float most = 0;
  for (int i = 0; i + 2 < count && most < kInPerspective; i += 3)
    most = std::fmax(most, TriangleTexelsPerPixel(vertices + i, mapping, float(texW), float(texH)));
  return most;
}

int NearestMipLevel(float texelsPerPixel, int levels) {
  if (!(texelsPerPixel > 1)) return 0;
  const int level = int(std::floor(std::log2(texelsPerPixel) + 0.5f));
  return level < levels - 1 ? level : levels - 1;
}

} // namespace tv::detail
