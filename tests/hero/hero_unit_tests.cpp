// The collision step and the player step driven directly on the headless engine: the exact
// edges of the box tests, the windows around the camera, the support search, hurts, death,
// god mode and its blinking, the stomp, and the small clamps.
#include "actors/actors.h"
#include "actors/animation.h"
#include "actors/hero.h"
#include "actors/timers.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/view.h"
#include "fixture.h"
#include "world/level.h"

#include <cmath>
#include <cstring>
#include <string>

using namespace game;

namespace {

// With the default foot offset of 2.45 and head offset of 1.35, this puts the feet at 7.55 and the
// head at 11.35.
constexpr float kStandY = 10.0f; // the hero's reference height in these tests
constexpr float kCamera = 100.0f;

// The hero, the world, the session and the profile are global state shared by all tests here, so
// SetUp writes a known value to the fields the tests rely on. A test then changes a few of them
// and either calls CollideHero or StompEnemy alone or runs whole frames through Frames.
class HeroTest : public unitstest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Boxes left by an earlier test would still hold their trims and counts, so the whole table is
    // zeroed and not just BoxCount.
    std::memset(game::World.Boxes, 0, sizeof game::World.Boxes);
    game::World.BoxCount = 0;
    game::View.CameraX = kCamera;
    game::Session.FrameTimeMs = 16.0f;
    game::Settings.DebugMode = 0;
    game::Session.GameState = State::Playing;
    game::World.LevelMinX = 0;
    game::World.LevelMaxX = 1024;
    // Position and previous position start equal, so the hero has not moved until a test sets them
    // apart.
    game::Hero.X = game::Hero.PrevX = kCamera;
    game::Hero.Y = game::Hero.PrevY = kStandY;
    game::Hero.VX = game::Hero.VY = 0;
    game::Hero.Facing = 0;
    game::Hero.Health = 5;
    game::Hero.Lives = 5;
    game::Hero.Ammo = 0;
    game::Hero.Surface = 0;
    game::Hero.JumpRequested = game::Hero.Attacking = game::Hero.Hurt = game::Hero.GodMode =
        game::Hero.Dead = false;
    // A ceiling far above the standing height, so it cuts no hop unless a test lowers it.
    game::Hero.JumpTopY = 100;
    game::Hero.FootOffset = 2.45f;
    game::Hero.HeadOffset = 1.35f;
    game::Profiles.Active = ProfileRecord{};
    game::Profiles.Active.Lives = 5;
    // A god mode, blink or death countdown still running from an earlier test would otherwise
    // expire in the middle of this one.
    for (int slot = 0; slot < kTimerSlotCount; ++slot)
      ClearTimer(0, slot);
    game::Actors.Anims[0] = ActorAnimation{};
    InitPlayerAnimations();
    SetAnimation(0, "stand");
    // The blinking tests read their result from the colour of this mesh.
    PlayerMesh = Scene->CreateBillboard(0, 0, 0, 0, 5, 5, "head");
  }
  void TearDown() override {
    // The mesh goes while Scene is still in use, before the base class tears the engine down.
    // Landscape is null in tests that never called FlatLand, and deleting null does nothing.
    Scene->DestroyMesh(PlayerMesh);
    PlayerMesh = nullptr;
    delete Landscape;
    Landscape = nullptr;
    EngineTest::TearDown();
  }

  // Adds a box; its top (the standing surface) is bottom + height − trim.
  CollisionBox& AddBox(float x, float bottom, float height, float left, float right,
                       int passThrough = 0, int surface = 0) {
    // The index is raised before use, so boxes are numbered from 1 and slot 0 stays unused.
    // Setting BoxCount to 0 makes the next call fill slot 1 again.
    CollisionBox& b = game::World.Boxes[++game::World.BoxCount];
    b.X = x;
    b.Y = bottom;
    b.Height = height;
    b.LeftExtent = left;
    b.RightExtent = right;
    b.PassThrough = static_cast<uint8_t>(passThrough);
    b.SurfaceKind = static_cast<uint8_t>(surface);
    // The number of boxes is also kept in the first box's record and must follow BoxCount on every
    // addition.
    game::World.Boxes[1].Count = static_cast<int16_t>(game::World.BoxCount);
    return b;
  }

  // A flat landscape at one height.
  void FlatLand(float height) {
    // The file is built in memory as a 4-byte tag, six 4-byte header values and four float
    // heights, 44 bytes in all. Two samples a side, 1024 apart from origin 0, span the same 0 to
    // 1024 as the level limits in SetUp.
    std::string mgl = "MGL1";
    // Copies the raw bytes of any 4-byte value, so arguments must be exactly uint32_t or float; a
    // wider type would be cut without a warning.
    auto put = [&](const void* p) { mgl.append(static_cast<const char*>(p), 4); };
    const uint32_t cols = 2, rows = 2;
    const float origin = 0, spacing = 1024;
    put(&cols);
    put(&rows);
    put(&origin);
    put(&origin);
    put(&spacing);
    put(&spacing);
    for (int i = 0; i < 4; ++i)
      put(&height);
    Dir->Write("land.mgl", mgl);
    Landscape = new tv::TVLandscape();
    // A failed assertion in a helper leaves only the helper, so the calling test would still go
    // on.
    ASSERT_TRUE(Landscape->LoadFromFile(Dir->Abs("land.mgl")));
  }

  // One playing frame's worth of the hero: the step, then the timers.
  void Frames(int n) {
    // The order decides the frame counts expected below: a timer started inside the step already
    // gets its first countdown in the same frame, and its end is seen by the step of the next one.
    for (int i = 0; i < n; ++i) {
      Form.UpdateHero();
      UpdateTimers();
    }
  }

  // Both tolerances follow the hero's current Y, so set the height before calling them. At Y 10
  // they are 7.65 for the feet and 11.25 for the head.
  float FeetTolerance() const { return game::Hero.Y - game::Hero.FootOffset + 0.1f; }
  float HeadTolerance() const { return game::Hero.Y + game::Hero.HeadOffset - 0.1f; }

  GameApp Form;
};

