// The heads-up display on a 1280 × 1024 surface: its layout and integer divisions, empty
// counters, the damage flash, the level's fade-in, and the debug overlay switched off and on.
#include "actors/actors.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"
#include "frontend_fixture.h"
#include "screens/popups.h"
#include "screens/screen_state.h"

#include "actors/enemies.h"
#include "actors/hero.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/profiles.h"
#include "screens/hud.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <cmath>

namespace frontendtest {
namespace {

// Runs single frames of the heads-up display and checks the pictures, boxes, circles and text the
// engine recorded for them. Each frame test starts from the values SetUp writes into the global
// game state, changes a few, calls DrawHud and reads the result back through Drawn. That state
// outlives a test, so one that touches something SetUp does not reset has to put it back itself.
// The read-out lines and the number formatter are checked by direct calls, with no frame drawn.
class HudTest : public FrontEndTest {
protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    LoadPictures({"HUDShield", "HUDCubeGREEN", "HUDHeart", "HUDSnow", "Goodie2", "ctf_start",
                  "CursorArrowTex"});
    game::Hero.Health = 5;
    game::Hero.Ammo = 12;
    game::Hero.Lives = 3;
    game::Hero.GoalsLeft = 4;
    game::Profiles.Active.Score = 1250;
    game::Screens.LevelIntroTime = 5.0f; // the level's start is over unless a test says otherwise
    game::Hero.FlashTimeLeft = 0.0f;
    game::World.CtfMode = 0;
    game::Settings.DebugMode = 0;
    game::Hero.MissionEnded = false;
  }

  // StepHud comes before Draw2DLayer, so a clock set by a test has already advanced by one frame
  // when its effect is drawn; the expected values below count from the advanced clock.
  void DrawHud() {
    game::Engine->BeginFrame(0);
    form.StepHud();
    form.Draw2DLayer();
    game::Engine->EndFrame();
  }

