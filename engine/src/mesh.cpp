// Meshes and the scene: billboards and wall meshes with their placement, tint, texture and
// blending, drawn at once when the game renders them, in call order; the sun's glow.
#include "core.h"
#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace tv::detail {

namespace {

// Mesh blend modes by the number the game passes.
constexpr BlendKind kMeshBlendModes[] = {
    BlendKind::Opaque,   // 0: none
    BlendKind::Alpha,    // 1: alpha
    BlendKind::Alpha,    // 2: alpha (sprites)
    BlendKind::Additive, // 3: additive
    BlendKind::Additive, // 4: additive
    BlendKind::Additive, // 5: additive (glowing particles, pick-up halos)
};

BlendKind MeshBlend(int mode) {
  if (mode < 0 || mode >= static_cast<int>(std::size(kMeshBlendModes))) return BlendKind::Alpha;
  return kMeshBlendModes[mode];
}

// The sun's glow: a disc of this many times the sun mesh's size, bright in the middle and
// fading to nothing at its rim, added onto the sky.
constexpr float kSunGlowScale = 1.6f;
constexpr int kSunGlowSegments = 32;
constexpr Color kSunGlowCentre = 0x99FFF4D0; // warm white, 60 % strength
constexpr Color kSunGlowRim = 0x00FFF4D0;

// The part of a material's emissive colour (SetEmissive) that lights a mesh.
constexpr float kEmissiveShare = 0.35f;

} // namespace

DrawState Core::MeshState(const TVMesh::Impl& m, int texture) const {
  DrawState s;
  s.Texture = texture;
  s.Blend = m.UsesAlphaBlending ? m.ExtraBlend : m.Blend;
  s.AlphaTest = m.AlphaTest;
  s.AlphaRef = static_cast<uint8_t>(std::clamp(m.AlphaRef, 0, 255));
  s.DepthTest = true;
  // Sprites cut out by the alpha test write depth; translucent quads only test it.
  s.DepthWrite = !m.UsesAlphaBlending && (s.Blend == BlendKind::Opaque || m.AlphaTest);
  s.Fog = view.FogOn;
  s.AtFarPlane = m.Backdrop;
  if (const Material* mat = FindMaterial(m.Material)) {
    s.Lit = true;
    std::copy_n(mat->Diffuse, 4, s.Diffuse);
    // The emissive colour glows whatever the light, so it adds to the ambient term; only a
    // share of it, so that the diffuse still shades (0.2 stays well darker than 0.8).
    for (int i = 0; i < 4; ++i)
      s.Ambient[i] = mat->Ambient[i] + kEmissiveShare * mat->Emissive[i];
  }
  return s;
}

void Core::RenderMesh(TVMesh& mesh) {
  TVMesh::Impl* m = mesh.impl_;
  if (!m || !CanDraw()) return;
  TraceEntry t;
  t.What = "mesh";
  t.Mesh = m->Name;
  t.X = m->Pos[0], t.Y = m->Pos[1], t.Z = m->Pos[2];
  t.W = m->Scale[0], t.H = m->Scale[1];
  t.Colour = m->Colour;
  scratch.clear();
  if (m->Billboard) {
    // A texture id that names no texture draws nothing; id 0 draws the quad untextured.
    if (m->Texture != 0 && !textures.Find(m->Texture)) return;
    BuildBillboard(*m, m->Colour, scratch);
    t.Texture = textures.NameOf(m->Texture);
    Draw3D(MeshState(*m, m->Texture), scratch.data(), static_cast<int>(scratch.size()), &t);
    return;
  }
  for (size_t i = 0; i < m->Walls.size(); ++i) {
    // A wall names its picture; SetTexture on the mesh replaces it for every wall.
    int tex = m->Texture ? m->Texture : textures.IdByName(m->Walls[i].Texture);
    if (!textures.Find(tex)) continue;
    scratch.clear();
    BuildWall(*m, i, m->Colour, scratch);
    t.Texture = textures.NameOf(tex);
    Draw3D(MeshState(*m, tex), scratch.data(), static_cast<int>(scratch.size()), &t);
  }
}

