// The OpenGL backend on its own, under Xvfb: known triangles through the backend seam, the
// presented frame read back and its pixels checked; real X input through xdotool.
#include "backend.h"
#include "keys.h"
#include "letterbox.h"

#include <tv/tv.h>

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_scancode.h>
#include <X11/Xlib.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <time.h>
#include <vector>

using namespace tv::detail;

namespace {

constexpr int kW = 320, kH = 240; // window client size, pixels
constexpr uint32_t kBlack = 0xFF000000;

struct Rgb {
  int R, G, B;
};

Rgb PixelAt(const Image& img, int x, int y) {
  const uint8_t* p = &img.Rgba[(size_t(y) * img.Width + x) * 4];
  return {p[0], p[1], p[2]};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
  if (std::abs(got.R - want.R) <= tolerance && std::abs(got.G - want.G) <= tolerance &&
      std::abs(got.B - want.B) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.R << ", " << got.G << ", " << got.B << "), want (" << want.R << ", "
         << want.G << ", " << want.B << ")";
}

Vertex V(float x, float y, float z, float u, float v, uint32_t c, float nz = -1.0f) {
  return Vertex{x, y, z, u, v, c, 0.0f, 0.0f, nz};
}

// Two triangles over the rectangle (x1, y1)–(x2, y2) at depth z; (u1, v1) at the first corner.
std::vector<Vertex> Quad(float x1, float y1, float x2, float y2, uint32_t c, float z = 0,
                         float u1 = 0, float v1 = 0, float u2 = 1, float v2 = 1) {
  return {V(x1, y1, z, u1, v1, c), V(x2, y1, z, u2, v1, c), V(x2, y2, z, u2, v2, c),
          V(x1, y1, z, u1, v1, c), V(x2, y2, z, u2, v2, c), V(x1, y2, z, u1, v2, c)};
}

DrawState State2D(int texture = 0, BlendKind blend = BlendKind::Opaque) {
  DrawState s;
  s.Texture = texture;
  s.Blend = blend;
  s.Is2D = true;
  s.DepthTest = s.DepthWrite = false;
  return s;
}

// The engine's camera: at the origin looking along +z (x right, y up), vertical fov 90°; view
// z runs forward and becomes w.
FrameView CameraView(int w, int h) {
  FrameView v{};
  const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float nearZ = kNearPlane, farZ = 1000, f = 1.0f, aspect = float(w) / float(h);
  const float proj[16] = {f / aspect,
                          0,
                          0,
                          0,
                          0,
                          f,
                          0,
                          0,
                          0,
                          0,
                          (farZ + nearZ) / (farZ - nearZ),
                          1,
                          0,
                          0,
                          -2 * farZ * nearZ / (farZ - nearZ),
                          0};
  std::copy(view, view + 16, v.View);
  std::copy(proj, proj + 16, v.Projection);
  v.Width = w;
  v.Height = h;
  return v;
}

Image Solid(int w, int h, std::vector<Rgb> quadrants, uint8_t alpha = 255) {
  Image img;
  img.Width = w;
  img.Height = h;
  img.Rgba.resize(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb c = quadrants[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)];
      uint8_t* p = &img.Rgba[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(c.R), p[1] = uint8_t(c.G), p[2] = uint8_t(c.B), p[3] = alpha;
    }
  return img;
}

class GlBackendTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    gl = CreateGlBackend().release();
    ASSERT_TRUE(gl->CreateWindowed(kW, kH, "gl backend test")) << gl->LastError();
  }
  static void TearDownTestSuite() {
    delete gl;
    gl = nullptr;
  }

  Image Present() {
    gl->EndFrame();
    Image img;
    EXPECT_TRUE(gl->ReadFrame(img));
    EXPECT_EQ(img.Width, kW);
    EXPECT_EQ(img.Height, kH);
    return img;
  }

  void Draw(const DrawState& s, const std::vector<Vertex>& v) {
    gl->DrawTriangles(s, v.data(), int(v.size()));
  }

  static Backend* gl;
};
Backend* GlBackendTest::gl = nullptr;

TEST_F(GlBackendTest, WindowHasTheClientSizeAndIsCentredOnTheDesktop) {
  int w = 0, h = 0;
  gl->GetDrawableSize(w, h);
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  int cx = 0, cy = 0;
  gl->GetWindowCentre(cx, cy);
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  const int screenW = DisplayWidth(dpy, DefaultScreen(dpy));
  const int screenH = DisplayHeight(dpy, DefaultScreen(dpy));
  XCloseDisplay(dpy);
  EXPECT_NEAR(cx, screenW / 2, 1);
  EXPECT_NEAR(cy, screenH / 2, 1);
  EXPECT_GE(gl->RefreshRate(), 0);
}

