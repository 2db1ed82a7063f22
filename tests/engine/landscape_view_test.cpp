// The landscape's ground queries, and the camera's projection of world points to the screen.
#include "engine_fixture.h"

#include <cmath>
#include <cstring>

using namespace enginetest;

namespace {

// A land.mgl of cols × rows heights (row = z, west to east).
std::string MglBytes(uint32_t cols, uint32_t rows, float ox, float oz, float sx, float sz,
                     const std::vector<float>& heights) {
  std::string b = "MGL1";
  auto put = [&](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
  put(&cols, 4);
  put(&rows, 4);
  for (float f : {ox, oz, sx, sz})
    put(&f, 4);
  for (float h : heights)
    put(&h, 4);
  return b;
}

} // namespace

class LandscapeTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // 3 × 2 samples, 10 units apart from (100, 20): heights rise to the east, the far row is
    // 4 higher.
    WriteText("land.mgl", MglBytes(3, 2, 100, 20, 10, 10, {0, 2, 6, 4, 6, 10}));
  }
  tv::TVLandscape land;
};

TEST_F(LandscapeTest, HeightOnTheGridBetweenAndOutside) {
  EXPECT_EQ(land.GetHeight(100, 20), 0); // nothing loaded yet
  ASSERT_TRUE(land.LoadFromFile(Path("land.mgl")));
  struct Case {
    float x, z, want;
  };
  const Case cases[] = {
      {100, 20, 0}, {110, 20, 2}, {120, 30, 10}, // samples
      {105, 20, 1}, {115, 25, 6},                // between: bilinear
      {50, 20, 0},  {200, 20, 6}, {110, -99, 2}, {110, 99, 6}, {-1e6f, 1e6f, 4}, // outside
  };
  for (const Case& c : cases)
    EXPECT_NEAR(land.GetHeight(c.x, c.z), c.want, 1e-5) << c.x << ", " << c.z;
}

TEST_F(LandscapeTest, SlopeAngleInDegrees) {
  ASSERT_TRUE(land.LoadFromFile(Path("land.mgl")));
  // From x 110 to 120 along z 20 the ground rises 4 over 10.
  EXPECT_NEAR(land.SlopeAngle(110, 20, 120, 20), std::atan2(4.0, 10.0) * 180 / M_PI, 1e-4);
  EXPECT_NEAR(land.SlopeAngle(120, 20, 110, 20), -std::atan2(4.0, 10.0) * 180 / M_PI, 1e-4);
  // Outside the grid the edge holds: flat.
  EXPECT_NEAR(land.SlopeAngle(300, 20, 310, 20), 0, 1e-6);
  EXPECT_NEAR(land.SlopeAngle(110, 20, 110, 20), 0, 1e-6);
}

TEST_F(LandscapeTest, BadFileLogsAndLeavesNothingLoaded) {
  ASSERT_TRUE(land.LoadFromFile(Path("land.mgl")));
  std::string good = MglBytes(3, 2, 100, 20, 10, 10, {0, 2, 6, 4, 6, 10});
  WriteText("short.mgl", good.substr(0, good.size() - 3));
  EXPECT_FALSE(land.LoadFromFile(Path("short.mgl")));
  EXPECT_FALSE(land.Loaded());
  EXPECT_EQ(land.GetHeight(110, 20), 0);
  EXPECT_FALSE(land.LoadFromFile(Path("missing.mgl")));
  std::string log = LogText();
  EXPECT_NE(log.find("short.mgl"), std::string::npos);
  EXPECT_NE(log.find("missing.mgl"), std::string::npos);
}

