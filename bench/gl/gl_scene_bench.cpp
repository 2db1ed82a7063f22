// Frames through the tv:: API on the OpenGL backend, as the game submits them: 2000 blended
// 64-pixel billboards, and a lit, fogged, detail-textured landscape with its backdrop wall, at
// 800 × 600 and 1280 × 1024. Run by hand under Xvfb:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/gl_scene_bench
#include "decode.h"

#include <tv/tv.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

// Both benchmarks look along +z from z 0 at height kCameraY, so kPlayPlaneZ is also the distance
// from the camera to the billboards, and the size arithmetic in BM_Billboards relies on that.
constexpr int kBillboards = 2000;
constexpr float kBillboardPixels = 64;
constexpr float kFovDeg = 40;
constexpr float kPlayPlaneZ = 24.8f;
constexpr float kCameraY = 5;

// The folder is made on the first call and its path kept for later ones; the process id in the
// name keeps runs at the same time apart.
std::filesystem::path Scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("tvglbench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// With `disc` set, alpha is 255 inside the circle that touches the picture's edges and 0 outside.
// In a 64-pixel sprite the corner pixel has dx = dy = -0.492, whose squares sum to 0.484, above
// 0.25, so it is transparent.
std::string Picture(const std::string& name, int side, bool disc) {
  tv::detail::Image img;
  img.Width = img.Height = side;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
      const bool inside = !disc || dx * dx + dy * dy < 0.25f;
      img.Rgba.insert(img.Rgba.end(), {uint8_t(x * 255 / side), uint8_t(y * 255 / side), 160,
                                       uint8_t(inside ? 255 : 0)});
    }
  const std::string path = (Scratch() / name).string();
  tv::detail::WritePng(path, img);
  return path;
}

// The file is the tag, two 32-bit counts, four floats (origin, then spacing) and the heights row
// by row, all in the machine's own byte order: 28 bytes of header and 129 × 129 × 4 of heights.
std::string Land() {
  const uint32_t cols = 129, rows = 129; // 128 × 128 cells, 32768 triangles
  // One sample more than cells each way: 128 steps of 1.875 cover x -120 to 120 and z 0 to 240.
  const float originX = -120, originZ = 0, spacing = 240.0f / 128;
  std::string b = "MGL1";
  auto put = [&](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
  put(&cols, 4);
  put(&rows, 4);
  for (float f : {originX, originZ, spacing, spacing})
    put(&f, 4);
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      const float x = originX + c * spacing, z = r * spacing;
      // Past z 120 the ground also climbs by 0.2 per unit, reaching 24 above the hills at z 240.
      const float h =
          3 * std::sin(x * 0.07f) * std::cos(z * 0.05f) + (z > 120 ? (z - 120) * 0.2f : 0);
      put(&h, 4);
    }
  const std::string path = (Scratch() / "land.mgl").string();
  std::ofstream(path, std::ios::binary) << b;
  return path;
}

// The engine is declared first, so it is constructed before the other members and destroyed after
// them.
struct Fixture {
  tv::TVEngine Engine{tv::BackendKind::GL};
  tv::TVTextureFactory Tex;
  tv::TVScene Scene;
  tv::TVCamera Camera;
  tv::TVAtmosphere Atmo;
  bool Ok = false;

  // A failed window only leaves Ok false, so callers must test it before drawing.
  Fixture(int w, int h) {
    Engine.SetFixedFrameMs(16); // no frame cap: the frame takes what it takes
    Engine.SetWindowTitle("gl scene bench");
    Ok = Engine.InitWindowed(w, h);
    Camera.SetPositionAndLookAt(0, kCameraY, 0, 0, kCameraY, 100);
    Scene.SetViewFrustum(kFovDeg, 400);
    Atmo.SetFogColor(0.6f, 0.7f, 0.8f);
    Atmo.SetFogRange(60, 200);
    Atmo.EnableFog(true);
  }
};

void BM_Billboards(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Fixture f(w, h);
  if (!f.Ok) {
    state.SkipWithError("no window");
    return;
  }
  const int sprite =
      f.Tex.LoadTexture(Picture("sprite.png", 64, true), "Sprite", -1, -1, tv::kKeyAlpha);
  // Half the view's height at the play plane: tan 20° × 24.8 is about 9.03. At 800 × 600 a side is
  // then 64 / 600 × 18.05, about 1.93 units, which covers 64 pixels.
  const float halfH = std::tan(kFovDeg / 2 * float(M_PI) / 180) * kPlayPlaneZ;
  const float halfW = halfH * float(w) / float(h);
  const float side = kBillboardPixels / float(h) * 2 * halfH;
  std::mt19937 rng(7);
  // Centres stay half a side inside the view's edges, so boards at the play plane are not clipped
  // and the pixels filled stay comparable between sizes.
  std::uniform_real_distribution<float> x(-halfW + side / 2, halfW - side / 2),
      y(kCameraY - halfH + side / 2, kCameraY + halfH - side / 2), dz(-0.5f, 0.5f);
  std::vector<tv::TVMesh*> boards;
  for (int i = 0; i < kBillboards; ++i)
    boards.push_back(f.Scene.CreateBillboard(sprite, x(rng), y(rng), kPlayPlaneZ + dz(rng), side,
                                             side, "board"));

  for (auto _ : state) {
    f.Engine.BeginFrame(0xFF99B3CC);
    for (tv::TVMesh* m : boards)
      m->Render();
    f.Engine.EndFrame();
  }
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LandscapeFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Fixture f(w, h);
  if (!f.Ok) {
    state.SkipWithError("no window");
    return;
  }
  // The names given here are the ones the landscape and the wall refer to below.
  f.Tex.LoadTexture(Picture("land.png", 512, false), "LandTex");
  f.Tex.LoadTexture(Picture("detail.png", 128, false), "DetailTex");
  f.Tex.LoadTexture(Picture("wall.png", 256, false), "WallTex");
  tv::TVLandscape land;
  land.LoadFromFile(Land());
  land.SetTexture("LandTex");
  land.SetDetailTexture("DetailTex");
  land.SetDetailTiling(true, 32, 32);
  tv::TVMesh* wall = f.Scene.CreateMesh("wall");
  wall->AddWall("WallTex", -200, 150, 200, 150, 120, -10, 4, 1);

  auto frame = [&] {
    f.Engine.BeginFrame(0xFF99B3CC);
    land.Render();
    wall->Render();
    f.Engine.EndFrame();
  };
  frame(); // the first use of a shader variant compiles it
  for (auto _ : state)
    frame();
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void Sizes(benchmark::internal::Benchmark* b) {
  // The CPU column is the whole process (llvmpipe draws on its own threads): on a busy machine
  // it is the steadier figure; on an idle one the frame takes about CPU time / cores.
  b->Args({800, 600})->Args({1280, 1024})->Unit(benchmark::kMillisecond);
  // With real time in use, the fps counters divide by wall-clock time and not by the CPU time
  // summed over threads.
  b->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_Billboards)->Apply(Sizes);
BENCHMARK(BM_LandscapeFrame)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
