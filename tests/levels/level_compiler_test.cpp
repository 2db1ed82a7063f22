// What the level compiler writes, read back at the game's byte offsets: the object and box
// tables, their order, the landscape file and the INI files of a level directory.
#include "level_reader.h"
#include "levels/compiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace levels_test;
using databuild::level::CompiledLevel;
using databuild::level::CompileLevel;

namespace {

// The layouts as the game reads them (offsets in bytes), written out here on their own so
// that a slip in the compiler's constants shows.
constexpr size_t kMergedBytes = 2480124, kCollisionBytes = 36036;
constexpr size_t oX = 2, oY = 6, oZ = 10, oRotX = 14, oRotY = 18, oRotZ = 22, oScale = 28,
                 oMesh = 32, oName = 33, oColour = 60, oSwitch = 64, oMinDetail = 80, oSwayDir = 88,
                 oKind = 92;
constexpr size_t bX = 4, bY = 8, bHeight = 16, bLeft = 20, bRight = 24, bTrim = 28, bSurface = 32,
                 bPass = 33;

CompiledLevel Fixture(int n) {
  const std::string name = "level" + std::to_string(n) + ".lvl";
  return CompileLevel(ReadFile(std::string(LEVELS_FIXTURE_SOURCES) + "/" + name), name);
}

// A small level around the lines a test adds.
std::string Around(const std::string& body) {
  return "limits 5 195\nstart 10\nend 190\ngoal auto\nground 0 0 200 0\n"
         "picture obj\\plank.dds\npickup gift 180\n" +
         body;
}

} // namespace

TEST(LevelTables, LiftObjectAndItsBoxAtTheirOffsets) {
  const CompiledLevel lv = Fixture(7);
  const std::string& m = lv.MergedObj;
  const std::string& c = lv.CollisionObj;
  ASSERT_EQ(m.size(), kMergedBytes);
  ASSERT_EQ(c.size(), kCollisionBytes);
  EXPECT_EQ(I16(m, Obj(1, 0)), 1); // ObjectCount in slot 1's first two bytes
  EXPECT_EQ(I16(c, Box(1, 0)), 1); // CollisionCount likewise

  EXPECT_FLOAT_EQ(F32(m, Obj(1, oX)), 40.0f);
  EXPECT_NEAR(F32(m, Obj(1, oZ)), 24.95f, 1e-5);
  EXPECT_FLOAT_EQ(F32(m, Obj(1, oScale)), 1.0f);
  EXPECT_EQ(F32(m, Obj(1, oRotX)), 0.0f);
  EXPECT_EQ(F32(m, Obj(1, oRotY)), 0.0f);
  EXPECT_EQ(F32(m, Obj(1, oRotZ)), 0.0f);
  EXPECT_EQ(U8(m, Obj(1, oMesh)), 1);
  EXPECT_EQ(Text(m, Obj(1, oName), 26), "obj\\lift_wood.dds");
  EXPECT_EQ(U32(m, Obj(1, oColour)), 0xFFFFFFFFu);
  EXPECT_EQ(U8(m, Obj(1, oSwitch)), 0);
  EXPECT_EQ(U8(m, Obj(1, oMinDetail)), 0);
  EXPECT_EQ(I32(m, Obj(1, oSwayDir)), 1);
  EXPECT_EQ(I32(m, Obj(1, oKind)), 110);

  // The lift finds its box by x; the box moves with the object's middle, and the hero stands
  // on Y + TopTrim (the lift's rule) = Y + Height − TopTrim (the collision rule) = the top.
  EXPECT_EQ(F32(c, Box(1, bX)), F32(m, Obj(1, oX)));
  EXPECT_EQ(F32(c, Box(1, bY)), F32(m, Obj(1, oY)));
  EXPECT_FLOAT_EQ(F32(c, Box(1, bTrim)), 0.5f);
  EXPECT_FLOAT_EQ(F32(c, Box(1, bHeight)), 1.0f);
  EXPECT_FLOAT_EQ(F32(c, Box(1, bY)) + F32(c, Box(1, bTrim)), 1.0f);
  EXPECT_GT(F32(c, Box(1, bLeft)), 1.0f);
  EXPECT_EQ(F32(c, Box(1, bLeft)), F32(c, Box(1, bRight)));
  EXPECT_EQ(U8(c, Box(1, bSurface)), 3); // wood
  EXPECT_EQ(U8(c, Box(1, bPass)), 1);
  EXPECT_EQ(lv.LiftCount, 1);
}