// 2D: pixel coordinates with the origin top-left, textures with v = 0 at the picture's top,
// vertex colour multiplied in, and the frame read back top row first.
TEST_F(GlBackendTest, Draws2DInPixelCoordinatesWithTexturesTopDown) {
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  gl->UploadTexture(1, Solid(16, 16, {red, green, blue, white}));
  gl->BeginFrame(0xFF204060);
  Draw(State2D(1), Quad(10, 20, 74, 84, 0xFFFFFFFF));
  Draw(State2D(), Quad(100, 0, 110, 10, 0xFFFFFF00));     // yellow, untextured, at the top edge
  Draw(State2D(1), Quad(200, 100, 264, 164, 0xFF808080)); // the picture at half brightness
  const Image img = Present();
  EXPECT_TRUE(Near(PixelAt(img, 5, 5), {0x20, 0x40, 0x60})); // the clear colour
  EXPECT_TRUE(Near(PixelAt(img, 20, 30), red));              // picture's top-left quadrant
  EXPECT_TRUE(Near(PixelAt(img, 64, 30), green));
  EXPECT_TRUE(Near(PixelAt(img, 20, 74), blue));
  EXPECT_TRUE(Near(PixelAt(img, 64, 74), white));
  EXPECT_TRUE(Near(PixelAt(img, 100, 0), {255, 255, 0})); // first row and column inside
  EXPECT_TRUE(Near(PixelAt(img, 109, 9), {255, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(img, 110, 5), {0x20, 0x40, 0x60})); // x2 is exclusive
  EXPECT_TRUE(Near(PixelAt(img, 105, 10), {0x20, 0x40, 0x60}));
  EXPECT_TRUE(Near(PixelAt(img, 254, 154), {128, 128, 128}));
}

// Blending, alpha test, a missing texture, and call order across batches of equal state.
TEST_F(GlBackendTest, BlendsAlphaTestsAndKeepsCallOrder) {
  Image halfClear = Solid(8, 8, {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}});
  for (int y = 4; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      halfClear.Rgba[(size_t(y) * 8 + x) * 4 + 3] = 0;
  gl->UploadTexture(2, halfClear);

  gl->BeginFrame(kBlack);
  Draw(State2D(), Quad(0, 0, 160, 240, 0xFF0000FF)); // blue left half
  Draw(State2D(0, BlendKind::Alpha), Quad(0, 0, 40, 40, 0x80FF0000));
  Draw(State2D(0, BlendKind::Additive), Quad(40, 0, 80, 40, 0xFFFF0000));
  DrawState tested = State2D(2);
  tested.AlphaTest = true;
  Draw(tested, Quad(0, 100, 64, 164, 0xFFFFFFFF));
  Draw(State2D(2), Quad(80, 100, 144, 164, 0xFFFFFFFF)); // no test: the clear half is drawn
  Draw(State2D(99), Quad(0, 200, 40, 240, 0xFFFFFFFF));  // id 99 was never uploaded
  // Red, then green over it, then red again in the state of the first: the last call wins.
  Draw(State2D(), Quad(200, 0, 260, 60, 0xFFFF0000));
  Draw(State2D(0, BlendKind::Alpha), Quad(200, 0, 260, 60, 0xFF00FF00));
  Draw(State2D(), Quad(230, 0, 260, 60, 0xFFFF0000));
  const Image img = Present();
  EXPECT_TRUE(Near(PixelAt(img, 20, 20), {128, 0, 127}, 4));
  EXPECT_TRUE(Near(PixelAt(img, 60, 20), {255, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(img, 30, 110), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(img, 30, 155), {0, 0, 255}));  // discarded: the blue shows
  EXPECT_TRUE(Near(PixelAt(img, 110, 155), {255, 0, 0})); // opaque without the test
  EXPECT_TRUE(Near(PixelAt(img, 20, 220), {0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(img, 215, 30), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(img, 245, 30), {255, 0, 0}));
}

TEST_F(GlBackendTest, APictureReplacedAfterBeingDrawnSmallShowsWhole) {
  // Drawn at a quarter of its size, the red picture is sampled from a smaller mip level; the
  // green one uploaded under the same id must show at full size, from its own level 0.
  gl->UploadTexture(2, Solid(64, 64, {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}}));
  gl->BeginFrame(kBlack);
  Draw(State2D(2), Quad(0, 0, 16, 16, 0xFFFFFFFF));
  Present();
  gl->UploadTexture(2, Solid(64, 64, {{0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}}));
  gl->BeginFrame(kBlack);
  Draw(State2D(2), Quad(0, 0, 64, 64, 0xFFFFFFFF));
  const Image img = Present();
  EXPECT_TRUE(Near(PixelAt(img, 32, 32), {0, 255, 0}));
}

TEST_F(GlBackendTest, CountsTheFragmentsAFrameWritesWhileAsked) {
  // A 30 × 20 quad is written; a clear picture under the alpha test writes nothing.
  Image clear = Solid(8, 8, {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}});
  for (size_t i = 3; i < clear.Rgba.size(); i += 4)
    clear.Rgba[i] = 0;
  gl->UploadTexture(2, clear);
  DrawState tested = State2D(2);
  tested.AlphaTest = true;
  auto frame = [&] {
    gl->BeginFrame(kBlack);
    Draw(State2D(), Quad(0, 0, 30, 20, 0xFFFFFFFF));
    Draw(tested, Quad(100, 100, 164, 164, 0xFFFFFFFF));
    gl->EndFrame();
  };
  frame();
  EXPECT_EQ(gl->FragmentsLastFrame(), 0u);
  gl->CountFragments(true);
  frame();
  EXPECT_EQ(gl->FragmentsLastFrame(), 30u * 20u);
  gl->CountFragments(false);
  frame();
  EXPECT_EQ(gl->FragmentsLastFrame(), 0u);
}

// 3D: depth test and write, linear fog by eye depth, the light with a material's diffuse, the
// detail texture tiled over the primary one.
TEST_F(GlBackendTest, Draws3DWithDepthFogLightAndDetail) {
  FrameView view = CameraView(kW, kH);
  view.Fog = {true, 10.0f, 20.0f, 1.0f, 1.0f, 1.0f};
  DrawState plain;
  DrawState noWrite;
  noWrite.DepthWrite = false;
  DrawState fogged;
  fogged.Fog = true;

  gl->BeginFrame(kBlack);
  gl->SetView(view);
  // Left column (x < 0 on screen): far red drawn after near green, depth keeps green.
  Draw(plain, Quad(-100, 0, 0, 100, 0xFF00FF00, 5));
  Draw(plain, Quad(-100, 0, 0, 100, 0xFFFF0000, 6));
  // Right column: near blue without depth write, then far red passes over it.
  Draw(noWrite, Quad(0, 0, 100, 100, 0xFF0000FF, 5));
  Draw(plain, Quad(0, 0, 100, 100, 0xFFFF0000, 6));
  // Lower band: black quads fogged towards white at depths 5 (clear), 15 (half), 30 (all
  // fog), each leaving the one behind it visible further right on screen.
  Draw(fogged, Quad(-100, -100, -2.2f, 0, kBlack, 5)); // pixels 0..107
  Draw(fogged, Quad(-100, -100, 5, 0, kBlack, 15));    // ..200
  Draw(fogged, Quad(7.5f, -100, 400, 0, kBlack, 30));  // 190.. behind the middle one
  Image img = Present();
  EXPECT_TRUE(Near(PixelAt(img, 60, 60), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(img, 260, 60), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(img, 20, 200), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(img, 150, 200), {128, 128, 128}, 4));
  EXPECT_TRUE(Near(PixelAt(img, 300, 200), {255, 255, 255}));

  // The light comes from above and behind the camera: a quad facing the camera gets 0.8 of
  // its diffuse; the ambient adds on top.
  const Rgb grey{128, 128, 128}, white{255, 255, 255};
  gl->UploadTexture(3, Solid(4, 4, {grey, grey, grey, grey}));
  gl->UploadTexture(4, Solid(2, 2, {white, grey, white, grey})); // left white, right grey
  DrawState bright;
  bright.Lit = true;
  bright.Diffuse[0] = bright.Diffuse[1] = bright.Diffuse[2] = 0.8f;
  bright.Ambient[0] = bright.Ambient[1] = bright.Ambient[2] = 0.1f;
  DrawState dark = bright;
  dark.Diffuse[0] = dark.Diffuse[1] = dark.Diffuse[2] = 0.2f;
  DrawState detail;
  detail.Texture = 3;
  detail.DetailTexture = 4;
  detail.DetailTileU = 4; // four white/grey stripe pairs across the quad
  FrameView lightView = CameraView(kW, kH);
  const float light[3] = {0.0f, 0.6f, -0.8f};
  std::copy(light, light + 3, lightView.LightDir);
  gl->BeginFrame(kBlack);
  gl->SetView(lightView);
  Draw(bright, Quad(-100, 0, 0, 100, 0xFFFFFFFF, 10));
  Draw(dark, Quad(0, 0, 100, 100, 0x80FFFFFF, 10)); // lighting leaves alpha alone: opaque
  // A quad from x = -a to a at depth 10 fills the width: 4 tiles → 80 pixels a tile. The
  // detail doubles: white lifts the grey to white, mid grey keeps it.
  const float a = float(kW) / kH * 10;
  Draw(detail, Quad(-a, -10, a, 0, 0xFFFFFFFF, 10));
  img = Present();
  EXPECT_TRUE(Near(PixelAt(img, 80, 60), {189, 189, 189}, 3)); // (0.1 + 0.8 × 0.8) × 255
  EXPECT_TRUE(Near(PixelAt(img, 240, 60), {66, 66, 66}, 3));   // (0.1 + 0.2 × 0.8) × 255
  EXPECT_TRUE(Near(PixelAt(img, 20, 200), white, 4));
  EXPECT_TRUE(Near(PixelAt(img, 60, 200), grey, 4));
  EXPECT_TRUE(Near(PixelAt(img, 100, 200), white, 4));
  EXPECT_TRUE(Near(PixelAt(img, 300, 200), grey, 4));

  gl->FreeTexture(4); // the detail picture gone: the primary texture alone remains
  gl->BeginFrame(kBlack);
  gl->SetView(CameraView(kW, kH));
  Draw(detail, Quad(-a, -10, a, 0, 0xFFFFFFFF, 10));
  img = Present();
  EXPECT_TRUE(Near(PixelAt(img, 20, 200), grey, 4));
}

// A batch sends the driver only the uniforms that changed since its program last drew; a new
// view in the middle of a frame must still reach the next batch of the same program.
TEST_F(GlBackendTest, AViewSetMidFrameReachesTheNextBatch) {
  const FrameView left = CameraView(kW, kH);
  FrameView right = left;
  right.View[12] = 100; // the world moves 100 units right in view space
  DrawState plain;
  gl->BeginFrame(kBlack);
  gl->SetView(left);
  Draw(plain, Quad(-100, -50, 0, 50, 0xFFFF0000, 100));
  gl->SetView(right);
  Draw(plain, Quad(-100, -50, 0, 50, 0xFF00FF00, 100));
  const Image img = Present();
  EXPECT_TRUE(Near(PixelAt(img, 100, 120), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(img, 220, 120), {0, 255, 0}));
}

// A quad in the order the mesh code emits billboards: top-left, top-right, bottom-left twice,
// top-right, bottom-right, texture corners (0, 0) to (1, 1).
std::vector<Vertex> BillboardQuad(float x1, float y1, float x2, float y2, float z, uint32_t c) {
  const Vertex tl = V(x1, y2, z, 0, 0, c), tr = V(x2, y2, z, 1, 0, c), bl = V(x1, y1, z, 0, 1, c),
               br = V(x2, y1, z, 1, 1, c);
  return {tl, tr, bl, bl, tr, br};
}

int MostDifferentChannel(const Image& a, const Image& b) {
  int most = 0;
  for (size_t i = 0; i < a.Rgba.size() && i < b.Rgba.size(); ++i)
    most = std::max(most, std::abs(int(a.Rgba[i]) - int(b.Rgba[i])));
  return most;
}

// Billboards are cut down to the octagon round their picture's visible texels; drawn whole (as
// two separate triangles, which are never cut) they must give the same pixels, near and far,
// sharp and from smaller mip levels, over each other and for a picture touching its edge.
TEST_F(GlBackendTest, BillboardsCutToTheirPictureLookTheSame) {
  constexpr int kSide = 64;
  Image disc;
  disc.Width = disc.Height = kSide;
  disc.Rgba.assign(size_t(kSide) * kSide * 4, 0);
  Image edge = disc;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float d = std::hypot(x + 0.5f - 30.0f, y + 0.5f - 34.0f);
      uint8_t* p = &disc.Rgba[(size_t(y) * kSide + x) * 4];
      p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 4), p[2] = 200;
      p[3] = uint8_t(std::clamp((20.0f - d) * 60.0f, 0.0f, 255.0f)); // soft rim
      uint8_t* e = &edge.Rgba[(size_t(y) * kSide + x) * 4];
      e[0] = 255, e[3] = x < 6 ? 255 : 0; // a stripe along the left edge
    }
  gl->UploadTexture(7, disc);
  gl->UploadTexture(8, edge);
  DrawState sprite; // as the game's scenery: blended, alpha-tested, writing depth
  sprite.Blend = BlendKind::Alpha;
  sprite.AlphaTest = true;
  DrawState glow; // translucent: blended, writing no depth
  glow.Blend = BlendKind::Alpha;
  glow.DepthWrite = false;
  struct Board {
    int Texture;
    DrawState State;
    float X1, Y1, X2, Y2, Z;
  };
  const Board boards[] = {
      {7, sprite, -40, -30, 40, 50, 60}, // far, at its own size or so
      {7, sprite, -10, -10, 10, 10, 90}, // far and small: a smaller mip level
      {8, sprite, 20, -40, 70, 10, 55},  // the picture touching its left edge
      {7, glow, -30, -40, 10, 0, 45},    // translucent over the others
      {7, sprite, 0, -20, 30, 10, 30},   // near
  };
  auto frame = [&](bool whole) {
    gl->BeginFrame(0xFF336699);
    gl->SetView(CameraView(kW, kH));
    for (const Board& b : boards) {
      DrawState s = b.State;
      s.Texture = b.Texture;
      const std::vector<Vertex> q = BillboardQuad(b.X1, b.Y1, b.X2, b.Y2, b.Z, 0xFFFFFFFF);
      if (whole) {
        gl->DrawTriangles(s, q.data(), 3);
        gl->DrawTriangles(s, q.data() + 3, 3);
      } else {
        gl->DrawTriangles(s, q.data(), 6);
      }
    }
    return Present();
  };
  const Image whole = frame(true), cut = frame(false);
  EXPECT_LE(MostDifferentChannel(whole, cut), 1);
  EXPECT_NE(PixelAt(cut, 160, 120).B, 0x99); // the scene is there, not just the clear colour
}

