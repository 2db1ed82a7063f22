// The landscape: the height field of land.mgl, the ground queries the game makes (height and
// slope), and its drawing as a lit mesh with a colour picture stretched over the whole field, a
// detail picture tiled on top, and a translucent scrolling water plane.
#include "core.h"
#include "decode.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

constexpr float kRadToDeg = 57.2957795131f;
constexpr float kDegToRad = 1 / kRadToDeg;

// The drawn mesh has at most this many samples (the ground queries use them all).
constexpr double kMaxMeshSamples = 512.0 * 512.0;
constexpr float kStraightAheadTolerance = 1e-4f;

// The landscape's own shading when its material would paint it black (no diffuse, no ambient):
// lit slopes full bright, slopes turned from the light at about half.
constexpr float kGroundDiffuse = 0.6f, kGroundAmbient = 0.5f;

// Water: the picture scrolls this many repeats per millisecond of the engine clock.
constexpr float kWaterScrollUPerMs = 0.00003f, kWaterScrollVPerMs = 0.00002f;
constexpr float kDefaultWaterOpacity = 0.6f;
constexpr float kDefaultWaterRepeats = 16.0f;

} // namespace

struct TVLandscape::Impl {
  detail::HeightField Field;
  bool Loaded = false;
  detail::StaticMesh Mesh; // built once per load: the grid's vertices, six indices a cell
  int Step = 1, MeshCols = 0, MeshRows = 0; // the mesh uses every Step-th sample
  std::string Texture, Detail, Material;
  bool DetailTiling = false;
  float DetailTilesX = 1, DetailTilesZ = 1;
  bool WaterOn = false;
  std::string WaterTexture;
  float WaterRepeats = kDefaultWaterRepeats;
  float WaterHeight = 0;
  float WaterOpacity = kDefaultWaterOpacity;
  std::vector<detail::Vertex> Scratch;   // the water's quad
  std::vector<detail::IndexRun> RowRuns; // the cells in view, a run a row

  void BuildMesh();
  void VisibleColumns(const detail::Core& c, double farZ, int& first, int& last) const;
  float Width() const { return (Field.Cols - 1) * Field.SpacingX; }
  float Depth() const { return (Field.Rows - 1) * Field.SpacingZ; }
};

// The colour picture lies over the field as on a map: its left edge along the west (smallest x)
// edge, its top edge along the far (largest z) edge. A very large field is drawn from every n-th
// sample so the mesh stays within kMaxMeshSamples; the height queries always use every sample.
void TVLandscape::Impl::BuildMesh() {
  Mesh.Vertices.clear();
  Mesh.Indices.clear();
  const detail::HeightField& f = Field;
  if (f.Cols < 2 || f.Rows < 2) return;
  double samples = static_cast<double>(f.Cols) * f.Rows;
  Step = std::max(1, static_cast<int>(std::ceil(std::sqrt(samples / kMaxMeshSamples))));
  MeshCols = (f.Cols - 1 + Step - 1) / Step + 1;
  MeshRows = (f.Rows - 1 + Step - 1) / Step + 1;
  auto col = [&](int i) { return std::min(i * Step, f.Cols - 1); };
  auto row = [&](int i) { return std::min(i * Step, f.Rows - 1); };
  auto at = [&](int c, int r) { return f.Heights[static_cast<size_t>(r) * f.Cols + c]; };
  auto vertex = [&](int c, int r) {
    int cl = c > 0 ? c - 1 : c, cr = c < f.Cols - 1 ? c + 1 : c;
    int rd = r > 0 ? r - 1 : r, ru = r < f.Rows - 1 ? r + 1 : r;
    // Normal from central differences: (-dh/dx, 1, -dh/dz).
    float dx = (at(cr, r) - at(cl, r)) / ((cr - cl) * f.SpacingX);
    float dz = (at(c, ru) - at(c, rd)) / ((ru - rd) * f.SpacingZ);
    float nx = -dx, ny = 1, nz = -dz;
    float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    return detail::Vertex{f.OriginX + c * f.SpacingX,
                          at(c, r),
                          f.OriginZ + r * f.SpacingZ,
                          static_cast<float>(c) / (f.Cols - 1),
                          1.0f - static_cast<float>(r) / (f.Rows - 1),
                          0xFFFFFFFF,
                          nx / len,
                          ny / len,
                          nz / len};
  };
  Mesh.Vertices.reserve(static_cast<size_t>(MeshCols) * MeshRows);
  for (int r = 0; r < MeshRows; ++r)
    for (int c = 0; c < MeshCols; ++c)
      Mesh.Vertices.push_back(vertex(col(c), row(r)));
  // Cells row by row (z), each row west to east, six indices a cell: a row's cells from column
  // a to b are one run of the list.
  Mesh.Indices.reserve(static_cast<size_t>(MeshCols - 1) * (MeshRows - 1) * 6);
  for (int r = 0; r + 1 < MeshRows; ++r)
    for (int c = 0; c + 1 < MeshCols; ++c) {
      const uint32_t a = static_cast<uint32_t>(r * MeshCols + c), b = a + 1;
      const uint32_t d = a + static_cast<uint32_t>(MeshCols), e = d + 1;
      for (uint32_t i : {a, d, b, b, d, e})
        Mesh.Indices.push_back(i);
    }
}