void Core::RenderSunGlow() {
  if (!CanDraw()) return;
  const TVMesh::Impl* sun = nullptr;
  for (const auto& h : meshes)
    if (h->impl_ && Lower(h->impl_->Name) == "sunmesh") sun = h->impl_;
  if (!sun) return;

  // The glow's centre and size: the middle and the extent of the sun mesh.
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  scratch.clear();
  if (sun->Billboard) BuildBillboard(*sun, 0, scratch);
  for (size_t i = 0; i < sun->Walls.size(); ++i)
    BuildWall(*sun, i, 0, scratch);
  if (scratch.empty()) return;
  for (const Vertex& v : scratch) {
    const float p[3] = {v.X, v.Y, v.Z};
    for (int i = 0; i < 3; ++i)
      lo[i] = std::min(lo[i], p[i]), hi[i] = std::max(hi[i], p[i]);
  }
  float cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2, cz = (lo[2] + hi[2]) / 2;
  float radius = kSunGlowScale * std::max(hi[0] - lo[0], hi[1] - lo[1]);

  scratch.clear();
  constexpr float kTwoPi = 6.28318530718f;
  for (int i = 0; i < kSunGlowSegments; ++i) {
    float a0 = kTwoPi * i / kSunGlowSegments, a1 = kTwoPi * (i + 1) / kSunGlowSegments;
    scratch.push_back(Vertex{cx, cy, cz, 0.5f, 0.5f, kSunGlowCentre, 0, 0, -1});
    scratch.push_back(Vertex{cx + radius * std::cos(a0), cy + radius * std::sin(a0), cz, 0, 0,
                             kSunGlowRim, 0, 0, -1});
    scratch.push_back(Vertex{cx + radius * std::cos(a1), cy + radius * std::sin(a1), cz, 0, 0,
                             kSunGlowRim, 0, 0, -1});
  }
  DrawState s;
  s.Blend = BlendKind::Additive;
  s.DepthWrite = false; // hills and sprites in front hide it; it hides nothing
  s.Fog = false;
  TraceEntry t;
  t.What = "sun";
  t.Mesh = sun->Name;
  t.X = cx, t.Y = cy, t.Z = cz;
  t.W = t.H = 2 * radius;
  t.Colour = kSunGlowCentre;
  Draw3D(s, scratch.data(), static_cast<int>(scratch.size()), &t);
}

TVMesh* Core::NewMesh(const std::string& name, bool billboard) {
  auto* impl = new TVMesh::Impl;
  impl->Name = name;
  impl->Billboard = billboard;
  impl->Blend = BlendKind::Alpha;
  meshes.push_back(std::make_unique<TVMesh>(impl));
  return meshes.back().get();
}

void Core::DestroyMesh(TVMesh* mesh) {
  // The handle stays (dead) so that a second destroy or a late call does no harm.
  for (auto& h : meshes)
    if (h.get() == mesh) {
      delete h->impl_;
      h->impl_ = nullptr;
      return;
    }
}

} // namespace tv::detail

