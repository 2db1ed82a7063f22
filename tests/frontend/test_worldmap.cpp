// The world map on a 1280 × 1024 surface: the world picture, the buttons, a marker picture for
// each of the campaign's levels (to play, before and after it), the level's name with its
// teaser under it, a spot without keys, and the unlatched click.
#include "app/session.h"
#include "app/view.h"
#include "frontend_fixture.h"
#include "world/level.h"

#include "app/engine_handles.h"
#include "screens/fonts.h"
#include "screens/menus.h"
#include "screens/world_map.h"
#include "world/campaign.h"

#include <gtest/gtest.h>

namespace frontendtest {
namespace {

class WorldMapTest : public FrontEndTest {
protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    LoadPictures({"World", "LevelMarkCurrent", "LevelMarkFull", "LevelMarkEmpty", "TestTest",
                  "BtnOK0", "BtnOK1", "BtnDel0", "BtnDel1", "CursorArrowTex"});
    // Places for more levels than the campaign has: only the campaign's own get a marker.
    for (int i = 0; i < game::kWorldMapSpotCount; ++i)
      game::World.MapSpots[i] = {100.0f + 80.0f * (i % 12), 200.0f, ""};
    game::Session.GameState = game::State::WorldMap;
  }
  void TearDown() override {
    for (auto& spot : game::World.MapSpots)
      spot = {};
    game::Fonts.Info = nullptr; // a test's own atlas goes with it
    FrontEndTest::TearDown();
  }

