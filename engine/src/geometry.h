// Mesh geometry: the triangles of a billboard or a wall mesh in world space, with texture
// scroll applied. Pure functions of the mesh state, so tests can check placement directly.
#pragma once

#include "backend.h"

#include <tv/tv.h>

#include <vector>

namespace tv::detail {

// Local point → world: scale, then roll about z, pitch about x, yaw about y (so a sprite tilted
// along a slope and then turned 180° about y stays tilted along the same slope), then position.
void MeshToWorld(const TVMesh::Impl& m, const float local[3], float world[3]);

// A billboard: two triangles (six vertices) of a Width × Height quad centred on the position,
// facing the camera, picture upright with its top-left at texture coordinate (0, 0).
void BuildBillboard(const TVMesh::Impl& m, Color colour, std::vector<Vertex>& out);
// One wall of a wall mesh: two triangles, its picture repeated TileU × TileV times.
void BuildWall(const TVMesh::Impl& m, size_t wall, Color colour, std::vector<Vertex>& out);

} // namespace tv::detail