TEST_F(LandscapeTest, DrawsALitMeshAndTranslucentScrollingWater) {
  RecordingBackend& rec = Record();
  camera.SetPositionAndLookAt(110, 5, 0, 110, 5, 100);
  ASSERT_TRUE(land.LoadFromFile(Path("land.mgl")));
  textures.LoadTexture(WritePicture("w.png", 4, 4), "watertex");
  land.SetWaterTexture("watertex");
  land.SetWaterScale(4);
  land.EnableWater(true);
  land.SetWaterHeight(3);
  land.SetWaterOpacity(0.9f);
  engine->BeginFrame();
  land.Render();
  land.RenderWater(true);
  ASSERT_EQ(rec.Draws.size(), 2u);
  const Draw& ground = rec.Draws[0];
  EXPECT_EQ(ground.Vertices.size(), 2u * 1 * 6); // (3 - 1) × (2 - 1) cells, two triangles each
  EXPECT_TRUE(ground.State.Lit);
  // The ground rises to the east, so its normals lean west.
  for (const auto& v : ground.Vertices)
    EXPECT_LT(v.NX, 0);
  const Draw& water = rec.Draws[1];
  EXPECT_EQ(water.State.Blend, tv::detail::BlendKind::Alpha);
  EXPECT_EQ(water.Vertices[0].Colour >> 24, 230u); // 0.9 opacity
  for (const auto& v : water.Vertices)
    EXPECT_FLOAT_EQ(v.Y, 3);
  float u0 = water.Vertices[0].U;
  engine->EndFrame();
  engine->Delay(1000);
  engine->BeginFrame();
  land.RenderWater(true);
  EXPECT_NE(rec.Draws[0].Vertices[0].U, u0); // the picture moved with the clock
  engine->EndFrame();
  EXPECT_EQ(scene.GetTriangleCount(), 2);
}

TEST_F(LandscapeTest, DrawsOnlyTheCellsInView) {
  // 101 × 4 samples one unit apart in x from 0, rows at z 0, 10, 20 and 30.
  WriteText("wide.mgl", MglBytes(101, 4, 0, 0, 1, 10, std::vector<float>(404, 1.0f)));
  ASSERT_TRUE(land.LoadFromFile(Path("wide.mgl")));
  RecordingBackend& rec = Record();
  scene.SetViewFrustum(40, 110);
  camera.SetPositionAndLookAt(50, 5, 0, 50, 5, 100);
  engine->BeginFrame();
  land.Render();
  // The 4:3 view spans 50 ± z tan 20° × 4/3 at depth z: each row of cells is cut where the view's
  // sides cross its far edge, so the rows widen away from the camera.
  struct Row {
    float z, left, right;
    size_t cells;
  };
  const Row rows[] = {{10, 45.1f, 54.9f}, {20, 40.2f, 59.8f}, {30, 35.4f, 64.6f}};
  ASSERT_EQ(rec.Draws.size(), 1u);
  const auto& v = rec.Draws[0].Vertices;
  size_t at = 0;
  for (const Row& row : rows) {
    const size_t cells = size_t(std::floor(row.right)) - size_t(std::floor(row.left)) + 1;
    for (size_t i = 0; i < cells * 6; ++i, ++at) {
      ASSERT_LT(at, v.size());
      EXPECT_LE(v[at].Z, row.z);
      EXPECT_GE(v[at].X, std::floor(row.left)) << "row to z " << row.z;
      EXPECT_LE(v[at].X, std::floor(row.right) + 1) << "row to z " << row.z;
    }
  }
  EXPECT_EQ(at, v.size());
  // Looking another way, the whole field is drawn.
  camera.SetPositionAndLookAt(50, 5, 0, 60, 5, 100);
  land.Render();
  EXPECT_EQ(rec.Draws[1].Vertices.size(), 3u * 100 * 6);
  // Far off the field to either side, or with the field behind the camera: nothing to draw.
  for (float x : {-500.0f, 1e30f}) {
    camera.SetPositionAndLookAt(x, 5, 0, x, 5, 100);
    land.Render();
  }
  camera.SetPositionAndLookAt(50, 5, 40, 50, 5, 140);
  land.Render();
  EXPECT_EQ(rec.Draws.size(), 2u);
  engine->EndFrame();
}

