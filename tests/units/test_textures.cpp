// Level and base textures: what is loaded under which name, in which order, at which quality,
// from which language, what a level's unloading deletes again, and the menu pictures giving way
// to a level's.
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/settings.h"
#include "app/view.h"
#include "world/level.h"
#include "world/level_textures.h"

#include "fixture.h"

#include <algorithm>

namespace game {
namespace {

using unitstest::EngineTest;

// The base pictures as the game ships them: file, texture name, and whether the picture belongs
// to the menus (loaded after the others, and only while no level is).
const struct {
  // A "$" marks where the language code goes; WithLanguage fills it in.
  const char* File;
  const char* Name;
  bool Menu = false;
} kBase[] = {
    {"gfx/menu/test.jpg", "TestTest"},
    {"gfx/menu/cd1.dds", "cd1"},
    {"gfx/menu/cd2.dds", "cd2"},
    {"gfx/mossgate_onblack.dds", "MGLogo", true},
    {"gfx/www.dds", "WWW", true},
    {"gfx/playlogo.dds", "playLogo", true},
    {"gfx/logo.dds", "gameLogo", true},
    {"gfx/loga.dds", "loga", true},
    {"gfx/menu/mainmenu.jpg", "MainMenuTex", true},
    {"gfx/menu/menubutton0.dds", "MenuBtn0"},
    {"gfx/menu/menubutton1.dds", "MenuBtn1"},
    {"gfx/menu/menu_select_$.dds", "MenuSelect"},
    {"gfx/menu/btn_ok0.dds", "BtnOK0"},
    {"gfx/menu/btn_ok1.dds", "BtnOK1"},
    {"gfx/menu/btn_del0.dds", "BtnDel0"},
    {"gfx/menu/btn_del1.dds", "BtnDel1"},
    {"gfx/menu/end_mission.dds", "End_Mission"},
    {"gfx/menu/game_over_$.dds", "Game_Over"},
    {"gfx/menu/world.dds", "World", true},
    {"gfx/menu/author_$.dds", "Author", true},
    {"gfx/menu/level_mark_empty.dds", "LevelMarkEmpty", true},
    {"gfx/menu/level_mark_current.dds", "LevelMarkCurrent", true},
    {"gfx/menu/level_mark_full.dds", "LevelMarkFull", true},
    {"gfx/sun.dds", "SunTex"},
    {"gfx/cursor_arrow.dds", "CursorArrowTex"},
    {"gfx/hud/shield.dds", "HUDShield"},
    {"gfx/hud/cubegreen.dds", "HUDCubeGREEN"},
    {"gfx/hud/heart.dds", "HUDHeart"},
    {"gfx/hud/snow.dds", "HUDSnow"},
};

// The numbers have gaps, 0 to 10, 20 to 24, 30 to 36 and 40 to 48, so they are listed rather than
// counted through.
const int kPlayerFrameNumbers[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 20, 21, 22, 23, 24,
                                   30, 31, 32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 46, 47, 48};

// Replaces the first "$" only and returns a name without one unchanged: "gfx/menu/author_$.dds"
// with "eng" becomes "gfx/menu/author_eng.dds".
std::string WithLanguage(std::string file, const std::string& lang) {
  const size_t at = file.find('$');
  if (at != std::string::npos) file.replace(at, 1, lang);
  return file;
}

class TexturesTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The loading picture the level textures redraw between steps.
    Dir->WritePicture("gfx/menu/test.jpg", 16, 16);
    Dir->WritePicture("gfx/menu/cd1.dds", 8, 8);
    Dir->WritePicture("gfx/menu/cd2.dds", 8, 8);
    // These globals outlast a test, so group numbers, the water flag and mesh sizes set by an
    // earlier level must be put back before the next one is loaded.
    game::Pictures.TreeTexNo = game::Pictures.GrassTexNo = game::Pictures.OtherTexNo = 1;
    game::World.WaterEnabled = false;
    for (ObjectMesh& m : game::Pictures.Meshes)
      m = ObjectMesh{};
  }

  // The shared base pictures, and those of one language ("$" in the file name).
  void WriteBase(const std::string& lang, int size, int languageSize) {
    for (const auto& b : kBase) {
      const bool perLanguage = std::string(b.File).find('$') != std::string::npos;
      Dir->WritePicture(WithLanguage(b.File, lang), perLanguage ? languageSize : size,
                        perLanguage ? languageSize : size);
    }
    for (int k : kPlayerFrameNumbers)
      Dir->WritePicture("gfx/player/brum0_" + std::to_string(k) + ".dds", size, size);
  }

