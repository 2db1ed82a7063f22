// Snowballs: the five-point trail, hits on enemies and ground, one ending per frame, the camera
// window, the per-frame sag and a full table.
#include "actors/actors.h"
#include "actors/enemies.h"
#include "actors/pickups.h"
#include "actors/snowballs.h"
#include "app/engine_handles.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/view.h"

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
    game::Actors.Snowballs = new SnowballSystem();
    game::Actors.Enemies = new EnemySystem();
  }

  Snowball& P(int i = 1) { return game::Actors.Snowballs->Projectiles[i]; }
  float HeadX(int i = 1) { return P(i).TrailX[kTrailPoints - 1]; }
  void Throw(float x, float y, float angle, float speed) {
    game::Actors.Snowballs->Spawn(Globals->MakeColor(1, 1, 1, 1), x, y, angle, speed, 0, false);
  }
  // An enemy standing at x with its hit box from y - 2.45 to y (a bear), on screen or not.
  Enemy& Bear(float x, float y) {
    EXPECT_TRUE(game::Actors.Enemies->SpawnEnemy(0, 1, x, y, 0, 0));
    game::Actors.Enemies->UpdateEnemies();
    return game::Actors.Enemies->Enemies[1];
  }
};

TEST_F(BulletsTest, AFastBallCatchesAThinEnemyBetweenTwoHeads) {
  game::View.CameraX = 15;
  Enemy& e = Bear(20, 6.5f);
  e.HalfWidth = 0.2f;    // 19.8 .. 20.2
  Throw(10, 5, 0, 2.0f); // 0.96 a frame at 16 ms
  std::vector<float> heads;
  for (int f = 0; f < 30 && P().Active; ++f) {
    game::Actors.Snowballs->Update();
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
  game::View.CameraX = 15;
  ASSERT_TRUE(
      game::Actors.Enemies->SpawnEnemy(0, 2, 14, 5.5f, 0, 3)); // a snake, 2 hit points, drops ammo
  game::Actors.Enemies->UpdateEnemies();
  Enemy& e = game::Actors.Enemies->Enemies[1];
  game::Actors.Pickups = new PickupSystem();
  game::Profiles.Active.Score = 0;
  Throw(10, 5, 0, 0.5f);
  for (int f = 0; f < 200 && P().Active; ++f)
    game::Actors.Snowballs->Update();
  EXPECT_TRUE(e.Active);
  EXPECT_EQ(e.Health, 1);
  EXPECT_EQ(game::Profiles.Active.Score, 10);
  EXPECT_TRUE(Played("ai_hit"));
  EXPECT_EQ(ParticlesAt(e.X, e.Y, 6), 1); // "p10" at the enemy

  Throw(10, 5, 0, 0.5f);
  for (int f = 0; f < 200 && P().Active; ++f)
    game::Actors.Snowballs->Update();
  EXPECT_FALSE(e.Active);
  EXPECT_EQ(game::Profiles.Active.Score, 110);
  EXPECT_TRUE(game::Actors.Pickups->Goodies[1].Active); // the drop
  delete game::Actors.Pickups;
  game::Actors.Pickups = nullptr;
}

TEST_F(BulletsTest, TwoEndingsInOneFrameTheLowerSlotFirst) {
  // Both start under the ground: each ends on its first update, the second one frame later.
  Throw(5, -1, 0, 0.5f);
  Throw(6, -1, 0, 0.5f);
  game::Actors.Snowballs->Update();
  EXPECT_FALSE(P(1).Active);
  EXPECT_TRUE(P(2).Active);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"fs2_0"});
  game::Actors.Snowballs->Update();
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
    game::View.WideScreen = c.Wide;
    game::View.CameraX = 100;
    Throw(108, 10, 0, 0.5f);
    float last = 0;
    for (int f = 0; f < 200 && P().Active; ++f) {
      game::Actors.Snowballs->Update();
      if (P().Active) last = HeadX();
    }
    EXPECT_FALSE(P().Active);
    EXPECT_LT(last, c.Edge);
    EXPECT_GE(HeadX(), c.Edge);
    EXPECT_LT(HeadX(), c.Edge + 0.25f);
    EXPECT_TRUE(Sounds().empty());
  }
  game::View.WideScreen = false;
}

