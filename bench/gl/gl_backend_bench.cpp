// Frames through the OpenGL backend seam, presented and finished: 2000 billboards (blended and
// alpha-tested) and a lit, fogged, detail-textured landscape, at 800 × 600 and 1280 × 1024.
// Run by hand under Xvfb:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/gl_backend_bench
#include "backend.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace tv::detail;

namespace {

constexpr int kBillboards = 2000;
constexpr float kBillboardPixels = 64; // on-screen side of each billboard
constexpr float kFovTan = 0.36397f;    // tan(20°): the game's 40° vertical field of view
constexpr float kPlayPlaneZ = 24.8f;   // world units from the camera
constexpr int kLandCells = 128;        // landscape grid: 128 × 128 cells, 32768 triangles

FrameView CameraView(int w, int h) {
  FrameView v{};
  const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -4, 0, 1}; // camera at y = 4
  const float nearZ = kNearPlane, farZ = 500, f = 1 / kFovTan, aspect = float(w) / float(h);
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
  v.Fog = {true, 60.0f, 200.0f, 0.6f, 0.7f, 0.8f};
  const float light[3] = {-0.3f, 0.8f, -0.52f};
  std::copy(light, light + 3, v.LightDir);
  return v;
}

Image Sprite(int side) {
  Image img;
  img.Width = img.Height = side;
  img.Rgba.resize(size_t(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
      uint8_t* p = &img.Rgba[(size_t(y) * side + x) * 4];
      p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 4), p[2] = 200;
      p[3] = dx * dx + dy * dy < 0.25f ? 255 : 0; // a disc: the corners are see-through
    }
  return img;
}

void AddQuad(std::vector<Vertex>& out, float x1, float y1, float x2, float y2, float z) {
  const uint32_t c = 0xFFFFFFFF;
  const Vertex a{x1, y2, z, 0, 0, c, 0, 0, -1}, b{x2, y2, z, 1, 0, c, 0, 0, -1},
      d{x1, y1, z, 0, 1, c, 0, 0, -1}, e{x2, y1, z, 1, 1, c, 0, 0, -1};
  out.insert(out.end(), {a, b, e, a, e, d});
}

// Billboards spread over the play plane, each kBillboardPixels wide on screen, one draw call
// each as the core submits them (equal state, so the backend merges them).
std::vector<Vertex> Billboards(int w, int h) {
  std::vector<Vertex> v;
  std::mt19937 rng(7);
  const float halfH = kFovTan * kPlayPlaneZ, halfW = halfH * float(w) / float(h);
  const float side = kBillboardPixels / float(h) * 2 * halfH;
  std::uniform_real_distribution<float> x(-halfW, halfW - side), y(4 - halfH, 4 + halfH - side),
      dz(-0.5f, 0.5f);
  for (int i = 0; i < kBillboards; ++i) {
    const float bx = x(rng), by = y(rng);
    AddQuad(v, bx, by, bx + side, by + side, kPlayPlaneZ + dz(rng));
  }
  return v;
}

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
