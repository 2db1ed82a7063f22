// Billboards cut to what their picture shows: the bounds of visible texels, the octagon grown by
// the reach of filtering (never cutting a texel a sample could still reach, on either side of a
// wrapped edge), and quads recognised and cut in their own plane.
#include "core.h"
#include "geometry.h"
#include "visible_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tv::detail;

namespace {

// A width × height picture whose texels are visible where `shows(x, y)` holds.
template <class Shows> std::vector<uint8_t> Picture(int width, int height, Shows shows) {
  std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rgba[(size_t(y) * width + x) * 4 + 3] = shows(x, y) ? 200 : 0;
  return rgba;
}

// Inside or on the edge of a convex polygon given in either turning order.
bool Inside(const Outline& poly, float x, float y) {
  int sign = 0;
  for (int i = 0; i < poly.Count; ++i) {
    const auto [ax, ay] = poly.Corners[size_t(i)];
    const auto [bx, by] = poly.Corners[size_t((i + 1) % poly.Count)];
    const float cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    if (std::fabs(cross) < 1e-6f) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

float Area(const Outline& poly) {
  float twice = 0;
  for (int i = 0; i < poly.Count; ++i) {
    const auto [ax, ay] = poly.Corners[size_t(i)];
    const auto [bx, by] = poly.Corners[size_t((i + 1) % poly.Count)];
    twice += ax * by - bx * ay;
  }
  return std::fabs(twice) / 2;
}

TEST(VisibleBounds, FindsTheVisibleTexelsOfAPicture) {
  const std::vector<uint8_t> clear = Picture(16, 8, [](int, int) { return false; });
  EXPECT_TRUE(FindVisibleBounds(clear.data(), 16, 8).Empty);

  // One texel at (5, 3) spans x 5..6 and y 3..4.
  const std::vector<uint8_t> one = Picture(16, 8, [](int x, int y) { return x == 5 && y == 3; });
  const VisibleBounds b = FindVisibleBounds(one.data(), 16, 8);
  ASSERT_FALSE(b.Empty);
  const float got[8] = {b.MinX, b.MaxX, b.MinY, b.MaxY, b.MinSum, b.MaxSum, b.MinDiff, b.MaxDiff};
  const float want[8] = {5, 6, 3, 4, 8, 10, 1, 3};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(got[i], want[i]) << "bound " << i;

  EXPECT_TRUE(VisibleOutline(FindVisibleBounds(clear.data(), 16, 8), 16, 8, 0).Count == 0);
}

// Every point of the picture a bilinear sample from the level could reach a visible texel from
// stays inside the outline; the round picture's clear corners are cut away.
TEST(VisibleBounds, OutlineKeepsWhatFilteringReachesAndCutsTheRest) {
  constexpr int kSide = 128;
  const auto disc = [](int x, int y) {
    const float dx = x + 0.5f - 64, dy = y + 0.5f - 60;
    return dx * dx + dy * dy < 30 * 30;
  };
  const std::vector<uint8_t> rgba = Picture(kSide, kSide, disc);
  const VisibleBounds bounds = FindVisibleBounds(rgba.data(), kSide, kSide);
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Outline outline = VisibleOutline(bounds, kSide, kSide, level);
    ASSERT_GE(outline.Count, 3);
    const float reach = 1.5f * float(1 << level); // texels of the full picture
    for (int y = 0; y <= 4 * kSide; ++y)
      for (int x = 0; x <= 4 * kSide; ++x) {
        const float px = x / 4.0f, py = y / 4.0f;
        bool reachable = false;
        for (int ty = int(py - reach) - 1; ty <= int(py + reach) && !reachable; ++ty)
          for (int tx = int(px - reach) - 1; tx <= int(px + reach) && !reachable; ++tx)
            reachable = tx >= 0 && ty >= 0 && tx < kSide && ty < kSide && disc(tx, ty) &&
                        px > tx - reach && px < tx + 1 + reach && py > ty - reach &&
                        py < ty + 1 + reach;
        if (reachable && !Inside(outline, px / kSide, py / kSide))
          FAIL() << "cut away (" << px << ", " << py << ")";
      }
    EXPECT_LT(Area(outline), 0.35f); // of the whole picture's 1
  }
}

TEST(VisibleBounds, TexelsNearAnEdgeKeepTheOppositeSideThatWrappingShowsThemOn) {
  // A visible column at the left edge and a visible row at the bottom.
  const std::vector<uint8_t> rgba =
      Picture(64, 64, [](int x, int y) { return (x == 0 && y > 20 && y < 40) || y == 63; });
  const Outline outline = VisibleOutline(FindVisibleBounds(rgba.data(), 64, 64), 64, 64, 0);
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}})
    EXPECT_TRUE(Inside(outline, x, y)) << x << ", " << y;
}

// The quad of a tilted billboard, as the mesh code emits it.
std::vector<Vertex> Billboard(float uScale = 1, float uOffset = 0) {
  tv::TVMesh::Impl m;
  m.Billboard = true;
  m.Width = 4, m.Height = 2;
  m.Pos[0] = 3, m.Pos[1] = 1, m.Pos[2] = 20;
  m.RotDeg[1] = 180, m.RotDeg[2] = 30; // mirrored and rolled
  m.UScale = uScale, m.UOffset = uOffset;
  std::vector<Vertex> quad;
  BuildBillboard(m, 0xFF80FF80, quad);
  return quad;
}

TEST(VisibleBounds, CutsABillboardQuadInItsOwnPlane) {
  const std::vector<Vertex> quad = Billboard();
  Outline outline;
  outline.Corners = {{{0.25f, 0.1f}, {0.75f, 0.1f}, {0.9f, 0.5f}, {0.5f, 0.9f}, {0.1f, 0.5f}}};
  outline.Count = 5;
  std::vector<Vertex> cut;
  ASSERT_TRUE(CutQuadToOutline(quad.data(), outline, cut));
  ASSERT_EQ(cut.size(), 9u); // a fan of three triangles
  // Each new corner sits where the quad showed that texture coordinate.
  const Vertex &tl = quad[0], &tr = quad[1], &bl = quad[2];
  for (const Vertex& v : cut) {
    EXPECT_NEAR(v.X, tl.X + v.U * (tr.X - tl.X) + v.V * (bl.X - tl.X), 1e-5f);
    EXPECT_NEAR(v.Y, tl.Y + v.U * (tr.Y - tl.Y) + v.V * (bl.Y - tl.Y), 1e-5f);
    EXPECT_NEAR(v.Z, tl.Z + v.U * (tr.Z - tl.Z) + v.V * (bl.Z - tl.Z), 1e-5f);
    EXPECT_EQ(v.Colour, tl.Colour);
    EXPECT_EQ(v.NZ, tl.NZ);
  }

  std::vector<Vertex> none;
  EXPECT_TRUE(CutQuadToOutline(quad.data(), {}, none)); // a clear picture draws nothing
  EXPECT_TRUE(none.empty());

  // A scrolled picture does not show its texels where the outline says: left whole.
  const std::vector<Vertex> scrolled = Billboard(1, 0.3f);
  EXPECT_FALSE(CutQuadToOutline(scrolled.data(), outline, none));
  std::vector<Vertex> skewed = quad;
  skewed[5].X += 0.5f; // not a parallelogram
  EXPECT_FALSE(CutQuadToOutline(skewed.data(), outline, none));
  EXPECT_TRUE(none.empty());
}

} // namespace