// One box against a hero standing at kStandY at x 100 whose last good x, 99.9, lies just left of
// the box's span (anchor 101, reach 0.6 to the left and 30 to the right, plus the margin).
struct BoxCase {
  const char* Name;
  float DX;   // box anchor − camera
  int Pass;   // pass-through
  int Bottom; // 0 a box standing on height 0, 1 bottom at head − 0.1, 2 just above that
  int Top;    // 0 tall, 1 feet + 0.1, 2 feet + 0.05, 3 feet + 0.2, 4 feet
  // The expected outcome: blocked sideways, blocked upwards, or held up by the box's top.
  bool ColX, ColY, Carries;
};

// The rows sit in pairs on either side of a limit. A solid box still blocks 12 units from the
// camera but not at 12.8; a pass-through one still carries at 14 but not at 16.8, while a solid
// one at 14 no longer carries.
const BoxCase kBoxCases[] = {
    {"wall", 0, 0, 0, 0, true, false, false},
    {"wall 12.8 from the camera is off", -12.8f, 0, 0, 0, false, false, false},
    {"wall 12 from the camera", -12, 0, 0, 0, true, false, false},
    {"pass-through never blocks", 0, 1, 0, 0, false, false, false},
    {"bottom at head - 0.1 stops a rise only", 0, 0, 1, 0, false, true, false},
    {"bottom above head - 0.1 stops nothing", 0, 0, 2, 0, false, false, false},
    {"top at feet + 0.1 stops a rise only", 0, 0, 0, 1, false, true, false},
    {"top 0.05 above the feet is stepped onto", 0, 0, 0, 2, false, false, true},
    {"top 0.2 above the feet stops", 0, 0, 0, 3, true, false, false},
    {"standing on the top", 0, 0, 0, 4, false, false, true},
    {"solid top 14 from the camera does not carry", -14, 0, 0, 4, false, false, false},
    {"platform 14 from the camera carries", -14, 1, 0, 4, false, false, true},
    {"platform 16.8 from the camera is off", -16.8f, 1, 0, 4, false, false, false},
};

