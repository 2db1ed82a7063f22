// Mesh geometry. Billboards keep a normal towards the camera whatever their turn, so a sprite
// mirrored to face left is lit like one facing right.
#include "geometry.h"

#include "core.h"

#include <cmath>

namespace tv::detail {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

void Rotate(float p[3], int axis, float deg) {
  if (deg == 0) return;
  float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  int a = (axis + 1) % 3, b = (axis + 2) % 3; // z: (x, y); x: (y, z); y: (z, x)
  float pa = p[a], pb = p[b];
  p[a] = pa * c - pb * s;
  p[b] = pa * s + pb * c;
}

// Texture coordinates become uv × scale + offset.
void Scroll(const TVMesh::Impl& m, float& u, float& v) {
  u = u * m.UScale + m.UOffset;
  v = v * m.VScale + m.VOffset;
}

void EmitQuad(const Vertex corners[4], std::vector<Vertex>& out) {
  // corners: top-left, top-right, bottom-left, bottom-right
  static constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
  for (int i : kOrder)
    out.push_back(corners[i]);
}

} // namespace

void MeshToWorld(const TVMesh::Impl& m, const float local[3], float world[3]) {
  float p[3] = {local[0] * m.Scale[0], local[1] * m.Scale[1], local[2] * m.Scale[2]};
  Rotate(p, 2, m.RotDeg[2]);
  Rotate(p, 0, m.RotDeg[0]);
  Rotate(p, 1, m.RotDeg[1]);
  for (int i = 0; i < 3; ++i)
    world[i] = p[i] + m.Pos[i];
}

void BuildBillboard(const TVMesh::Impl& m, Color colour, std::vector<Vertex>& out) {
  float hw = m.Width * 0.5f, hh = m.Height * 0.5f;
  const float local[4][2] = {{-hw, hh}, {hw, hh}, {-hw, -hh}, {hw, -hh}};
  const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  Vertex q[4];
  for (int i = 0; i < 4; ++i) {
    float l[3] = {local[i][0], local[i][1], 0}, w[3];
    MeshToWorld(m, l, w);
    float u = uv[i][0], v = uv[i][1];
    Scroll(m, u, v);
    q[i] = Vertex{w[0], w[1], w[2], u, v, colour, 0, 0, -1};
  }
  EmitQuad(q, out);
}

void BuildWall(const TVMesh::Impl& m, size_t wall, Color colour, std::vector<Vertex>& out) {
  const TVMesh::Impl::Wall& w = m.Walls[wall];
  float top = w.BottomY + w.Height;
  const float local[4][3] = {
      {w.X1, top, w.Z1}, {w.X2, top, w.Z2}, {w.X1, w.BottomY, w.Z1}, {w.X2, w.BottomY, w.Z2}};
  const float uv[4][2] = {{0, 0}, {w.TileU, 0}, {0, w.TileV}, {w.TileU, w.TileV}};
  // The face towards the viewer of a wall running from (x1, z1) to (x2, z2).
  float n[3] = {w.Z2 - w.Z1, 0, -(w.X2 - w.X1)};
  float len = std::sqrt(n[0] * n[0] + n[2] * n[2]);
  if (len > 0) n[0] /= len, n[2] /= len;
  float origin[3] = {0, 0, 0}, o[3], nw[3];
  MeshToWorld(m, origin, o);
  MeshToWorld(m, n, nw);
  for (int i = 0; i < 3; ++i)
    nw[i] -= o[i];
  float nlen = std::sqrt(nw[0] * nw[0] + nw[1] * nw[1] + nw[2] * nw[2]);
  if (nlen > 0)
    for (float& c : nw)
      c /= nlen;
  Vertex q[4];
  for (int i = 0; i < 4; ++i) {
    float p[3];
    MeshToWorld(m, local[i], p);
    float u = uv[i][0], v = uv[i][1];
    Scroll(m, u, v);
    q[i] = Vertex{p[0], p[1], p[2], u, v, colour, nw[0], nw[1], nw[2]};
  }
  EmitQuad(q, out);
}

} // namespace tv::detail
