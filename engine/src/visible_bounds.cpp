// Octagons round the visible texels of pictures, and billboard quads cut down to them.
#include "visible_bounds.h"

#include <algorithm>
#include <cmath>

namespace tv::detail {

VisibleBounds FindVisibleBounds(const uint8_t* rgba, int width, int height) {
  VisibleBounds b;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
    int first = 0;
    while (first < width && row[first * 4 + 3] == 0)
      ++first;
    if (first == width) continue;
    int last = width - 1;
    while (row[last * 4 + 3] == 0)
      --last;
    // The row's visible texels span x = first .. last + 1 and y = y .. y + 1; the extremes of
    // x + y and x - y over them lie at the corners of the span.
    const float x0 = float(first), x1 = float(last + 1), y0 = float(y), y1 = float(y + 1);
    if (b.Empty) {
      b = VisibleBounds{false, x0, x1, y0, y1, x0 + y0, x1 + y1, x0 - y1, x1 - y0};
      continue;
    }
    b.MinX = std::min(b.MinX, x0);
    b.MaxX = std::max(b.MaxX, x1);
    b.MaxY = y1;
    b.MinSum = std::min(b.MinSum, x0 + y0);
    b.MaxSum = std::max(b.MaxSum, x1 + y1);
    b.MinDiff = std::min(b.MinDiff, x0 - y1);
    b.MaxDiff = std::max(b.MaxDiff, x1 - y0);
  }
  return b;
}

namespace {

using Point = std::pair<float, float>;

// Keeps the part of a convex polygon where a·x + b·y <= limit. A cut adds at most one corner:
// the box's four grow to at most eight over the four diagonal cuts.
void ClipPolygon(Outline& poly, float a, float b, float limit) {
  Outline kept;
  auto keep = [&](Point p) {
    if (kept.Count < Outline::kMaxCorners) kept.Corners[size_t(kept.Count++)] = p;
  };
  for (int i = 0; i < poly.Count; ++i) {
    const Point p = poly.Corners[size_t(i)], q = poly.Corners[size_t((i + 1) % poly.Count)];
    const float dp = a * p.first + b * p.second - limit;
    const float dq = a * q.first + b * q.second - limit;
    if (dp <= 0) keep(p);
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
      const float t = dp / (dp - dq);
      keep({p.first + t * (q.first - p.first), p.second + t * (q.second - p.second)});
    }
  }
  poly = kept;
}

} // namespace

Outline VisibleOutline(const VisibleBounds& bounds, int width, int height, int level) {
  if (bounds.Empty || width <= 0 || height <= 0) return {};
  // A bilinear sample from level L weighs the level-L texels whose centres lie within one
  // level-L texel of it, and each of those averages 2^L texels of the full picture: a visible
  // texel shows up to 1.5 × 2^L texels beyond its own edge. 2 × 2^L leaves room for the uneven
  // averaging of odd-sized levels. The diagonals move twice as far: a square of reach r spans 2r
  // in x + y.
  const float reach = 2.0f * float(1 << std::clamp(level, 0, 24));
  const float w = float(width), h = float(height);
  float minX = bounds.MinX - reach, maxX = bounds.MaxX + reach;
  float minY = bounds.MinY - reach, maxY = bounds.MaxY + reach;
  const bool wrapsX = minX < 0 || maxX > w, wrapsY = minY < 0 || maxY > h;
  if (minX < 0) maxX = w;
  if (bounds.MaxX + reach > w) minX = 0;
  if (minY < 0) maxY = h;
  if (bounds.MaxY + reach > h) minY = 0;
  minX = std::max(minX, 0.0f), maxX = std::min(maxX, w);
  minY = std::max(minY, 0.0f), maxY = std::min(maxY, h);

  Outline poly;
  poly.Corners = {Point{minX, minY}, Point{maxX, minY}, Point{maxX, maxY}, Point{minX, maxY}};
  poly.Count = 4;
  // Where filtering wraps round, texels show near the opposite edge wherever their own rows or
  // columns are: only the box is safe to cut to.
  if (!wrapsX && !wrapsY) {
    ClipPolygon(poly, -1, -1, -(bounds.MinSum - 2 * reach));
    ClipPolygon(poly, 1, 1, bounds.MaxSum + 2 * reach);
    ClipPolygon(poly, -1, 1, -(bounds.MinDiff - 2 * reach));
    ClipPolygon(poly, 1, -1, bounds.MaxDiff + 2 * reach);
  }
  for (int i = 0; i < poly.Count; ++i)
    poly.Corners[size_t(i)] = {poly.Corners[size_t(i)].first / w,
                               poly.Corners[size_t(i)].second / h};
  return poly;
}

bool CutQuadToOutline(const Vertex quad[6], const Outline& outline, std::vector<Vertex>& out) {
  const Vertex &tl = quad[0], &tr = quad[1], &bl = quad[2], &br = quad[5];
  auto same = [](const Vertex& a, const Vertex& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.U == b.U && a.V == b.V;
  };
  auto at = [](const Vertex& v, float u, float vv) { return v.U == u && v.V == vv; };
  if (!at(tl, 0, 0) || !at(tr, 1, 0) || !at(bl, 0, 1) || !at(br, 1, 1) || !same(quad[3], bl) ||
      !same(quad[4], tr))
    return false;
  for (int i = 1; i < 6; ++i)
    if (quad[i].Colour != tl.Colour || quad[i].NX != tl.NX || quad[i].NY != tl.NY ||
        quad[i].NZ != tl.NZ)
      return false;
  const float ax = tr.X - tl.X, ay = tr.Y - tl.Y, az = tr.Z - tl.Z; // along u
  const float bx = bl.X - tl.X, by = bl.Y - tl.Y, bz = bl.Z - tl.Z; // along v
  // The fourth corner must complete a parallelogram, or the quad's texture mapping is not the
  // affine one its outline is cut in.
  const float size =
      std::fabs(ax) + std::fabs(ay) + std::fabs(az) + std::fabs(bx) + std::fabs(by) + std::fabs(bz);
  const float off = std::fabs(tl.X + ax + bx - br.X) + std::fabs(tl.Y + ay + by - br.Y) +
                    std::fabs(tl.Z + az + bz - br.Z);
  if (off > 1e-5f * size) return false;
  if (outline.Count < 3) return true; // nothing of the picture shows
  auto corner = [&](const Point& p) {
    const float u = p.first, v = p.second;
    Vertex c = tl;
    c.X = tl.X + u * ax + v * bx;
    c.Y = tl.Y + u * ay + v * by;
    c.Z = tl.Z + u * az + v * bz;
    c.U = u;
    c.V = v;
    return c;
  };
  const Vertex first = corner(outline.Corners[0]);
  for (size_t i = 1; i + 1 < size_t(outline.Count); ++i) {
    out.push_back(first);
    out.push_back(corner(outline.Corners[i]));
    out.push_back(corner(outline.Corners[i + 1]));
  }
  return true;
}

} // namespace tv::detail