TEST_F(HeroTest, CollisionEdgesOfOneBox) {
  constexpr float kAnchor = 101.0f;
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(c.Name);
    game::World.BoxCount = 0;
    // The box stays put and the camera moves instead: an offset of -12 puts the camera at 113, so
    // the hero's distance to the box is the same in every row.
    game::View.CameraX = kAnchor - c.DX;
    game::Hero.X = 100.0f;
    game::Hero.PrevX = 99.9f;
    game::Hero.Y = game::Hero.PrevY = kStandY;
    game::Hero.VX = 1;
    game::Hero.VY = 0;
    game::Hero.Surface = 0;
    // The third value is the very next float above the limit, so the edge is tested to the
    // smallest possible step.
    const float bottoms[] = {0.0f, HeadTolerance(), std::nextafter(HeadTolerance(), 1000.0f)};
    const float tops[] = {50.0f, FeetTolerance(), game::Hero.Y - game::Hero.FootOffset + 0.05f,
                          game::Hero.Y - game::Hero.FootOffset + 0.2f,
                          game::Hero.Y - game::Hero.FootOffset};
    const float bottom = bottoms[c.Bottom];
    // Top only matters for a box standing on height 0; a box placed at the head is 5 units tall.
    const float top = c.Bottom == 0 ? tops[c.Top] : bottom + 5;
    AddBox(kAnchor, bottom, top - bottom, 0.6f, 30, c.Pass, 7);
    // Height is stored, not the top, and float rounding could shift the sum. Were it not exactly
    // the intended top, the edge rows would test some other height.
    ASSERT_EQ(game::World.Boxes[1].Y + game::World.Boxes[1].Height, top);

    Form.CollideHero();
    EXPECT_EQ(game::Hero.ColX, c.ColX);
    EXPECT_EQ(game::Hero.ColY, c.ColY);
    // A sideways block puts the hero back at the previous x and stops the horizontal speed; an
    // upward block leaves x alone and only starts a slight fall.
    EXPECT_EQ(game::Hero.X, c.ColX ? 99.9f : 100.0f);
    EXPECT_EQ(game::Hero.VX, c.ColX ? 0.0f : 1.0f);
    EXPECT_EQ(game::Hero.VY, c.ColY ? -0.1f : 0.0f);
    EXPECT_EQ(game::Hero.SupportTop, c.Carries ? top : 0.0f);
    EXPECT_EQ(game::Hero.Surface, c.Carries ? 7 : 0);
  }
}

TEST_F(HeroTest, SpanIsStrictWithTheSideMargin) {
  AddBox(kCamera, -50, 100, 2, 3);
  // The extents widened by 0.45 on each side give a span of 97.55 to 103.45. Exactly on either end
  // the hero is free; one float step inside, he is blocked.
  const float left = kCamera - 2 - 0.45f, right = kCamera + 3 + 0.45f;
  const struct {
    float X;
    bool Blocked;
  } cases[] = {{left, false},
               {std::nextafter(left, 1000.0f), true},
               {right, false},
               {std::nextafter(right, 0.0f), true}};
  for (const auto& c : cases) {
    game::Hero.X = c.X;
    // Far outside the span, so the contact counts as coming from the side. A block moves X back
    // here, which is why both are set on every pass.
    game::Hero.PrevX = 0;
    Form.CollideHero();
    EXPECT_EQ(game::Hero.ColX, c.Blocked) << c.X;
  }
}

TEST_F(HeroTest, PushingAWallFreezesTheWalk) {
  AddBox(kCamera + 1, -50, 100, 1, 1);
  game::Hero.X = kCamera + 0.6f; // inside the margin
  // The widened span starts at 99.55 (101 - 1 - 0.45), so 99.5 was still clear of the wall.
  game::Hero.PrevX = kCamera - 0.5f;
  SetAnimation(0, "walk");
  // A speed other than zero, so that the zero checked below must come from the collision.
  SetAnimationSpeed(0, 1.5f);
  Form.CollideHero();
  EXPECT_TRUE(game::Hero.ColX);
  EXPECT_EQ(game::Actors.Anims[0].Speed, 0.0f);
}

