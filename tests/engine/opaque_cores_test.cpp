// Sprites whose opaque cores go into the early depth pass: only fully opaque, alpha-blended,
// depth-writing sprites, and only where nothing translucent that writes depth was drawn in front
// of them first (out-of-order sprites, the water surface, translucent meshes, another camera).
#include "opaque_cores.h"
#include "texel_scale.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tv::detail;

namespace {

// With this view, world z is depth and the eye sits at the origin, so the z given to a quad below
// is its distance from the camera.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr float kSmallOnScreen = 0.5f; // texels per pixel of a sprite square to the view

// The baseline that qualifies for a core. The tests alter one field at a time, so a refusal can be
// pinned on that field.
DrawState Sprite() {
  DrawState s;
  s.Texture = 1;
  s.Blend = BlendKind::Alpha;
  s.AlphaTest = true;
  s.DepthWrite = true;
  return s;
}

// A quad square to the view at depth z, from (x0, y0) to (x1, y1).
std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, float z,
                         uint32_t colour = kWhite) {
  auto v = [&](float x, float y) { return Vertex{x, y, z, 0, 0, colour, 0, 0, -1}; };
  // Two triangles sharing the diagonal from (x0, y0) to (x1, y1).
  return {v(x0, y1), v(x1, y1), v(x0, y0), v(x0, y0), v(x1, y1), v(x1, y0)};
}

// A translucent, depth-writing water surface at height y from depth z0 to z1.
std::vector<Vertex> Water(float y, float z0, float z1) {
  // The alpha byte 0x80 is about half opacity, which makes the surface translucent.
  auto v = [&](float x, float z) { return Vertex{x, y, z, 0, 0, 0x80FFFFFF, 0, 1, 0}; };
  return {v(-50, z1), v(-50, z0), v(50, z1), v(50, z1), v(-50, z0), v(50, z0)};
}

DrawState WaterState() {
  DrawState s;
  s.Texture = 2;
  s.Blend = BlendKind::Alpha;
  s.DepthWrite = true;
  return s;
}

// Returns whether this draw gets a core. The finder also remembers what it was shown, so the order
// of calls within a frame is part of each test.
bool Next(OpaqueCoreFinder& f, const DrawState& s, const std::vector<Vertex>& v,
          float texelsPerPixel = kSmallOnScreen, const float* view = kIdentity) {
  return f.Next(s, texelsPerPixel, view, v.data(), int(v.size()));
}

} // namespace

TEST(OpaqueCores, OnlyWhollyOpaqueBlendedDepthWritingSpritesQualify) {
  struct Case {
    const char* What;
    DrawState State;
    uint32_t Colour;
    float TexelsPerPixel;
    bool Core;
  };
  DrawState additive = Sprite(), noTest = Sprite(), noDepth = Sprite(), flat = Sprite(),
            backdrop = Sprite(), untextured = Sprite();
  additive.Blend = BlendKind::Additive;
  noTest.AlphaTest = false;
  noDepth.DepthWrite = false;
  flat.Is2D = true;
  backdrop.AtFarPlane = true;
  untextured.Texture = 0;
  const Case cases[] = {
      {"sprite", Sprite(), kWhite, kSmallOnScreen, true},
      {"fading sprite", Sprite(), 0xF0FFFFFF, kSmallOnScreen, false},
      {"additive", additive, kWhite, kSmallOnScreen, false},
      {"no alpha test", noTest, kWhite, kSmallOnScreen, false},
      {"no depth write", noDepth, kWhite, kSmallOnScreen, false},
      {"2D", flat, kWhite, kSmallOnScreen, false},
      {"backdrop", backdrop, kWhite, kSmallOnScreen, false},
      {"untextured", untextured, kWhite, kSmallOnScreen, false},
      {"in perspective", Sprite(), kWhite, kInPerspective, false},
  };
  for (const Case& c : cases) {
    // A fresh finder for each case, so that no earlier draw can be the reason for a refusal.
    OpaqueCoreFinder f;
    f.Begin();
    EXPECT_EQ(Next(f, c.State, Quad(-1, 0, 1, 2, 10, c.Colour), c.TexelsPerPixel), c.Core)
        << c.What;
  }
}

