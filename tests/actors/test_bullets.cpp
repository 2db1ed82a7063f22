// Snowballs: the five-point trail, hits on enemies and ground, one ending per frame, the camera
// window, the per-frame sag and a full table.
#include "actors/enemies.h"
#include "actors/pickups.h"
#include "actors/snowballs.h"
#include "app/engine_handles.h"
#include "app/globals.h"
#include "app/profiles.h"

#include "actors_fixture.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

class BulletsTest : public actorstest::ActorsTest {
protected:
  void SetUp() override {
    ActorsTest::SetUp();
    Dir->WritePicture("gfx/kula.dds", 4, 4);
    SnowballSys = new SnowballSystem();
    EnemySys = new EnemySystem();
  }

  Snowball& P(int i = 1) { return SnowballSys->Projectiles[i]; }
  float HeadX(int i = 1) { return P(i).TrailX[kTrailPoints - 1]; }
  void Throw(float x, float y, float angle, float speed) {
    SnowballSys->Spawn(Globals->MakeColor(1, 1, 1, 1), x, y, angle, speed, 0, false);
  }
  // An enemy standing at x with its hit box from y - 2.45 to y (a bear), on screen or not.
  Enemy& Bear(float x, float y) {
    EXPECT_TRUE(EnemySys->SpawnEnemy(0, 1, x, y, 0, 0));
    EnemySys->UpdateEnemies();
    return EnemySys->Enemies[1];
  }
};

TEST_F(BulletsTest, AFastBallCatchesAThinEnemyBetweenTwoHeads) {
  CameraX = 15;
  Enemy& e = Bear(20, 6.5f);
  e.HalfWidth = 0.2f;    // 19.8 .. 20.2
  Throw(10, 5, 0, 2.0f); // 0.96 a frame at 16 ms
  std::vector<float> heads;
  for (int f = 0; f < 30 && P().Active; ++f) {
    SnowballSys->Update();
    if (P().Active) heads.push_back(HeadX());
  }
  EXPECT_FALSE(P().Active);
  EXPECT_FALSE(e.Active); // a bear has one hit point
  EXPECT_TRUE(e.Dying);
  EXPECT_TRUE(Played("kill"));
  // No head of a frame ever lay inside the enemy: only the points between them caught it.
  for (float h : heads)
    EXPECT_FALSE(h > 19.8f && h < 20.2f) << h;
  ASSERT_FALSE(heads.empty());
  EXPECT_LT(heads.back(), 19.8f);
  EXPECT_GT(HeadX(), 20.2f);
}

TEST_F(BulletsTest, AHitThatLeavesHitPointsScoresTenAndThenTheLastOneDefeats) {
  CameraX = 15;
  ASSERT_TRUE(EnemySys->SpawnEnemy(0, 2, 14, 5.5f, 0, 3)); // a snake, 2 hit points, drops ammo
  EnemySys->UpdateEnemies();
  Enemy& e = EnemySys->Enemies[1];
  GoodieSys = new PickupSystem();
  Profile.Score = 0;
  Throw(10, 5, 0, 0.5f);
  for (int f = 0; f < 200 && P().Active; ++f)
    SnowballSys->Update();
  EXPECT_TRUE(e.Active);
  EXPECT_EQ(e.Health, 1);
  EXPECT_EQ(Profile.Score, 10);
  EXPECT_TRUE(Played("ai_hit"));
  EXPECT_EQ(ParticlesAt(e.X, e.Y, 6), 1); // "p10" at the enemy

  Throw(10, 5, 0, 0.5f);
  for (int f = 0; f < 200 && P().Active; ++f)
    SnowballSys->Update();
  EXPECT_FALSE(e.Active);
  EXPECT_EQ(Profile.Score, 110);
  EXPECT_TRUE(GoodieSys->Goodies[1].Active); // the drop
  delete GoodieSys;
  GoodieSys = nullptr;
}

TEST_F(BulletsTest, TwoEndingsInOneFrameTheLowerSlotFirst) {
  // Both start under the ground: each ends on its first update, the second one frame later.
  Throw(5, -1, 0, 0.5f);
  Throw(6, -1, 0, 0.5f);
  SnowballSys->Update();
  EXPECT_FALSE(P(1).Active);
  EXPECT_TRUE(P(2).Active);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"fs2_0"});
  SnowballSys->Update();
  EXPECT_FALSE(P(2).Active);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"fs2_0"});
}

