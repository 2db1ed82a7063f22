// Frames through the tv:: API on the headless backend: the core's own cost of placing 2000
// billboards (geometry, state, trace) and of a landscape frame (visible columns, water), at
// 800 × 600 and 1280 × 1024. The GL figures for the same frames are in bench/gl.
//   build/bin/engine_bench
#include "decode.h"

#include <tv/tv.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kBillboards = 2000;
constexpr float kPlayPlaneZ = 24.8f;

std::filesystem::path Scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("tvcorebench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

std::string Picture(const std::string& name) {
  tv::detail::Image img;
  img.Width = img.Height = 64;
  img.Rgba.assign(64 * 64 * 4, 200);
  std::string path = (Scratch() / name).string();
  tv::detail::WritePng(path, img);
  return path;
}

// A level-shaped field: cols × rows samples over x -100..1124 and z 0..100, rolling hills.
std::string Land(uint32_t cols, uint32_t rows) {
  float originX = -100, originZ = 0, sx = 1224.0f / (cols - 1), sz = 100.0f / (rows - 1);
  std::string b = "MGL1";
  auto put = [&](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
  put(&cols, 4);
  put(&rows, 4);
  for (float f : {originX, originZ, sx, sz})
    put(&f, 4);
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      float h = 3 * std::sin(c * 0.05f) + 0.05f * r;
      put(&h, 4);
    }
  std::string path = (Scratch() / ("land_" + std::to_string(cols) + ".mgl")).string();
  std::ofstream(path, std::ios::binary) << b;
  return path;
}

std::unique_ptr<tv::TVEngine> Engine(int w, int h) {
  auto e = std::make_unique<tv::TVEngine>(tv::BackendKind::Headless);
  e->SetFixedFrameMs(16);
  e->InitWindowed(w, h);
  return e;
}

// 2000 blended, alpha-tested, lit sprites spread over the play plane and behind it, each moved,
// tinted and turned every frame as the game's object pass does.
void BM_BillboardFrame(benchmark::State& state) {
  auto engine = Engine(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  tv::TVTextureFactory textures;
  tv::TVScene scene;
  tv::TVMaterialFactory mats;
  mats.CreateMaterial("objmat");
  int tex = textures.LoadTexture(Picture("sprite.png"), "sprite", -1, -1, tv::kKeyAlpha);
  std::vector<tv::TVMesh*> meshes;
  for (int i = 0; i < kBillboards; ++i) {
    tv::TVMesh* m = scene.CreateBillboard(tex, 0, 0, 0, 2, 2, "obj");
    m->SetBlendMode(2);
    m->SetAlphaTest(true, 1);
    m->SetMaterial("objmat");
    meshes.push_back(m);
  }
  float t = 0;
  for (auto _ : state) {
    engine->BeginFrame();
    for (int i = 0; i < kBillboards; ++i) {
      tv::TVMesh* m = meshes[i];
      m->SetPosition(static_cast<float>(i % 40) - 20, static_cast<float>(i / 40 % 10) - 5,
                     kPlayPlaneZ + (i % 7) + t);
      m->SetRotation(0, i % 2 ? 180.0f : 0, 5);
      m->SetColor(0xFFFFFFFF);
      m->Render();
    }
    engine->EndFrame();
    t = t > 1 ? 0 : t + 0.01f;
  }
  state.counters["triangles"] = scene.GetTriangleCount();
}
BENCHMARK(BM_BillboardFrame)->Args({800, 600})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);

// The landscape, its water and the backdrop wall, the camera in the middle of the level.
void BM_LandscapeFrame(benchmark::State& state) {
  auto engine = Engine(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  tv::TVTextureFactory textures;
  tv::TVScene scene;
  tv::TVCamera camera;
  tv::TVAtmosphere atmo;
  textures.LoadTexture(Picture("land.png"), "HugeLandTex");
  textures.LoadTexture(Picture("detail.png"), "DetailLandTex");
  textures.LoadTexture(Picture("water.png"), "watertex");
  textures.LoadTexture(Picture("sky.png"), "skybox");
  scene.SetViewFrustum(40, 110);
  camera.SetPositionAndLookAt(512, 5, 0, 512, 5, 100);
  atmo.SetFogRange(40, 110);
  tv::TVLandscape land;
  land.LoadFromFile(Land(static_cast<uint32_t>(state.range(2)), 51));
  land.SetTexture("HugeLandTex");
  land.SetDetailTexture("DetailLandTex");
  land.SetDetailTiling(true, 32, 32);
  land.SetWaterTexture("watertex");
  land.SetWaterScale(128);
  land.EnableWater(true);
  tv::TVMesh* sky = scene.CreateMesh("skyboxmesh");
  sky->AddWall("skybox", -100, 100, 1124, 100, 55, 5, 22.25f, 1);
  for (auto _ : state) {
    engine->BeginFrame();
    atmo.EnableFog(false);
    sky->Render();
    atmo.EnableFog(true);
    land.Render();
    land.RenderWater(true);
    engine->EndFrame();
  }
  state.counters["triangles"] = scene.GetTriangleCount();
}
BENCHMARK(BM_LandscapeFrame)
    ->Args({800, 600, 613})
    ->Args({1280, 1024, 613})
    ->Args({1280, 1024, 2449})
    ->Unit(benchmark::kMicrosecond);

} // namespace