// A picture kept as DXT blocks with the mip chain made on upload draws as the same picture kept
// as RGBA does, near and from smaller levels, alpha-tested and translucent: only the blocks'
// small colour steps differ. Blocks out of place, a missing level or the picture upside down
// would differ by far more.
TEST_F(GlBackendTest, ACompressedPictureDrawsCloseToThePictureItself) {
  constexpr int kSide = 64;
  Image disc;
  disc.Width = disc.Height = kSide;
  disc.Rgba.assign(size_t(kSide) * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float d = std::hypot(x + 0.5f - 30.0f, y + 0.5f - 34.0f);
      uint8_t* p = &disc.Rgba[(size_t(y) * kSide + x) * 4];
      p[0] = uint8_t(y < 34 ? 230 : 60), p[1] = uint8_t(x * 2), p[2] = 120;
      p[3] = d < 24 ? 255 : 0;
    }
  gl->UploadTexture(10, disc);
  gl->UploadTexture(11, disc, true);
  DrawState sprite;
  sprite.Blend = BlendKind::Alpha;
  sprite.AlphaTest = true;
  DrawState glow;
  glow.Blend = BlendKind::Alpha;
  glow.DepthWrite = false;
  struct Board {
    DrawState State;
    float X1, Y1, X2, Y2, Z;
  } const boards[] = {
      {sprite, -40, -30, 40, 50, 60}, // about its own size
      {sprite, -10, -10, 10, 10, 90}, // small: a smaller mip level
      {glow, -30, -40, 10, 0, 45},    // translucent over the others
  };
  auto frame = [&](int texture) {
    gl->BeginFrame(0xFF336699);
    gl->SetView(CameraView(kW, kH));
    for (const Board& b : boards) {
      DrawState s = b.State;
      s.Texture = texture;
      Draw(s, BillboardQuad(b.X1, b.Y1, b.X2, b.Y2, b.Z, 0xFFFFFFFF));
    }
    return Present();
  };
  const Image plain = frame(10), compressed = frame(11);
  long total = 0, far = 0;
  for (size_t i = 0; i < plain.Rgba.size(); ++i) {
    const int d = std::abs(int(plain.Rgba[i]) - int(compressed.Rgba[i]));
    total += d;
    far += d > 32;
  }
  EXPECT_LT(double(total) / double(plain.Rgba.size()), 1.0);
  EXPECT_LT(far, long(plain.Rgba.size() / 200)); // under half a percent, at the discs' rims
  EXPECT_TRUE(Near(PixelAt(compressed, 150, 110), PixelAt(plain, 150, 110))); // inside the disc
  EXPECT_FALSE(Near(PixelAt(plain, 150, 110), {0x33, 0x66, 0x99}, 10));       // which is drawn
}