TEST_F(BulletsTest, LeavingTheCameraWindowOnTheRightEndsItSilently) {
  struct Case {
    bool Wide;
    float Edge;
  };
  for (const Case c : {Case{false, 112.8f}, Case{true, 114.0f}}) {
    SCOPED_TRACE(c.Wide);
    WideScreen = c.Wide;
    CameraX = 100;
    Throw(108, 10, 0, 0.5f);
    float last = 0;
    for (int f = 0; f < 200 && P().Active; ++f) {
      SnowballSys->Update();
      if (P().Active) last = HeadX();
    }
    EXPECT_FALSE(P().Active);
    EXPECT_LT(last, c.Edge);
    EXPECT_GE(HeadX(), c.Edge);
    EXPECT_LT(HeadX(), c.Edge + 0.25f);
    EXPECT_TRUE(Sounds().empty());
  }
  WideScreen = false;
}

TEST_F(BulletsTest, AnEnemyOutsideTheCameraWindowIsNeverHit) {
  // In wide screen a ball flies on to 14 while enemies count as on screen only to 12.8.
  WideScreen = true;
  CameraX = 0;
  struct Case {
    float EnemyX;
    bool Hit;
  };
  for (const Case c : {Case{13.3f, false}, Case{12.5f, true}}) {
    SCOPED_TRACE(c.EnemyX);
    delete EnemySys;
    EnemySys = new EnemySystem();
    Enemy& e = Bear(c.EnemyX, 6);
    EXPECT_EQ(e.OnScreen, c.Hit);
    Throw(8, 5, 0, 0.5f);
    for (int f = 0; f < 200 && P().Active; ++f)
      SnowballSys->Update();
    EXPECT_EQ(e.Active, !c.Hit);
    EXPECT_GE(HeadX(), c.Hit ? 11.3f : 14.0f);
  }
  WideScreen = false;
}

TEST_F(BulletsTest, TheSagIsPerFrameSoTheSameThrowLandsNearerAtAHigherFrameRate) {
  CameraX = 50;
  auto landing = [&](float frameMs) {
    FrameTimeMs = frameMs;
    SnowballSys->Spawn(Globals->MakeColor(1, 1, 1, 1), 40, 1.5f, -3, 0.5f, 1.0f, false);
    float x = 0;
    for (int f = 0; f < 2000 && P().Active; ++f) {
      SnowballSys->Update();
      x = HeadX();
    }
    EXPECT_FALSE(P().Active);
    return x;
  };
  const float at10 = landing(10), at20 = landing(20);
  // About 15.7 and 18.4 units from the hand.
  EXPECT_NEAR(at10, 55.7f, 0.4f);
  EXPECT_NEAR(at20, 58.4f, 0.4f);
}

TEST_F(BulletsTest, AThrowStartsAtTheMuzzleAndAFullTableDropsItAfterItsSound) {
  SnowballSys->Spawn(Globals->MakeColor(1, 1, 1, 1), 10, 5, -177, 0.5f, 1.0f, true);
  EXPECT_NEAR(P().X, 10 + std::cos(-177 * 3.14159265f / 180), 1e-4f);
  EXPECT_NEAR(P().Y, 5 + std::sin(-177 * 3.14159265f / 180) + 0.1f, 1e-4f);
  SnowballSys->Update(); // the first update covers nothing: all five points at the origin
  for (int j = 0; j < kTrailPoints; ++j)
    EXPECT_FLOAT_EQ(P().TrailX[j], P().X);
  EXPECT_FLOAT_EQ(P().Distance, 0.5f * 16 * 0.03f);
  for (int i = 2; i <= 100; ++i)
    SnowballSys->Spawn(Globals->MakeColor(1, 1, 1, 1), 10, 5, 0, 0.5f, 1.0f, false);
  Sounds();
  SnowballSys->Spawn(Globals->MakeColor(1, 1, 1, 1), 10, 5, 0, 0.5f, 1.0f, true);
  EXPECT_EQ(SnowballSys->ActiveCount(), 100);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"shoot"});
}

TEST_F(BulletsTest, DrawnAtTheHeadTurnedAlongItsFlight) {
  CameraX = 10;
  Throw(10, 5, 30, 0.5f);
  SnowballSys->Update();
  SnowballSys->Update();
  const auto trace = Frame([] { SnowballSys->Draw(); });
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].Mesh, "kula");
  EXPECT_EQ(trace[0].Texture, "KulaTex");
  EXPECT_FLOAT_EQ(trace[0].X, HeadX());
  EXPECT_FLOAT_EQ(trace[0].Z, 24.55f);
  EXPECT_FLOAT_EQ(trace[0].W, 1.2f);
}

} // namespace
} // namespace game