TEST_F(HeroTest, JumpingIntoABoxFallsBackFromTheLastGoodHeight) {
  // The box's bottom at 11 lies under the head at 11.35. X and PrevX are both inside the span, so
  // the contact is not a sideways one.
  AddBox(kCamera, kStandY + 1.0f, 3, 2, 2);
  game::Hero.PrevY = kStandY - 0.2f;
  game::Hero.VY = 3;
  Form.CollideHero();
  EXPECT_TRUE(game::Hero.ColY);
  EXPECT_EQ(game::Hero.Y, kStandY - 0.2f);
  EXPECT_EQ(game::Hero.VY, -0.1f);
}

TEST_F(HeroTest, SupportIsTheHighestTopUnderTheFeet) {
  const float feet = game::Hero.Y - game::Hero.FootOffset;
  // Solid and pass-through, in either order: the higher top wins; equal tops keep the first.
  AddBox(kCamera, -5, feet - 1 + 5, 2, 2, 0, 1);
  // With the feet at 7.55 the four tops are 6.55, 7.05, 4.55 and 7.05. The second and fourth tie,
  // and the surface kind tells which was kept: 2, the earlier one.
  AddBox(kCamera, -5, feet - 0.5f + 5, 2, 2, 1, 2);
  AddBox(kCamera, -5, feet - 3 + 5, 2, 2, 0, 3);
  AddBox(kCamera, -5, feet - 0.5f + 5, 2, 2, 0, 4);
  Form.CollideHero();
  // Repeats the arithmetic of the box's bottom plus height, so that rounding is the same and exact
  // equality holds.
  EXPECT_EQ(game::Hero.SupportTop, -5 + (feet - 0.5f + 5));
  EXPECT_EQ(game::Hero.Surface, 2);
}

TEST_F(HeroTest, TopTrimLowersTheStandingSurfaceAndTopsAtZeroCarryNothing) {
  CollisionBox& b = AddBox(kCamera, 0, 6, 2, 2, 1, 5);
  b.TopTrim = 1.5f;
  Form.CollideHero();
  EXPECT_EQ(game::Hero.SupportTop, 4.5f);

  game::World.BoxCount = 0;
  game::Hero.Surface = 0;
  AddBox(kCamera, -1, 1, 2, 2, 1, 5); // top exactly 0
  Form.CollideHero();
  EXPECT_EQ(game::Hero.SupportTop, 0.0f);
  EXPECT_EQ(game::Hero.Surface, 0);
}

TEST_F(HeroTest, ABoxUnderTheHeroDecidesTheFloorInsideHigherGround) {
  FlatLand(5.0f);
  AddBox(kCamera, 0, 2, 2, 2, 0, 2);
  // The feet stand on the box at 2, which is 3 units below the landscape. The floor must come out
  // as 4.45 from the box and not 7.45 from the ground.
  game::Hero.Y = game::Hero.PrevY = 2 + game::Hero.FootOffset;
  Frames(3);
  EXPECT_EQ(game::Hero.FloorY, 2 + game::Hero.FootOffset);
  EXPECT_EQ(game::Hero.Y, 2 + game::Hero.FootOffset);
  EXPECT_EQ(game::Hero.VY, 0.0f);
  EXPECT_EQ(game::Hero.Surface, 2);
}

TEST_F(HeroTest, AmmunitionAboveTwelveIsCut) {
  game::Hero.Ammo = 13;
  Frames(1);
  EXPECT_EQ(game::Hero.Ammo, 12);
}

TEST_F(HeroTest, HurtsWithinGodModeCostOnePoint) {
  // Ground at 7.55 lies exactly under the feet of a hero standing at 10.
  FlatLand(kStandY - 2.45f);
  game::Hero.JumpTopY = 11.0f; // the hop keeps the ceiling of the last jump
  game::Hero.Hurt = true;
  Frames(1);
  EXPECT_EQ(game::Hero.Health, 4);
  EXPECT_TRUE(game::Hero.GodMode);
  EXPECT_FALSE(game::Hero.Hurt);
  EXPECT_EQ(game::Hero.FlashTimeLeft, 0.25f);
  EXPECT_EQ(game::Hero.FlashAlpha, 0.5f);
  EXPECT_EQ(game::Hero.FlashDuration, 0.25f);
  EXPECT_GT(game::Hero.VY, 0.0f);
  EXPECT_EQ(game::Hero.JumpTopY, 11.0f);

  // 2.9 s of hurts: god mode swallows them.
  for (int i = 0; i < 181; ++i) {
    // The step clears the flag, so it has to be raised again for every frame.
    game::Hero.Hurt = true;
    Frames(1);
  }
  EXPECT_EQ(game::Hero.Health, 4);
  EXPECT_TRUE(game::Hero.GodMode);
  // 1 + 181 + 10 frames of 16 ms make 3.07 s.
  Frames(10); // 3 s have passed: god mode ends by itself
  EXPECT_FALSE(game::Hero.GodMode);
  // Whatever phase the blinking was in, the mesh must end at full opacity.
  EXPECT_EQ(PlayerMesh->Colour(), Globals->MakeColor(1, 1, 1, 1));
  game::Hero.Hurt = true;
  Frames(1);
  EXPECT_EQ(game::Hero.Health, 3);
}