TEST(OpaqueCores, ATranslucentSpriteDrawnEarlierMustLieBehind) {
  OpaqueCoreFinder f;
  f.Begin();
  EXPECT_TRUE(Next(f, Sprite(), Quad(-1, 0, 1, 2, 30)));
  EXPECT_TRUE(Next(f, Sprite(), Quad(-1, 0, 1, 2, 20))) << "far to near, as the scene goes";
  EXPECT_TRUE(Next(f, Sprite(), Quad(5, 0, 7, 2, 20))) << "at the same depth";
  // Depth 25 lies behind the sprites at 20, though in front of the one at 30: the nearest depth
  // drawn so far decides.
  EXPECT_FALSE(Next(f, Sprite(), Quad(-1, 0, 1, 2, 25))) << "behind a sprite drawn before it";

  // A sprite that does not write depth is painted over by whatever comes later: it hides nothing.
  f.Begin();
  DrawState glow = Sprite();
  glow.DepthWrite = false;
  // Refused a core itself, and its depth of 5 must not count against the sprite at 25 that
  // follows.
  EXPECT_FALSE(Next(f, glow, Quad(-1, 0, 1, 2, 5)));
  EXPECT_TRUE(Next(f, Sprite(), Quad(-1, 0, 1, 2, 25)));
}

// The sprites come strictly far to near (40, 30, 20, 15), so their own order never refuses one and
// only the water can.
TEST(OpaqueCores, TheWaterSurfaceKeepsCoresThatItCouldCover) {
  OpaqueCoreFinder f;
  f.Begin();
  EXPECT_FALSE(Next(f, WaterState(), Water(-1, 1, 100), kInPerspective));
  EXPECT_TRUE(Next(f, Sprite(), Quad(-1, 0, 1, 2, 40))) << "above the surface, as the camera is";
  // The line from the eye to the bottom edge, y -3 at depth 30, passes y -1 at depth 10, inside
  // the water's 1 to 100, so the surface covers that part.
  EXPECT_FALSE(Next(f, Sprite(), Quad(-1, -3, 1, 2, 30))) << "standing in the water";
  EXPECT_FALSE(Next(f, Sprite(), Quad(-1, -4, 1, -2, 20))) << "under the water";
  EXPECT_TRUE(Next(f, Sprite(), Quad(3, 0, 5, 2, 15))) << "the surface is still only one";
}

TEST(OpaqueCores, WhatCannotBeReasonedAboutEndsTheCores) {
  struct Case {
    const char* What;
    void (*Before)(OpaqueCoreFinder&);
  };
  const Case cases[] = {
      {"a translucent static mesh",
       [](OpaqueCoreFinder& f) {
         DrawState s = WaterState();
         // No vertices are handed over, so there are no positions to compare later sprites with.
         EXPECT_FALSE(f.Next(s, kInPerspective, kIdentity, nullptr, 0));
       }},
      {"another camera",
       [](OpaqueCoreFinder& f) {
         // Element 12 is the x translation, so this view is shifted by 3. Going back to the
         // identity view afterwards does not bring the cores back within the frame.
         float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1};
         EXPECT_TRUE(Next(f, Sprite(), Quad(-1, 0, 1, 2, 50)));
         EXPECT_FALSE(Next(f, Sprite(), Quad(-1, 0, 1, 2, 40), kSmallOnScreen, moved));
       }},
      {"more translucent surfaces in perspective than are kept",
       [](OpaqueCoreFinder& f) {
         // The surfaces lie at y -1 down to -10, all below the sprite tested afterwards. One such
         // surface would leave it its core, so the refusal comes from their number.
         for (int i = 0; i < 10; ++i)
           Next(f, WaterState(), Water(-1 - float(i), 1, 100), kInPerspective);
       }},
  };
  for (const Case& c : cases) {
    OpaqueCoreFinder f;
    f.Begin();
    c.Before(f);
    EXPECT_FALSE(Next(f, Sprite(), Quad(-1, 0, 1, 2, 10))) << c.What;
    // The same finder is reused on purpose: Begin must clear the state that ended the cores.
    f.Begin();
    EXPECT_TRUE(Next(f, Sprite(), Quad(-1, 0, 1, 2, 10))) << c.What << ", then a new frame";
  }
}