  // The marker picture drawn at spot i (the markers are drawn in spot order).
  static std::vector<std::string> MarkerPictures() {
    std::vector<std::string> out;
    for (const auto& e : game::Engine->LastFrameTrace())
      if (e.What == "texture" && e.Texture.rfind("LevelMark", 0) == 0) out.push_back(e.Texture);
    return out;
  }
};

TEST_F(WorldMapTest, PictureAndButtonsGeometry) {
  game::WorldMap(0);
  const auto world = Drawn("texture", "World");
  ASSERT_EQ(world.size(), 1u);
  EXPECT_FLOAT_EQ(world[0].X, 128.0f);
  EXPECT_FLOAT_EQ(world[0].Y, 256.0f);
  EXPECT_FLOAT_EQ(world[0].W, 1024.0f);
  EXPECT_FLOAT_EQ(world[0].H, 512.0f);

  const auto ok = Drawn("texture", "BtnOK0");
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_FLOAT_EQ(CentreX(ok[0]), 1152.0f);
  EXPECT_NEAR(CentreY(ok[0]), 853.33f, 0.5f);
  EXPECT_FLOAT_EQ(ok[0].W, 64.0f);
  const auto back = Drawn("texture", "BtnDel0");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_FLOAT_EQ(CentreX(back[0]), 992.0f);
  EXPECT_NEAR(CentreY(back[0]), 853.33f, 0.5f);

  // The panel between the shades, and the white lines under them.
  bool panel = false, lines = false;
  for (const auto& b : Drawn("box")) {
    if (b.Y == 204.0f && b.H == 1024.0f - 2 * 204.0f) panel = true;
    if (b.Y == 204.0f && b.H == 4.0f && b.Colour == 0xFFFFFFFFu) lines = true;
  }
  EXPECT_TRUE(panel);
  EXPECT_TRUE(lines);
}

TEST_F(WorldMapTest, MarkerPicturesFollowTheLevel) {
  constexpr size_t kMarkers = game::kCampaignLevels;
  game::WorldMap(0);
  auto marks = MarkerPictures();
  ASSERT_EQ(marks.size(), kMarkers);
  EXPECT_EQ(marks[0], "LevelMarkCurrent");
  for (size_t i = 1; i < kMarkers; ++i)
    EXPECT_EQ(marks[i], "LevelMarkFull") << i;
  const auto current = Drawn("texture", "LevelMarkCurrent");
  EXPECT_FLOAT_EQ(current[0].W, 86.0f);
  for (const auto& e : Drawn("texture", "LevelMarkFull")) {
    EXPECT_GE(e.W, 48.0f);
    EXPECT_LE(e.W, 73.0f);
  }

  game::WorldMap(2);
  marks = MarkerPictures();
  ASSERT_EQ(marks.size(), kMarkers);
  EXPECT_EQ(marks[0], "LevelMarkEmpty");
  EXPECT_EQ(marks[1], "LevelMarkEmpty");
  EXPECT_EQ(marks[2], "LevelMarkCurrent");
  for (size_t i = 3; i < kMarkers; ++i)
    EXPECT_EQ(marks[i], "LevelMarkFull") << i;

  // The last level: every other place done.
  game::WorldMap(game::kCampaignLevels - 1);
  marks = MarkerPictures();
  ASSERT_EQ(marks.size(), kMarkers);
  for (size_t i = 0; i + 1 < kMarkers; ++i)
    EXPECT_EQ(marks[i], "LevelMarkEmpty") << i;
  EXPECT_EQ(marks.back(), "LevelMarkCurrent");
}

TEST_F(WorldMapTest, NameAndTeaserStandOneAboveTheOtherOverTheTopLine) {
  // An atlas of 512 × 32 parts: a name and a teaser for every campaign level.
  std::string xml = R"(<atlas texture-width="1024" texture-height="256" line-height="32">)";
  for (int level = 0; level < game::kCampaignLevels; ++level)
    for (int kind = 0; kind < 2; ++kind)
      xml += "<part name=\"" + std::string(kind ? "d" : "l") + std::to_string(level) + "\" x=\"" +
             std::to_string(512 * kind) + "\" y=\"" + std::to_string(32 * level) +
             "\" w=\"512\" h=\"32\"/>";
  Dir->Write("info.xml", xml + "</atlas>");
  LoadPictures({"m0_info"});
  tv::TVBitmapParts info;
  ASSERT_TRUE(info.LoadXML(Dir->Abs("info.xml")));
  info.SetTexture(game::Globals->GetTextureByName("m0_info"));
  game::Fonts.Info = &info;
  const struct { int W, H; } screens[] = {{1280, 1024}, {800, 600}};
  for (const auto& s : screens) {
    game::View.Width = s.W, game::View.Height = s.H;
    game::View.RefScaleX = 1280.0f / s.W, game::View.RefScaleY = 1024.0f / s.H;
    for (int level = 0; level < game::kCampaignLevels; ++level) {
      SCOPED_TRACE(std::to_string(s.W) + " level " + std::to_string(level));
      game::WorldMap(level);
      std::vector<tv::TraceEntry> name, teaser;
      for (const auto& e : Drawn("atlas", "m0_info")) {
        if (e.Text == std::string("l") + std::to_string(level)) name.push_back(e);
        if (e.Text == std::string("d") + std::to_string(level)) teaser.push_back(e);
      }
      ASSERT_EQ(name.size(), 1u);
      ASSERT_EQ(teaser.size(), 1u);
      EXPECT_NEAR(CentreX(name[0]), s.W / 2.0f, 1.0f);
      EXPECT_NEAR(CentreX(teaser[0]), s.W / 2.0f, 1.0f);
      EXPECT_GE(teaser[0].Y, name[0].Y + name[0].H - 0.5f);
      EXPECT_LE(teaser[0].Y + teaser[0].H, static_cast<float>(s.H / 5));
    }
  }
}

TEST_F(WorldMapTest, SpotWithoutKeysSitsAtThePicturesCorner) {
  game::World.MapSpots[0] = {};
  game::WorldMap(0);
  const auto current = Drawn("texture", "LevelMarkCurrent");
  ASSERT_EQ(current.size(), 1u);
  EXPECT_FLOAT_EQ(CentreX(current[0]), 128.0f);
  EXPECT_FLOAT_EQ(CentreY(current[0]), 256.0f);
  // Any other spot: (X, Y) of the picture from its top-left corner.
  game::WorldMap(1);
  const auto moved = Drawn("texture", "LevelMarkCurrent");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_FLOAT_EQ(CentreX(moved[0]), 128.0f + 180.0f);
  EXPECT_FLOAT_EQ(CentreY(moved[0]), 256.0f + 200.0f);
}

TEST_F(WorldMapTest, ButtonsLeadOnWithoutLatchingTheClick) {
  Input({{0, "mouse 1152 853"}, {0, "button1 down"}});
  game::WorldMap(0);
  EXPECT_EQ(game::Session.GameState, game::State::LoadCampaignLevel);
  EXPECT_FALSE(game::Session.ClickLatch); // the next screen sees the held button unlatched

  game::Session.GameState = game::State::WorldMap;
  Input({{0, "mouse 992 853"}, {0, "button1 up"}, {1, "button1 down"}});
  game::WorldMap(0);
  EXPECT_EQ(game::Session.GameState, game::State::WorldMap);
  game::WorldMap(0);
  EXPECT_EQ(game::Session.GameState, game::State::MainMenu);
}

} // namespace
} // namespace frontendtest