TEST_F(LandscapeTest, MeshGoesToEachNewBackendOnce) {
  ASSERT_TRUE(land.LoadFromFile(Path("land.mgl")));
  camera.SetPositionAndLookAt(110, 5, 0, 110, 5, 100);
  std::vector<tv::detail::Vertex> first;
  RecordingBackend* rec = nullptr;
  // The second recorder may be made where the first one was freed: it must get the mesh anyway.
  for (int backend = 0; backend < 2; ++backend) {
    rec = &Record();
    for (int frame = 0; frame < 2; ++frame) {
      engine->BeginFrame();
      land.Render();
      ASSERT_EQ(rec->Draws.size(), 1u) << "backend " << backend << " frame " << frame;
      if (first.empty()) first = rec->Draws[0].Vertices;
      ASSERT_EQ(rec->Draws[0].Vertices.size(), first.size());
      for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(std::memcmp(&rec->Draws[0].Vertices[i], &first[i], sizeof first[i]), 0);
      engine->EndFrame();
    }
  }
  // A new field replaces the old mesh under the same backend.
  WriteText("flat.mgl", MglBytes(2, 2, 100, 20, 10, 10, {7, 7, 7, 7}));
  ASSERT_TRUE(land.LoadFromFile(Path("flat.mgl")));
  engine->BeginFrame();
  land.Render();
  ASSERT_EQ(rec->Draws.size(), 1u);
  ASSERT_EQ(rec->Draws[0].Vertices.size(), 6u);
  for (const auto& p : rec->Draws[0].Vertices)
    EXPECT_EQ(p.Y, 7);
  engine->EndFrame();
}

// Meshes as every backend keeps them unless it has buffers of its own.
TEST(StaticMeshTest, BadIndicesAreRefusedAndRunsStayInsideTheList) {
  RecordingBackend rec;
  std::vector<tv::detail::Vertex> v(4);
  for (int i = 0; i < 4; ++i)
    v[size_t(i)].X = float(i);
  const std::vector<uint32_t> quad = {0, 1, 2, 2, 1, 3}, bad = {0, 1, 4}, partial = {0, 1, 2, 3};
  rec.UploadMesh(1, v.data(), 4, quad.data(), 6);
  rec.UploadMesh(2, v.data(), 4, bad.data(), 3);     // an index past the vertices
  rec.UploadMesh(3, v.data(), 4, partial.data(), 4); // not whole triangles
  struct Case {
    int Mesh;
    tv::detail::IndexRun Run;
    std::vector<float> Xs; // of the vertices drawn, none = no draw
  };
  const Case cases[] = {
      {1, {0, 6}, {0, 1, 2, 2, 1, 3}},
      {1, {3, 3}, {2, 1, 3}},
      {1, {3, 99}, {2, 1, 3}},
      {1, {-5, 4}, {0, 1, 2}},
      {1, {2, 3}, {0, 1, 2}},
      {1, {6, 3}, {}},
      {2, {0, 3}, {}},
      {3, {0, 3}, {}},
      {9, {0, 3}, {}},
  };
  for (const Case& c : cases) {
    rec.Draws.clear();
    rec.DrawMesh({}, c.Mesh, &c.Run, 1);
    std::vector<float> xs;
    for (const Draw& d : rec.Draws)
      for (const auto& p : d.Vertices)
        xs.push_back(p.X);
    EXPECT_EQ(xs, c.Xs) << "mesh " << c.Mesh << " run " << c.Run.First << "+" << c.Run.Count;
  }
  rec.FreeMesh(1);
  rec.Draws.clear();
  const tv::detail::IndexRun all{0, 6};
  rec.DrawMesh({}, 1, &all, 1);
  EXPECT_TRUE(rec.Draws.empty());
}

class ProjectionTest : public EngineTest {};

TEST_F(ProjectionTest, PointsAgainstTheCamera) {
  scene.SetViewFrustum(40, 110);
  camera.SetPositionAndLookAt(10, 3, 0, 10, 3, 100);
  float sx, sy;
  // On the view axis: the centre of the 800 × 600 surface.
  ASSERT_TRUE(screen.ProjectToScreen(10, 3, 24.8f, sx, sy));
  EXPECT_NEAR(sx, 400, 1e-3);
  EXPECT_NEAR(sy, 300, 1e-3);
  // A vertical fov of 40° at z 24.8 shows 24.8 × tan 20° ≈ 9.03 units above and below.
  float half = 24.8f * std::tan(20 * static_cast<float>(M_PI) / 180);
  EXPECT_NEAR(half, 9.03f, 0.01f);
  ASSERT_TRUE(screen.ProjectToScreen(10, 3 + half, 24.8f, sx, sy));
  EXPECT_NEAR(sy, 0, 1e-2);
  ASSERT_TRUE(screen.ProjectToScreen(10, 3 - half, 24.8f, sx, sy));
  EXPECT_NEAR(sy, 600, 1e-2);
  // Horizontally the 4:3 surface shows 4/3 of that; +x is to the right.
  ASSERT_TRUE(screen.ProjectToScreen(10 + half * 4 / 3, 3, 24.8f, sx, sy));
  EXPECT_NEAR(sx, 800, 1e-2);
  // Behind the camera: no screen point.
  EXPECT_FALSE(screen.ProjectToScreen(10, 3, -5, sx, sy));
}

