// Frames through the OpenGL backend seam, presented and finished: 2000 billboards (blended and
// alpha-tested) and a lit, fogged, detail-textured landscape, at 800 × 600 and 1280 × 1024.
// Run by hand under Xvfb:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/gl_backend_bench
#include "probe_scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace tv::detail;
using namespace probe;

namespace {

constexpr int kLandCells = 128; // landscape grid: 128 × 128 cells, 32768 triangles

// Rolling hills from the camera out to the fog, stretched picture and tiled detail.
std::vector<Vertex> Landscape() {
  const float x0 = -120, z0 = 5, cell = 240.0f / kLandCells;
  auto height = [](float x, float z) { return 3 * std::sin(x * 0.07f) * std::cos(z * 0.05f) - 2; };
  auto vertex = [&](int i, int j) {
    const float x = x0 + i * cell, z = z0 + j * cell;
    const float hx = height(x + 0.1f, z) - height(x - 0.1f, z);
    const float hz = height(x, z + 0.1f) - height(x, z - 0.1f);
    const float nx = -hx / 0.2f, nz = -hz / 0.2f, len = std::sqrt(nx * nx + 1 + nz * nz);
    return Vertex{x,
                  height(x, z),
                  z,
                  float(i) / kLandCells,
                  1 - float(j) / kLandCells,
                  0xFFFFFFFF,
                  nx / len,
                  1 / len,
                  nz / len};
  };
  std::vector<Vertex> v;
  for (int j = 0; j < kLandCells; ++j)
    for (int i = 0; i < kLandCells; ++i)
      v.insert(v.end(), {vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1), vertex(i, j),
                         vertex(i + 1, j + 1), vertex(i, j + 1)});
  return v;
}

struct Window {
  std::unique_ptr<Backend> Gl = CreateGlBackend();
  bool Ok;
  Window(int w, int h) : Ok(Gl->CreateWindowed(w, h, "gl bench")) {
    if (!Ok) return;
    Gl->UploadTexture(1, Sprite(64));
    Gl->UploadTexture(2, Sprite(512));
    Gl->UploadTexture(3, Sprite(128));
  }
};

enum class Scene { BlendedBillboards, AlphaTestedBillboards, Landscape };

void RunFrames(benchmark::State& state, Scene scene) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Window win(w, h);
  if (!win.Ok) {
    state.SkipWithError(("no window: " + win.Gl->LastError()).c_str());
    return;
  }
  const FrameView view = CameraView(w, h);
  const std::vector<Vertex> boards = Billboards(w, h), land = Landscape();
  DrawState board;
  board.Texture = 1;
  board.Fog = true;
  if (scene == Scene::BlendedBillboards) {
    board.Blend = BlendKind::Alpha;
    board.DepthWrite = false;
  } else {
    board.AlphaTest = true;
  }
  DrawState ground;
  ground.Texture = 2;
  ground.DetailTexture = 3;
  ground.DetailTileU = ground.DetailTileV = 32;
  ground.Lit = ground.Fog = true;
  ground.Diffuse[0] = ground.Diffuse[1] = ground.Diffuse[2] = 0.8f;
  ground.Ambient[0] = ground.Ambient[1] = ground.Ambient[2] = 0.3f;

  auto frame = [&] {
    win.Gl->BeginFrame(0xFF99B3CC);
    win.Gl->SetView(view);
    if (scene == Scene::Landscape) {
      win.Gl->DrawTriangles(ground, land.data(), int(land.size()));
    } else {
      for (size_t i = 0; i < boards.size(); i += 6)
        win.Gl->DrawTriangles(board, &boards[i], 6);
    }
    win.Gl->EndFrame(); // Mesa finishes the frame and copies it to the X server here
  };
  frame(); // the first use of a shader variant compiles it
  for (auto _ : state)
    frame();
  const double pixels = scene == Scene::Landscape
                            ? double(w) * h
                            : kBillboards * double(kBillboardPixels) * kBillboardPixels;
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["Mpix/s"] =
      benchmark::Counter(pixels * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_BlendedBillboards(benchmark::State& s) {
  RunFrames(s, Scene::BlendedBillboards);
}
void BM_AlphaTestedBillboards(benchmark::State& s) {
  RunFrames(s, Scene::AlphaTestedBillboards);
}
void BM_Landscape(benchmark::State& s) {
  RunFrames(s, Scene::Landscape);
}

void Sizes(benchmark::internal::Benchmark* b) {
  // The CPU column is the whole process (llvmpipe draws on its own threads): on a busy machine
  // it is the steadier figure; on an idle one the frame takes about CPU time / cores.
  b->Args({800, 600})->Args({1280, 1024})->Unit(benchmark::kMillisecond);
  b->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_BlendedBillboards)->Apply(Sizes);
BENCHMARK(BM_AlphaTestedBillboards)->Apply(Sizes);
BENCHMARK(BM_Landscape)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