namespace tv {

using detail::TheCore;

TVMesh::TVMesh(Impl* impl) : impl_(impl) {}
TVMesh::~TVMesh() {
  delete impl_;
}

void TVMesh::SetPosition(float x, float y, float z) {
  if (!impl_) return;
  impl_->Pos[0] = x, impl_->Pos[1] = y, impl_->Pos[2] = z;
}

void TVMesh::SetRotation(float xDeg, float yDeg, float zDeg) {
  if (!impl_) return;
  impl_->RotDeg[0] = xDeg, impl_->RotDeg[1] = yDeg, impl_->RotDeg[2] = zDeg;
}

void TVMesh::SetScale(float x, float y, float z) {
  if (!impl_) return;
  impl_->Scale[0] = x, impl_->Scale[1] = y, impl_->Scale[2] = z;
}

void TVMesh::SetColor(Color colour) {
  if (impl_) impl_->Colour = colour;
}

void TVMesh::SetTexture(int textureId) {
  if (impl_) impl_->Texture = textureId;
}

void TVMesh::SetBlendMode(int mode) {
  if (impl_) impl_->Blend = detail::MeshBlend(mode);
}

void TVMesh::SetAlphaTest(bool on, int minAlpha) {
  if (!impl_) return;
  impl_->AlphaTest = on;
  impl_->AlphaRef = minAlpha;
}

void TVMesh::SetBackdrop(bool on) {
  if (impl_) impl_->Backdrop = on;
}

// on: blending by mode (5 = additive glow); off: the mesh's own blend mode. Either way the quad
// is translucent and does not write depth.
void TVMesh::SetAlphaBlending(bool on, int mode) {
  if (!impl_) return;
  impl_->UsesAlphaBlending = true;
  impl_->ExtraBlend = on ? detail::MeshBlend(mode) : impl_->Blend;
}

void TVMesh::SetMaterial(const std::string& name) {
  if (impl_) impl_->Material = name;
}

void TVMesh::SetTextureScroll(float uOffset, float vOffset, float uScale, float vScale) {
  if (!impl_) return;
  impl_->UOffset = uOffset;
  impl_->VOffset = vOffset;
  impl_->UScale = uScale != 0 ? uScale : 1;
  impl_->VScale = vScale != 0 ? vScale : 1;
}

void TVMesh::ResetGeometry() {
  if (impl_) impl_->Walls.clear();
}

// Walls are drawn double-sided and lit only through a material.
void TVMesh::AddWall(const std::string& textureName, float x1, float z1, float x2, float z2,
                     float height, float bottomY, float tileU, float tileV) {
  if (!impl_ || impl_->Billboard) return;
  impl_->Walls.push_back({textureName, x1, z1, x2, z2, height, bottomY, tileU, tileV});
}

void TVMesh::Render() {
  if (detail::Core* c = TheCore()) c->RenderMesh(*this);
}

const std::string& TVMesh::Name() const {
  static const std::string kNone;
  return impl_ ? impl_->Name : kNone;
}
float TVMesh::PosX() const {
  return impl_ ? impl_->Pos[0] : 0;
}
float TVMesh::PosY() const {
  return impl_ ? impl_->Pos[1] : 0;
}
float TVMesh::PosZ() const {
  return impl_ ? impl_->Pos[2] : 0;
}
int TVMesh::Texture() const {
  return impl_ ? impl_->Texture : 0;
}
Color TVMesh::Colour() const {
  return impl_ ? impl_->Colour : 0;
}

TVMesh* TVScene::CreateBillboard(int textureId, float x, float y, float z, float width,
                                 float height, const std::string& name) {
  detail::Core* c = TheCore();
  if (!c) return nullptr;
  TVMesh* mesh = c->NewMesh(name, true);
  mesh->impl_->Texture = textureId;
  mesh->impl_->Width = width;
  mesh->impl_->Height = height;
  mesh->SetPosition(x, y, z);
  return mesh;
}

TVMesh* TVScene::CreateMesh(const std::string& name) {
  detail::Core* c = TheCore();
  return c ? c->NewMesh(name, false) : nullptr;
}

void TVScene::DestroyMesh(TVMesh* mesh) {
  if (detail::Core* c = TheCore()) c->DestroyMesh(mesh);
}

void TVScene::DestroyAllMeshes() {
  detail::Core* c = TheCore();
  if (!c) return;
  for (auto& h : c->meshes)
    c->DestroyMesh(h.get());
}

int TVScene::GetTriangleCount() const {
  detail::Core* c = TheCore();
  return c ? c->trianglesLastFrame : 0;
}

void TVAtmosphere::RenderSun() {
  if (detail::Core* c = TheCore()) c->RenderSunGlow();
}

} // namespace tv