  // Googletest builds a new fixture for each test, so this object lasts across the DrawHud calls
  // of one test but not into the next, unlike the globals.
  game::GameApp form;
};

TEST_F(HudTest, LayoutFollowsTheIntegerDivisionsOfTheScreen) {
  DrawHud();
  const auto panel = Drawn("texture", "HUDShield");
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_NEAR(CentreX(panel[0]), 204.8f, 1e-3);
  EXPECT_NEAR(CentreY(panel[0]), 64.0f, 1e-3);
  // 1280 / 3 is 426.67 and 1280 / 12 is 106.67; the sizes here are those quotients with the
  // fraction dropped, hence exact whole numbers.
  EXPECT_FLOAT_EQ(panel[0].W, 426.0f);
  EXPECT_FLOAT_EQ(panel[0].H, 106.0f);

  // Five dark slots, then the lit cubes, slightly smaller, on the same centres.
  const auto cubes = Drawn("texture", "HUDCubeGREEN");
  // Five slots plus Health = 5 lit cubes. The order is part of the check: entries 0 to 4 are the
  // slots and 5 to 9 the cubes that cover them.
  ASSERT_EQ(cubes.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(CentreX(cubes[i]), 134.0f + 36.0f * i, 1e-3);
    EXPECT_NEAR(CentreY(cubes[i]), 66.06f, 0.01);
    EXPECT_FLOAT_EQ(cubes[i].W, 51.0f);
    EXPECT_NEAR(Alpha(cubes[i].Colour), 0.2f, 0.01);
    // The top byte holds the alpha, so the mask leaves the tint: black for an empty slot.
    EXPECT_EQ(cubes[i].Colour & 0xFFFFFF, 0u);
    EXPECT_NEAR(CentreX(cubes[5 + i]), 134.0f + 36.0f * i, 1e-3);
    EXPECT_FLOAT_EQ(cubes[5 + i].W, 45.0f);
    EXPECT_EQ(cubes[5 + i].Colour, 0xFFFFFFFFu);
  }

  // Snowballs and hearts run leftwards from 1245, drawn from the leftmost one.
  const auto snow = Drawn("texture", "HUDSnow");
  ASSERT_EQ(snow.size(), 12u);
  EXPECT_NEAR(CentreX(snow.back()), 1245.0f, 1e-3);
  // With Ammo = 12 and a step of 35 pixels the leftmost ball stands at 1280 - 420 = 860, the
  // rightmost at 1280 - 35 = 1245.
  EXPECT_NEAR(CentreX(snow.front()), 1280.0f - 35.0f * 12, 1e-3);
  EXPECT_NEAR(CentreY(snow.back()), 93.0f, 1e-3);
  EXPECT_FLOAT_EQ(snow.back().W, 44.0f);
  const auto hearts = Drawn("texture", "HUDHeart");
  ASSERT_EQ(hearts.size(), 3u);
  EXPECT_NEAR(CentreX(hearts.back()), 1245.0f, 1e-3);
  EXPECT_NEAR(CentreY(hearts.back()), 48.0f, 1e-3);
  EXPECT_NEAR(hearts.back().W, 45.0f, 10.0f + 1e-3); // pulses by ±10 around W div 28

  const auto goal = Drawn("texture", "Goodie2");
  // One picture although GoalsLeft is 4: the goal icon is not repeated per goal as balls and
  // hearts are.
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_NEAR(CentreX(goal[0]), 75.0f, 1e-3);
  EXPECT_NEAR(CentreY(goal[0]), 1024.0f / 1.1f, 1e-2);
  EXPECT_FLOAT_EQ(goal[0].W, 106.0f);
}

TEST_F(HudTest, EmptyCountersDrawNothingButTheDarkSlots) {
  game::Hero.Health = 0;
  game::Hero.Ammo = 0;
  game::Hero.Lives = 0;
  DrawHud();
  EXPECT_TRUE(Drawn("texture", "HUDSnow").empty());
  EXPECT_TRUE(Drawn("texture", "HUDHeart").empty());
  const auto cubes = Drawn("texture", "HUDCubeGREEN");
  ASSERT_EQ(cubes.size(), 5u);
  for (const auto& c : cubes)
    EXPECT_NEAR(Alpha(c.Colour), 0.2f, 0.01);
  EXPECT_EQ(Drawn("texture", "HUDShield").size(), 1u);
}

TEST_F(HudTest, HealthAboveFiveDrawsBeyondTheSlots) {
  game::Hero.Health = 7;
  DrawHud();
  const auto cubes = Drawn("texture", "HUDCubeGREEN");
  ASSERT_EQ(cubes.size(), 12u);
  // The seventh lit cube keeps the 36-pixel step: 98 + 252 = 350, the same as 134 + 6 × 36.
  EXPECT_NEAR(CentreX(cubes.back()), 98.0f + 7 * 36.0f, 1e-3);
}

// Full-screen boxes of the last frame, (0, 0) to (W, H).
std::vector<tv::TraceEntry> ScreenBoxes(const std::vector<tv::TraceEntry>& boxes) {
  std::vector<tv::TraceEntry> out;
  // The size is fixed to the test surface, so on any other resolution this filter would find
  // nothing.
  for (const auto& b : boxes)
    if (b.X == 0 && b.Y == 0 && b.W == 1280 && b.H == 1024) out.push_back(b);
  return out;
}

TEST_F(HudTest, DamageFlashFadesFromItsAlphaToNothingOverItsTime) {
  game::Session.FrameTimeMs = 10.0f;
  game::Hero.FlashTimeLeft = 0.25f;
  game::Hero.FlashDuration = 0.25f;
  game::Hero.FlashAlpha = 0.5f;
  float previous = 0.5f;
  for (int frame = 1; frame <= 25; ++frame) {
    SCOPED_TRACE(frame);
    DrawHud();
    const auto boxes = ScreenBoxes(Drawn("box"));
    // A box is still expected on frame 25, when its alpha has come down to about zero.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Colour & 0xFFFFFF, 0xFFFFFFu);
    // 10 ms takes 0.01 s off the time left before drawing, so frame 1 already shows 0.5 × 0.24 /
    // 0.25 = 0.48 and not the full 0.5.
    const float expected = 0.5f * (0.25f - 0.01f * frame) / 0.25f;
    // Alpha is packed into eight bits, so it can be off by one step of 1/255.
    EXPECT_NEAR(Alpha(boxes[0].Colour), expected, 1.0f / 255 + 1e-4);
    EXPECT_LE(Alpha(boxes[0].Colour), previous);
    previous = Alpha(boxes[0].Colour);
  }
  // Subtracting 0.01 repeatedly in floats need not end on exactly zero, hence the tolerance here
  // and the explicit zero before the idle check.
  EXPECT_NEAR(game::Hero.FlashTimeLeft, 0.0f, 1e-5);
  EXPECT_LT(previous, 0.01f);
  // Once run out the flash is idle.
  game::Hero.FlashTimeLeft = 0.0f;
  DrawHud();
  EXPECT_TRUE(ScreenBoxes(Drawn("box")).empty());
}

TEST_F(HudTest, LevelFadesInFromBlackOverTwoSecondsWithoutTheCtfBanner) {
  game::Screens.LevelIntroTime = 0.0f;
  game::Session.FrameTimeMs = 16.0f;
  int blackFrames = 0;
  // The clock needs 5 / 0.008 = 625 frames to reach 5; running 700 shows that it stops there and
  // does not go on to 5.6.
  for (int frame = 1; frame <= 700; ++frame) {
    DrawHud();
    EXPECT_TRUE(Drawn("texture", "ctf_start").empty());
    const auto boxes = ScreenBoxes(Drawn("box"));
    if (boxes.empty()) continue;
    ++blackFrames;
    EXPECT_EQ(boxes[0].Colour & 0xFFFFFF, 0u);
    EXPECT_NEAR(Alpha(boxes[0].Colour), 1.0f - 0.008f * frame, 1.0f / 255 + 1e-4);
  }
  // 0.008 a frame: the box is drawn while the clock is at most 1, 2 s of 16 ms frames (the
  // 125th lands on 1 give or take a float's last bit).
  EXPECT_GE(blackFrames, 124);
  EXPECT_LE(blackFrames, 125);
  EXPECT_FLOAT_EQ(game::Screens.LevelIntroTime, 5.0f);
}

TEST_F(HudTest, CtfBannerFadesInHoldsAndFadesOut) {
  game::World.CtfMode = 1;
  struct Case {
    float Clock, Alpha; // clock before the frame (it then advances by 0.008)
  };
  // An alpha of -1 marks a frame without the banner. After the step the clocks are 0.508, 1.5,
  // 3.008, 4.5 and 5.003: before the banner, halfway in, held, halfway out and past the end.
  const Case cases[] = {{0.5f, -1}, {1.492f, 0.5f}, {3.0f, 1.0f}, {4.492f, 0.5f}, {4.995f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Clock);
    game::Screens.LevelIntroTime = c.Clock;
    DrawHud();
    const auto banner = Drawn("texture", "ctf_start");
    if (c.Alpha < 0) {
      EXPECT_TRUE(banner.empty());
      continue;
    }
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_NEAR(Alpha(banner[0].Colour), c.Alpha, 1.0f / 255 + 1e-3);
    EXPECT_EQ(banner[0].Colour & 0xFFFFFF, 0xFF0000u);
    EXPECT_NEAR(CentreX(banner[0]), 640.0f, 1e-3);
    EXPECT_NEAR(CentreY(banner[0]), 256.0f, 1e-3);
    EXPECT_NEAR(banner[0].W, 512.0f, 1e-3);
    EXPECT_NEAR(banner[0].H, 128.0f, 1e-3);
  }
}

TEST_F(HudTest, DebugOverlayOnlyWithDebugMode) {
  game::World.BoxCount = 2;
  DrawHud();
  EXPECT_TRUE(Drawn("circle").empty());
  EXPECT_TRUE(Drawn("text").empty());

  game::Settings.DebugMode = 1;
  game::Hero.OnLift = true;
  DrawHud();
  // The player's hit, foot and head circles, five per collision box.
  EXPECT_EQ(Drawn("circle").size(), 3u + 5u * 2);
  game::Settings.DebugMode = 0;
  // SetUp leaves BoxCount alone; if it stayed at 2, the enemy marker test would count ten circles
  // too many.
  game::World.BoxCount = 0;
}

TEST_F(HudTest, DebugMarkersCircleEachEnemyOnScreen) {
  // The test owns this system through a raw global pointer, so the end of the test both deletes it
  // and clears the pointer; otherwise a later frame could follow a dangling one.
  game::Actors.Enemies = new game::EnemySystem();
  game::Enemy& walker = game::Actors.Enemies->Enemies[3];
  walker.Active = walker.OnScreen = true;
  walker.X = 2, walker.Y = 1, walker.Z = 24.85f, walker.HalfWidth = 0.5f, walker.Speed = 1;
  game::Enemy& hidden = game::Actors.Enemies->Enemies[4];
  hidden.Active = true; // off screen: no marker
  game::Settings.DebugMode = 1;
  DrawHud();
  const auto circles = Drawn("circle");
  // Three circles for the player and three for the walker; the enemy that is active but off screen
  // adds none.
  ASSERT_EQ(circles.size(), 3u + 3u);
  // The enemy's touch circle follows the player's three, brighter while it walks.
  EXPECT_EQ(circles[1].Colour, game::Globals->MakeColor(1, 0.8f, 0.8f, 0.8f));
  EXPECT_GT(circles[1].W, 10.0f);
  EXPECT_FLOAT_EQ(circles[2].W, 5.0f);
  game::Settings.DebugMode = 0;
  delete game::Actors.Enemies;
  game::Actors.Enemies = nullptr;
}

TEST_F(HudTest, MissionBannerOnlyOnceTheMissionHasEnded) {
  // SetUp does not load this picture, as no other test here draws it.
  LoadPictures({"End_Mission"});
  // Starting from zero lets the last check show that the banner's clock ran.
  game::PopUps.BannerTime = 0;
  DrawHud();
  EXPECT_TRUE(Drawn("texture", "End_Mission").empty());
  game::Hero.MissionEnded = true;
  DrawHud();
  EXPECT_EQ(Drawn("texture", "End_Mission").size(), 1u);
  EXPECT_GT(game::PopUps.BannerTime, 0.0f);
  game::Hero.MissionEnded = false;
}

TEST_F(HudTest, DebugReadoutLinesStandAtTheirOffsets) {
  game::Hero.OnLift = true;
  game::Hero.X = 12.345678f;
  game::Hero.Y = 2.0f / 3.0f;
  game::View.DetailLevel = 3;
  struct Expect {
    const char* Text;
    float X, Y;
    tv::Color Colour;
  };
  const Expect expects[] = {
      {"p.onelev:-1", 1080, 400, 0xFFFF0000u},         {"p.y:0.6667", 1080, 120, 0xFFFF0000u},
      {"_ini_grass_detail:3", 1080, 410, 0xFFFF0000u}, {"c.fov:40", 1210, 140, 0xFFFF0000u},
      {"Rend.Objekt:0", 1080, 180, 0xFF00FF00u},
  };
  const auto lines = game::DebugReadout();
  // The total is pinned, so adding or removing a read-out line means changing this number too.
  EXPECT_EQ(lines.size(), 36u);
  for (const Expect& e : expects) {
    bool found = false;
    for (const auto& line : lines) {
      if (line.Text != e.Text) continue;
      found = true;
      EXPECT_EQ(line.X, e.X) << e.Text;
      EXPECT_EQ(line.Y, e.Y) << e.Text;
      EXPECT_EQ(line.Colour, e.Colour) << e.Text;
    }
    EXPECT_TRUE(found) << e.Text;
  }
  // The player's x in full: up to 15 significant digits of the float's value.
  bool fullX = false;
  // 12.345678 is stored as the nearest float, about 12.34567832946777, which gives
  // 12.3456783294678 at 15 digits. Searching with rfind from position 0 tests for a prefix.
  for (const auto& line : lines)
    fullX |= line.Text.rfind("p.x:12.3456783294678", 0) == 0;
  EXPECT_TRUE(fullX);
  const auto& fps = lines.front();
  EXPECT_EQ(fps.Text.rfind("FPS:", 0), 0u);
  EXPECT_EQ(fps.X, 1210);
  EXPECT_EQ(fps.Colour, 0xFFFFFF00u);
  game::Hero.OnLift = false;
  game::Hero.Y = 0;
}

TEST(FormatGeneral, FourDigitsAndFull) {
  struct Case {
    double V;
    int Digits;
    const char* Text;
  };
  // Digits counts significant digits. Rounding comes before the choice of notation: 9999.7 becomes
  // 10000, too long for four digits, so it prints as 1E4, while 1234.4 still fits as 1234.
  // Trailing zeros are dropped, as in 3.0 to "3", and small values stay plain at 0.0001 but not at
  // 0.000001234.
  const Case cases[] = {
      {0, 4, "0"},
      {16.666666, 4, "16.67"},
      {-0.5, 4, "-0.5"},
      {1234.4, 4, "1234"},
      {12345.6, 4, "1.235E4"},
      {9999.7, 4, "1E4"},
      {0.0001, 4, "0.0001"},
      {0.000001234, 4, "1.234E-6"},
      {24.8, 15, "24.8"},
      {3.0, 15, "3"},
      {-1.0 / 3.0, 15, "-0.333333333333333"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::FormatGeneral(c.V, c.Digits), c.Text) << c.V;
}

} // namespace
} // namespace frontendtest
