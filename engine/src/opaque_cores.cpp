// Finding the sprites whose opaque cores may be drawn into depth ahead of the frame.
#include "opaque_cores.h"

#include "texel_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tv::detail {
namespace {

// Rounding margin, in view units: a point this close to a surface counts as behind it.
constexpr float kSideMargin = 1e-3f;

struct ViewPoint {
  float X, Y, Z;
};

ViewPoint ToView(const float m[16], const Vertex& v) {
  return {m[0] * v.X + m[4] * v.Y + m[8] * v.Z + m[12],
          m[1] * v.X + m[5] * v.Y + m[9] * v.Z + m[13],
          m[2] * v.X + m[6] * v.Y + m[10] * v.Z + m[14]};
}

bool HasWholeAlphaTexels(const DrawState& s, float texelsPerPixel, const Vertex* vertices,
                         int count) {
  if (s.Blend != BlendKind::Alpha || !s.AlphaTest || !s.DepthTest || !s.DepthWrite || s.Is2D ||
      s.AtFarPlane || !s.Texture || texelsPerPixel >= kInPerspective || !vertices)
    return false;
  for (int i = 0; i < count; ++i)
    if ((vertices[i].Colour >> 24) != 0xFF) return false;
  return true;
}

} // namespace

void OpaqueCoreFinder::Begin() {
  blocked_ = false;
  nearestZ_ = std::numeric_limits<float>::max();
  planeCount_ = 0;
  haveView_ = false;
}

bool OpaqueCoreFinder::Next(const DrawState& s, float texelsPerPixel, const float view[16],
                            const Vertex* vertices, int count) {
  if (s.Is2D || !s.DepthTest) return false;
  if (!haveView_) {
    std::memcpy(view_.data(), view, sizeof(float) * 16);
    haveView_ = true;
  } else if (std::memcmp(view_.data(), view, sizeof(float) * 16) != 0) {
    blocked_ = true; // depths under two cameras do not compare
  }
  const bool core = !blocked_ && HasWholeAlphaTexels(s, texelsPerPixel, vertices, count) &&
                    InFrontOfAll(view, vertices, count);
  if (s.DepthWrite && s.Blend != BlendKind::Opaque && !s.AtFarPlane)
    AddTranslucent(texelsPerPixel, view, vertices, count);
  return core;
}

bool OpaqueCoreFinder::InFrontOfAll(const float view[16], const Vertex* vertices, int count) const {
  for (int i = 0; i < count; ++i) {
    const ViewPoint p = ToView(view, vertices[i]);
    if (p.Z > nearestZ_) return false;
    // The camera and the point on the same side of the surface's plane: the sight line between
    // them cannot pass through it.
    for (int k = 0; k < planeCount_; ++k) {
      const Plane& pl = planes_[size_t(k)];
      const float side = pl.N[0] * p.X + pl.N[1] * p.Y + pl.N[2] * p.Z + pl.D;
      if (pl.D > 0 ? side < kSideMargin : side > -kSideMargin) return false;
    }
  }
  return true;
}

void OpaqueCoreFinder::AddTranslucent(float texelsPerPixel, const float view[16],
                                      const Vertex* vertices, int count) {
  if (!vertices) {
    blocked_ = true; // a translucent static mesh
    return;
  }
  if (texelsPerPixel < kInPerspective) {
    // Square to the view: one depth over each triangle.
    for (int i = 0; i < count; ++i)
      nearestZ_ = std::min(nearestZ_, ToView(view, vertices[i]).Z);
    return;
  }
  for (int t = 0; t + 2 < count; t += 3) {
    if (planeCount_ == kMaxPlanes) {
      blocked_ = true;
      return;
    }
    const ViewPoint a = ToView(view, vertices[t]), b = ToView(view, vertices[t + 1]),
                    c = ToView(view, vertices[t + 2]);
    const float ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
    const float vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
    const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0)) continue; // a triangle without area draws nothing
    Plane pl;
    pl.N[0] = nx / length;
    pl.N[1] = ny / length;
    pl.N[2] = nz / length;
    pl.D = -(pl.N[0] * a.X + pl.N[1] * a.Y + pl.N[2] * a.Z);
    // The camera in the surface's plane: no side to be on.
    if (std::fabs(pl.D) < kSideMargin) {
      blocked_ = true;
      return;
    }
    planes_[size_t(planeCount_++)] = pl;
  }
}

} // namespace tv::detail
