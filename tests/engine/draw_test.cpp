// What the core hands the backend: billboards in call order with their placement and state,
// mirrored and tilted geometry, walls, the sun's glow, and 2D: boxes, buttons, atlases, text.
#include "engine_fixture.h"
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace enginetest;
using tv::detail::BlendKind;
using tv::detail::Vertex;

namespace {

// The quad's corners as the core emits them: top-left, top-right, bottom-left, (…), bottom-right.
const Vertex& TopLeft(const Draw& d) {
  return d.Vertices[0];
}
const Vertex& TopRight(const Draw& d) {
  return d.Vertices[1];
}
const Vertex& BottomLeft(const Draw& d) {
  return d.Vertices[2];
}
const Vertex& BottomRight(const Draw& d) {
  return d.Vertices[5];
}

} // namespace

TEST_F(EngineTest, BillboardsAreTracedInCallOrder) {
  int tree = textures.LoadTexture(WritePicture("tree.png", 4, 4), "ObjTex1");
  tv::TVMesh* far = scene.CreateBillboard(tree, 5, 1, 60, 4, 8, "obj");
  tv::TVMesh* player = scene.CreateBillboard(0, 0, 0, 0, 5, 5, "head");
  tv::TVMesh* near = scene.CreateBillboard(tree, -3, 0, 20, 2, 2, "obj");
  tv::TVMesh* ghost = scene.CreateBillboard(777, 0, 0, 30, 1, 1, "ghost"); // no such texture
  player->SetPosition(1, 2, 24.79f);
  player->SetColor(0x80FFFFFF);
  near->SetScale(2, 3, 1);

  engine->BeginFrame();
  for (tv::TVMesh* m : {far, player, ghost, near})
    m->Render();
  const auto& now = engine->Trace();
  ASSERT_EQ(now.size(), 3u);
  engine->EndFrame();

  const auto& t = engine->LastFrameTrace();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].Mesh, "obj");
  EXPECT_EQ(t[0].Texture, "ObjTex1");
  EXPECT_EQ(t[0].Z, 60);
  EXPECT_EQ(t[1].Mesh, "head");
  EXPECT_EQ(t[1].Texture, "");
  EXPECT_FLOAT_EQ(t[1].Z, 24.79f);
  EXPECT_EQ(t[1].Colour, 0x80FFFFFFu);
  EXPECT_EQ(t[2].Z, 20);
  EXPECT_EQ(t[2].W, 2);
  EXPECT_EQ(t[2].H, 3);
  EXPECT_EQ(scene.GetTriangleCount(), 6);
  EXPECT_TRUE(engine->Trace().empty());
}

TEST_F(EngineTest, DestroyedMeshesAreSafeToTouch) {
  tv::TVMesh* a = scene.CreateBillboard(0, 0, 0, 10, 1, 1, "a");
  tv::TVMesh* b = scene.CreateBillboard(0, 0, 0, 10, 1, 1, "b");
  scene.DestroyMesh(a);
  scene.DestroyMesh(a);
  a->SetPosition(1, 2, 3);
  a->Render();
  scene.DestroyAllMeshes();
  scene.DestroyMesh(b);
  engine->BeginFrame();
  b->Render();
  engine->EndFrame();
  EXPECT_TRUE(engine->LastFrameTrace().empty());
  EXPECT_EQ(b->Name(), "");
}