// The columns of cells the camera can see up to world depth farZ. Our camera looks along +z, so
// the sides of its view are upright planes: a row of cells is seen between the two sides where
// they cross the row's far edge, a few cells near the camera and the view's whole width at the
// back of the field. Any other view draws all.
void TVLandscape::Impl::VisibleColumns(const detail::Core& c, double farZ, int& first,
                                       int& last) const {
  first = 0;
  last = MeshCols - 2;
  const detail::ViewState& v = c.view;
  if (std::fabs(v.Dir[2] - 1) > kStraightAheadTolerance || c.height <= 0) return;
  double depth = std::min<double>(farZ - v.Eye[2], v.Far);
  if (!std::isfinite(v.Eye[0]) || std::isnan(depth)) return;
  if (!(depth > 0)) {
    first = 1, last = 0; // behind the camera
    return;
  }
  double halfWidth =
      depth * std::tan(std::min(v.FovDeg, 179.0f) * 0.5 * kDegToRad) * c.width / c.height;
  double cellW = static_cast<double>(Field.SpacingX) * Step;
  // In doubles and clamped before converting, so a camera far off the field stays harmless.
  double lo = std::floor((v.Eye[0] - halfWidth - Field.OriginX) / cellW);
  double hi = std::floor((v.Eye[0] + halfWidth - Field.OriginX) / cellW);
  if (hi < 0 || lo > last) {
    first = 1, last = 0; // nothing in view
    return;
  }
  first = static_cast<int>(std::max(lo, 0.0));
  last = static_cast<int>(std::min(hi, static_cast<double>(last)));
}

TVLandscape::TVLandscape() : impl_(std::make_unique<Impl>()) {}
TVLandscape::~TVLandscape() {
  Destroy();
}

bool TVLandscape::LoadFromFile(const std::string& path) {
  Destroy();
  std::string file = detail::NormalisePath(path);
  detail::HeightField field;
  std::string err;
  if (!detail::LoadHeightField(file, field, err)) {
    if (detail::Core* c = detail::TheCore())
      c->log.Write("cannot load landscape " + file + ": " + err);
    return false;
  }
  impl_->Field = std::move(field);
  impl_->Loaded = true;
  impl_->BuildMesh();
  return true;
}

bool TVLandscape::Loaded() const {
  return impl_->Loaded;
}

float TVLandscape::GetHeight(float x, float z) const {
  return impl_->Loaded ? detail::HeightAt(impl_->Field, x, z) : 0.0f;
}

float TVLandscape::SlopeAngle(float x1, float z1, float x2, float z2) const {
  float dist = std::sqrt((x2 - x1) * (x2 - x1) + (z2 - z1) * (z2 - z1));
  return std::atan2(GetHeight(x2, z2) - GetHeight(x1, z1), dist) * kRadToDeg;
}

// One picture stretches over the whole field.
void TVLandscape::SetTexture(const std::string& name) {
  impl_->Texture = name;
}

void TVLandscape::SetDetailTexture(const std::string& name) {
  impl_->Detail = name;
}

void TVLandscape::SetDetailTiling(bool on, float tilesX, float tilesZ) {
  impl_->DetailTiling = on;
  impl_->DetailTilesX = tilesX > 0 ? tilesX : 1;
  impl_->DetailTilesZ = tilesZ > 0 ? tilesZ : 1;
}

// The field is lit by the material under the scene's one light.
void TVLandscape::SetMaterial(const std::string& name) {
  impl_->Material = name;
}

void TVLandscape::EnableWater(bool on) {
  impl_->WaterOn = on;
}
void TVLandscape::SetWaterTexture(const std::string& name) {
  impl_->WaterTexture = name;
}

// The water picture repeats `scale` times across the landscape's width, in square tiles.
void TVLandscape::SetWaterScale(float scale) {
  impl_->WaterRepeats = scale > 0 ? scale : kDefaultWaterRepeats;
}