  // Level 3: a picture list with a reserved number, two groups moved off 1, water.
  void WriteLevel() {
    Dir->Write("lvl/level3/info.mgi",
               "[main]\r\ntree_tex_no=4\r\ngrass_tex_no=2\r\nwater_enabled=1\r\n");
    Dir->Write("lvl/level3/textures", "a.dds\r\n+\r\nb.dds\r\nsub/c.dds\r\n");
    // Covers a full entry, one with x only, and "[b]", which must not match b.dds because the
    // extension is missing.
    Dir->Write("gfx/ratio.mgi", "[a.dds]\nx=2.5\ny=3\n[sub/c.dds]\nx=4\n[b]\nx=9\n");
    Dir->WritePicture("gfx/a.dds", 16, 16);
    Dir->WritePicture("gfx/b.dds", 16, 16);
    Dir->WritePicture("gfx/sub/c.dds", 16, 16);
    for (int k = 1; k <= 7; ++k) {
      // The group number is told apart by the picture's width.
      Dir->WritePicture("gfx/drzewo_" + std::to_string(k) + ".dds", 4 * k, 4);
      Dir->WritePicture("gfx/trawa_" + std::to_string(k) + ".dds", 4 * k, 4);
      Dir->WritePicture("gfx/other_" + std::to_string(k) + ".dds", 4 * k, 4);
    }
    Dir->WritePicture("lvl/level3/water.dds", 8, 8);
    // Twice the width of the other level pictures, so the low-detail test expects 16 here where it
    // expects 8 for them.
    Dir->WritePicture("lvl/level3/tex.bmp", 32, 32);
    Dir->WritePicture("lvl/level3/detail_land.dds", 8, 8);
    Dir->WritePicture("lvl/level3/sky.jpg", 16, 8);
  }

  // Gives 0 when no size can be had for the name, so a texture that did not load fails a width
  // check instead of stopping the test.
  static int Width(const std::string& name) {
    int w = 0, h = 0;
    if (!TexFactory->GetTextureSize(Globals->GetTextureByName(name), w, h)) return 0;
    return w;
  }

  GameApp Form;
};

TEST_F(TexturesTest, BaseTexturesLoadInTheirOrderWithTheLanguage) {
  // Both languages are on disk with different widths, 4 for pl and 16 for eng, so a width of 16
  // proves that the language setting chose the file.
  WriteBase("pl", 8, 4);
  WriteBase("eng", 8, 16);
  game::Settings.Language = "eng";
  Form.LoadBaseTextures();
  int lastId = 0;
  // Ids grow in loading order, so the table is walked twice, first the lasting pictures and then
  // the menu ones, with lastId carried across both passes and on into the player frames.
  for (const bool menu : {false, true}) {
    for (const auto& b : kBase) {
      if (b.Menu != menu) continue;
      SCOPED_TRACE(b.Name);
      const int id = Globals->GetTextureByName(b.Name);
      // Also catches a missing texture, whose id of 0 can never exceed lastId.
      ASSERT_GT(id, lastId); // loaded after the one above it
      lastId = id;
      const bool perLanguage = std::string(b.File).find('$') != std::string::npos;
      EXPECT_EQ(Width(b.Name), perLanguage ? 16 : 8);
    }
  }
  for (int k : kPlayerFrameNumbers) {
    const int id = Globals->GetTextureByName("brum0_" + std::to_string(k));
    ASSERT_GT(id, lastId) << k;
    lastId = id;
  }
  // 11 falls in a gap between the frame numbers, so nothing may be loaded under it.
  EXPECT_EQ(Globals->GetTextureByName("brum0_11"), 0);
  // Texture names are looked up without regard to case.
  EXPECT_EQ(Globals->GetTextureByName("suntex"), Globals->GetTextureByName("SunTex"));
  EXPECT_EQ(Log().find("cannot"), std::string::npos) << Log();
}

// Only the pl pictures exist, so a "de" setting finds none of the "$" files and does not fall back
// to another language. The pictures after them still load, down to the last player frame.
TEST_F(TexturesTest, LanguageWithoutPicturesLeavesThoseNamesEmpty) {
  WriteBase("pl", 8, 8);
  game::Settings.Language = "de";
  Form.LoadBaseTextures();
  EXPECT_EQ(Globals->GetTextureByName("Game_Over"), 0);
  EXPECT_EQ(Globals->GetTextureByName("Author"), 0);
  EXPECT_NE(Globals->GetTextureByName("World"), 0);
  EXPECT_NE(Globals->GetTextureByName("brum0_48"), 0);
}