TEST_F(EngineTest, BillboardGeometryPlacementMirrorAndTilt) {
  tv::TVMesh::Impl m;
  m.Billboard = true;
  m.Width = 4, m.Height = 2;
  m.Pos[0] = 10, m.Pos[1] = 5, m.Pos[2] = 24.8f;
  std::vector<Vertex> v;
  tv::detail::BuildBillboard(m, 0xFFFFFFFF, v);
  ASSERT_EQ(v.size(), 6u);
  Draw d{{}, v};
  // Centred on its position, upright, picture top-left at (0, 0).
  EXPECT_FLOAT_EQ(TopLeft(d).X, 8);
  EXPECT_FLOAT_EQ(TopLeft(d).Y, 6);
  EXPECT_FLOAT_EQ(BottomRight(d).X, 12);
  EXPECT_FLOAT_EQ(BottomRight(d).Y, 4);
  for (const Vertex& p : v)
    EXPECT_FLOAT_EQ(p.Z, 24.8f);
  EXPECT_EQ(TopLeft(d).U, 0);
  EXPECT_EQ(BottomRight(d).V, 1);

  // Turned 180° about y: mirrored, the picture's left edge now on the right, still at its depth.
  m.RotDeg[1] = 180;
  v.clear();
  tv::detail::BuildBillboard(m, 0xFFFFFFFF, v);
  d = Draw{{}, v};
  EXPECT_NEAR(TopLeft(d).X, 12, 1e-5);
  EXPECT_NEAR(TopRight(d).X, 8, 1e-5);
  for (const Vertex& p : v)
    EXPECT_NEAR(p.Z, 24.8f, 1e-5);
  EXPECT_EQ(TopLeft(d).NZ, -1); // still lit from the front

  // Tilted by a slope angle: facing right, a positive angle lifts the front (right) edge; facing
  // left with the angle measured the other way, the same ground lifts the same edge.
  for (float facing : {0.0f, 1.0f}) {
    float uphillRight = 20;
    m.RotDeg[1] = 180 * facing;
    m.RotDeg[2] = facing ? -uphillRight : uphillRight;
    v.clear();
    tv::detail::BuildBillboard(m, 0xFFFFFFFF, v);
    // The mean height of the corners right of the centre against those left of it.
    float right = 0, left = 0;
    for (int corner : {0, 1, 2, 5})
      (v[corner].X > m.Pos[0] ? right : left) += v[corner].Y;
    EXPECT_GT(right, left) << "facing " << facing;
  }

  // Scale multiplies the size; texture scroll moves the coordinates.
  m.RotDeg[1] = m.RotDeg[2] = 0;
  m.Scale[0] = 2, m.Scale[1] = 0.5f;
  m.VOffset = 0.25f;
  v.clear();
  tv::detail::BuildBillboard(m, 0xFFFFFFFF, v);
  d = Draw{{}, v};
  EXPECT_FLOAT_EQ(BottomRight(d).X - TopLeft(d).X, 8);
  EXPECT_FLOAT_EQ(TopLeft(d).Y - BottomRight(d).Y, 1);
  EXPECT_FLOAT_EQ(TopLeft(d).V, 0.25f);
}

// The level's trees have a diffuse of 0.2 and no ambient but a white emissive colour: a share
// of the emissive lights them, the diffuse still shades.
TEST_F(EngineTest, EmissiveShareAddsToTheAmbient) {
  RecordingBackend& rec = Record();
  tv::TVMaterialFactory mats;
  int treemat = mats.CreateMaterial("treemat");
  mats.SetEmissive(treemat, 1, 1, 1, 1);
  mats.SetDiffuse(treemat, 0.2f, 0.2f, 0.2f, 1);
  mats.SetAmbient(treemat, 0, 0, 0, 0);
  int plain = mats.CreateMaterial("plain");
  mats.SetDiffuse(plain, 0.2f, 0.2f, 0.2f, 1);
  mats.SetAmbient(plain, 0, 0, 0, 0);
  tv::TVMesh* tree = scene.CreateBillboard(0, 0, 0, 24.8f, 1, 1, "tree");
  engine->BeginFrame();
  tree->SetMaterial("treemat");
  tree->Render();
  tree->SetMaterial("plain");
  tree->Render();
  engine->EndFrame();
  ASSERT_EQ(rec.Draws.size(), 2u);
  const float glow = rec.Draws[0].State.Ambient[0];
  EXPECT_GT(glow, 0.25f);
  EXPECT_LT(glow, 0.5f);
  EXPECT_FLOAT_EQ(rec.Draws[0].State.Diffuse[0], 0.2f);
  EXPECT_EQ(rec.Draws[1].State.Ambient[0], 0.0f);
}

