// The fill probe's scene, shared by the benchmarks: 2000 billboards of 64 × 64 screen pixels
// spread over the play plane, seen through the game's camera, as one draw call of equal state.
#pragma once

#include "backend.h"

#include <algorithm>
#include <random>
#include <vector>

namespace probe {

using namespace tv::detail;

constexpr int kBillboards = 2000;
constexpr float kBillboardPixels = 64; // on-screen side of each billboard
constexpr float kFovTan = 0.36397f;    // tan(20°): the game's 40° vertical field of view
constexpr float kPlayPlaneZ = 24.8f;   // world units from the camera

inline FrameView CameraView(int w, int h) {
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

inline Image Sprite(int side) {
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

inline void AddQuad(std::vector<Vertex>& out, float x1, float y1, float x2, float y2, float z) {
  const uint32_t c = 0xFFFFFFFF;
  const Vertex a{x1, y2, z, 0, 0, c, 0, 0, -1}, b{x2, y2, z, 1, 0, c, 0, 0, -1},
      d{x1, y1, z, 0, 1, c, 0, 0, -1}, e{x2, y1, z, 1, 1, c, 0, 0, -1};
  out.insert(out.end(), {a, b, e, a, e, d});
}

// Billboards spread over the play plane, each kBillboardPixels wide on screen, one draw call
// each as the core submits them (equal state, so the backend merges them).
inline std::vector<Vertex> Billboards(int w, int h) {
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

} // namespace probe