TEST(LevelTables, SlotZeroAndSlotsPastTheCountStayEmpty) {
  const CompiledLevel lv = Fixture(7);
  for (size_t i = 0; i < kObjectSlot; ++i)
    ASSERT_EQ(lv.MergedObj[i], '\0') << "slot 0 byte " << i;
  for (size_t i = 0; i < kBoxSlot; ++i)
    ASSERT_EQ(lv.CollisionObj[i], '\0') << "box 0 byte " << i;
  for (size_t i = 2 * kObjectSlot; i < kMergedBytes; ++i)
    ASSERT_EQ(lv.MergedObj[i], '\0');
  for (size_t i = 2 * kBoxSlot; i < kCollisionBytes; ++i)
    ASSERT_EQ(lv.CollisionObj[i], '\0');
}

TEST(LevelTables, ObjectsAreStoredNearestFirst) {
  const CompiledLevel lv = Fixture(6); // written at z 30, 10, 20
  const std::string& m = lv.MergedObj;
  ASSERT_EQ(I16(m, Obj(1, 0)), 3);
  EXPECT_EQ(F32(m, Obj(0, oZ)), 0.0f);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_FLOAT_EQ(F32(m, Obj(slot, oZ)), 10.0f * float(slot)) << "slot " << slot;
    EXPECT_FLOAT_EQ(F32(m, Obj(slot, oX)), 10.0f * float(slot)) << "slot " << slot;
  }
}

TEST(LevelTables, EqualDepthsKeepTheirSourceOrder) {
  const CompiledLevel lv = CompileLevel(Around("object obj\\plank.dds 50 30\n"
                                               "object obj\\plank.dds 60 20\n"
                                               "object obj\\plank.dds 70 30\n"
                                               "object obj\\plank.dds 80 20\n"),
                                        "order.lvl");
  const float xs[] = {60, 80, 50, 70};
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_FLOAT_EQ(F32(lv.MergedObj, Obj(slot, oX)), xs[slot - 1]) << "slot " << slot;
}

TEST(LevelTables, KindsAndLiftKindsFromTravel) {
  const CompiledLevel lv = CompileLevel(
      Around("picture obj\\lift_wood.dds\npicture obj\\thorns.dds\npicture obj\\bush_fg.dds\n"
             "lift obj\\lift_wood.dds 30 1 up 3.0\n"
             "lift obj\\lift_wood.dds 50 4 down 1.5\n"
             "hazard obj\\thorns.dds 70 scale=2\n"
             "object obj\\bush_fg.dds 90 12 kind=fade detail=2 tint=1,0.5,0,1 flip rot=5 switch\n"),
      "kinds.lvl");
  const std::string& m = lv.MergedObj;
  std::map<float, int> kindByX;
  for (int slot = 1; slot <= I16(m, Obj(1, 0)); ++slot)
    kindByX[F32(m, Obj(slot, oX))] = I32(m, Obj(slot, oKind));
  EXPECT_EQ(kindByX[30], 130);
  EXPECT_EQ(kindByX[50], 215);
  EXPECT_EQ(kindByX[70], 2);
  EXPECT_EQ(kindByX[90], 1);
  EXPECT_EQ(lv.LiftCount, 2);
  // The bush is the nearest object: slot 1.
  EXPECT_FLOAT_EQ(F32(m, Obj(1, oX)), 90);
  EXPECT_EQ(U8(m, Obj(1, oMinDetail)), 2);
  EXPECT_EQ(U32(m, Obj(1, oColour)), 0xFFFF8000u);
  EXPECT_FLOAT_EQ(F32(m, Obj(1, oRotY)), 180);
  EXPECT_FLOAT_EQ(F32(m, Obj(1, oRotZ)), 5);
  EXPECT_EQ(U8(m, Obj(1, oSwitch)), 1);
  // The hazard's middle sits at the ground: its prickles (the picture's upper half) rise one
  // scale above it, as far as the game's hurt zone reaches.
  int hazards = 0;
  for (int slot = 1; slot <= I16(m, Obj(1, 0)); ++slot) {
    if (I32(m, Obj(slot, oKind)) != 2) continue;
    ++hazards;
    EXPECT_NEAR(F32(m, Obj(slot, oY)), 0.0f, 0.11f);
  }
  EXPECT_EQ(hazards, 1);
}

