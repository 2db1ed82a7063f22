// Which sprites may lay down the depth of their opaque cores before a frame is drawn: the
// texels of full alpha that will hide whatever is behind them in the finished picture.
#pragma once

#include "backend.h"

#include <array>

namespace tv::detail {

// A sprite's whole-alpha texel replaces the colour under it when the sprite is blended by alpha,
// alpha tested, writing depth, and every vertex's alpha is whole. Drawing its depth early then
// only rejects pixels the sprite would have covered anyway, provided nothing drawn before it lies
// in front of it while letting what is behind show through: a translucent surface writing depth
// (the water) would otherwise show the early-rejected ground behind the sprite, not the ground.
class OpaqueCoreFinder {
public:
  void Begin();
  // Each draw of the frame, in call order (a static mesh with vertices null and count 0); view is
  // the draw's view matrix. True when this draw's whole-alpha texels may go into the depth pass.
  bool Next(const DrawState& s, float texelsPerPixel, const float view[16], const Vertex* vertices,
            int count);

private:
  struct Plane {
    float N[3], D; // view space: n · p + d, the camera at the origin
  };
  static constexpr int kMaxPlanes = 8; // a water surface is two triangles

  bool InFrontOfAll(const float view[16], const Vertex* vertices, int count) const;
  // Notes a draw that writes depth and lets what is behind it show.
  void AddTranslucent(float texelsPerPixel, const float view[16], const Vertex* vertices,
                      int count);

  bool blocked_ = false; // a translucent draw too complex to reason about: no more cores
  float nearestZ_ = 0;   // the nearest view depth of a translucent sprite so far
  std::array<Plane, kMaxPlanes> planes_{};
  int planeCount_ = 0;
  std::array<float, 16> view_{}; // the first draw's view; another view ends the cores
  bool haveView_ = false;
};

} // namespace tv::detail