TEST_F(EngineTest, SpriteStateBlendingDepthAndMaterial) {
  RecordingBackend& rec = Record();
  tv::TVMaterialFactory mats;
  int objmat = mats.CreateMaterial("objmat");
  mats.SetDiffuse(objmat, 0.8f, 0.8f, 0.8f, 1);
  mats.SetAmbient(objmat, 0.2f, 0.2f, 0.2f, 1);
  int treemat = mats.CreateMaterial("treemat");
  mats.SetDiffuse(treemat, 0.2f, 0.2f, 0.2f, 1);
  EXPECT_EQ(mats.GetMaterialByName("OBJMAT"), objmat);

  tv::TVMesh* sprite = scene.CreateBillboard(0, 0, 0, 24.8f, 1, 1, "obj");
  sprite->SetBlendMode(2);
  sprite->SetAlphaTest(true, 1);
  sprite->SetMaterial("ObjMat");
  tv::TVMesh* tree = scene.CreateBillboard(0, 0, 0, 24.8f, 1, 1, "obj");
  tree->SetMaterial("treemat");
  tv::TVMesh* particle = scene.CreateBillboard(0, 0, 0, 24.7f, 1, 1, "particle");
  particle->SetBlendMode(2);
  particle->SetAlphaTest(true, 1);

  engine->BeginFrame();
  sprite->Render();
  tree->Render();
  particle->SetAlphaBlending(true, 5);
  particle->Render();
  particle->SetAlphaBlending(false, 2);
  particle->Render();
  engine->EndFrame();
  ASSERT_EQ(rec.Draws.size(), 4u);
  const auto& s = rec.Draws[0].State;
  EXPECT_EQ(s.Blend, BlendKind::Alpha);
  EXPECT_TRUE(s.AlphaTest);
  EXPECT_TRUE(s.DepthTest);
  EXPECT_TRUE(s.DepthWrite);
  EXPECT_TRUE(s.Lit);
  EXPECT_FLOAT_EQ(s.Diffuse[0], 0.8f);
  EXPECT_FLOAT_EQ(s.Ambient[0], 0.2f);
  EXPECT_LT(rec.Draws[1].State.Diffuse[0], s.Diffuse[0]);
  EXPECT_EQ(rec.Draws[2].State.Blend, BlendKind::Additive);
  EXPECT_FALSE(rec.Draws[2].State.DepthWrite);
  EXPECT_TRUE(rec.Draws[2].State.DepthTest);
  EXPECT_EQ(rec.Draws[3].State.Blend, BlendKind::Alpha);
  EXPECT_FALSE(rec.Draws[3].State.DepthWrite);
  EXPECT_FALSE(rec.Draws[2].State.Lit);
}