TEST(LevelTables, PictureListNumbersAndFixedGroups) {
  const CompiledLevel lv =
      CompileLevel("limits 5 195\nstart 10\nend 190\ngoal auto\nground 0 0 200 0\npickup gift 180\n"
                   "groups trees=4 grass=7 others=2\n"
                   "picture +\npicture obj\\plank.dds\n"
                   "object obj\\plank.dds 20 30\n"
                   "object tree1 30 40\nobject grass2 40 50\nobject other3 50 60\n",
                   "pictures.lvl");
  EXPECT_EQ(lv.Textures, "+\nobj\\plank.dds\n");
  const std::string& m = lv.MergedObj;
  EXPECT_EQ(U8(m, Obj(1, oMesh)), 2);
  EXPECT_EQ(Text(m, Obj(1, oName), 26), "obj\\plank.dds");
  EXPECT_EQ(U8(m, Obj(2, oMesh)), 151);
  EXPECT_EQ(Text(m, Obj(2, oName), 26), "tree"); // sways while nearer than 80
  EXPECT_EQ(U8(m, Obj(3, oMesh)), 162);
  EXPECT_EQ(Text(m, Obj(3, oName), 26), "grass");
  EXPECT_EQ(U8(m, Obj(4, oMesh)), 173);
  EXPECT_EQ(Text(m, Obj(4, oName), 26), "other_4.dds");
  const Ini info = ParseIni(lv.InfoMgi);
  EXPECT_EQ(info.at("main").at("tree_tex_no"), "4");
  EXPECT_EQ(info.at("main").at("grass_tex_no"), "7");
  EXPECT_EQ(info.at("main").at("other_tex_no"), "2");
}

// The last groups drawn (the aurora summit's, 16..18) and its styles are accepted and reach
// the level's tables as given.
TEST(LevelTables, TheLastGroupsAndNewestStylesCompile) {
  const CompiledLevel lv =
      CompileLevel("limits 5 195\nstart 10\nend 190\ngoal auto\nground 0 0 200 0\npickup gift 180\n"
                   "groups trees=16 grass=16 others=16\nsky aurora\nland glacier glacier\n"
                   "object tree3 30 40\nobject other3 50 60\n",
                   "summit.lvl");
  EXPECT_EQ(lv.SkyStyle, "aurora");
  EXPECT_EQ(lv.LandStyle, "glacier");
  EXPECT_EQ(lv.DetailStyle, "glacier");
  const Ini info = ParseIni(lv.InfoMgi);
  EXPECT_EQ(info.at("main").at("tree_tex_no"), "16");
  EXPECT_EQ(info.at("main").at("grass_tex_no"), "16");
  EXPECT_EQ(info.at("main").at("other_tex_no"), "16");
  EXPECT_EQ(Text(lv.MergedObj, Obj(2, oName), 26), "other_18.dds");
}

TEST(LevelTables, ObjectsStandOnTheGround) {
  // A tree (1 × 1 billboard, 3 % below ground) of scale 8 at x 60 on a plateau of height 10.
  const CompiledLevel lv = CompileLevel(
      "limits 5 195\nstart 10\nend 190\ngoal auto\nground 0 10 200 10\npickup gift 180\n"
      "object tree1 60 25 scale=8\n",
      "ground.lvl");
  EXPECT_NEAR(F32(lv.MergedObj, Obj(1, oY)), 10.0f + 8.0f * (0.5f - 0.03f), 1e-4);
}

TEST(LevelLand, HeaderGridAndPlayLine) {
  const CompiledLevel lv = Fixture(5); // climbs from 0 at x 40 to 10 at x 80
  const std::string& f = lv.LandMgl;
  ASSERT_GE(f.size(), 28u);
  EXPECT_EQ(f.substr(0, 4), "MGL1");
  const uint32_t cols = U32(f, 4), rows = U32(f, 8);
  const float originX = F32(f, 12), originZ = F32(f, 16), dx = F32(f, 20), dz = F32(f, 24);
  ASSERT_EQ(f.size(), 28u + 4u * cols * rows);
  // The grid reaches well beyond min_x / max_x, over every depth the camera sees.
  EXPECT_LE(originX, 5.0f - 50.0f);
  EXPECT_GE(originX + dx * float(cols - 1), 195.0f + 50.0f);
  EXPECT_EQ(originZ, 0.0f);
  EXPECT_GE(originZ + dz * float(rows - 1), 110.0f);
  const auto height = [&](uint32_t col, uint32_t row) {
    return F32(f, 28 + 4 * (size_t(row) * cols + col));
  };
  // Rows through the play band hold the profile itself, whatever their depth.
  const auto colAt = [&](float x) { return uint32_t(std::lround((x - originX) / dx)); };
  for (uint32_t row = 0; row < rows; ++row) {
    const float z = originZ + dz * float(row);
    if (z < 18.0f || z > 32.0f) continue;
    EXPECT_FLOAT_EQ(height(colAt(20), row), 0.0f) << "z " << z;
    EXPECT_FLOAT_EQ(height(colAt(60), row), 5.0f) << "z " << z;
    EXPECT_FLOAT_EQ(height(colAt(100), row), 10.0f) << "z " << z;
  }
  // Behind the play band the country rises into hills; in front it never hides the path.
  EXPECT_GT(height(colAt(20), rows - 1), 5.0f);
  EXPECT_LE(height(colAt(100), 0), 10.0f);
}