TEST_F(TexturesTest, LowDetailHalvesBaseAndLevelTextures) {
  WriteBase("pl", 16, 16);
  WriteLevel();
  // Must be set before both loads, since the halving shows in the textures they make: 16 becomes
  // 8, and the 32 wide land picture becomes 16.
  game::View.LowDetail = true;
  Form.LoadBaseTextures();
  game::RunToEnd(Form.LoadLevelTextures(3));
  EXPECT_EQ(Width("TestTest"), 8);
  EXPECT_EQ(Width("brum0_34"), 8);
  EXPECT_EQ(Width("ObjTex1"), 8);
  EXPECT_EQ(Width("HugeLandTex"), 16);
  EXPECT_EQ(Width("Skybox"), 8);
}

TEST_F(TexturesTest, LevelTexturesFollowThePictureListAndTheGroups) {
  WriteLevel();
  // The frame counter is not reset by a load, so the redraws are taken as a difference: three for
  // a.dds, b.dds and sub/c.dds, none for the reserved "+".
  const int64_t framesBefore = Engine->GetFrameCount();
  game::RunToEnd(Form.LoadLevelTextures(3));

  EXPECT_EQ(game::Pictures.List, (std::vector<std::string>{"a.dds", "+", "b.dds", "sub/c.dds"}));
  EXPECT_NE(Globals->GetTextureByName("ObjTex1"), 0);
  EXPECT_EQ(Globals->GetTextureByName("ObjTex2"), 0);
  EXPECT_NE(Globals->GetTextureByName("ObjTex3"), 0);
  EXPECT_NE(Globals->GetTextureByName("ObjTex4"), 0);
  // The loading picture is redrawn after each object picture.
  EXPECT_EQ(Engine->GetFrameCount() - framesBefore, 3);

  // World sizes from gfx/ratio.mgi, by the line exactly as written.
  const struct {
    int Picture;
    // Picture 2 is the reserved number and keeps its empty 0 by 0 size. Picture 3 has no matching
    // entry and gets 1 by 1, and picture 4 gives only x, so its height falls back to 1.
    float W, H;
  } sizes[] = {{1, 2.5f, 3.0f}, {2, 0.0f, 0.0f}, {3, 1.0f, 1.0f}, {4, 4.0f, 1.0f}};
  for (const auto& s : sizes) {
    EXPECT_FLOAT_EQ(game::Pictures.Meshes[s.Picture].Width, s.W) << s.Picture;
    EXPECT_FLOAT_EQ(game::Pictures.Meshes[s.Picture].Height, s.H) << s.Picture;
  }

  // tree_tex_no 4 → drzewo_4..6; grass_tex_no 2 → trawa_2..4; other_tex_no by default 1.
  const struct {
    // Numbers 151, 161 and 171 open the three groups, each three pictures long. WriteLevel made
    // picture k of a group 4 * k wide, so tree number 4 shows as 16, 20 and 24.
    int Picture, Width;
  } groups[] = {{151, 16}, {152, 20}, {153, 24}, {161, 8}, {162, 12},
                {163, 16}, {171, 4},  {172, 8},  {173, 12}};
  for (const auto& g : groups)
    EXPECT_EQ(Width("ObjTex" + std::to_string(g.Picture)), g.Width);

  for (const char* name : {"watertex", "HUGELANDTEX", "detaillandtex", "skybox"})
    EXPECT_NE(Globals->GetTextureByName(name), 0) << name;
  EXPECT_EQ(game::Pictures.TreeTexNo, 4);
  EXPECT_TRUE(game::World.WaterEnabled);
}

TEST_F(TexturesTest, MenuPicturesGiveWayToALevelsAndComeBackInTheLanguageSetSince) {
  WriteBase("pl", 8, 8);
  WriteBase("eng", 8, 16);
  WriteLevel();
  game::Settings.Language = "pl";
  Form.LoadBaseTextures();
  game::RunToEnd(Form.LoadLevelTextures(3));
  // Compares presence with !Menu, so one loop checks both that the menu pictures are gone and that
  // the others stayed.
  for (const auto& b : kBase)
    EXPECT_EQ(Globals->GetTextureByName(b.Name) != 0, !b.Menu) << b.Name;
  EXPECT_NE(Globals->GetTextureByName("Skybox"), 0);

  // The language changes while the level is loaded. Unloading loads the menu pictures again and
  // must use the new setting, hence the 16 wide Author, while Game_Over was never dropped and
  // stays the 8 wide pl picture.
  game::Settings.Language = "eng";
  game::RunToEnd(Form.UnloadLevelTextures(3));
  for (const auto& b : kBase)
    EXPECT_NE(Globals->GetTextureByName(b.Name), 0) << b.Name;
  EXPECT_EQ(Width("Author"), 16);
  EXPECT_EQ(Width("Game_Over"), 8); // kept from the start, in its language then
}