// The sky as a backdrop: drawn after the ground at the far plane, it fills exactly what drawing
// it first and the ground over it would show.
TEST_F(GlBackendTest, ABackdropDrawnLastShowsOnlyWhereNothingWasDrawn) {
  const Rgb blue{150, 190, 250};
  gl->UploadTexture(9, Solid(4, 4, {blue, blue, blue, blue}));
  DrawState sky;
  sky.Texture = 9;
  sky.Blend = BlendKind::Alpha;
  sky.DepthWrite = false;
  DrawState ground;
  const std::vector<Vertex> skyQuad = Quad(-400, -300, 400, 300, 0xFFFFFFFF, 100);
  const std::vector<Vertex> hill = Quad(-100, -100, 20, 5, 0xFF208020, 20);
  auto frame = [&](bool skyLast) {
    gl->BeginFrame(kBlack);
    gl->SetView(CameraView(kW, kH));
    DrawState backdrop = sky;
    backdrop.AtFarPlane = skyLast;
    if (!skyLast) Draw(backdrop, skyQuad);
    Draw(ground, hill);
    if (skyLast) Draw(backdrop, skyQuad);
    return Present();
  };
  const Image first = frame(false), last = frame(true);
  EXPECT_EQ(MostDifferentChannel(first, last), 0);
  EXPECT_TRUE(Near(PixelAt(last, 20, 200), {32, 128, 32})); // the hill
  EXPECT_TRUE(Near(PixelAt(last, 300, 20), blue));          // the sky above it
}

