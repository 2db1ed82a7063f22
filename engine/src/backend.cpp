// What every backend shares: its serial number, and static meshes kept as copies and drawn as
// plain triangles where the backend has no buffers of its own.
#include "backend.h"

#include <algorithm>
#include <atomic>

namespace tv::detail {

namespace {
std::atomic<uint64_t> NextBackendSerial{1};
} // namespace

Backend::Backend() : Serial(NextBackendSerial++) {}

bool ValidMesh(int vertexCount, const uint32_t* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0 || indexCount % 3 != 0) return false;
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] >= uint32_t(vertexCount)) return false;
  return true;
}

IndexRun ClampRun(IndexRun run, int indexCount) {
  int first = std::clamp(run.First, 0, indexCount);
  first -= first % 3; // from the start of the triangle it falls in
  const int count = std::clamp(run.Count, 0, indexCount - first);
  return {first, count - count % 3};
}

void Backend::UploadMesh(int id, const Vertex* vertices, int vertexCount, const uint32_t* indices,
                         int indexCount) {
  keptMeshes_.erase(id);
  if (!ValidMesh(vertexCount, indices, indexCount)) return;
  KeptMesh& m = keptMeshes_[id];
  m.Vertices.assign(vertices, vertices + vertexCount);
  m.Indices.assign(indices, indices + indexCount);
}

void Backend::FreeMesh(int id) {
  keptMeshes_.erase(id);
}

void Backend::DrawMesh(const DrawState& state, int id, const IndexRun* runs, int runCount) {
  const auto found = keptMeshes_.find(id);
  if (found == keptMeshes_.end()) return;
  const KeptMesh& m = found->second;
  meshTriangles_.clear();
  for (int i = 0; i < runCount; ++i) {
    const IndexRun run = ClampRun(runs[i], int(m.Indices.size()));
    for (int k = run.First; k < run.First + run.Count; ++k)
      meshTriangles_.push_back(m.Vertices[m.Indices[size_t(k)]]);
  }
  if (!meshTriangles_.empty())
    DrawTriangles(state, meshTriangles_.data(), int(meshTriangles_.size()));
}

} // namespace tv::detail