// Names from each part of the level must be gone, including the first and last of each group,
// while base textures loaded earlier survive.
TEST_F(TexturesTest, UnloadingDeletesTheLevelsTexturesOnly) {
  WriteBase("pl", 8, 8);
  WriteLevel();
  Form.LoadBaseTextures();
  game::RunToEnd(Form.LoadLevelTextures(3));
  game::RunToEnd(Form.UnloadLevelTextures(3));
  for (const char* name :
       {"ObjTex1", "ObjTex3", "ObjTex4", "WaterTex", "HugeLandTex", "DetailLandTex", "ObjTex151",
        "ObjTex153", "ObjTex161", "ObjTex163", "ObjTex171", "ObjTex173", "Skybox"})
    EXPECT_EQ(Globals->GetTextureByName(name), 0) << name;
  for (const char* name : {"SunTex", "brum0_0", "TestTest", "MenuBtn0"})
    EXPECT_NE(Globals->GetTextureByName(name), 0) << name;
}

TEST_F(TexturesTest, WaterOffLoadsNoWater) {
  WriteLevel();
  // Replaces the whole info.mgi, so the group numbers go too and ObjTex151 is drzewo_1, 4 wide.
  // water.dds is still on disk, so only the setting can keep it from loading.
  Dir->Write("lvl/level3/info.mgi", "[main]\r\nwater_enabled=0\r\n");
  game::RunToEnd(Form.LoadLevelTextures(3));
  EXPECT_FALSE(game::World.WaterEnabled);
  EXPECT_EQ(Globals->GetTextureByName("WaterTex"), 0);
  EXPECT_EQ(Width("ObjTex151"), 4); // the groups default to 1
}

TEST_F(TexturesTest, PictureNamesLeavingTheGameDirectoryAreRefused) {
  WriteLevel();
  Dir->Write("secret.dds", "not to be read");
  // Three ways out of the directory: a parent step, an absolute path, and backslashes that climb
  // one level more than they went down.
  Dir->Write("lvl/level3/textures", "../secret.dds\r\n/etc/hostname\r\nsub\\..\\..\\secret.dds\r\n"
                                    "a.dds\r\n");
  game::RunToEnd(Form.LoadLevelTextures(3));
  for (const char* name : {"ObjTex1", "ObjTex2", "ObjTex3"})
    EXPECT_EQ(Globals->GetTextureByName(name), 0) << name;
  // A refused line still uses up its number, so a.dds on the fourth line is ObjTex4 and the
  // numbers that objects refer to do not shift.
  EXPECT_NE(Globals->GetTextureByName("ObjTex4"), 0);
  // An absent texture could also mean a picture that failed to load; the log line for each name is
  // what shows that it was refused.
  const std::string log = Log();
  for (const char* line : {"../secret.dds", "/etc/hostname", "sub\\..\\..\\secret.dds"})
    EXPECT_NE(log.find("refused picture name outside the game directory: " + std::string(line)),
              std::string::npos)
        << line;
}

// The list owns numbers 1 to 150, and the tree group begins at 151. A longer list has to stop
// there, or its next line would claim a group's name; here 10 of the 160 lines are dropped.
TEST_F(TexturesTest, PictureListIsCappedAtItsHundredAndFiftyNumbers) {
  WriteLevel();
  std::string list;
  for (int n = 1; n <= 160; ++n)
    list += "a.dds\r\n";
  Dir->Write("lvl/level3/textures", list);
  game::RunToEnd(Form.LoadLevelTextures(3));
  EXPECT_EQ(game::Pictures.List.size(), 150u);
  EXPECT_NE(Globals->GetTextureByName("ObjTex150"), 0);
  EXPECT_EQ(Width("ObjTex151"), 16); // still the tree, not a list line
}

// WriteLevel is not called, so gfx/ratio.mgi does not exist and the size falls back to 1 by 1.
TEST_F(TexturesTest, MissingRatioFileMeansOneByOne) {
  const TextureInfo info = GetTexInfo("a.dds");
  EXPECT_FLOAT_EQ(info.Width, 1.0f);
  EXPECT_FLOAT_EQ(info.Height, 1.0f);
}

} // namespace
} // namespace game