// Every key of the table has its own DirectInput code, except the pairs that are one key
// under two SDL names; a slip of the pen in the table shows up here.
TEST(KeyMap, EachKeyHasItsOwnCode) {
  const std::vector<std::pair<SDL_Scancode, SDL_Scancode>> sameKey = {
      {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
      {SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE},
      {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_SYSREQ}};
  std::vector<int> owner(256, -1);
  int mapped = 0;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const int code = DirectInputFromUsage(sc);
    if (!code) continue;
    ++mapped;
    ASSERT_LT(code, 256);
    if (owner[code] >= 0) {
      const auto pair = std::make_pair(SDL_Scancode(owner[code]), SDL_Scancode(sc));
      EXPECT_NE(std::find(sameKey.begin(), sameKey.end(), pair), sameKey.end())
          << "scancodes " << owner[code] << " and " << sc << " share code " << code;
    }
    owner[code] = sc;
  }
  EXPECT_GE(mapped, 104); // a full PC keyboard and then some
  for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_0; ++sc)
    EXPECT_NE(DirectInputFromUsage(sc), 0);
  for (int sc = SDL_SCANCODE_F1; sc <= SDL_SCANCODE_F12; ++sc)
    EXPECT_NE(DirectInputFromUsage(sc), 0);
  EXPECT_EQ(DirectInputFromUsage(-1), 0);
  EXPECT_EQ(DirectInputFromUsage(SDL_NUM_SCANCODES), 0);
}

