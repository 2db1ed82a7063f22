// Colours, texture names and loading, the log, and the clock.
#include "engine_fixture.h"

#include <algorithm>
#include <cmath>

using namespace enginetest;

TEST_F(EngineTest, MakeColorPacksClampsAndRounds) {
  struct Case {
    float r, g, b, a;
    uint32_t want;
  };
  const Case cases[] = {
      {1, 0, 0, 1, 0xFFFF0000},
      {0, 0, 0, 0, 0x00000000},
      {0.5f, 0.25f, 1, 0.5f, 0x808040FF},
      {2, -1, 0.999f, 1.5f, 0xFFFF00FF},
      {0.002f, 0.0019f, 0.998f, 1, 0xFF0100FE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(globals.MakeColor(c.r, c.g, c.b, c.a), c.want) << c.r << " " << c.g << " " << c.b;
  EXPECT_EQ(globals.MakeColor255(255, 250, 0, 255), 0xFFFFFA00u);
  // Whole-number channels clamp too: 300 becomes 0xFF and -5 becomes 0, so neither spills into its
  // neighbour's byte.
  EXPECT_EQ(globals.MakeColor255(300, -5, 128, 64), 0x40FF0080u);
}

// Angles are in degrees. The trigonometry is compared with a tolerance because the conversion to
// radians is not exact; the distance is the 3-4-5 triangle.
TEST_F(EngineTest, DegreeHelpersAndDistance) {
  EXPECT_NEAR(globals.Cos(60), 0.5f, 1e-6);
  EXPECT_NEAR(globals.Sin(30), 0.5f, 1e-6);
  EXPECT_NEAR(globals.Sin(-90), -1.0f, 1e-6);
  EXPECT_FLOAT_EQ(globals.Distance2D(1, 1, 4, 5), 5.0f);
}

TEST_F(EngineTest, TextureNamesIgnoreCaseAndPathsTakeBackslashes) {
  std::string file = WritePicture("Pic.png", 8, 4);
  std::string backslashed = file;
  // Turning every slash round makes a path that opens here only if the loader accepts both kinds
  // of separator.
  for (char& c : backslashed)
    if (c == '/') c = '\\';
  int id = textures.LoadTexture(backslashed, "HugeLandTex", -1, -1, tv::kKeyAlpha);
  ASSERT_GT(id, 0);
  for (const char* name : {"HugeLandTex", "hugelandtex", "HUGELANDTEX", "hUgElAnDtEx"})
    EXPECT_EQ(globals.GetTextureByName(name), id) << name;
  // A prefix of a loaded name is no match, and 0 is the answer for no texture.
  EXPECT_EQ(globals.GetTextureByName("HugeLand"), 0);
  EXPECT_EQ(globals.GetTextureByName(""), 0);
  int w = 0, h = 0;
  EXPECT_TRUE(textures.GetTextureSize(id, w, h));
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 4);
  // Uncompressed pictures count four bytes a pixel, here 128.
  EXPECT_EQ(textures.GetTextureMemoryUsed(), 8 * 4 * 4);
}

// Quality is applied when a picture is loaded, not to those already in memory: the first load
// stays 64 wide, while the same file loaded after the change comes out as 32 × 16.
TEST_F(EngineTest, QualityTwoHalvesLaterLoads) {
  std::string file = WritePicture("p.png", 64, 32);
  int full = textures.LoadTexture(file, "full");
  textures.SetTextureQuality(2);
  int half = textures.LoadTexture(file, "half");
  int w = 0, h = 0;
  textures.GetTextureSize(full, w, h);
  EXPECT_EQ(w, 64);
  textures.GetTextureSize(half, w, h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 16);
}

TEST_F(EngineTest, MissingFileLogsItsNameAndLeavesTheNameEmpty) {
  int good = textures.LoadTexture(WritePicture("a.png", 2, 2), "sprite");
  ASSERT_GT(good, 0);
  // Loading the name again from a file that is not there leaves it without a texture.
  EXPECT_EQ(textures.LoadTexture(Path("nothere.dds"), "sprite"), 0);
  EXPECT_EQ(globals.GetTextureByName("sprite"), 0);
  int w, h;
  // The failed load also drops the picture that held the name before, so its old id is dead as
  // well.
  EXPECT_FALSE(textures.GetTextureSize(good, w, h));
  std::string log = LogText();
  EXPECT_NE(log.find("nothere.dds"), std::string::npos);
  // Exactly one line also means that neither the set-up nor the successful load wrote to the log.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
}

// Names match without regard to case on loading too, so "TEX" takes the place of "tex" under a new
// id. Only the 4 × 4 picture's 64 bytes remain; the 16 of the first one are given back.
TEST_F(EngineTest, ReloadReplacesAndDeleteFrees) {
  int first = textures.LoadTexture(WritePicture("a.png", 2, 2), "tex");
  int second = textures.LoadTexture(WritePicture("b.png", 4, 4), "TEX");
  EXPECT_NE(first, second);
  EXPECT_EQ(globals.GetTextureByName("tex"), second);
  EXPECT_EQ(textures.GetTextureMemoryUsed(), 4 * 4 * 4);
  int other = textures.LoadTexture(WritePicture("c.png", 2, 2), "other");
  textures.DeleteTexture(second);
  textures.DeleteTexture(second); // twice, and ids that never existed: no harm
  textures.DeleteTexture(0);
  textures.DeleteTexture(12345);
  EXPECT_EQ(globals.GetTextureByName("tex"), 0);
  EXPECT_EQ(globals.GetTextureByName("other"), other);
  textures.DeleteAllTextures();
  EXPECT_EQ(globals.GetTextureByName("other"), 0);
  EXPECT_EQ(textures.GetTextureMemoryUsed(), 0);
}

TEST_F(EngineTest, TexturesLoadedBeforeTheDeviceWaitForItCompressedOrNotAsTheyWereLoaded) {
  // The fixture's engine already has its window, so a fresh one without a device takes its place.
  // The reset comes first because a plain assignment would build the new engine while the old one
  // still existed.
  engine.reset();
  engine = std::make_unique<tv::TVEngine>(tv::BackendKind::Headless);
  RecordingBackend& rec = Record();
  textures.SetTextureCompression(true);
  int early = textures.LoadTexture(WritePicture("a.png", 8, 4), "early");
  int clear =
      textures.LoadTexture(WritePicture("d.png", 4, 4, 0xFF000080), "clear", -1, -1, tv::kKeyAlpha);
  // Switched off before the device exists, to show that each waiting texture keeps the setting it
  // was loaded under: the first two still go up compressed.
  textures.SetTextureCompression(false);
  int gone = textures.LoadTexture(WritePicture("b.png", 2, 2), "gone");
  // A texture deleted while it waits must not be uploaded later, nor count towards the memory
  // used.
  textures.DeleteTexture(gone);
  EXPECT_TRUE(rec.Uploads.empty());
  // Counted in blocks: two DXT1 blocks of 8 bytes for the opaque 8 × 4 picture, one DXT5 block
  // of 16 for the translucent 4 × 4 one.
  EXPECT_EQ(textures.GetTextureMemoryUsed(), 2 * 8 + 16);
  ASSERT_TRUE(engine->InitWindowed(640, 480));
  // The device's creation sends the waiting textures up in the order they were loaded.
  EXPECT_EQ(rec.Uploads, (std::vector<int>{early, clear}));
  int later = textures.LoadTexture(WritePicture("c.png", 2, 2), "later");
  EXPECT_EQ(rec.Uploads, (std::vector<int>{early, clear, later}));
  EXPECT_EQ(rec.CompressedUploads, (std::vector<bool>{true, true, false}));
}

TEST_F(EngineTest, LogKeepsEarlyLinesAndFlushesEachLine) {
  engine.reset();
  engine = std::make_unique<tv::TVEngine>(tv::BackendKind::Headless);
  // No file is set yet, so the engine has to hold this line and write it first once the log is
  // enabled.
  engine->WriteLog("before the file");
  engine->SetLogFile(Path("other.log"));
  engine->EnableLogFile(true);
  engine->WriteLog("Trójkątów: 12");
  // Read while the engine still runs: every line is on disk already.
  std::ifstream in(Path("other.log"), std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text, "before the file\nTrójkątów: 12\n");
}

// With the fixture's step of 16 ms the clock depends only on calls, not on real time: five frames
// make 80 ms, the rate is 1000 / 16 = 62.5, a delay of 400 leads to 480 and one more frame to 496.
TEST_F(EngineTest, FixedClockAdvancesPerFrameAndByDelay) {
  EXPECT_EQ(engine->GetTickMs(), 0);
  for (int i = 0; i < 5; ++i) {
    engine->BeginFrame();
    engine->EndFrame();
  }
  EXPECT_EQ(engine->GetTickMs(), 80);
  EXPECT_FLOAT_EQ(engine->GetFrameTimeMs(), 16);
  EXPECT_FLOAT_EQ(engine->GetFps(), 62.5f);
  EXPECT_EQ(engine->GetFrameCount(), 5);
  engine->Delay(400);
  EXPECT_EQ(engine->GetTickMs(), 480);
  // The delay is not part of the next frame's time on a fixed step.
  engine->BeginFrame();
  engine->EndFrame();
  EXPECT_FLOAT_EQ(engine->GetFrameTimeMs(), 16);
  EXPECT_EQ(engine->GetTickMs(), 496);
}

TEST_F(EngineTest, RealClockCapsTheFrameRate) {
  // A step of 0 leaves the fixed clock for the real one.
  engine->SetFixedFrameMs(0);
  double start = engine->GetTickMs();
  for (int i = 0; i < 4; ++i) {
    engine->BeginFrame();
    engine->EndFrame();
  }
  // Three capped intervals at the default 60 Hz: at least 50 ms, and the frame time follows.
  EXPECT_GE(engine->GetTickMs() - start, 49.0);
  // One interval at 60 Hz is about 16.7 ms, so 16 leaves a little room for timing.
  EXPECT_GE(engine->GetFrameTimeMs(), 16.0f);
}

TEST_F(EngineTest, CloseRequestSeenAtEndFrame) {
  RecordingBackend& rec = Record();
  EXPECT_FALSE(engine->QuitRequested());
  // The backend now reports a close on every poll, yet the request must not show until the frame
  // ends, so a frame that has begun runs to its end.
  rec.CloseNow = true;
  engine->BeginFrame();
  EXPECT_FALSE(engine->QuitRequested());
  engine->EndFrame();
  EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(EngineTest, ScreenshotOfTheRequestedFrameAsPresented) {
  RecordingBackend& rec = Record();
  // Without this the recording backend refuses to hand out pixels, as the headless one does.
  rec.HasPixels = true;
  engine->RequestScreenshot(Path("shot.png"), 2);
  for (int frame = 0; frame < 4; ++frame) {
    engine->BeginFrame();
    engine->EndFrame();
    // The file appears during the EndFrame of frame 2, not earlier, and stays there afterwards.
    EXPECT_EQ(std::filesystem::exists(Path("shot.png")), frame >= 2) << frame;
  }
  tv::detail::Image img;
  std::string err;
  ASSERT_TRUE(tv::detail::DecodeImageFile(Path("shot.png"), img, err)) << err;
  // The red byte is the number of presented frames less one. Reading after the third present gives
  // 3 - 1 = 2; reading before it would give 1.
  EXPECT_EQ(img.Rgba[0], 2); // frame 2, counted from 0

  // The headless backend keeps no pixels: nothing is written, and the log says why.
  engine.reset();
  engine = std::make_unique<tv::TVEngine>(tv::BackendKind::Headless);
  // The same file name as in the fixture, so that LogText reads this engine's log.
  engine->SetLogFile(Path("debug.log"));
  engine->EnableLogFile(true);
  engine->InitWindowed(320, 200);
  engine->RequestScreenshot(Path("none.png"), 0);
  engine->BeginFrame();
  engine->EndFrame();
  EXPECT_FALSE(std::filesystem::exists(Path("none.png")));
  // Saving at once fails in the same way as the request, but tells the caller through its result.
  EXPECT_FALSE(engine->SaveScreenshot(Path("none.png")));
  EXPECT_NE(LogText().find("none.png"), std::string::npos);
}

// A plain TEST without the fixture, so no engine exists. Every handle can still be constructed and
// called, and answers with 0, null or false instead of reaching for a core.
TEST(EngineWithoutDevice, HandlesDoNothingHarmful) {
  tv::TVGlobals g;
  tv::TVTextureFactory t;
  tv::TVScene s;
  tv::TVScreen2DImmediate d;
  EXPECT_EQ(g.GetTextureByName("x"), 0);
  EXPECT_EQ(t.LoadTexture("x.png", "x"), 0);
  EXPECT_EQ(s.CreateBillboard(0, 0, 0, 0, 1, 1, "b"), nullptr);
  s.DestroyMesh(nullptr);
  d.DrawFilledBox(0, 0, 1, 1, 0, 0, 0, 0);
  float x, y;
  EXPECT_FALSE(d.ProjectToScreen(0, 0, 10, x, y));
}
