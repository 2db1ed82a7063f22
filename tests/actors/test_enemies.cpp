// Enemies: placing from cpu.mgi, landing, patrols and turns, flying, touch hurts, defeat and
// fade-out, footsteps, and the box test's three answers.
#include "actors/actors.h"
#include "actors/animation.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/pickups.h"
#include "app/engine_handles.h"
#include "app/profiles.h"
#include "app/settings.h"
#include "app/view.h"
#include "world/level.h"

#include "actors_fixture.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Enemies are placed from cpu.mgi text or by a direct spawn, stepped frame by frame, and then
// judged by their slot fields, the sounds, the particles and the drawing trace. The systems under
// test hang on the global game::Actors, so a test that needs a clean table between cases deletes
// the enemy system and makes a new one. Boxes, camera and hero are global too and are set again
// for each case that depends on them. Sounds() empties the record it returns, which is why many
// tests call it just before the step they want to hear.
class EnemiesTest : public actorstest::ActorsTest {
protected:
  void SetUp() override {
    ActorsTest::SetUp();
    // These are the pictures the bear's two clips use: 0 to 5 for walking and 10 to 13 for
    // stunned.
    for (int f : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13})
      Dir->WritePicture("gfx/enemy/mis" + std::to_string(f) + ".dds", 4, 4);
    game::Actors.Enemies = new EnemySystem();
    game::Actors.Pickups = new PickupSystem();
  }

  // The file has to be written before LoadEnemies reads it. Placed enemies fill the slots from 1
  // upwards without gaps, whatever their section numbers.
  void LoadCpu(const std::string& ini) {
    Dir->Write("lvl/level0/cpu.mgi", ini);
    game::Actors.Enemies->LoadEnemies(0);
  }
  Enemy& E(int i = 1) { return game::Actors.Enemies->Enemies[i]; }

  // Runs frames and returns the lowest and highest x seen at the end of a frame.
  std::pair<float, float> Walk(int frames, int slot = 1) {
    // The starting x counts as well, so an enemy that only ever moves one way still has its start
    // in the range.
    float lo = E(slot).X, hi = E(slot).X;
    for (int f = 0; f < frames; ++f) {
      EnemyFrame();
      lo = std::min(lo, E(slot).X);
      hi = std::max(hi, E(slot).X);
    }
    return {lo, hi};
  }

  int LiveParticles() const {
    int n = 0;
    for (const Particle& p : game::Actors.Particles->Particles)
      n += p.Active ? 1 : 0;
    return n;
  }

  // Alpha of the enemy billboard drawn this frame (-1 when it was not drawn).
  static int DrawnAlpha(const std::vector<tv::TraceEntry>& trace) {
    // Alpha is the top byte of the colour, so 0x80FFFFFF gives 128. The first "head" mesh in the
    // trace is taken, so this suits tests with a single enemy.
    for (const tv::TraceEntry& t : trace)
      if (t.What == "mesh" && t.Mesh == "head") return static_cast<int>(t.Colour >> 24);
    return -1;
  }
};

TEST_F(EnemiesTest, PlacedOnTheGroundLandsOnItsFirstStepWithDustAndStepsWhenOnScreen) {
  MakeLand([](float) { return 2.0f; });
  struct Case {
    float CameraX;
    bool Heard;
  };
  // In the second case the camera is 95 units away from the enemy: it must land with dust just the
  // same, but in silence.
  for (const Case c : {Case{0, true}, Case{100, false}}) {
    SCOPED_TRACE(c.CameraX);
    game::View.CameraX = c.CameraX;
    delete game::Actors.Enemies;
    game::Actors.Enemies = new EnemySystem();
    LoadCpu("[1]\nx=5\n");
    EXPECT_FLOAT_EQ(E().Y, 2.0f); // y = 0: on the landscape, feet below it until the first step
    EXPECT_FLOAT_EQ(E().VY, -0.1f);
    EXPECT_EQ(E().Facing, 1); // d defaults to 1
    Sounds();
    const int before = LiveParticles();
    EnemyFrame();
    // An enemy's y is above its feet by its FootOffset, 2.45 for a bear, so standing on ground at
    // 2 means y = 4.45.
    EXPECT_FLOAT_EQ(E().Y, 2.0f + 2.45f);
    EXPECT_EQ(E().VY, 0.0f);
    EXPECT_GT(LiveParticles(), before); // the puff of dust
    const auto s = Sounds();
    const bool heard = std::count(s.begin(), s.end(), "fs1_0") == 1 &&
                       std::count(s.begin(), s.end(), "fs2_0") == 1;
    EXPECT_EQ(heard, c.Heard);
    if (!c.Heard) {
      EXPECT_TRUE(s.empty());
    }
  }
}