TEST_F(ProjectionTest, MovingKeepsTheDirectionAndLookAtTurns) {
  scene.SetViewFrustum(40, 110);
  camera.SetPositionAndLookAt(0, 0, 0, 0, 0, 100);
  camera.SetPosition(50, 2, 0);
  float x, y, z;
  camera.GetPosition(x, y, z);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 2);
  float sx, sy;
  ASSERT_TRUE(screen.ProjectToScreen(50, 2, 30, sx, sy));
  EXPECT_NEAR(sx, 400, 1e-3);
  EXPECT_NEAR(sy, 300, 1e-3);
  // Looking along +x: a point ahead projects to the centre, one to the camera's left (+z) left.
  camera.SetPositionAndLookAt(0, 0, 0, 10, 0, 0);
  ASSERT_TRUE(screen.ProjectToScreen(5, 0, 0, sx, sy));
  EXPECT_NEAR(sx, 400, 1e-3);
  ASSERT_TRUE(screen.ProjectToScreen(5, 0, 1, sx, sy));
  EXPECT_LT(sx, 400);
  EXPECT_FALSE(screen.ProjectToScreen(0, 0, 30, sx, sy)); // beside the camera
}

TEST_F(ProjectionTest, ViewHandedToTheBackendMatchesTheProjection) {
  RecordingBackend& rec = Record();
  scene.SetViewFrustum(40, 110);
  camera.SetPositionAndLookAt(10, 3, 0, 10, 3, 100);
  tv::TVAtmosphere atmo;
  atmo.SetFogRange(30, 90);
  atmo.SetFogColor(0.5f, 0.25f, 1);
  atmo.EnableFog(true);
  scene.CreateBillboard(0, 12, 5, 24.8f, 1, 1, "b")->Render();
  ASSERT_EQ(rec.Views.size(), 0u); // not inside a frame: nothing drawn
  engine->BeginFrame();
  scene.CreateBillboard(0, 12, 5, 24.8f, 1, 1, "b")->Render();
  ASSERT_EQ(rec.Views.size(), 1u);
  const tv::detail::FrameView& v = rec.Views[0];
  EXPECT_TRUE(v.Fog.Enabled);
  EXPECT_EQ(v.Fog.Start, 30);
  EXPECT_EQ(v.Fog.End, 90);
  EXPECT_EQ(v.Fog.G, 0.25f);
  EXPECT_TRUE(rec.Draws[0].State.Fog);
  // clip = P × V × p for the world point (12, 5, 24.8), then to pixels.
  float p[4] = {12, 5, 24.8f, 1}, e[4] = {}, c[4] = {};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k)
      e[r] += v.View[k * 4 + r] * p[k];
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k)
      c[r] += v.Projection[k * 4 + r] * e[k];
  float sx, sy;
  ASSERT_TRUE(screen.ProjectToScreen(12, 5, 24.8f, sx, sy));
  EXPECT_NEAR((c[0] / c[3] + 1) * 400, sx, 1e-2);
  EXPECT_NEAR((1 - c[1] / c[3]) * 300, sy, 1e-2);
  EXPECT_GT(c[2] / c[3], -1);
  EXPECT_LT(c[2] / c[3], 1);
  atmo.EnableFog(false);
  scene.CreateBillboard(0, 12, 5, 24.8f, 1, 1, "b")->Render();
  EXPECT_FALSE(rec.Draws.back().State.Fog);
  engine->EndFrame();
}