TEST_F(HeroTest, GodModeBlinksDimForATenthAndBrightForThreeTenths) {
  Form.GodModeOn(2);
  const tv::Color dim = Globals->MakeColor(1, 1, 1, 0.4f);
  const tv::Color bright = Globals->MakeColor(1, 1, 1, 1);
  std::string pattern;
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    // Any colour other than the two expected ones shows up as a question mark and fails the
    // comparison.
    pattern += PlayerMesh->Colour() == dim ? 'd' : PlayerMesh->Colour() == bright ? 'B' : '?';
  }
  // 16 ms frames: a 0.1 s timer runs out on its 7th countdown, a 0.3 s one on its 19th.
  const std::string expected =
      std::string(7, 'd') + std::string(19, 'B') + std::string(7, 'd') + std::string(17, 'B');
  // The first three phases take 7 + 19 + 7 = 33 frames, so the loop of 50 ends 17 frames into the
  // second bright one.
  EXPECT_EQ(pattern, expected);
}

TEST_F(HeroTest, DeathTakesALifeAtOnceAndLeavesAfterThreeSeconds) {
  FlatLand(kStandY - 2.45f);
  game::Hero.Health = 1;
  // The profile still holds 5 lives from SetUp, so the 2 expected there below shows that the
  // hero's new count is written to it, not that its own count is lowered.
  game::Hero.Lives = 3;
  game::Hero.Hurt = true;
  Frames(1);
  EXPECT_TRUE(game::Hero.Dead);
  EXPECT_FALSE(game::Hero.GodMode);
  EXPECT_EQ(game::Hero.Health, 0);
  EXPECT_EQ(game::Hero.Lives, 2);
  EXPECT_EQ(game::Profiles.Active.Lives, 2);
  EXPECT_EQ(AnimationName(0), "stunned");

  for (int i = 0; i < 150; ++i) {
    game::Hero.Hurt = true; // a hurt while dead costs nothing
    Frames(1);
  }
  EXPECT_EQ(game::Hero.Health, 0);
  EXPECT_EQ(game::Hero.Lives, 2);
  EXPECT_EQ(game::Session.GameState, State::Playing);
  int frames = 151;
  // The limit of 400 ends the test with a failure instead of a hang if the state never changes.
  while (game::Session.GameState == State::Playing && frames < 400) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(game::Session.GameState, State::LifeLost);
  EXPECT_FALSE(game::Hero.Dead);
  // "kill_counter" reads 0 after its 188th countdown; the step that sees it ends the level.
  EXPECT_EQ(frames, 189);
}

TEST_F(HeroTest, DeathWithNoLifeLeftDoesNotWrapTheProfileByte) {
  game::Hero.Lives = 0;
  game::Profiles.Active.Lives = 0;
  // No hurt is raised: a health of zero is enough for the step to start the death.
  game::Hero.Health = 0;
  Frames(1);
  EXPECT_TRUE(game::Hero.Dead);
  EXPECT_EQ(game::Hero.Lives, 0);
  EXPECT_EQ(game::Profiles.Active.Lives, 0); // the life-lost state then ends the game
}