TEST_F(EngineTest, WallsTileAndTheSunGlowsWhereItsMeshStands) {
  RecordingBackend& rec = Record();
  textures.LoadTexture(WritePicture("sky.png", 4, 4), "skybox");
  textures.LoadTexture(WritePicture("sun.png", 4, 4), "suntex");
  tv::TVMesh* sky = scene.CreateMesh("skyboxmesh");
  sky->ResetGeometry();
  sky->AddWall("skybox", -100, 100, 1124, 100, 55, 5, 22.25f, 1);
  sky->AddWall("nosuchpicture", 0, 100, 10, 100, 5, 5, 1, 1);
  sky->SetTextureScroll(0.5f, 0, 1, 1);
  tv::TVMesh* sun = scene.CreateMesh("SunMesh");
  sun->AddWall("suntex", 100, 98, 130, 98, 30, 20, 1, 1);
  sun->SetColor(0x80FFFFFF);
  tv::TVAtmosphere atmo;

  engine->BeginFrame();
  sky->Render();
  sun->Render();
  atmo.RenderSun();
  engine->EndFrame();
  ASSERT_EQ(rec.Draws.size(), 3u); // the wall without a picture draws nothing
  const Draw& wall = rec.Draws[0];
  EXPECT_FLOAT_EQ(TopLeft(wall).X, -100);
  EXPECT_FLOAT_EQ(TopLeft(wall).Y, 60);
  EXPECT_FLOAT_EQ(BottomRight(wall).X, 1124);
  EXPECT_FLOAT_EQ(BottomRight(wall).Y, 5);
  EXPECT_FLOAT_EQ(TopLeft(wall).U, 0.5f);
  EXPECT_FLOAT_EQ(BottomRight(wall).U, 22.75f);
  EXPECT_FLOAT_EQ(BottomRight(wall).V, 1);
  EXPECT_FLOAT_EQ(TopLeft(wall).NZ, -1);
  const Draw& glow = rec.Draws[2];
  EXPECT_EQ(glow.State.Blend, BlendKind::Additive);
  EXPECT_FALSE(glow.State.DepthWrite);
  EXPECT_FLOAT_EQ(glow.Vertices[0].X, 115);
  EXPECT_FLOAT_EQ(glow.Vertices[0].Y, 35);
  EXPECT_EQ(glow.Vertices[1].Colour >> 24, 0u); // soft: nothing at the rim
  const auto& t = engine->LastFrameTrace();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2].What, "sun");

  // Without a sun mesh there is nothing to glow.
  scene.DestroyMesh(sun);
  engine->BeginFrame();
  atmo.RenderSun();
  engine->EndFrame();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(EngineTest, FilledBoxKeepsItsCornerColours) {
  RecordingBackend& rec = Record();
  engine->BeginFrame();
  screen.SetBlendMode(5);
  // Drawn upside down (y1 below y2): the first two colours stay on the y1 edge.
  screen.DrawFilledBox(0, 500, 800, 400, 1, 2, 3, 4);
  engine->EndFrame();
  ASSERT_EQ(rec.Draws.size(), 1u);
  const Draw& d = rec.Draws[0];
  EXPECT_TRUE(d.State.Is2D);
  EXPECT_EQ(d.State.Blend, BlendKind::Alpha);
  EXPECT_FALSE(d.State.DepthTest);
  EXPECT_EQ(TopLeft(d).Colour, 1u);
  EXPECT_EQ(TopLeft(d).Y, 500);
  EXPECT_EQ(TopRight(d).Colour, 2u);
  EXPECT_EQ(TopRight(d).X, 800);
  EXPECT_EQ(BottomLeft(d).Colour, 3u);
  EXPECT_EQ(BottomLeft(d).Y, 400);
  EXPECT_EQ(BottomRight(d).Colour, 4u);
  EXPECT_EQ(scene.GetTriangleCount(), 0); // 2D is not part of the scene's count
}

TEST_F(EngineTest, ButtonHoverIncludesBothEdges) {
  int normal = textures.LoadTexture(WritePicture("b0.png", 2, 2), "MenuBtn0");
  int lit = textures.LoadTexture(WritePicture("b1.png", 2, 2), "MenuBtn1");
  WriteText("in.txt", "");
  ASSERT_TRUE(engine->LoadInputScript(Path("in.txt")));
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {
      {100, 200, true}, {300, 250, true},  {200, 225, true}, // corners and middle
      {99, 225, false}, {301, 225, false}, {200, 199, false}, {200, 251, false},
  };
  for (const Case& c : cases) {
    std::string line = "0 mouse " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    WriteText("in.txt", line);
    ASSERT_TRUE(engine->LoadInputScript(Path("in.txt")));
    engine->PumpEvents();
    engine->BeginFrame();
    EXPECT_EQ(screen.DrawButtonHover(normal, lit, 100, 200, 300, 250), c.inside)
        << c.x << ", " << c.y;
    ASSERT_EQ(engine->Trace().size(), 1u);
    EXPECT_EQ(engine->Trace()[0].Texture, c.inside ? "MenuBtn1" : "MenuBtn0");
    engine->EndFrame();
  }
}

class AtlasTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(dir / "gfx" / "fonts");
    // Glyphs: 'A' 10 wide advancing 12, 'ó' (243) 8 wide advancing 9; a 20 × 10 part.
    WriteText("gfx/fonts/console.xml",
              "<atlas texture-width=\"64\" texture-height=\"32\" line-height=\"16\">\n"
              "  <part name=\"m1\" x=\"0\" y=\"16\" w=\"20\" h=\"10\"/>\n"
              "  <glyph code=\"65\" x=\"0\" y=\"0\" w=\"10\" h=\"16\" advance=\"12\"/>\n"
              "  <glyph code=\"243\" x=\"16\" y=\"0\" w=\"8\" h=\"16\" advance=\"9\"/>\n"
              "</atlas>\n");
    WritePicture("gfx/fonts/console.png", 64, 32, 0xFFFFFFFF);
    tex = textures.LoadTexture(Path("gfx/fonts/console.png"), "font1");
    ASSERT_TRUE(atlas.LoadXML(Path("gfx/fonts/console.xml")));
    atlas.SetTexture(tex);
  }
  int tex = 0;
  tv::TVBitmapParts atlas;
};

TEST_F(AtlasTest, PartsByNameAndMissingOnesDrawNothing) {
  RecordingBackend& rec = Record();
  EXPECT_EQ(atlas.GetPartIndex("M1"), 0);
  EXPECT_EQ(atlas.GetPartIndex("m2"), -1);
  EXPECT_EQ(atlas.LineHeight(), 16);
  engine->BeginFrame();
  screen.DrawAtlasPart(&atlas, atlas.GetPartIndex("m2"), 0, 0, 1, 1, ~0u, ~0u, ~0u, ~0u);
  screen.DrawAtlasPart(nullptr, 0, 0, 0, 1, 1, ~0u, ~0u, ~0u, ~0u);
  screen.DrawAtlasText(nullptr, "A", 0, 0, 1, 1, 1, 0);
  EXPECT_TRUE(rec.Draws.empty());
  screen.DrawAtlasPart(&atlas, 0, 100, 50, 2, 1, ~0u, ~0u, ~0u, ~0u);
  ASSERT_EQ(rec.Draws.size(), 1u);
  const Draw& d = rec.Draws[0];
  EXPECT_EQ(BottomRight(d).X, 140);
  EXPECT_EQ(BottomRight(d).Y, 60);
  EXPECT_FLOAT_EQ(TopLeft(d).V, 0.5f);
  EXPECT_FLOAT_EQ(BottomRight(d).U, 20.0f / 64);
  engine->EndFrame();

  tv::TVBitmapParts broken;
  WriteText("bad.xml", "<atlas><part name=");
  EXPECT_FALSE(broken.LoadXML(Path("bad.xml")));
  EXPECT_EQ(broken.GetPartIndex("m1"), -1);
  EXPECT_NE(LogText().find("bad.xml"), std::string::npos);
}

TEST_F(AtlasTest, TextAdvancesBySpacingSkipsUnknownAndFades) {
  RecordingBackend& rec = Record();
  engine->BeginFrame();
  // "A?ó A": '?' and ' ' are not in the atlas and are skipped.
  screen.DrawAtlasText(&atlas, "A?\xC3\xB3 A", 10, 20, 2, 1, 0.5f, -1.5f);
  engine->EndFrame();
  ASSERT_EQ(rec.Draws.size(), 1u);
  const auto& v = rec.Draws[0].Vertices;
  ASSERT_EQ(v.size(), 18u);
  EXPECT_FLOAT_EQ(v[0].X, 10);
  EXPECT_FLOAT_EQ(v[1].X, 30);             // 'A' is 10 wide at scale 2
  EXPECT_FLOAT_EQ(v[6].X, 10 + 24 - 1.5f); // advance 12 × 2, then the spacing
  EXPECT_FLOAT_EQ(v[6].U, 16.0f / 64);
  EXPECT_FLOAT_EQ(v[12].X, 10 + 24 - 1.5f + 18 - 1.5f);
  EXPECT_EQ(v[0].Colour, 0x80FFFFFFu); // factor 0.5: half opacity
  EXPECT_FLOAT_EQ(v[2].Y, 36);
  // The width is where the walk's last glyph ends; the widest line counts.
  EXPECT_FLOAT_EQ(atlas.TextWidth("A?\xC3\xB3 A", 2, -1.5f), v[13].X - 10);
  EXPECT_FLOAT_EQ(atlas.TextWidth("\xC3\xB3\nAA", 1, 0), 22);
  EXPECT_FLOAT_EQ(atlas.TextWidth("?", 1, 0), 0);
}

