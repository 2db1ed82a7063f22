// The part of a picture that shows: an octagon round its texels with alpha above zero. A
// billboard whose picture is a tree in a square of clear texels is cut down to that octagon, so
// the software renderer no longer samples and throws away the clear corners.
#pragma once

#include "backend.h"

#include <array>
#include <vector>

namespace tv::detail {

// An octagon in texel units of the full picture (x right, y down, texel edges at integers):
// the points with MinX <= x <= MaxX, MinY <= y <= MaxY, MinSum <= x + y <= MaxSum and
// MinDiff <= x - y <= MaxDiff.
struct VisibleBounds {
  bool Empty = true; // no texel shows: the whole picture is clear
  float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  float MinSum = 0, MaxSum = 0, MinDiff = 0, MaxDiff = 0;
};

// A convex polygon in picture coordinates 0..1, corners in order round the edge: a box cut by
// four diagonals has at most eight. Fixed, so that drawing allocates nothing.
struct Outline {
  static constexpr int kMaxCorners = 8;
  std::array<std::pair<float, float>, kMaxCorners> Corners{};
  int Count = 0;
};

// Bounds of the texels whose alpha is above zero in a width × height RGBA picture.
VisibleBounds FindVisibleBounds(const uint8_t* rgba, int width, int height);

// The octagon, grown by the reach of bilinear filtering from mip level `level` (whose texels
// each cover 2^level × 2^level texels of the full picture) and cut to the picture. No corners
// when nothing shows.
// Filtering wraps round the picture's edges, so a visible texel within reach of one edge keeps
// the opposite side uncut.
Outline VisibleOutline(const VisibleBounds& bounds, int width, int height, int level);

// Appends the triangles of a billboard quad (six vertices, corners with texture coordinates
// (0, 0), (1, 0), (0, 1) and (1, 1) in the order the mesh code emits them) cut down to `outline`.
// Returns false, appending nothing, when the six vertices are not such a quad: a flat
// parallelogram showing its whole picture once, with one colour and one normal.
bool CutQuadToOutline(const Vertex quad[6], const Outline& outline, std::vector<Vertex>& out);

} // namespace tv::detail