void TVLandscape::SetWaterHeight(float y) {
  impl_->WaterHeight = y;
}

void TVLandscape::SetWaterOpacity(float opacity) {
  impl_->WaterOpacity = std::fmin(std::fmax(opacity, 0.0f), 1.0f);
}

void TVLandscape::RenderWater(bool on) {
  detail::Core* c = detail::TheCore();
  Impl& L = *impl_;
  if (!on || !L.WaterOn || !L.Loaded || !c || !c->CanDraw()) return;
  int tex = c->textures.IdByName(L.WaterTexture);
  if (!tex) return;
  float x0 = L.Field.OriginX, z0 = L.Field.OriginZ, x1 = x0 + L.Width(), z1 = z0 + L.Depth();
  float tile = L.Width() > 0 ? L.Width() / L.WaterRepeats : 1.0f;
  double t = c->clock.TickMs();
  float du = static_cast<float>(std::fmod(t * kWaterScrollUPerMs, 1.0));
  float dv = static_cast<float>(std::fmod(t * kWaterScrollVPerMs, 1.0));
  Color colour = detail::ScaleAlpha(0xFFFFFFFF, L.WaterOpacity);
  float y = L.WaterHeight;
  auto v = [&](float x, float z) {
    return detail::Vertex{x, y, z, (x - x0) / tile + du, (z1 - z) / tile + dv, colour, 0, 1, 0};
  };
  L.Scratch = {v(x0, z1), v(x0, z0), v(x1, z1), v(x1, z1), v(x0, z0), v(x1, z0)};
  detail::DrawState s;
  s.Texture = tex;
  s.Blend = detail::BlendKind::Alpha;
  // The surface writes depth so that what stands in the water is hidden below it.
  s.DepthWrite = true;
  s.Fog = c->view.FogOn;
  TraceEntry te;
  te.What = "water";
  te.Texture = c->textures.NameOf(tex);
  te.X = x0, te.Y = y, te.Z = z0;
  te.W = L.Width(), te.H = L.Depth();
  te.Colour = colour;
  c->Draw3D(s, L.Scratch.data(), static_cast<int>(L.Scratch.size()), &te);
}

void TVLandscape::Render() {
  detail::Core* c = detail::TheCore();
  Impl& L = *impl_;
  if (!L.Loaded || L.Mesh.Indices.empty() || !c || !c->CanDraw()) return;
  int tex = 0;
  if (!L.Texture.empty() && !(tex = c->textures.IdByName(L.Texture))) return;
  detail::DrawState s;
  s.Texture = tex;
  s.DetailTexture = c->textures.IdByName(L.Detail);
  if (L.DetailTiling) s.DetailTileU = L.DetailTilesX, s.DetailTileV = L.DetailTilesZ;
  s.Fog = c->view.FogOn;
  s.Lit = true;
  const detail::Material* m = c->FindMaterial(L.Material);
  bool dark = true;
  for (int i = 0; m && i < 3; ++i)
    dark = dark && m->Diffuse[i] == 0 && m->Ambient[i] == 0;
  for (int i = 0; i < 4; ++i) {
    s.Diffuse[i] = dark ? kGroundDiffuse : m->Diffuse[i];
    s.Ambient[i] = dark ? kGroundAmbient : m->Ambient[i];
  }
  TraceEntry te;
  te.What = "landscape";
  te.Texture = c->textures.NameOf(tex);
  te.X = L.Field.OriginX, te.Z = L.Field.OriginZ;
  te.W = L.Width(), te.H = L.Depth();
  const int rowLen = (L.MeshCols - 1) * 6;
  L.RowRuns.clear();
  for (int r = 0; r + 1 < L.MeshRows; ++r) {
    const int farRow = std::min((r + 1) * L.Step, L.Field.Rows - 1);
    const double farZ = L.Field.OriginZ + static_cast<double>(farRow) * L.Field.SpacingZ;
    int first, last;
    L.VisibleColumns(*c, farZ, first, last);
    if (first <= last) L.RowRuns.push_back({r * rowLen + first * 6, (last - first + 1) * 6});
  }
  if (L.RowRuns.empty()) return;
  c->DrawMesh(s, L.Mesh, L.RowRuns.data(), static_cast<int>(L.RowRuns.size()), &te);
}

void TVLandscape::Destroy() {
  impl_->Field = detail::HeightField{};
  impl_->Loaded = false;
  if (detail::Core* c = detail::TheCore()) c->ReleaseMesh(impl_->Mesh);
  impl_->Mesh = detail::StaticMesh{};
}

} // namespace tv
