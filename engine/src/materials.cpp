// Materials by name: a lit mesh is shaded by its material's diffuse and ambient colours under
// the scene's one fixed light, plus a share of its emissive colour (SetEmissive, see
// Core::MeshState): enough that the level's dark-diffuse trees keep their colours, not so much
// that it washes out the diffuse shading (a diffuse of 0.2 must look darker than 0.8). The light
// makes no highlights, so a material has no specular colour.
#include "core.h"

#include <algorithm>

namespace tv::detail {

int Core::CreateMaterial(const std::string& name) {
  // Creating a name again starts that material afresh under its old id.
  if (int id = MaterialIdByName(name)) {
    materials[id - 1] = Material{};
    materials[id - 1].Name = name;
    return id;
  }
  materials.push_back(Material{});
  materials.back().Name = name;
  return static_cast<int>(materials.size());
}

Material* Core::FindMaterial(int id) {
  if (id < 1 || id > static_cast<int>(materials.size())) return nullptr;
  return &materials[id - 1];
}

const Material* Core::FindMaterial(const std::string& name) const {
  int id = MaterialIdByName(name);
  return id ? &materials[id - 1] : nullptr;
}

int Core::MaterialIdByName(const std::string& name) const {
  if (name.empty()) return 0;
  std::string key = Lower(name);
  for (size_t i = 0; i < materials.size(); ++i)
    if (Lower(materials[i].Name) == key) return static_cast<int>(i + 1);
  return 0;
}

void Core::DeleteAllMaterials() {
  materials.clear();
}

} // namespace tv::detail

namespace tv {

using detail::TheCore;

namespace {

void Set4(float out[4], float r, float g, float b, float a) {
  out[0] = r, out[1] = g, out[2] = b, out[3] = a;
}

detail::Material* Find(int mat) {
  detail::Core* c = TheCore();
  return c ? c->FindMaterial(mat) : nullptr;
}

} // namespace

int TVMaterialFactory::CreateMaterial(const std::string& name) {
  detail::Core* c = TheCore();
  return c ? c->CreateMaterial(name) : 0;
}

// The colour becomes the diffuse.
int TVMaterialFactory::CreateColourMaterial(const std::string& name, float r, float g, float b,
                                            float a) {
  int id = CreateMaterial(name);
  if (detail::Material* m = Find(id)) Set4(m->Diffuse, r, g, b, a);
  return id;
}

void TVMaterialFactory::SetEmissive(int mat, float r, float g, float b, float a) {
  if (detail::Material* m = Find(mat)) Set4(m->Emissive, r, g, b, a);
}

void TVMaterialFactory::SetDiffuse(int mat, float r, float g, float b, float a) {
  if (detail::Material* m = Find(mat)) Set4(m->Diffuse, r, g, b, a);
}

void TVMaterialFactory::SetAmbient(int mat, float r, float g, float b, float a) {
  if (detail::Material* m = Find(mat)) Set4(m->Ambient, r, g, b, a);
}

int TVMaterialFactory::GetMaterialByName(const std::string& name) const {
  detail::Core* c = TheCore();
  return c ? c->MaterialIdByName(name) : 0;
}

void TVMaterialFactory::DeleteAllMaterials() {
  if (detail::Core* c = TheCore()) c->DeleteAllMaterials();
}

} // namespace tv