TEST(LevelFiles, InfoKeys) {
  const CompiledLevel lv = Fixture(2);
  const Ini info = ParseIni(lv.InfoMgi);
  ASSERT_EQ(info.size(), 1u);
  const auto& m = info.at("main");
  EXPECT_EQ(m.at("start_x"), "10");
  EXPECT_EQ(m.at("start_y"), "2.95"); // ground 0 + feet 2.45 + a short drop
  EXPECT_EQ(m.at("end_x"), "190");
  EXPECT_EQ(m.at("min_x"), "5");
  EXPECT_EQ(m.at("max_x"), "195");
  EXPECT_EQ(m.at("goal"), "2"); // auto: the two gifts
  EXPECT_EQ(m.at("music"), "music_level0");
  EXPECT_EQ(m.at("water_enabled"), "0");
  for (const char* key : {"water_height", "startac", "ambient", "move_sky", "fog_r", "fog_g",
                          "fog_b", "fog_start", "fog_end", "night_mode", "ctf_mode", "snowing",
                          "tree_tex_no", "grass_tex_no", "other_tex_no"})
    EXPECT_TRUE(m.count(key)) << key;
}

TEST(LevelFiles, EnemiesPickupsAndPopups) {
  const CompiledLevel lv = CompileLevel(Around("platform obj\\plank.dds 60 3 id=p\n"
                                               "enemy snake 60 on=p drop=gift\n"
                                               "enemy bear 100 patrol=5 facing=right\n"
                                               "enemy bird 120 patrol=8\n"
                                               "pickup ammo 60 on=p\n"
                                               "pickups points x=80..84 step=2\n"
                                               "popup tut_walk 5 30\n"),
                                        "actors.lvl");
  const Ini cpu = ParseIni(lv.CpuMgi);
  ASSERT_EQ(cpu.size(), 3u);
  EXPECT_EQ(cpu.at("1").at("t"), "2");
  EXPECT_EQ(cpu.at("1").at("x"), "60");
  EXPECT_EQ(cpu.at("1").at("v"), "0");
  EXPECT_EQ(cpu.at("1").at("g"), "2");
  EXPECT_EQ(cpu.at("1").at("d"), "1");
  EXPECT_NEAR(std::stof(cpu.at("1").at("y")), 3 + 1.47 + 0.2, 1e-4); // settles onto the plank
  EXPECT_EQ(cpu.at("2").at("y"), "0");                               // on the landscape
  EXPECT_EQ(cpu.at("2").at("d"), "0");
  EXPECT_EQ(cpu.at("2").at("v"), "5");
  EXPECT_NEAR(std::stof(cpu.at("3").at("y")), 2.5 + 1.47, 1e-4); // flies above the ground

  const Ini goodies = ParseIni(lv.GoodiesMgi);
  ASSERT_EQ(goodies.size(), 5u); // the gift of Around, the ammunition, three points
  EXPECT_EQ(goodies.at("1").at("t"), "2");
  EXPECT_EQ(goodies.at("1").at("y"), "0");
  EXPECT_EQ(goodies.at("2").at("t"), "3");
  EXPECT_NEAR(std::stof(goodies.at("2").at("y")), 3 + 1.5, 1e-4);
  EXPECT_EQ(goodies.at("5").at("x"), "84");
  EXPECT_EQ(ParseIni(lv.InfoMgi).at("main").at("goal"), "2"); // the drop counts

  const Ini popup = ParseIni(lv.PopupMgi);
  ASSERT_EQ(popup.size(), 1u);
  EXPECT_EQ(popup.at("1").at("x_l"), "5");
  EXPECT_EQ(popup.at("1").at("x_r"), "30");
  EXPECT_EQ(popup.at("1").at("tex"), "tut_walk");
}

TEST(LevelFiles, ScatterIsSeeded) {
  const std::string rule = "scatter tree1,tree2 x=10..190 z=40..80 every=3..6 scale=5..8 flip";
  const CompiledLevel a = CompileLevel(Around(rule + " seed=4\n"), "a.lvl");
  const CompiledLevel b = CompileLevel(Around(rule + " seed=4\n"), "b.lvl");
  const CompiledLevel c = CompileLevel(Around(rule + " seed=5\n"), "c.lvl");
  EXPECT_GT(a.ObjectCount, 25);
  EXPECT_EQ(a.MergedObj, b.MergedObj);
  EXPECT_NE(a.MergedObj, c.MergedObj);
}

