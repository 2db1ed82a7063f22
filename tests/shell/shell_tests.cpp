// Settings, the view table, the detail table, the frame-rate check and the command line.
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/paths.h"
#include "app/settings.h"
#include "app/view.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace game;

namespace {

// Checks settings, view tables, frame-rate detail, command line and data paths, mostly through the
// globals the code under test writes. A settings test makes a TempDir, which points the file
// layout at an empty folder, writes its files there, calls ReadSettings and then reads
// game::Settings or game::World. The TempDir has to come first, since the read follows the current
// layout. The view tests read game::View after each call, while the frame-rate and option tests
// keep their state in locals.
struct TempDir {
  std::filesystem::path Path;
  TempDir() {
    Path = std::filesystem::temp_directory_path() /
           ("bw_shell_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run left behind; an old config.ini would spoil the test that
    // expects none.
    std::filesystem::remove_all(Path);
    // An ofstream creates no folders, so lvl must exist before global.mgi is written; the call
    // makes Path as well.
    std::filesystem::create_directories(Path / "lvl");
    UseFileLayout(tv::PortableLayout(Path.string()));
  }
  ~TempDir() { std::filesystem::remove_all(Path); }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // ReadSettings runs. A failed open is not reported.
  void Write(const std::string& rel, const std::string& text) const {
    std::ofstream(Path / rel) << text;
  }
};

void ReadSettings() {
  GameApp form;
  form.ReadConfig();
}

} // namespace

TEST(Settings, MissingFileGivesDefaults) {
  TempDir dir;
  // -7 is none of the defaults expected below, so an integer field that ReadConfig leaves alone
  // shows up.
  game::Settings.GfxDetail = game::Settings.FullScreen = game::Settings.ResX = game::Settings.ResY =
      game::Settings.DebugMode = game::Settings.MouseSens = game::Settings.PlayIntro =
          game::Settings.ShowFps = -7;
  ReadSettings();
  EXPECT_EQ(game::Settings.GfxDetail, 3);
  EXPECT_EQ(game::Settings.FullScreen, 0);
  EXPECT_EQ(game::Settings.ResX, 800);
  EXPECT_EQ(game::Settings.ResY, 600);
  EXPECT_EQ(game::Settings.DebugMode, 0);
  EXPECT_FLOAT_EQ(game::Settings.Gamma, 1.0f);
  EXPECT_EQ(game::Settings.MouseSens, 1);
  EXPECT_EQ(game::Settings.PlayIntro, 1);
  EXPECT_EQ(game::Settings.ShowFps, 0);
  EXPECT_FLOAT_EQ(game::Settings.VolSfx, 1.0f);
  EXPECT_FLOAT_EQ(game::Settings.VolMusic, 1.0f);
  EXPECT_EQ(game::Settings.Language, "pl");
}

TEST(Settings, ValuesBadNumbersAndTheLowByte) {
  TempDir dir;
  // The section and one key differ in case from the rest on purpose: RES_X and res_y are both
  // found.
  dir.Write("config.ini", "[Setup]\nRES_X=1280\nres_y=1024\ngamma=1.5\nvol_sfx=0.25\n"
                          "vol_music=loud\ngfx_detail=two\nfull_screen=257\nlang=eng\n"
                          "intro=0\nmouse_sens=3.5\n");
  ReadSettings();
  EXPECT_EQ(game::Settings.ResX, 1280);
  EXPECT_EQ(game::Settings.ResY, 1024);
  EXPECT_FLOAT_EQ(game::Settings.Gamma, 1.5f);
  EXPECT_FLOAT_EQ(game::Settings.VolSfx, 0.25f);
  EXPECT_FLOAT_EQ(game::Settings.VolMusic, 1.0f); // not a number
  EXPECT_EQ(game::Settings.GfxDetail, 3);         // not a number
  EXPECT_EQ(game::Settings.FullScreen, 1);        // 257 keeps its low byte
  EXPECT_EQ(game::Settings.Language, "eng");
  EXPECT_EQ(game::Settings.PlayIntro, 0);
  EXPECT_EQ(game::Settings.MouseSens, 1); // a decimal is not an integer
}

TEST(Settings, WorldMapReadsLevel100AndNot101) {
  TempDir dir;
  // l1 has no lines, so spot 1 must read as zero and empty; l100 is the last index and l101 has to
  // be ignored.
  dir.Write("lvl/global.mgi", "[levelinfo]\nl0_x=12.5\nl0_y=7\nl0_pic=a.dds\n"
                              "l100_x=3\nl100_pic=last.dds\nl101_x=9\n");
  ReadSettings();
  EXPECT_FLOAT_EQ(game::World.MapSpots[0].X, 12.5f);
  EXPECT_FLOAT_EQ(game::World.MapSpots[0].Y, 7.0f);
  EXPECT_EQ(game::World.MapSpots[0].Pic, "a.dds");
  EXPECT_FLOAT_EQ(game::World.MapSpots[1].X, 0.0f);
  EXPECT_EQ(game::World.MapSpots[1].Pic, "");
  EXPECT_FLOAT_EQ(game::World.MapSpots[100].X, 3.0f);
  EXPECT_EQ(game::World.MapSpots[100].Pic, "last.dds");
  static_assert(kWorldMapSpotCount == 101);
}

TEST(View, FieldOfViewByAspect) {
  struct Case {
    int W, H;
    float Fov;
    bool Wide;
  };
  // The ratios are 1.25, 1.333 twice, 1.6 and about 1.778; of these only 1.6 sets WideScreen.
  const Case cases[] = {{1280, 1024, 40.0f, false},
                        {800, 600, 37.84f, false},
                        {1024, 768, 37.84f, false},
                        {1680, 1050, 40.0f, true},
                        {1920, 1080, 40.0f, false}};
  for (const Case& c : cases) {
    ApplyAspect(c.W, c.H);
    EXPECT_FLOAT_EQ(game::View.FieldOfView, c.Fov) << c.W << "x" << c.H;
    EXPECT_EQ(game::View.WideScreen, c.Wide) << c.W << "x" << c.H;
  }
}

TEST(View, DetailTable) {
  struct Case {
    int Gfx, Level;
    bool Low;
  };
  // DetailLevel does not simply follow gfx_detail: 0 and 4 both give level 0, and LowDetail is set
  // for 1 and 2 alone.
  const Case cases[] = {{0, 0, false}, {1, 1, true}, {2, 3, true}, {3, 4, false}, {4, 0, false}};
  for (const Case& c : cases) {
    ApplyDetail(c.Gfx);
    EXPECT_EQ(game::View.DetailLevel, c.Level) << "gfx_detail " << c.Gfx;
    EXPECT_EQ(game::View.LowDetail, c.Low) << "gfx_detail " << c.Gfx;
  }
}

TEST(AutoDetail, MeasuresOnceAndOnlyLowers) {
  struct Case {
    float Fps;
    int From, To;
  };
  // Starting from 4, 30 fps changes nothing, 24 costs one level, 18 two and 12 three; 60 fps does
  // not raise level 1.
  const Case cases[] = {{24, 4, 3}, {30, 4, 4}, {12, 4, 1}, {18, 4, 2}, {60, 1, 1}};
  for (const Case& c : cases) {
    AutoDetailState st;
    int level = c.From;
    float avg = 0;
    int decidedAt = -1;
    // decidedAt keeps the latest frame that returned true, so running on to 600 also proves that
    // no second decision follows frame 240.
    for (int frame = 1; frame <= 600; ++frame)
      if (AutoDetailStep(st, c.Fps, level, avg)) decidedAt = frame;
    EXPECT_EQ(decidedAt, 240) << c.Fps;
    EXPECT_EQ(level, c.To) << c.Fps;
    EXPECT_NEAR(avg, c.Fps, 1e-3) << c.Fps;
  }
}

TEST(AutoDetail, OnlyFrames122To240AreSampled) {
  AutoDetailState st;
  int level = 4;
  float avg = 0;
  for (int frame = 1; frame <= 240; ++frame)
    AutoDetailStep(st, frame <= 121 ? 1000.0f : 24.0f, level, avg);
  EXPECT_NEAR(avg, 24.0f, 1e-3);
  EXPECT_EQ(level, 3);
}

TEST(CommandLine, ParsesEveryOption) {
  Options o;
  std::string err;
  // --headless and --window take no value, so the parser must not swallow the argument after the
  // first or expect one after the last.
  ASSERT_TRUE(ParseOptions({"--data",  "/tmp/d",           "--headless", "--frames",
                            "60",      "--fixed-frame-ms", "16.5",       "--seed",
                            "42",      "--input",          "in.txt",     "--state-log",
                            "s.jsonl", "--screenshot",     "a.png",      "--screenshot-frame",
                            "300",     "--start-level",    "2",          "--window"},
                           o, err))
      << err;
  EXPECT_EQ(o.DataDir, "/tmp/d");
  EXPECT_TRUE(o.Headless);
  EXPECT_EQ(o.Frames, 60);
  EXPECT_FLOAT_EQ(o.FixedFrameMs, 16.5f);
  // Fatal on failure, because dereferencing an empty optional on the next line is undefined.
  ASSERT_TRUE(o.Seed.has_value());
  EXPECT_EQ(*o.Seed, 42u);
  EXPECT_EQ(o.InputFile, "in.txt");
  EXPECT_EQ(o.StateLogFile, "s.jsonl");
  EXPECT_EQ(o.ScreenshotFile, "a.png");
  EXPECT_EQ(o.ScreenshotFrame, 300);
  EXPECT_EQ(o.StartLevel, 2);
  EXPECT_TRUE(o.ForceWindow);
}

TEST(CommandLine, RefusesBadInput) {
  // In turn: a missing value, a non-number, a negative count, a zero step, an unknown option, a
  // screenshot name alone, and a level past 100.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "x"},         {"--frames", "-1"},      {"--fixed-frame-ms", "0"},
      {"--bogus"},  {"--screenshot", "a.png"}, {"--start-level", "101"}};
  for (const auto& args : bad) {
    // Fresh for each case, so an error text left by an earlier one cannot satisfy the check.
    Options o;
    std::string err;
    EXPECT_FALSE(ParseOptions(args, o, err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
}

TEST(Paths, DataPathNormalisesAndRefusesEscapes) {
  game::Paths.DataDir = "/games/bw/";
  EXPECT_EQ(DataPath("lvl\\level0\\info.mgi"), "/games/bw/lvl/level0/info.mgi");
  EXPECT_EQ(DataPath("gfx/a.dds"), "/games/bw/gfx/a.dds");
  // An empty result means refused. Backslashes count as separators here too, so both spellings of
  // a climb above DataDir are caught.
  EXPECT_EQ(DataPath("..\\..\\etc\\passwd"), "");
  EXPECT_EQ(DataPath("gfx/../../x"), "");
  EXPECT_EQ(DataPath("/etc/passwd"), "");
  EXPECT_EQ(DataPath("c:\\x"), "");
  // Only a whole ".." component climbs; a name that merely begins with two dots is kept.
  EXPECT_EQ(DataPath("gfx/..a/b"), "/games/bw/gfx/..a/b");
}