TEST_F(EnemiesTest, RangeZeroWalksItsPlatformAndTurnsAtTheEdges) {
  AddBox(20, 3, 1, 3, 3, true);        // top 4, from 17 to 23
  // With feet 2.45 below y, 6.65 puts them at 4.2. The turn count starts only after the drop, once
  // VY is back to 0.
  LoadCpu("[1]\nx=20\ny=6.65\nv=0\n"); // 0.2 above the plank: it settles first
  for (int f = 0; f < 50 && E().VY != 0; ++f)
    EnemyFrame();
  ASSERT_EQ(E().VY, 0.0f);
  int turns = 0;
  // Facing is reduced to 0 or 1 so that only a real change of side counts as a turn.
  int facing = E().Facing != 0;
  float lo = 1e9f, hi = -1e9f;
  for (int f = 0; f < 1500; ++f) {
    EnemyFrame();
    lo = std::min(lo, E().X);
    hi = std::max(hi, E().X);
    const int now = E().Facing != 0;
    turns += now != facing;
    facing = now;
    ASSERT_FLOAT_EQ(E().Y, 4 + 2.45f) << "frame " << f; // never falls off
  }
  // Three turns prove that it came back from both ends. The limits say that each turn comes just
  // after x has passed the plank's end, but before the 0.15 beyond it where the plank stops
  // carrying.
  EXPECT_GE(turns, 3);
  EXPECT_GT(lo, 17 - 0.15f);
  EXPECT_LT(lo, 17.0f);
  EXPECT_LT(hi, 23 + 0.15f);
  EXPECT_GT(hi, 23.0f);
}

TEST_F(EnemiesTest, RangeZeroOnOpenGroundTurnsEveryStepAndStaysPut) {
  // No box lies beneath and no range is given, so each step is undone by the next and 200 frames
  // leave it within 0.05 of its start.
  LoadCpu("[1]\nx=40\n");
  const auto [lo, hi] = Walk(200);
  EXPECT_NEAR(lo, 40.0f, 0.05f);
  EXPECT_NEAR(hi, 40.0f, 0.05f);
}

TEST_F(EnemiesTest, RangeFiveFromTenWalksBetweenFiveAndFifteenAndTurnsAtWalls) {
  struct Case {
    bool Wall;
    float Lo, Hi;
  };
  // The wall at 13.5 reaches 0.5 left; the enemy stops 0.45 short of it.
  for (const Case c : {Case{false, 5.0f, 15.0f}, Case{true, 5.0f, 12.55f}}) {
    SCOPED_TRACE(c.Wall);
    // Setting the count to 0 drops the box of the case before.
    game::World.BoxCount = 0;
    if (c.Wall) AddBox(13.5f, 0, 5, 0.5f, 0.5f, false);
    delete game::Actors.Enemies;
    game::Actors.Enemies = new EnemySystem();
    LoadCpu("[1]\nx=10\nv=5\n");
    // Both ends are checked for nearness and not just as limits, so the walk must be long enough
    // to reach each of them.
    const auto [lo, hi] = Walk(3000);
    EXPECT_NEAR(lo, c.Lo, 0.05f);
    EXPECT_NEAR(hi, c.Hi, 0.05f);
  }
}

TEST_F(EnemiesTest, WalkingOffAnEdgeFallsAtMinusTwoAndLandsWithAPuff) {
  // The landing sound is only started for an enemy on screen, so the camera has to be near the
  // plank.
  game::View.CameraX = 20;
  AddBox(20, 3, 1, 1, 1, true);                // a short plank, top 4 from 19 to 21
  LoadCpu("[1]\nx=20.5\ny=6.45\nd=0\nv=-1\n"); // walks right, turns only at walls
  bool fell = false;
  for (int f = 0; f < 400 && !fell; ++f) {
    EnemyFrame();
    // The loop ends on the first frame with a nonzero VY, so the speed is checked at the very
    // start of the fall.
    fell = E().VY != 0;
    if (fell) {
      EXPECT_EQ(E().VY, -2.0f);
    }
  }
  ASSERT_TRUE(fell);
  EXPECT_GT(E().X, 21.15f); // the platform carries 0.15 beyond its end
  // Footsteps on the plank use fs1_0 too; left in the record, they would satisfy the landing check
  // below.
  Sounds();
  for (int f = 0; f < 400 && E().VY != 0; ++f)
    EnemyFrame();
  EXPECT_FLOAT_EQ(E().Y, 2.45f);
  EXPECT_TRUE(Played("fs1_0"));
}