TEST_F(BulletsTest, AnEnemyOutsideTheCameraWindowIsNeverHit) {
  // In wide screen a ball flies on to 14 while enemies count as on screen only to 12.8.
  game::View.WideScreen = true;
  game::View.CameraX = 0;
  struct Case {
    float EnemyX;
    bool Hit;
  };
  for (const Case c : {Case{13.3f, false}, Case{12.5f, true}}) {
    SCOPED_TRACE(c.EnemyX);
    delete game::Actors.Enemies;
    game::Actors.Enemies = new EnemySystem();
    Enemy& e = Bear(c.EnemyX, 6);
    EXPECT_EQ(e.OnScreen, c.Hit);
    Throw(8, 5, 0, 0.5f);
    for (int f = 0; f < 200 && P().Active; ++f)
      game::Actors.Snowballs->Update();
    EXPECT_EQ(e.Active, !c.Hit);
    EXPECT_GE(HeadX(), c.Hit ? 11.3f : 14.0f);
  }
  game::View.WideScreen = false;
}

TEST_F(BulletsTest, TheSagIsPerFrameSoTheSameThrowLandsNearerAtAHigherFrameRate) {
  game::View.CameraX = 50;
  auto landing = [&](float frameMs) {
    game::Session.FrameTimeMs = frameMs;
    game::Actors.Snowballs->Spawn(Globals->MakeColor(1, 1, 1, 1), 40, 1.5f, -3, 0.5f, 1.0f, false);
    float x = 0;
    for (int f = 0; f < 2000 && P().Active; ++f) {
      game::Actors.Snowballs->Update();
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
  game::Actors.Snowballs->Spawn(Globals->MakeColor(1, 1, 1, 1), 10, 5, -177, 0.5f, 1.0f, true);
  EXPECT_NEAR(P().X, 10 + std::cos(-177 * 3.14159265f / 180), 1e-4f);
  EXPECT_NEAR(P().Y, 5 + std::sin(-177 * 3.14159265f / 180) + 0.1f, 1e-4f);
  game::Actors.Snowballs
      ->Update(); // the first update covers nothing: all five points at the origin
  for (int j = 0; j < kTrailPoints; ++j)
    EXPECT_FLOAT_EQ(P().TrailX[j], P().X);
  EXPECT_FLOAT_EQ(P().Distance, 0.5f * 16 * 0.03f);
  for (int i = 2; i <= 100; ++i)
    game::Actors.Snowballs->Spawn(Globals->MakeColor(1, 1, 1, 1), 10, 5, 0, 0.5f, 1.0f, false);
  Sounds();
  game::Actors.Snowballs->Spawn(Globals->MakeColor(1, 1, 1, 1), 10, 5, 0, 0.5f, 1.0f, true);
  EXPECT_EQ(game::Actors.Snowballs->ActiveCount(), 100);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"shoot"});
}

TEST_F(BulletsTest, DrawnAtTheHeadTurnedAlongItsFlight) {
  game::View.CameraX = 10;
  Throw(10, 5, 30, 0.5f);
  game::Actors.Snowballs->Update();
  game::Actors.Snowballs->Update();
  const auto trace = Frame([] { game::Actors.Snowballs->Draw(); });
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].Mesh, "kula");
  EXPECT_EQ(trace[0].Texture, "KulaTex");
  EXPECT_FLOAT_EQ(trace[0].X, HeadX());
  EXPECT_FLOAT_EQ(trace[0].Z, 24.55f);
  EXPECT_FLOAT_EQ(trace[0].W, 1.2f);
}

} // namespace
} // namespace game
