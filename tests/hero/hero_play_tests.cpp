// The hero played through the real program on fixture levels (tests/hero/fixtures), with 16 ms
// frames: jumps, springboards, walls, steps, ledges, slopes, platforms, lifts, hurts and death,
// read back from the state log.
#include "play_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using playrun::KeyHold;
using playrun::PlayRun;
using playrun::Tick;

namespace {

// Frames to wait after the level starts: the hero has landed and the smoothed frame time has
// eased in from 0 to within 0.3 % of 16 ms.
constexpr int kSettle = 150;
constexpr double kFeet = 2.45; // from the hero's reference point down to its feet
constexpr double kEps = 1e-4;

// Level numbers of tests/hero/fixtures/levels.
enum Fixture {
  kFlat = 0,
  kWall = 1,
  kSteps = 2,
  kSpring = 3,
  kHighLedge = 4,
  kLowLedge = 5,
  kSlope = 6,
  kTwoTops = 7,
  kFarPlatform = 8,
  kFarSolid = 9,
  kCeiling = 10,
  kThorns = 11,
  kLift = 12,
  kSnake = 13,
};

// The first playing tick at or after `from` for which `pred` holds; -1 when none.
template <typename Pred> int FirstTick(const PlayRun& run, int from, Pred pred) {
  for (int k = std::max(from, 0); k < static_cast<int>(run.Playing().size()); ++k)
    if (pred(run.At(k))) return k;
  return -1;
}

double PeakY(const PlayRun& run, int from, int to) {
  double peak = -1e9;
  for (int k = from; k < to; ++k)
    peak = std::max(peak, run.At(k)["PlayerY"]);
  return peak;
}

TEST(HeroPlay, StandingJumpLeavesAfterTheCrouchAndRisesToItsCeiling) {
  const PlayRun run(kFlat, {{"W", kSettle, kSettle + 1}}, kSettle + 120);
  const double floor = run.At(kSettle - 1)["PlayerY"];
  EXPECT_NEAR(floor, kFeet, kEps);
  EXPECT_EQ(run.At(kSettle).Str("Anim"), "bef_jump");
  EXPECT_EQ(run.At(kSettle)["PlayerVY"], 0);

  const int off = FirstTick(run, kSettle, [](const Tick& t) { return t["PlayerVY"] > 0; });
  ASSERT_GT(off, 0);
  // Three crouch frames of 60 ms: the 13th frame after the request, 208 ms at 16 ms a frame.
  EXPECT_EQ(off - kSettle, 13);
  EXPECT_TRUE(run.At(off).Heard("jump"));
  EXPECT_NEAR(run.At(off)["PlayerVY"], 4.5 - 0.01 * run.At(off)["FrameTimeMs"], kEps);
  EXPECT_NEAR(run.At(off)["JumpTopY"] - floor, 4.1, kEps);

  const int landed = FirstTick(run, off, [](const Tick& t) { return t["PlayerVY"] == 0; });
  ASSERT_GT(landed, off);
  const double rise = PeakY(run, off, landed) - floor;
  RecordProperty("standing_jump_rise", std::to_string(rise));
  EXPECT_GE(rise, 4.05 - 0.01);
  EXPECT_LE(rise, 4.1 + kEps);
  EXPECT_NEAR(run.At(landed)["PlayerY"], kFeet, kEps);
  EXPECT_TRUE(run.At(landed).Heard("fs1_0"));
  EXPECT_TRUE(run.At(landed).Heard("fs2_0"));
  // The landing dust: five puffs on top of the smoke at the level's end.
  EXPECT_GE(run.At(landed)["ParticleCount"], run.At(landed - 1)["ParticleCount"] + 4);
  EXPECT_EQ(run.At(landed + 1).Str("Anim"), "stand");
}

TEST(HeroPlay, RunningJumpLeavesInTheSameFrame) {
  const int jumpAt = kSettle + 60;
  const PlayRun run(kFlat, {{"D", kSettle, kSettle + 120}, {"W", jumpAt, jumpAt + 1}},
                    kSettle + 120);
  const Tick& before = run.At(jumpAt - 1);
  EXPECT_EQ(before.Str("Anim"), "walk");
  EXPECT_EQ(before["PlayerVX"], 2.5); // the ground speed limit
  EXPECT_EQ(before["PlayerVY"], 0);
  EXPECT_GT(run.At(jumpAt)["PlayerVY"], 0);
  EXPECT_TRUE(run.At(jumpAt).Heard("jump"));
  EXPECT_EQ(run.At(jumpAt).Str("Anim"), "jump");
  // In the air the limit is 3.
  EXPECT_EQ(run.At(jumpAt + 5)["PlayerVX"], 3);

  // Walking: both feet sound on the landscape, with dust, and the hero faces right.
  bool step1 = false, step2 = false;
  for (int k = kSettle; k < jumpAt; ++k) {
    step1 = step1 || run.At(k).Heard("fs1_0");
    step2 = step2 || run.At(k).Heard("fs2_0");
    EXPECT_EQ(run.At(k)["PlayerFacing"], 0);
  }
  EXPECT_TRUE(step1);
  EXPECT_TRUE(step2);
}

TEST(HeroPlay, ThrowSpendsOneProjectileAndEndsWithItsAnimation) {
  const PlayRun run(kFlat, {{"SPACE", kSettle, kSettle + 1}}, kSettle + 60);
  EXPECT_EQ(run.At(kSettle - 1)["PlayerAmmo"], 5);
  EXPECT_EQ(run.At(kSettle).Str("Anim"), "attack");
  const int spent = FirstTick(run, kSettle, [](const Tick& t) { return t["PlayerAmmo"] == 4; });
  ASSERT_GT(spent, kSettle);
  EXPECT_EQ(run.At(spent - 1).Str("Frame"), "34"); // released when frame 34 shows
  EXPECT_EQ(run.At(spent)["ProjectilesActive"], 1);
  EXPECT_TRUE(run.At(spent).Heard("shoot"));
  const int done = FirstTick(run, kSettle, [](const Tick& t) { return t.Str("Anim") == "stand"; });
  ASSERT_GT(done, spent);
  EXPECT_EQ(run.At(kSettle + 59)["PlayerAmmo"], 4);
}

TEST(HeroPlay, WalkingIntoAWallStopsShortOfItAndFreezesTheWalk) {
  const PlayRun run(kWall, {{"D", kSettle, kSettle + 400}}, kSettle + 400);
  const int hit = FirstTick(run, kSettle, [](const Tick& t) { return t["ColX"] == 1; });
  ASSERT_GT(hit, 0);
  // The wall's left reach ends at 39; the hero keeps 0.45 off it.
  const double stop = 40 - 1 - 0.45;
  int lastFree = hit;
  for (int k = hit; k < kSettle + 400; ++k) {
    EXPECT_LE(run.At(k)["PlayerX"], stop + kEps);
    EXPECT_GT(run.At(k)["PlayerX"], stop - 0.05);
    if (run.At(k)["ColX"] == 0) lastFree = k;
  }
  // Once pressed against it, the wall stops the hero in every frame and the walk stands still.
  EXPECT_LT(lastFree, hit + 10);
  const std::string frame = run.At(lastFree + 1).Str("Frame");
  for (int k = lastFree + 1; k < kSettle + 400; ++k) {
    EXPECT_EQ(run.At(k)["ColX"], 1) << k;
    EXPECT_EQ(run.At(k)["PlayerVX"], 0);
    EXPECT_EQ(run.At(k).Str("Frame"), frame);
  }
}

TEST(HeroPlay, ALowStepIsClimbedAndALittleHigherOneStops) {
  const PlayRun run(kSteps, {{"D", kSettle, kSettle + 450}}, kSettle + 450);
  const int on = FirstTick(run, kSettle, [](const Tick& t) { return t["SupportTop"] > 0; });
  ASSERT_GT(on, 0);
  EXPECT_NEAR(run.At(on)["SupportTop"], 0.05, kEps);
  EXPECT_NEAR(run.At(on)["PlayerY"], 0.05 + kFeet, kEps);
  EXPECT_EQ(run.At(on)["PlayerSurface"], 3);
  const int off = FirstTick(run, on, [](const Tick& t) { return t["SupportTop"] == 0; });
  ASSERT_GT(off, on);
  EXPECT_NEAR(run.At(off)["PlayerY"], kFeet, kEps);
  EXPECT_EQ(run.At(off)["PlayerSurface"], 0);
  for (int k = kSettle; k < kSettle + 450; ++k)
    EXPECT_EQ(run.At(k)["PlayerVY"], 0) << k; // neither step nor drop is a jump or a fall

  // The 0.2 step at x 50 (reach 1) stops the hero 0.45 short of its reach.
  const int hit = FirstTick(run, off, [](const Tick& t) { return t["ColX"] == 1; });
  ASSERT_GT(hit, off);
  EXPECT_LE(run.At(kSettle + 449)["PlayerX"], 50 - 1 - 0.45 + kEps);
  EXPECT_GT(run.At(kSettle + 449)["PlayerX"], 50 - 1 - 0.45 - 0.05);
}

TEST(HeroPlay, SpringboardThrowsTheHeroToEightUnits) {
  const PlayRun run(kSpring, {}, 300);
  const int bounce = FirstTick(run, 0, [](const Tick& t) { return t.Heard("jump_high"); });
  ASSERT_GE(bounce, 0);
  const Tick& b = run.At(bounce);
  const double top = 0.5 + kFeet;
  EXPECT_NEAR(b["PlayerY"], top, kEps);
  EXPECT_NEAR(b["PlayerVY"], 6.3, kEps); // set after the vertical step of the landing frame
  EXPECT_NEAR(b["JumpTopY"] - top, 8.0, kEps);
  EXPECT_EQ(b["PlayerSurface"], 10);
  EXPECT_FALSE(b.Heard("fs1_10"));
  const int down = FirstTick(run, bounce + 1, [](const Tick& t) { return t["PlayerVY"] < 0; });
  ASSERT_GT(down, bounce);
  const double rise = PeakY(run, bounce, down + 1) - top;
  RecordProperty("springboard_rise", std::to_string(rise));
  EXPECT_GE(rise, 7.9);
  EXPECT_LE(rise, 8.0 + kEps);
  // Back on the springboard, it throws again.
  EXPECT_GE(FirstTick(run, down, [](const Tick& t) { return t.Heard("jump_high"); }), down);
}

TEST(HeroPlay, DropsAboveTwoTenthsAreFallenAndSmallerOnesFollowed) {
  {
    const PlayRun high(kHighLedge, {{"D", kSettle, kSettle + 150}}, kSettle + 150);
    const int off = FirstTick(high, kSettle, [](const Tick& t) { return t["SupportTop"] == 0; });
    ASSERT_GT(off, 0);
    EXPECT_NEAR(high.At(off - 1)["PlayerY"], 2 + kFeet, kEps);
    EXPECT_EQ(high.At(off)["PlayerVY"], -1.0);
    EXPECT_NEAR(high.At(off)["PlayerY"], 2 + kFeet, kEps);
    const int landed = FirstTick(high, off + 1, [](const Tick& t) { return t["PlayerVY"] == 0; });
    ASSERT_GT(landed, off);
    EXPECT_NEAR(high.At(landed)["PlayerY"], kFeet, kEps);
  }
  {
    const PlayRun low(kLowLedge, {{"D", kSettle, kSettle + 150}}, kSettle + 150);
    const int off = FirstTick(low, kSettle, [](const Tick& t) { return t["SupportTop"] == 0; });
    ASSERT_GT(off, 0);
    EXPECT_NEAR(low.At(off - 1)["PlayerY"], 0.15 + kFeet, kEps);
    EXPECT_NEAR(low.At(off)["PlayerY"], kFeet, kEps);
    for (int k = kSettle; k < kSettle + 150; ++k)
      EXPECT_EQ(low.At(k)["PlayerVY"], 0) << k;
  }
}

TEST(HeroPlay, WalkingUpASlopeFollowsTheGround) {
  const PlayRun run(kSlope, {{"D", kSettle, kSettle + 450}}, kSettle + 450);
  for (int k = kSettle; k < kSettle + 450; ++k) {
    EXPECT_EQ(run.At(k)["PlayerVY"], 0) << k;
    EXPECT_EQ(run.At(k)["PlayerY"], run.At(k)["FloorY"]) << k;
  }
  EXPECT_GT(run.At(kSettle + 449)["PlayerY"], kFeet + 2);
}

TEST(HeroPlay, TheHigherOfTwoTopsCarriesAndNamesTheFootsteps) {
  const PlayRun run(kTwoTops, {}, 200);
  const int landed = FirstTick(run, 1, [](const Tick& t) { return t["PlayerVY"] == 0; });
  ASSERT_GT(landed, 0);
  EXPECT_NEAR(run.At(landed)["PlayerY"], 1.5 + kFeet, kEps);
  EXPECT_EQ(run.At(landed)["PlayerSurface"], 3);
  EXPECT_TRUE(run.At(landed).Heard("fs1_3"));
  EXPECT_TRUE(run.At(landed).Heard("fs2_3"));
}

TEST(HeroPlay, APlatformFourteenFromTheCameraCarriesASolidBoxThereDoesNot) {
  const PlayRun platform(kFarPlatform, {}, 200);
  const PlayRun solid(kFarSolid, {}, 200);
  const Tick& p = platform.At(199);
  EXPECT_NEAR(p["CameraX"] - 20, 14, 0.01);
  EXPECT_NEAR(p["SupportTop"], 3, kEps);
  EXPECT_NEAR(p["PlayerY"], 3 + kFeet, kEps);
  const Tick& s = solid.At(199);
  EXPECT_NEAR(s["CameraX"] - 20, 14, 0.01);
  EXPECT_EQ(s["SupportTop"], 0);
  EXPECT_NEAR(s["PlayerY"], kFeet, kEps);
  for (int k = 0; k < 200; ++k) {
    EXPECT_EQ(solid.At(k)["ColX"], 0);
    EXPECT_EQ(solid.At(k)["ColY"], 0);
  }
}

TEST(HeroPlay, JumpingIntoABoxFallsBackAtATenth) {
  const PlayRun run(kCeiling, {{"W", kSettle, kSettle + 1}}, kSettle + 100);
  const int hit = FirstTick(run, kSettle, [](const Tick& t) { return t["ColY"] == 1; });
  ASSERT_GT(hit, kSettle);
  const Tick& t = run.At(hit);
  // Put back to where it stood before the move into the box, then one frame of fall at -0.1.
  const double ft = t["FrameTimeMs"];
  EXPECT_NEAR(t["PlayerY"], run.At(hit - 2)["PlayerY"] - 0.1 * 0.004 * ft, kEps);
  EXPECT_NEAR(t["PlayerVY"], -0.1 - 0.01 * ft, kEps);
  // The head never reaches more than one frame's rise into the box (bottom 5).
  EXPECT_LT(PeakY(run, kSettle, kSettle + 100) + 1.35 - 0.1, 5 + 4.5 * 0.004 * 16);
  const int landed = FirstTick(run, hit, [](const Tick& tk) { return tk["PlayerVY"] == 0; });
  ASSERT_GT(landed, hit);
  EXPECT_NEAR(run.At(landed)["PlayerY"], kFeet, kEps);
}

TEST(HeroPlay, ThornsCostAPointEveryThreeSecondsUntilDeathEndsTheLevel) {
  const PlayRun run(kThorns, {}, 1000);
  const std::vector<Tick>& ticks = run.Playing();
  std::vector<int> drops; // ticks at which health fell
  int died = -1, left = -1;
  for (int k = 1; k < static_cast<int>(ticks.size()); ++k) {
    const Tick& t = ticks[static_cast<size_t>(k)];
    const Tick& prev = ticks[static_cast<size_t>(k - 1)];
    if (left >= 0) break;
    if (t["PlayerHealth"] < prev["PlayerHealth"]) {
      EXPECT_EQ(t["PlayerHealth"], prev["PlayerHealth"] - 1);
      EXPECT_TRUE(t.Heard("hurt"));
      EXPECT_EQ(t["GodMode"], t["PlayerHealth"] > 0 ? 1 : 0); // death ends god mode
      drops.push_back(k);
    }
    if (t["PlayerDead"] == 1 && prev["PlayerDead"] == 0) {
      died = k;
      EXPECT_EQ(t["PlayerLives"], prev["PlayerLives"] - 1); // the life goes at once
      EXPECT_EQ(t["PlayerHealth"], 0);
      EXPECT_EQ(t.Str("Anim"), "stunned");
      EXPECT_TRUE(t.Heard("dead"));
    }
    if (t["GameState"] == 15) left = k;
  }
  ASSERT_EQ(drops.size(), 5u);
  // Three seconds of god mode (188 frames of 16 ms) swallow the thorns in between. The first
  // hurt comes in the first playing frame, while the smoothed frame time is still easing in.
  for (size_t i = 2; i < drops.size(); ++i)
    EXPECT_EQ(drops[i] - drops[i - 1], 188);
  EXPECT_GT(drops[1] - drops[0], 188);
  ASSERT_EQ(died, drops.back());
  ASSERT_GT(left, died);
  EXPECT_EQ(left - died, 188); // the death countdown: 3 s
  // The level starts again with full health and the lives left.
  const int again = FirstTick(run, left + 1, [](const Tick& t) { return t["GameState"] == 2; });
  ASSERT_GT(again, left);
  EXPECT_EQ(run.At(again)["PlayerHealth"], 5);
  EXPECT_EQ(run.At(again)["PlayerLives"], run.At(0)["PlayerLives"] - 1);
}

TEST(HeroPlay, FallingOntoAnEnemyStompsItAndBounces) {
  const PlayRun run(kSnake, {}, 200);
  const int stomp = FirstTick(run, 0, [](const Tick& t) { return t.Heard("ai_hit"); });
  ASSERT_GE(stomp, 1);
  const Tick& s = run.At(stomp);
  EXPECT_EQ(run.At(stomp - 1)["Enemy1Health"], 2);
  EXPECT_EQ(s["Enemy1Health"], 1);
  EXPECT_EQ(s["Score"], run.At(stomp - 1)["Score"] + 10);
  EXPECT_NEAR(s["PlayerVY"], 2.7, kEps);
  EXPECT_NEAR(s["JumpTopY"] - s["PlayerY"], 2.46, kEps);
  const int down = FirstTick(run, stomp, [](const Tick& t) { return t["PlayerVY"] < 0; });
  ASSERT_GT(down, stomp);
  // About 1.46 (2.7² × 0.2) and a little more for the frame steps; the ceiling does not cut it.
  const double rise = PeakY(run, stomp, down) - s["PlayerY"];
  RecordProperty("stomp_rise", std::to_string(rise));
  EXPECT_GT(rise, 1.44);
  EXPECT_LT(rise, 1.6);
}

TEST(HeroPlay, ALiftCarriesTheStandingHero) {
  const PlayRun run(kLift, {}, 500);
  int carried = 0;
  double low = 1e9, high = -1e9;
  for (int k = 100; k < 500; ++k) {
    const Tick& t = run.At(k);
    if (t["PlayerOnLift"] != 1) continue;
    ++carried;
    low = std::min(low, t["PlayerY"]);
    high = std::max(high, t["PlayerY"]);
    EXPECT_EQ(t["PlayerVY"], 0);
  }
  EXPECT_EQ(carried, 400);
  // A lift of kind 110 swings 1.0 on a 2π s sine (about 393 frames).
  RecordProperty("lift_swing", std::to_string(high - low));
  EXPECT_GT(high - low, 0.9);
  EXPECT_LE(high - low, 1.0 + kEps);
  EXPECT_GE(low, 1 + kFeet - kEps);
}

} // namespace