TEST_F(HeroTest, LandingFromTheDeathHopWhileMovingWalksOnTheSpot) {
  FlatLand(kStandY - 2.45f);
  game::Hero.Health = 1;
  game::Hero.Hurt = true;
  game::Hero.VX = 2.5f;
  game::Hero.JumpTopY = kStandY; // the hop is cut at once: the hero lands while still moving
  Frames(1);
  ASSERT_TRUE(game::Hero.Dead);
  // A vertical speed of zero marks the landing, with 100 frames as the limit for reaching it.
  for (int i = 0; i < 100 && game::Hero.VY != 0; ++i)
    Frames(1);
  ASSERT_EQ(game::Hero.VY, 0.0f);
  EXPECT_EQ(AnimationName(0), "stunned");
  // The switch to walking comes one frame after the landing, so "stunned" is still seen just
  // above.
  Frames(1);
  EXPECT_GT(game::Hero.VX, 0.0f);
  EXPECT_EQ(AnimationName(0), "walk");
  // The sideways speed has run out by now, yet the animation stays on "walk".
  Frames(60);
  EXPECT_EQ(game::Hero.VX, 0.0f);
  EXPECT_EQ(AnimationName(0), "walk");
}

TEST_F(HeroTest, StompHitsWhenTheFeetCrossTheZoneThisFrame) {
  // An enemy at (x 100, y 5) with its stomp zone from y 4 to y 6.
  struct Case {
    const char* Name;
    // Heights are of the hero, so the foot offset is added to where the feet should be.
    float PrevY, Y, EnemyX;
    int Health;
    bool God, Stomped;
    int HealthAfter, ScoreAfter;
  };
  const float feet = game::Hero.FootOffset;
  const Case cases[] = {
      {"feet fall into the zone", 6.5f + feet, 5.5f + feet, 100, 2, false, true, 1, 10},
      {"feet fall through the zone in one frame", 6.5f + feet, 3.5f + feet, 100, 2, false, true, 1,
       10},
      {"the last hit point scores nothing here", 6.5f + feet, 5.5f + feet, 100, 1, false, true, 0,
       0},
      {"feet above the zone", 8 + feet, 7 + feet, 100, 2, false, false, 2, 0},
      {"outside the half width", 6.5f + feet, 5.5f + feet, 101.5f, 2, false, false, 2, 0},
      {"god mode", 6.5f + feet, 5.5f + feet, 100, 2, true, false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    game::Profiles.Active.Score = 0;
    game::Hero.X = 100;
    game::Hero.PrevY = c.PrevY;
    game::Hero.Y = c.Y;
    game::Hero.VY = -3;
    game::Hero.JumpTopY = 100;
    game::Hero.GodMode = c.God;
    // StompEnemy lowers the caller's health variable, hence a fresh copy for each case.
    int health = c.Health;
    // The half width is 1.2 and the zone runs from 1 below to 1 above the enemy's y. The enemy at
    // 101.5 is 1.5 away and so is missed.
    EXPECT_EQ(Form.StompEnemy(c.EnemyX, 5, 1.2f, -1, 1, health), c.Stomped);
    EXPECT_EQ(health, c.HealthAfter);
    EXPECT_EQ(game::Profiles.Active.Score, c.ScoreAfter);
    EXPECT_EQ(game::Hero.VY, c.Stomped ? 2.7f : -3.0f);
    // The bounce sets a new ceiling 2.46 above the hero's current height; a miss leaves the 100
    // set above.
    EXPECT_EQ(game::Hero.JumpTopY, c.Stomped ? c.Y + 2.46f : 100.0f);
  }
}

TEST_F(HeroTest, WrapAngleFoldsByOneTurn) {
  const struct {
    float In, Out;
  } cases[] = {{183, -177}, {-3, -3}, {180, 180}, {-180, -180}, {-181, 179}, {540, 180}};
  for (const auto& c : cases)
    EXPECT_EQ(GameApp::WrapAngle(c.In), c.Out) << c.In;
}

TEST_F(HeroTest, ClampsToTheLevelLimits) {
  // The hero is first placed 30 below the lower limit, then 10 above the upper one; a single frame
  // must bring him back onto it.
  game::World.LevelMinX = 150;
  game::World.LevelMaxX = 160;
  game::Hero.X = 120;
  Frames(1);
  EXPECT_EQ(game::Hero.X, 150.0f);
  game::Hero.X = 170;
  Frames(1);
  EXPECT_EQ(game::Hero.X, 160.0f);
}

} // namespace
