// A level-like scene through the tv:: API on the OpenGL backend under Xvfb: a lit, fogged
// landscape with its detail picture, a backdrop wall, billboards at three depths drawn out of
// order, a tinted, a fogged and two lit billboards, 2D on top. The screenshot is saved as the
// game saves it and its pixels are checked.
#include "decode.h"

#include <tv/tv.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kW = 800, kH = 600;
constexpr float kCameraY = 5;
constexpr float kFogStart = 30, kFogEnd = 90;
constexpr int kFog[3] = {153, 178, 204}; // fog colour (0.6, 0.7, 0.8) in bytes
constexpr tv::Color kSky = 0xFF3050A0;

struct Rgb {
  int R, G, B;
};

// What fog leaves of colour c at view depth z.
Rgb Fogged(Rgb c, float z) {
  const float f = std::clamp((kFogEnd - z) / (kFogEnd - kFogStart), 0.0f, 1.0f);
  auto mix = [&](int fog, int v) { return int(std::lround(fog + (v - fog) * f)); };
  return {mix(kFog[0], c.R), mix(kFog[1], c.G), mix(kFog[2], c.B)};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 4) {
  if (std::abs(got.R - want.R) <= tolerance && std::abs(got.G - want.G) <= tolerance &&
      std::abs(got.B - want.B) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.R << ", " << got.G << ", " << got.B << "), want (" << want.R << ", "
         << want.G << ", " << want.B << ")";
}

class GlSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tvgl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }

  // A picture from a function of (x, y) giving 0xAARRGGBB.
  template <class F> std::string Picture(const std::string& name, int w, int h, F colourAt) {
    tv::detail::Image img;
    img.Width = w, img.Height = h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t c = colourAt(x, y);
        img.Rgba.insert(img.Rgba.end(),
                        {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
      }
    EXPECT_TRUE(tv::detail::WritePng(Path(name), img));
    return Path(name);
  }

  // Flat ground at y = 0 for the first 100 units, then hills rising behind.
  std::string Land() {
    const uint32_t cols = 41, rows = 41;
    const float originX = -100, originZ = 0, spacing = 5;
    std::string b = "MGL1";
    auto put = [&](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
    put(&cols, 4);
    put(&rows, 4);
    for (float f : {originX, originZ, spacing, spacing})
      put(&f, 4);
    for (uint32_t r = 0; r < rows; ++r)
      for (uint32_t c = 0; c < cols; ++c) {
        const float z = r * spacing, x = originX + c * spacing;
        const float h = z < 100 ? 0.0f : (z - 100) * 0.3f * (1.5f + std::sin(x * 0.08f));
        put(&h, 4);
      }
    std::ofstream(Path("land.mgl"), std::ios::binary) << b;
    return Path("land.mgl");
  }

  std::filesystem::path dir;
};

TEST_F(GlSceneTest, DepthOrderAlphaTestFogTintLightAnd2D) {
  tv::TVEngine engine(tv::BackendKind::GL);
  engine.SetLogFile(Path("debug.log"));
  engine.EnableLogFile(true);
  engine.SetFixedFrameMs(16);
  engine.SetWindowTitle("gl scene test");
  ASSERT_TRUE(engine.InitWindowed(kW, kH));

  tv::TVTextureFactory tex;
  tv::TVScene scene;
  tv::TVCamera camera;
  tv::TVAtmosphere atmo;
  tv::TVMaterialFactory materials;
  tv::TVScreen2DImmediate screen;
  tv::TVGlobals globals;
  tv::TVLandscape land;

  auto solid = [](uint32_t c) { return [c](int, int) { return c; }; };
  const int red =
      tex.LoadTexture(Picture("red.png", 8, 8, solid(0xFFFF0000)), "Red", -1, -1, tv::kKeyAlpha);
  // Green with a see-through middle half: the alpha test must cut it out.
  const int holed = tex.LoadTexture(Picture("holed.png", 16, 16,
                                            [](int x, int y) {
                                              const bool hole =
                                                  x >= 4 && x < 12 && y >= 4 && y < 12;
                                              return hole ? 0x0000FF00u : 0xFF00FF00u;
                                            }),
                                    "Holed", -1, -1, tv::kKeyAlpha);
  const int blue =
      tex.LoadTexture(Picture("blue.png", 8, 8, solid(0xFF0000FF)), "Blue", -1, -1, tv::kKeyAlpha);
  const int white = tex.LoadTexture(Picture("white.png", 8, 8, solid(0xFFFFFFFF)), "White");
  tex.LoadTexture(Picture("wall.png", 8, 8, solid(0xFFA040A0)), "WallTex");
  tex.LoadTexture(Picture("land.png", 64, 64, solid(0xFF50B040)), "LandTex");
  tex.LoadTexture(
      Picture("detail.png", 16, 16,
              [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0xFF909090u : 0xFF707070u; }),
      "DetailTex");
  ASSERT_TRUE(red && holed && blue && white);

  ASSERT_TRUE(land.LoadFromFile(Land()));
  land.SetTexture("LandTex");
  land.SetDetailTexture("DetailTex");
  land.SetDetailTiling(true, 40, 40);

  tv::TVMesh* wall = scene.CreateMesh("wall");
  wall->AddWall("WallTex", -80, 70, 80, 70, 20, -5, 4, 2); // top at y = 15

  struct Board {
    int Texture;
    float X, Z, Size;
  };
  tv::TVMesh* middle = scene.CreateBillboard(holed, 0, kCameraY, 24.8f, 6, 6, "middle");
  tv::TVMesh* nearBoard = scene.CreateBillboard(red, -2, kCameraY, 20, 3, 3, "near");
  tv::TVMesh* farBoard = scene.CreateBillboard(blue, 1, kCameraY, 35, 12, 12, "far");
  for (tv::TVMesh* m : {middle, nearBoard, farBoard})
    m->SetAlphaTest(true, 128);
  tv::TVMesh* tinted = scene.CreateBillboard(white, 6, 8, 24.8f, 1.5f, 1.5f, "tinted");
  tinted->SetColor(globals.MakeColor(1, 0.5f, 0.25f, 1));
  tv::TVMesh* fogged = scene.CreateBillboard(white, -14, 11, 60, 4, 4, "fogged");
  tv::TVMesh* bright = scene.CreateBillboard(white, -7, 8.5f, 24.8f, 1.5f, 1.5f, "bright");
  tv::TVMesh* dark = scene.CreateBillboard(white, -5, 8.5f, 24.8f, 1.5f, 1.5f, "dark");
  const int brightMat = materials.CreateMaterial("Bright");
  materials.SetDiffuse(brightMat, 0.8f, 0.8f, 0.8f, 1);
  const int darkMat = materials.CreateMaterial("Dark");
  materials.SetDiffuse(darkMat, 0.2f, 0.2f, 0.2f, 1);
  bright->SetMaterial("Bright");
  dark->SetMaterial("Dark");

  camera.SetPositionAndLookAt(0, kCameraY, 0, 0, kCameraY, 100);
  scene.SetViewFrustum(40, 400);
  atmo.SetFogColor(0.6f, 0.7f, 0.8f);
  atmo.SetFogRange(kFogStart, kFogEnd);
  atmo.EnableFog(true);

  const std::string shot =
      std::getenv("BW_GL_SCENE_PNG") ? std::getenv("BW_GL_SCENE_PNG") : Path("scene.png");
  engine.BeginFrame(kSky);
  land.Render();
  wall->Render();
  // Out of depth order on purpose: the depth test, not the call order, decides.
  for (tv::TVMesh* m : {middle, nearBoard, farBoard, tinted, fogged, bright, dark})
    m->Render();
  screen.SetBlendMode(5);
  screen.DrawFilledBox(20, 20, 120, 70, 0x80FF0000, 0x80FF0000, 0x80FF0000, 0x80FF0000);
  float nx = 0, ny = 0;
  ASSERT_TRUE(screen.ProjectToScreen(-2, kCameraY, 20, nx, ny));
  screen.DrawFilledBox(nx - 40, ny - 40, nx - 20, ny - 20, 0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00,
                       0xFFFFFF00); // over the near billboard: 2D is on top of everything
  engine.EndFrame();
  ASSERT_TRUE(engine.SaveScreenshot(shot));

  tv::detail::Image img;
  std::string err;
  ASSERT_TRUE(tv::detail::DecodeImageFile(shot, img, err)) << err;
  ASSERT_EQ(img.Width, kW);
  ASSERT_EQ(img.Height, kH);
  auto at = [&](float x, float y) {
    const uint8_t* p = &img.Rgba[(size_t(std::lround(y)) * kW + size_t(std::lround(x))) * 4];
    return Rgb{p[0], p[1], p[2]};
  };
  auto screenOf = [&](float x, float y, float z) {
    float sx = 0, sy = 0;
    EXPECT_TRUE(screen.ProjectToScreen(x, y, z, sx, sy));
    return std::pair{sx, sy};
  };

  // Sky above the wall, untouched by fog; the wall a third of the way into the fog.
  EXPECT_TRUE(Near(at(600, 2), {0x30, 0x50, 0xA0}));
  auto [wx, wy] = screenOf(30, 8, 70);
  EXPECT_TRUE(Near(at(wx, wy), Fogged({0xA0, 0x40, 0xA0}, 70)));

  // Depth order: red (z 20) over green (24.8) over blue (35), whatever order they came in.
  auto [cx, cy] = screenOf(-2, kCameraY, 20);
  EXPECT_TRUE(Near(at(cx, cy), {255, 0, 0}));
  auto [gx, gy] = screenOf(2.3f, kCameraY + 2.3f, 24.8f); // green rim, clear of red
  EXPECT_TRUE(Near(at(gx, gy), {0, 255, 0}));
  // Alpha test: through the green picture's hole the far blue billboard shows, lightly fogged.
  auto [hx, hy] = screenOf(0.8f, kCameraY - 0.8f, 24.8f);
  EXPECT_TRUE(Near(at(hx, hy), Fogged({0, 0, 255}, 35)));
  auto [bx, by] = screenOf(5.5f, 1.5f, 35); // blue alone
  EXPECT_TRUE(Near(at(bx, by), Fogged({0, 0, 255}, 35)));

  // Tint multiplies the picture; fog halfway through its range halves the colour to the fog.
  auto [tx, ty] = screenOf(6, 8, 24.8f);
  EXPECT_TRUE(Near(at(tx, ty), {255, 128, 64}));
  auto [fx, fy] = screenOf(-14, 11, 60);
  EXPECT_TRUE(Near(at(fx, fy), Fogged({255, 255, 255}, 60)));

  // A diffuse of 0.2 is clearly darker than 0.8 under the same light.
  auto [lx, ly] = screenOf(-7, 8.5f, 24.8f);
  auto [dx, dy] = screenOf(-5, 8.5f, 24.8f);
  const Rgb lit = at(lx, ly), shaded = at(dx, dy);
  EXPECT_GT(lit.R, shaded.R * 2) << lit.R << " vs " << shaded.R;
  EXPECT_GT(lit.R - shaded.R, 80) << lit.R << " vs " << shaded.R;
  EXPECT_GT(shaded.R, 20);

  // The landscape: lit green near the camera, the detail checker darkening and lightening it
  // around the picture's own colour; the hills rising behind the wall lie past the fog's end.
  const Rgb ground = at(400, 590);
  EXPECT_GT(ground.G, ground.R + 40);
  EXPECT_GT(ground.G, ground.B + 60);
  int darkest = 255, lightest = 0;
  for (int x = 0; x < kW; x += 4) {
    darkest = std::min(darkest, at(float(x), 560).G);
    lightest = std::max(lightest, at(float(x), 560).G);
  }
  EXPECT_GT(lightest - darkest, 30);
  auto [hillX, hillY] = screenOf(-58.9f, 30, 150); // under the crest of a hill
  EXPECT_TRUE(Near(at(hillX, hillY), {kFog[0], kFog[1], kFog[2]}));

  // 2D on top: a half-transparent red box over the sky, an opaque yellow one over the red
  // billboard.
  EXPECT_TRUE(Near(at(70, 45), {(255 + 0x30) / 2, 0x50 / 2, 0xA0 / 2}, 5));
  EXPECT_TRUE(Near(at(cx - 30, cy - 30), {255, 255, 0}));
}

} // namespace