TEST_F(AtlasTest, ConsoleFontFromTheBaseDirectory) {
  tv::TVScreen2DText text;
  text.DrawText("A", 0, 0, ~0u); // no font created yet: nothing
  engine->SetBaseDirectory(dir.string());
  EXPECT_GT(text.CreateFont("f_console"), 0);
  engine->BeginFrame();
  text.DrawText("Tr\xC3\xB3jk\xC4\x85t\xC3\xB3w:", 700, 140, 0xFFFF0000);
  engine->EndFrame();
  ASSERT_EQ(engine->LastFrameTrace().size(), 1u);
  EXPECT_EQ(engine->LastFrameTrace()[0].What, "text");
  EXPECT_EQ(engine->LastFrameTrace()[0].Colour, 0xFFFF0000u);
  // The font's own texture is not the game's: deleting everything keeps it.
  textures.DeleteAllTextures();
  engine->BeginFrame();
  text.DrawText("A", 0, 0, ~0u);
  engine->EndFrame();
  EXPECT_EQ(engine->LastFrameTrace().size(), 1u);
}

TEST_F(EngineTest, MissingConsoleFontIsLoggedOnceAndDrawsNothing) {
  tv::TVScreen2DText text;
  engine->SetBaseDirectory(dir.string());
  EXPECT_EQ(text.CreateFont("f_console"), 0);
  EXPECT_EQ(text.CreateFont("f_console"), 0);
  engine->ShowEngineFps(true);
  engine->BeginFrame();
  text.DrawText("A", 0, 0, ~0u);
  engine->EndFrame();
  EXPECT_TRUE(engine->LastFrameTrace().empty());
  std::string log = LogText();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("console.xml"), std::string::npos);
}

TEST_F(EngineTest, CirclesAreOutlinesOfTheirSegments) {
  RecordingBackend& rec = Record();
  engine->BeginFrame();
  screen.DrawCircle(400, 300, 20, 6, 0xFFFF0000);
  screen.DrawCircle(100, 100, 5, 0, 0xFFFFFF00); // no segments: nothing
  engine->EndFrame();
  ASSERT_EQ(rec.Draws.size(), 1u);
  const auto& v = rec.Draws[0].Vertices;
  EXPECT_EQ(v.size(), 6u * 6);
  for (const Vertex& p : v) {
    float r = std::hypot(p.X - 400, p.Y - 300);
    EXPECT_GT(r, 18);
    EXPECT_LT(r, 22);
  }
}

// The console font the data builder bakes has every letter of the debug read-out.
TEST_F(EngineTest, BakedConsoleFontCoversPolishLetters) {
  std::string cmd = std::string(DATABUILD_EXE) + " --content " + dir.string() + " --out " +
                    dir.string() + " --only console_font";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  RecordingBackend& rec = Record();
  engine->SetBaseDirectory(dir.string());
  tv::TVScreen2DText text;
  ASSERT_GT(text.CreateFont("f_console"), 0);
  engine->BeginFrame();
  const std::string line = "Trójkątów: 1234 ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ AVG ~";
  text.DrawText(line, 10, 10, 0xFFFF0000);
  engine->EndFrame();
  ASSERT_EQ(rec.Draws.size(), 1u);
  const auto& v = rec.Draws[0].Vertices;
  size_t letters = 0;
  for (unsigned char ch : line)
    letters += (ch & 0xC0) != 0x80; // code points
  EXPECT_EQ(v.size(), letters * 6);
  // Monospace: every glyph starts one advance after the last, at least 6 pixels to stay readable.
  float advance = v[6].X - v[0].X;
  EXPECT_GE(advance, 6);
  for (size_t g = 1; g < letters; ++g)
    EXPECT_FLOAT_EQ(v[g * 6].X - v[(g - 1) * 6].X, advance);
  EXPECT_EQ(v[0].Colour, 0xFFFF0000u);
}