// Browser key codes reach the same DirectInput codes as the scancodes of the same keys.
TEST(KeyMap, BrowserCodesMeetTheirScancodes) {
  const struct {
    const char* Dom;
    SDL_Scancode Sdl;
  } cases[] = {{"KeyW", SDL_SCANCODE_W},
               {"ArrowUp", SDL_SCANCODE_UP},
               {"Space", SDL_SCANCODE_SPACE},
               {"Escape", SDL_SCANCODE_ESCAPE},
               {"Enter", SDL_SCANCODE_RETURN},
               {"AltLeft", SDL_SCANCODE_LALT},
               {"F11", SDL_SCANCODE_F11},
               {"Numpad7", SDL_SCANCODE_KP_7},
               {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
               {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
               {"Digit0", SDL_SCANCODE_0},
               {"Backquote", SDL_SCANCODE_GRAVE}};
  for (const auto& c : cases)
    EXPECT_EQ(DirectInputFromDomCode(c.Dom), DirectInputFromUsage(c.Sdl)) << c.Dom;
  EXPECT_EQ(DirectInputFromDomCode("Unidentified"), 0);
  EXPECT_EQ(DirectInputFromDomCode(""), 0);
}

// X events as a player makes them: keys by DirectInput code, pointer position and motion, the
// three buttons, the pointer warp that must not count as motion, and closing the window.
struct Recorder : EventSink {
  bool Quit = false;
  std::vector<std::pair<int, bool>> Keys, Buttons;
  int X = -1, Y = -1, DX = 0, DY = 0, Moves = 0;
  void OnQuit() override { Quit = true; }
  void OnKey(int code, bool down) override { Keys.push_back({code, down}); }
  void OnMouseMove(int x, int y, int dx, int dy) override {
    X = x, Y = y, DX += dx, DY += dy, ++Moves;
  }
  void OnMouseButton(int button, bool down) override { Buttons.push_back({button, down}); }
};

bool Shell(const std::string& cmd) {
  return std::system(cmd.c_str()) == 0;
}

// Events reach us when the X server gets round to them; on a busy machine that can take a
// while, so pump until what the step expects has arrived (or give up after a few seconds).
template <class Done> void PumpUntil(Backend& gl, Recorder& rec, Done done) {
  constexpr int kPollMs = 5, kGiveUpMs = 5000;
  for (int waited = 0; waited < kGiveUpMs && !done(); waited += kPollMs) {
    gl.PollEvents(rec);
    struct timespec ts {
      0, kPollMs * 1'000'000
    };
    nanosleep(&ts, nullptr);
  }
  gl.PollEvents(rec); // and anything that came with it
}

TEST(GlBackendInput, XdotoolKeysPointerButtonsAndClose) {
  ASSERT_TRUE(Shell("command -v xdotool > /dev/null"))
      << "xdotool is missing: scripts/deps.sh installs it";
  auto gl = CreateGlBackend();
  ASSERT_TRUE(gl->CreateWindowed(kW, kH, "gl input test")) << gl->LastError();
  int cx = 0, cy = 0;
  gl->GetWindowCentre(cx, cy);
  const int left = cx - kW / 2, top = cy - kH / 2; // no window manager: no borders
  Recorder rec;
  ASSERT_TRUE(Shell("xdotool search --sync --onlyvisible --name 'gl input test' > /dev/null"));

  // Without a window manager the focus follows the pointer: bring it in first.
  ASSERT_TRUE(
      Shell("xdotool mousemove " + std::to_string(left + 100) + " " + std::to_string(top + 50)));
  PumpUntil(*gl, rec, [&] { return rec.X == 100 && rec.Y == 50; });
  EXPECT_EQ(rec.X, 100);
  EXPECT_EQ(rec.Y, 50);
  ASSERT_TRUE(Shell("xdotool key w Escape Up KP_Enter Shift_L space z && "
                    "xdotool click 1 click 3 click 2"));
  const std::vector<int> codes = {17, 1, 200, 0x9C, 0x2A, 57, 44};
  PumpUntil(*gl, rec,
            [&] { return rec.Keys.size() >= codes.size() * 2 && rec.Buttons.size() >= 6; });
  ASSERT_EQ(rec.Keys.size(), codes.size() * 2);
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(rec.Keys[2 * i], std::make_pair(codes[i], true)) << i;
    EXPECT_EQ(rec.Keys[2 * i + 1], std::make_pair(codes[i], false)) << i;
  }
  const std::vector<std::pair<int, bool>> buttons = {{1, true},  {1, false}, {2, true},
                                                     {2, false}, {3, true},  {3, false}};
  EXPECT_EQ(rec.Buttons, buttons);

  rec.DX = rec.DY = 0;
  ASSERT_TRUE(Shell("xdotool mousemove_relative -- 7 -5"));
  PumpUntil(*gl, rec, [&] { return rec.X == 107 && rec.Y == 45; });
  EXPECT_EQ(rec.DX, 7);
  EXPECT_EQ(rec.DY, -5);

  rec.DX = rec.DY = 0;
  gl->WarpPointer(cx, cy);
  PumpUntil(*gl, rec, [&] { return rec.X == kW / 2 && rec.Y == kH / 2; });
  EXPECT_EQ(rec.X, kW / 2);
  EXPECT_EQ(rec.Y, kH / 2);
  EXPECT_EQ(rec.DX, 0);
  EXPECT_EQ(rec.DY, 0);

  // The close button of a window manager sends WM_DELETE_WINDOW; send it as one would.
  EXPECT_FALSE(rec.Quit);
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  FILE* search = popen("xdotool search --name 'gl input test'", "r");
  ASSERT_NE(search, nullptr);
  unsigned long window = 0;
  EXPECT_EQ(fscanf(search, "%lu", &window), 1);
  pclose(search);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, window, False, NoEventMask, &ev);
  XCloseDisplay(dpy);
  PumpUntil(*gl, rec, [&] { return rec.Quit; });
  EXPECT_TRUE(rec.Quit);
}

