// The fixture levels as the data builder wrote them (run after levels_fixture_build): every
// file of each level directory, in the form the game reads.
#include "level_reader.h"
#include "levels/compiler.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace levels_test;
namespace fs = std::filesystem;

namespace {

// Checks the built level directories on disk without starting an engine. The first test goes
// through all nine for their files, table sizes and leading bytes; the second compiles one source
// again and compares the results with the files byte for byte. Both only read, so the fixture
// build must have run before them.
constexpr int kFixtureLevels = 9;

std::string LevelDir(int n) {
  return std::string(LEVELS_FIXTURE_DATA) + "/lvl/level" + std::to_string(n);
}

} // namespace

TEST(FixtureData, EveryLevelDirectoryIsComplete) {
  for (int n = 0; n < kFixtureLevels; ++n) {
    SCOPED_TRACE("level" + std::to_string(n));
    const std::string dir = LevelDir(n);
    for (const char* file :
         {"info.mgi", "textures", "merged.obj", "collision.obj", "land.mgl", "cpu.mgi",
          "goodies.mgi", "popup.mgi", "tex.bmp", "detail_land.dds", "sky.jpg"})
      EXPECT_TRUE(fs::is_regular_file(dir + "/" + file)) << file;
    // 20001 slots of 124 bytes make 2480124, and 1001 slots of 36 bytes make 36036: the tables
    // have their full size however few objects a level holds.
    EXPECT_EQ(fs::file_size(dir + "/merged.obj"), 2480124u);
    EXPECT_EQ(fs::file_size(dir + "/collision.obj"), 36036u);
    EXPECT_EQ(ReadFile(dir + "/tex.bmp").substr(0, 2), "BM");
    EXPECT_EQ(ReadFile(dir + "/detail_land.dds").substr(0, 4), "DDS ");
    EXPECT_EQ(ReadFile(dir + "/sky.jpg").substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(ReadFile(dir + "/land.mgl").substr(0, 4), "MGL1");
    EXPECT_FALSE(fs::exists(dir + "/water.dds")); // no fixture has water
  }
}

TEST(FixtureData, TheBuilderWritesWhatTheCompilerMakes) {
  const std::string source = ReadFile(std::string(LEVELS_FIXTURE_SOURCES) + "/level7.lvl");
  const auto lv = databuild::level::CompileLevel(source, "level7.lvl");
  // ReadFile returns an empty string for a file it cannot open, so a missing file shows up here as
  // a difference.
  EXPECT_EQ(ReadFile(LevelDir(7) + "/merged.obj"), lv.MergedObj);
  EXPECT_EQ(ReadFile(LevelDir(7) + "/collision.obj"), lv.CollisionObj);
  EXPECT_EQ(ReadFile(LevelDir(7) + "/land.mgl"), lv.LandMgl);
  EXPECT_EQ(ReadFile(LevelDir(7) + "/info.mgi"), lv.InfoMgi);
  EXPECT_EQ(ReadFile(LevelDir(7) + "/textures"), "obj\\lift_wood.dds\n");
}