TEST_F(EnemiesTest, TheFlyingKindNeverFallsAndFliesOnWithRangeZero) {
  AddBox(5, 0, 20, 1, 1, false); // a wall in its way does not stop it either
  LoadCpu("[1]\nx=10\ny=8\nt=3\n");
  // An enemy facing the default way moves towards smaller x. Demanding a smaller x on every frame
  // rules out both a turn and a stop, and ending below 0 puts it beyond the wall, which spans 4 to
  // 6.
  float lastX = E().X;
  for (int f = 0; f < 800; ++f) {
    EnemyFrame();
    ASSERT_FLOAT_EQ(E().Y, 8.0f);
    ASSERT_EQ(E().VY, 0.0f);
    ASSERT_LT(E().X, lastX);
    lastX = E().X;
  }
  EXPECT_LT(lastX, 0.0f);
}

TEST_F(EnemiesTest, TouchHurtsOnlyOutsideGodModeDebugModeAndBeforeTheLastGoal) {
  LoadCpu("[1]\nx=10\ny=2.45\n");
  struct Case {
    const char* Name;
    bool God;
    int Debug, Goals;
    float Offset; // the hero's distance from the enemy's touch centre
    bool Hurt;
  };
  // The reach is 1.2 for the bear's HalfWidth plus 0.55, so 1.75 in all: 1.74 hurts and 1.76 does
  // not. The last three cases stand at distance 0, so only the switch under test can prevent the
  // hurt.
  const Case cases[] = {
      {"touching", false, 0, 5, 0.0f, true},
      {"just inside 1.2 + 0.55", false, 0, 5, 1.74f, true},
      {"just outside", false, 0, 5, 1.76f, false},
      {"god mode", true, 0, 5, 0.0f, false},
      {"debug mode", false, 1, 5, 0.0f, false},
      {"last goal collected", false, 0, 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    game::Hero.GodMode = c.God;
    game::Settings.DebugMode = c.Debug;
    game::Hero.GoalsLeft = c.Goals;
    // Hurt stays set from the case before unless it is cleared here.
    game::Hero.Hurt = false;
    game::Hero.X = E().X + c.Offset;
    // Puts the hero's hit point at the height of the enemy's touch centre, so the sideways offset
    // is the whole distance.
    game::Hero.Y = E().Y + E().CentreOffset - game::Hero.HitOffsetY;
    game::Actors.Enemies->UpdateEnemies();
    EXPECT_EQ(game::Hero.Hurt, c.Hurt);
    // The distance is kept up to date even in the cases where touching does not hurt.
    EXPECT_NEAR(E().PlayerDistance, c.Offset, 1e-5f);
  }
}

TEST_F(EnemiesTest, AStompedBearIsDefeatedOnItsNextStepAndFadesDuringItsFourthSecond) {
  LoadCpu("[1]\nx=5\ng=3\n");
  // The first frame lands the bear, so its landing sounds are out of the way before the stomp.
  EnemyFrame();
  Sounds();
  game::Profiles.Active.Score = 50;
  // A bear has one hit point, so this leaves 0. Nothing else is called: the enemy's own update has
  // to notice it and run the defeat.
  E().Health -= 1; // the hero's stomp
  const float x = E().X, y = E().Y;
  auto trace = EnemyFrame();
  EXPECT_FALSE(E().Active);
  EXPECT_TRUE(E().Dying);
  EXPECT_TRUE(Played("kill"));
  // The defeat adds 100 to the 50 set above.
  EXPECT_EQ(game::Profiles.Active.Score, 150);
  EXPECT_EQ(ParticlesAt(x, y, 7), 1); // "p100"
  ASSERT_TRUE(game::Actors.Pickups->Goodies[1].Active);
  EXPECT_EQ(game::Actors.Pickups->Goodies[1].Kind, 3);
  EXPECT_FLOAT_EQ(game::Actors.Pickups->Goodies[1].X, x);
  EXPECT_EQ(AnimationName(1), "stunned");
  EXPECT_EQ(game::Actors.Enemies->ActiveCount(), 0);

  // 16 ms frames: the 4 s "kill" timer runs out on the 250th countdown.
  std::vector<int> alphas = {DrawnAlpha(trace)};
  for (int f = 2; f <= 260; ++f) {
    alphas.push_back(DrawnAlpha(EnemyFrame()));
    const int frame = std::stoi(AnimationFrameText(1));
    // The slot is freed within this loop, and from then on its picture number is no longer
    // checked.
    if (E().Dying) {
      EXPECT_TRUE(frame >= 10 && frame <= 13) << frame;
    }
  }
  for (int f = 0; f < 186; ++f) // the first 3 s: opaque
    EXPECT_EQ(alphas[f], 255) << "frame " << f + 1;
  // Index 218 is frame 219, and 219 * 16 ms is about 3.5 s. That is halfway through the last
  // second, so alpha is about half of 255.
  EXPECT_NEAR(alphas[218], 128, 3); // 3.5 s
  EXPECT_LT(alphas[246], 20);
  EXPECT_EQ(alphas[255], -1); // gone, the slot free
  EXPECT_FALSE(E().Dying);
  EXPECT_EQ(game::Profiles.Active.Score, 150); // defeated once
}

TEST_F(EnemiesTest, ABearStepsOnWalkFramesOneAndFourOnlyWhileOnScreen) {
  for (const bool onScreen : {true, false}) {
    SCOPED_TRACE(onScreen);
    game::View.CameraX = onScreen ? 0.0f : 100.0f;
    delete game::Actors.Enemies;
    game::Actors.Enemies = new EnemySystem();
    LoadCpu("[1]\nx=0\nv=20\n");
    // The landing plays both step sounds at once, which would upset the strict alternation checked
    // below, so it is stepped through and its sounds dropped.
    EnemyFrame();
    Sounds();
    std::vector<std::string> steps;
    for (int f = 0; f < 200; ++f) {
      // The picture number is read before the step because the frame may move the animation on,
      // and the sound goes with the picture shown before that.
      const std::string shown = AnimationFrameText(1);
      EnemyFrame();
      for (const std::string& s : Sounds()) {
        steps.push_back(s);
        EXPECT_TRUE(s == "fs1_0" || s == "fs2_0") << s;
        // The sound belongs to the frame shown during the step: 1 for the first, 4 for the
        // second.
        EXPECT_EQ(shown, s == "fs1_0" ? "1" : "4");
      }
    }
    if (!onScreen) {
      EXPECT_TRUE(steps.empty());
      continue;
    }
    // 200 frames of 16 ms are four and a half walk cycles of 720 ms: the two steps alternate.
    ASSERT_GE(steps.size(), 8u);
    for (size_t i = 0; i < steps.size(); ++i)
      EXPECT_EQ(steps[i], i % 2 == 0 ? "fs1_0" : "fs2_0");
  }
}

TEST_F(EnemiesTest, BoxTestAnswersBlockedPlatformOrNeither) {
  struct Case {
    const char* Name;
    bool Wall, Platform;
    float PlatformDX, FeetAbove; // the enemy's x beyond the platform's end; feet over its top
    int Result;
  };
  // Result 1 means carried by a platform, 2 blocked by a wall and 0 neither. The pairs around 0.15
  // and 0.4 pin the limits from both sides. In the last case wall and platform together give 0,
  // although the enemy is still pushed back.
  const Case cases[] = {
      {"open ground", false, false, 0, 0, 0},
      {"on a platform", false, true, -1, 0.05f, 1},
      {"0.14 past the platform's end", false, true, 0.14f, 0.05f, 1},
      {"0.16 past the platform's end", false, true, 0.16f, 0.05f, 0},
      {"feet 0.39 above the platform", false, true, -1, 0.39f, 1},
      {"feet 0.41 above the platform", false, true, -1, 0.41f, 0},
      {"feet 0.09 below the platform's top", false, true, -1, -0.09f, 1},
      {"against a wall", true, false, 0, 0, 2},
      {"against a wall on a platform", true, true, -1, 0.05f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    game::World.BoxCount = 0;
    delete game::Actors.Enemies;
    game::Actors.Enemies = new EnemySystem();
    const float x = 10, feet = 3;
    // The platform's right end is at 12; the enemy stands PlatformDX beyond it.
    const float ex = c.Platform && c.PlatformDX >= 0 ? 12 + c.PlatformDX : x;
    // The box is 1 high, so its top is at feet - FeetAbove: with 0.05 that is 2.95 under feet at
    // 3. It spans x from 8 to 12.
    if (c.Platform) AddBox(x, feet - c.FeetAbove - 1, 1, 2, 2, true, 3);
    // The wall's left face is exactly at the enemy's x, so its body overlaps the wall.
    if (c.Wall) AddBox(ex + 0.5f, 0, 10, 0.5f, 0.5f, false);
    ASSERT_TRUE(game::Actors.Enemies->SpawnEnemy(0, 1, ex, feet + 2.45f, 3, 0));
    // EnemyCollision is called on its own here, so the test sets the previous position and the
    // speed that a step would have left.
    E().PrevX = ex - 0.5f;
    E().VX = 1;
    // A wall puts the enemy back to PrevX and clears VX; without one, both stay as they were.
    const float expectX = c.Wall ? E().PrevX : ex;
    EXPECT_EQ(game::Actors.Enemies->EnemyCollision(1), c.Result);
    EXPECT_FLOAT_EQ(E().X, expectX);
    EXPECT_EQ(E().VX, c.Wall ? 0.0f : 1.0f);
    if (c.Result == 1) {
      EXPECT_FLOAT_EQ(E().SupportTop, feet - c.FeetAbove);
      EXPECT_EQ(E().SurfaceKind, 3);
    }
  }
}

TEST_F(EnemiesTest, KindsOutsideOneToSevenAreNotPlacedAndOnlyTheLowByteCounts) {
  // Only the sections with t=263 and t=2 give an enemy. 256 has a low byte of 0 and is refused
  // like t=0, and the sections named 101 and bear place nothing.
  LoadCpu("[1]\nx=1\nt=0\n[2]\nx=2\nt=8\n[3]\nx=3\nt=263\n[5]\nx=5\nt=256\n[7]\nx=7\nt=2\n"
          "[101]\nx=101\n[bear]\nx=9\n");
  ASSERT_EQ(game::Actors.Enemies->ActiveCount(), 2);
  EXPECT_EQ(E(1).Kind, 7); // 263 = 256 + 7
  EXPECT_EQ(E(1).Prefix, "wtf");
  EXPECT_FLOAT_EQ(E(1).X, 3.0f);
  EXPECT_EQ(E(2).Kind, 2);
  EXPECT_EQ(E(2).Health, 2);
  EXPECT_FLOAT_EQ(E(2).Scale, 3.0f);
  const std::string log = Log();
  EXPECT_NE(log.find("enemy kind 0 is not 1..7: not placed"), std::string::npos);
  EXPECT_NE(log.find("enemy kind 8 is not 1..7: not placed"), std::string::npos);
}

TEST_F(EnemiesTest, OnlyTheKindsALevelPlacesHaveTheirFramesLoadedWhileItLasts) {
  for (const char* kind : {"waz", "wtf"})
    for (int f = 0; f <= 13; ++f)
      Dir->WritePicture("gfx/enemy/" + std::string(kind) + std::to_string(f) + ".dds", 4, 4);
  EXPECT_EQ(Globals->GetTextureByName("mis0"), 0); // nothing before a kind is placed
  LoadCpu("[1]\nx=1\n[2]\nx=2\nt=7\n[3]\nx=3\nt=7\n");
  for (const char* frame : {"mis0", "mis5", "mis13", "wtf0", "wtf6", "wtf13"})
    EXPECT_NE(Globals->GetTextureByName(frame), 0) << frame;
  EXPECT_EQ(Globals->GetTextureByName("waz0"), 0); // on disk, but no snake in the level
  // This relies on a picture that cannot be found being logged with its path.
  EXPECT_EQ(Log().find("gfx/enemy/"), std::string::npos) << Log(); // none missing

  delete game::Actors.Enemies;
  // The fixture's teardown frees the enemies as well, so the pointer must not be left on the
  // deleted object.
  game::Actors.Enemies = nullptr;
  for (const char* frame : {"mis0", "mis13", "wtf0", "wtf13"})
    EXPECT_EQ(Globals->GetTextureByName(frame), 0) << frame;
}

TEST_F(EnemiesTest, EachKindTakesItsRowOfTheTable) {
  struct Row {
    const char* Prefix;
    float Scale, SpeedLo;
    int Health;
    bool Flying;
    float Foot, Head, Centre, Half;
    int Step1, Step2, WalkLast, WalkDelay, StunnedLast, StunnedDelay;
  };
  // The row for kind t is rows[t - 1]. A step frame of -1 matches no walk picture, so kinds 3 and
  // 4, with -1 twice, have no footstep frames.
  const Row rows[] = {
      {"mis", 5, 0.75f, 1, false, 2.45f, 0, -1.2f, 1.2f, 1, 4, 5, 120, 3, 100},
      {"waz", 3, 0.8f, 2, false, 1.47f, 0.3f, -0.6f, 1.1f, -1, 1, 5, 100, 6, 80},
      {"ptak", 3.5f, 0.75f, 1, true, 1.47f, 0.5f, 0, 1.2f, -1, -1, 7, 40, 3, 100},
      {"duch", 4, 1.5f, 2, false, 1.32f, 1.1f, 0, 1.1f, -1, -1, 7, 40, 4, 80},
      {"pinguin", 5, 0.75f, 3, false, 2.45f, 0, -1.2f, 1.2f, 1, 4, 6, 120, 4, 80},
      {"jaszczur", 5, 1.05f, 2, false, 2.45f, 0, -1.2f, 1.2f, 1, 5, 7, 100, 3, 60},
      {"wtf", 4, 0.4f, 3, false, 1.96f, -0.7f, -1.3f, 1.2f, -1, 4, 6, 100, 3, 60},
  };
  for (int t = 1; t <= 7; ++t) {
    const Row& r = rows[t - 1];
    SCOPED_TRACE(r.Prefix);
    ASSERT_TRUE(game::Actors.Enemies->SpawnEnemy(1, t, 10.0f * t, 5, 0, 0));
    const Enemy& e = E(t);
    EXPECT_EQ(e.Prefix, r.Prefix);
    EXPECT_FLOAT_EQ(e.Scale, r.Scale);
    // Speed varies between spawns within a band 0.125 wide: a bear gets from 0.75 up to, but not
    // including, 0.875.
    EXPECT_GE(e.Speed, r.SpeedLo);
    EXPECT_LT(e.Speed, r.SpeedLo + 0.125f);
    EXPECT_EQ(e.Health, r.Health);
    EXPECT_EQ(e.Flying, r.Flying);
    EXPECT_NEAR(e.FootOffset, r.Foot, 1e-5f);
    EXPECT_FLOAT_EQ(e.HeadOffset, r.Head);
    EXPECT_FLOAT_EQ(e.CentreOffset, r.Centre);
    EXPECT_FLOAT_EQ(e.HalfWidth, r.Half);
    EXPECT_EQ(e.Step1Frame, r.Step1);
    EXPECT_EQ(e.Step2Frame, r.Step2);
    // Each enemy here gets a slightly different depth: the third is at 24.8497. Slot and kind are
    // the same number in this test.
    EXPECT_FLOAT_EQ(e.Z, 24.85f - t / 10000.0f);
    const ActorAnimation& a = game::Actors.Anims[t];
    EXPECT_EQ(a.Name, "walk");
    EXPECT_EQ(a.Slots[1].LastPosition, r.WalkLast);
    EXPECT_EQ(a.Slots[1].FrameDelayMs, r.WalkDelay);
    // Slot 7 holds the stunned clip and slot 1 the walk. LastPosition counts within the clip, so a
    // first picture of 10 and a last position of 3 cover pictures 10 to 13.
    EXPECT_EQ(a.Slots[7].Frames[0], 10);
    EXPECT_EQ(a.Slots[7].LastPosition, r.StunnedLast);
    EXPECT_EQ(a.Slots[7].FrameDelayMs, r.StunnedDelay);
    EXPECT_TRUE(a.Slots[1].Looping && a.Slots[7].Looping && a.Slots[0].Looping);
  }
}

TEST_F(EnemiesTest, AHundredSlotsAndADefeatedSlotIsTakenAgain) {
  for (int i = 1; i <= 100; ++i)
    ASSERT_TRUE(game::Actors.Enemies->SpawnEnemy(0, 1, static_cast<float>(i), 5, 0, 0));
  // With slots 1 to 100 taken, one more spawn is refused by returning false.
  EXPECT_FALSE(game::Actors.Enemies->SpawnEnemy(0, 1, 0, 5, 0, 0));
  // No frame runs between the defeat and the next spawn, so the slot is taken again without
  // waiting for the fade-out, and the new enemy must not inherit the dying state.
  game::Actors.Enemies->KillEnemy(40, 0, 0);
  ASSERT_TRUE(game::Actors.Enemies->SpawnEnemy(0, 2, 7, 5, 0, 0));
  EXPECT_EQ(E(40).Kind, 2);
  EXPECT_TRUE(E(40).Active);
  EXPECT_FALSE(E(40).Dying);
}

} // namespace
} // namespace game