// Full screen takes the gamma in the shader: 1.5 lifts a mid grey to (x / 255)^(1 / 1.5).
// Without a window manager X leaves a full-screen window at the size it was made with, so the
// test asks for the screen's own size.
TEST(GlBackendFullscreen, AppliesGammaToDrawnPixelsAndTheClearColour) {
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  const int screenW = DisplayWidth(dpy, DefaultScreen(dpy));
  const int screenH = DisplayHeight(dpy, DefaultScreen(dpy));
  XCloseDisplay(dpy);
  auto gl = CreateGlBackend();
  ASSERT_TRUE(gl->CreateFullscreen(screenW, screenH, 1.5f, "gl gamma test")) << gl->LastError();
  int w = 0, h = 0;
  gl->GetDrawableSize(w, h);
  EXPECT_EQ(w, screenW);
  EXPECT_EQ(h, screenH);
  gl->BeginFrame(0xFF404040);
  const std::vector<Vertex> quad = Quad(0, 0, 50, 50, 0xFF808080);
  gl->DrawTriangles(State2D(), quad.data(), int(quad.size()));
  gl->EndFrame();
  Image img;
  ASSERT_TRUE(gl->ReadFrame(img));
  const int grey = int(std::lround(255 * std::pow(128 / 255.0, 1 / 1.5)));
  const int dark = int(std::lround(255 * std::pow(64 / 255.0, 1 / 1.5)));
  EXPECT_TRUE(Near(PixelAt(img, 20, 20), {grey, grey, grey}));
  EXPECT_TRUE(Near(PixelAt(img, 80, 80), {dark, dark, dark}));

  // Back to a window: the same context, gamma gone, textures kept.
  gl->UploadTexture(5, Solid(2, 2, {{0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}}));
  ASSERT_TRUE(gl->CreateWindowed(200, 150, "gl gamma test"));
  gl->GetDrawableSize(w, h);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
  // Mesa reallocates the back buffer of a resized window once more at the first swap, so the
  // first frame after a mode switch cannot be read back; the second can.
  gl->BeginFrame(0xFF404040);
  gl->EndFrame();
  gl->BeginFrame(0xFF404040);
  const std::vector<Vertex> tex = Quad(0, 0, 50, 50, 0xFFFFFFFF);
  gl->DrawTriangles(State2D(5), tex.data(), int(tex.size()));
  gl->EndFrame();
  ASSERT_TRUE(gl->ReadFrame(img));
  EXPECT_TRUE(Near(PixelAt(img, 20, 20), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(img, 80, 80), {64, 64, 64}));
}

// Full screen on and off at any time: the window comes back at the size and place it had, the
// game keeps its logical size and a screenshot is of that size. Xvfb has no window manager, and
// without one X leaves the window as it was while SDL reports the full-screen size, so the
// pixels in full screen are checked in the next test, on a window made larger instead.
TEST(GlBackendFullScreen, TogglesKeepingTheWindowAndTheLogicalPictureSize) {
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  const int screenW = DisplayWidth(dpy, DefaultScreen(dpy));
  const int screenH = DisplayHeight(dpy, DefaultScreen(dpy));
  XCloseDisplay(dpy);
  auto gl = CreateGlBackend();
  ASSERT_TRUE(gl->CreateWindowed(kW, kH, "gl toggle test")) << gl->LastError();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowPosition(window, 100, 80); // somewhere the centring would not put it
  Recorder rec;
  auto windowIs = [&](int x, int y, int w, int h) {
    int wx = -1, wy = -1, ww = -1, wh = -1;
    SDL_GetWindowPosition(window, &wx, &wy);
    SDL_GetWindowSize(window, &ww, &wh);
    return wx == x && wy == y && ww == w && wh == h;
  };
  PumpUntil(*gl, rec, [&] { return windowIs(100, 80, kW, kH); });
  ASSERT_TRUE(windowIs(100, 80, kW, kH));
  EXPECT_FALSE(gl->IsFullScreen());

  auto frame = [&] {
    gl->BeginFrame(0xFF404040);
    const std::vector<Vertex> quad = Quad(0, 0, kW / 2, kH / 2, 0xFFFF0000); // top-left quarter
    gl->DrawTriangles(State2D(), quad.data(), int(quad.size()));
    gl->EndFrame();
  };
  for (int round = 0; round < 2; ++round) { // on and off any number of times
    gl->SetFullScreen(true);
    EXPECT_TRUE(gl->IsFullScreen());
    PumpUntil(*gl, rec, [&] { return windowIs(0, 0, screenW, screenH); });
    EXPECT_TRUE(windowIs(0, 0, screenW, screenH)) << round;
    int w = 0, h = 0;
    gl->GetDrawableSize(w, h); // the logical size stays
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    frame(); // Mesa reallocates the back buffer at the first swap after a resize
    frame();
    Image img;
    ASSERT_TRUE(gl->ReadFrame(img));
    EXPECT_EQ(img.Width, kW);
    EXPECT_EQ(img.Height, kH);

    gl->SetFullScreen(false);
    EXPECT_FALSE(gl->IsFullScreen());
    PumpUntil(*gl, rec, [&] { return windowIs(100, 80, kW, kH); });
    EXPECT_TRUE(windowIs(100, 80, kW, kH)) << round;
    SDL_GL_GetDrawableSize(window, &w, &h);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    frame();
    frame();
    ASSERT_TRUE(gl->ReadFrame(img));
    EXPECT_EQ(img.Width, kW);
    EXPECT_EQ(img.Height, kH);
    EXPECT_TRUE(Near(PixelAt(img, 20, 20), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(img, kW / 2 + 1, kH / 2 + 1), {64, 64, 64}));
  }
}