TEST(LevelAltitude, RaisesEveryHeightTheSourceGivesAndNothingElse) {
  // The same level on the ground and 10 higher (said last: it counts for the lines above it
  // too): numbers, the profile, water and start y are measured from the altitude; heights on
  // the landscape or a platform follow it.
  const std::string body = "start 10 4\nend 190\ngoal auto\nlimits 5 195\nground 0 1 200 3\n"
                           "water 0.5 lake\npicture obj\\plank.dds\npicture obj\\lift_wood.dds\n"
                           "platform obj\\plank.dds 60 3 id=p\n"
                           "platform obj\\plank.dds 70 ground+2\n"
                           "lift obj\\lift_wood.dds 80 4 down 1\n"
                           "box 90 2 4 1 1 pass\n"
                           "object obj\\plank.dds 100 40 base=6\n"
                           "object tree1 110 40 scale=5\n"
                           "scatter grass1 x=120..130 z=40..44 every=3..4 base=2\n"
                           "enemy snake 60 on=p\nenemy bear 140 patrol=4\nenemy bird 150 on=5 "
                           "patrol=4\n"
                           "pickup gift 60 on=p\npickup gift 160\npickup ammo 170 on=4\n";
  const CompiledLevel low = CompileLevel(body, "low.lvl");
  const CompiledLevel high = CompileLevel(body + "altitude 10\n", "high.lvl");
  constexpr float kUp = 10.0f;
  EXPECT_EQ(high.Altitude, kUp);
  EXPECT_FLOAT_EQ(high.WaterHeight, low.WaterHeight + kUp);

  // A stored 0 means "on the landscape" to the game and stays 0; every other height rises.
  const auto raised = [&](const std::string& a, const std::string& b, const std::string& what) {
    const float lo = std::stof(a), hi = std::stof(b);
    if (lo == 0.0f)
      EXPECT_EQ(hi, 0.0f) << what;
    else
      EXPECT_NEAR(hi, lo + kUp, 1e-4) << what;
  };
  const Ini infoLow = ParseIni(low.InfoMgi), infoHigh = ParseIni(high.InfoMgi);
  for (const char* key : {"start_y", "water_height"})
    raised(infoLow.at("main").at(key), infoHigh.at("main").at(key), key);
  for (const auto& [file, lo, hi] :
       {std::tuple{"cpu.mgi", ParseIni(low.CpuMgi), ParseIni(high.CpuMgi)},
        std::tuple{"goodies.mgi", ParseIni(low.GoodiesMgi), ParseIni(high.GoodiesMgi)}}) {
    ASSERT_EQ(lo.size(), hi.size()) << file;
    for (const auto& [section, keys] : lo) {
      raised(keys.at("y"), hi.at(section).at("y"), std::string(file) + " [" + section + "]");
      EXPECT_EQ(keys.at("x"), hi.at(section).at("x")) << file;
    }
  }
  EXPECT_EQ(ParseIni(high.CpuMgi).at("2").at("y"), "0");
  EXPECT_EQ(ParseIni(high.GoodiesMgi).at("2").at("y"), "0");

  ASSERT_EQ(low.ObjectCount, high.ObjectCount);
  ASSERT_GT(low.ObjectCount, 6);
  for (int slot = 1; slot <= low.ObjectCount; ++slot) {
    EXPECT_NEAR(F32(high.MergedObj, Obj(slot, oY)), F32(low.MergedObj, Obj(slot, oY)) + kUp, 1e-4)
        << "object " << slot;
    EXPECT_EQ(F32(high.MergedObj, Obj(slot, oX)), F32(low.MergedObj, Obj(slot, oX)));
  }
  ASSERT_EQ(low.BoxCount, 4);
  ASSERT_EQ(high.BoxCount, 4);
  for (int slot = 1; slot <= low.BoxCount; ++slot) {
    EXPECT_NEAR(F32(high.CollisionObj, Box(slot, bY)), F32(low.CollisionObj, Box(slot, bY)) + kUp,
                1e-4)
        << "box " << slot;
    EXPECT_EQ(F32(high.CollisionObj, Box(slot, bHeight)),
              F32(low.CollisionObj, Box(slot, bHeight)));
  }
  ASSERT_EQ(low.Land.Heights.size(), high.Land.Heights.size());
  for (size_t i = 0; i < low.Land.Heights.size(); ++i)
    ASSERT_NEAR(high.Land.Heights[i], low.Land.Heights[i] + kUp, 1e-4) << "sample " << i;
}