// A drawable larger than the game's picture (full screen on a real desktop, or a window made
// larger): the picture fitted with its aspect kept between black bars, the screenshot still of
// the logical size, the pointer reported in logical pixels, and Alt held with Enter seen (the
// game's full-screen chord).
TEST(GlBackendFullScreen, ScalesThePictureBetweenBlackBars) {
  ASSERT_TRUE(Shell("command -v xdotool > /dev/null"));
  auto gl = CreateGlBackend();
  ASSERT_TRUE(gl->CreateWindowed(kW, kH, "gl scale test")) << gl->LastError();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  constexpr int kBigW = 640, kBigH = 400; // 16:10 around a 4:3 picture: bars left and right
  SDL_SetWindowSize(window, kBigW, kBigH);
  Recorder rec;
  ASSERT_TRUE(Shell("xdotool search --sync --onlyvisible --name 'gl scale test' > /dev/null"));
  PumpUntil(*gl, rec, [&] {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w == kBigW && h == kBigH;
  });
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);

  for (int i = 0; i < 2; ++i) { // Mesa reallocates the back buffer at the first swap
    gl->BeginFrame(0xFF404040);
    const std::vector<Vertex> quad = Quad(0, 0, kW / 2, kH / 2, 0xFFFF0000);
    gl->DrawTriangles(State2D(), quad.data(), int(quad.size()));
    gl->EndFrame();
  }
  Image img;
  ASSERT_TRUE(gl->ReadFrame(img));
  ASSERT_EQ(img.Width, kW);
  ASSERT_EQ(img.Height, kH);
  EXPECT_TRUE(Near(PixelAt(img, 0, 0), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(img, kW / 2 - 3, kH / 2 - 3), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(img, kW / 2 + 3, kH / 2 + 3), {64, 64, 64}));
  EXPECT_TRUE(Near(PixelAt(img, kW - 1, kH - 1), {64, 64, 64}));
  EXPECT_TRUE(Near(PixelAt(img, kW - 1, 0), {64, 64, 64}));

  const PixelRect fit = FitRect(kBigW, kBigH, kW, kH);
  EXPECT_EQ(fit.Y, 0);
  ASSERT_GT(fit.X, 20);
  auto windowPixel = [&](int x, int yFromTop) {
    uint8_t p[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, kBigH - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgb{p[0], p[1], p[2]};
  };
  EXPECT_TRUE(Near(windowPixel(fit.X / 2, 10), {0, 0, 0}));                 // left bar
  EXPECT_TRUE(Near(windowPixel(kBigW - fit.X / 2, kBigH - 10), {0, 0, 0})); // right bar
  EXPECT_TRUE(Near(windowPixel(fit.X + 5, 5), {255, 0, 0}));
  EXPECT_TRUE(Near(windowPixel(fit.X + fit.W - 5, kBigH - 5), {64, 64, 64}));

  // The window's centre is the picture's; on a bar the pointer is held at the picture's edge.
  ASSERT_TRUE(Shell("xdotool mousemove " + std::to_string(wx + kBigW / 2) + " " +
                    std::to_string(wy + kBigH / 2)));
  PumpUntil(*gl, rec, [&] { return rec.X == kW / 2 && rec.Y == kH / 2; });
  EXPECT_EQ(rec.X, kW / 2);
  EXPECT_EQ(rec.Y, kH / 2);
  ASSERT_TRUE(Shell("xdotool mousemove " + std::to_string(wx + 3) + " " + std::to_string(wy)));
  PumpUntil(*gl, rec, [&] { return rec.X == 0 && rec.Y == 0; });
  EXPECT_EQ(rec.X, 0);
  EXPECT_EQ(rec.Y, 0);

  // Alt+Enter as a player types it: Alt down before Enter and up after.
  rec.Keys.clear();
  ASSERT_TRUE(Shell("xdotool keydown Alt_L key Return keyup Alt_L"));
  PumpUntil(*gl, rec, [&] { return rec.Keys.size() >= 4; });
  const std::vector<std::pair<int, bool>> chord = {{tv::key::LeftAlt, true},
                                                   {tv::key::Return, true},
                                                   {tv::key::Return, false},
                                                   {tv::key::LeftAlt, false}};
  EXPECT_EQ(rec.Keys, chord);
}

} // namespace
