// Actor timers: names and slots, restarts and the exact-zero "ready" rule of the countdown.
#include "actors/actors.h"
#include "actors/timers.h"
#include "app/session.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The timers and the frame time are globals, so both are set afresh for each test and the frame
// time goes back to 0 afterwards. At 20 ms, one UpdateTimers counts for 0.02 seconds.
class TimersTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto& actor : game::Actors.Timers)
      for (ActorTimer& t : actor)
        t = ActorTimer{};
    game::Session.FrameTimeMs = 20.0f;
  }
  void TearDown() override { game::Session.FrameTimeMs = 0.0f; }
};

// Pins both mappings of a key, its slot in the actor's row and the name text. Slots are not
// consecutive, so a key's place in this table says nothing about its slot.
TEST_F(TimersTest, NamesAndSlots) {
  struct Row {
    Timer Key;
    const char* Name;
    int Slot;
  };
  const Row rows[] = {{Timer::Shoot, "shoot", 1},
                      {Timer::Kill, "kill", 10},
                      {Timer::GodModeAnim, "godmode_anim", 11},
                      {Timer::GodModeCounter, "godmode_counter", 12},
                      {Timer::KillCounter, "kill_counter", 13},
                      {Timer::TutorialCountdown, "tutorial_odliczanie", 20}};
  for (const Row& r : rows) {
    EXPECT_EQ(TimerSlot(r.Key), r.Slot) << r.Name;
    EXPECT_STREQ(TimerName(r.Key), r.Name);
  }
}

TEST_F(TimersTest, ZeroSecondsRunsForOneUpdate) {
  StartTimer(0, Timer::KillCounter, 0.0f);
  ActorTimer t = ReadTimer(0, Timer::KillCounter);
  EXPECT_TRUE(t.Active);
  EXPECT_EQ(t.Remaining, 0.0f);
  UpdateTimers();
  t = ReadTimer(0, Timer::KillCounter);
  EXPECT_FALSE(t.Active);
  EXPECT_EQ(t.Remaining, 0.0f);
  EXPECT_EQ(t.Name, "kill_counter"); // name and elapsed time outlive the clear
  EXPECT_FLOAT_EQ(t.Elapsed, 0.02f);
}

TEST_F(TimersTest, RestartReplacesTheRemainder) {
  StartTimer(7, Timer::Kill, 4.0f);
  UpdateTimers();
  // Starting a running timer discards the 3.98 seconds left and sets Elapsed back to 0. The new
  // 0.1 seconds then needs five updates of 0.02.
  StartTimer(7, Timer::Kill, 0.1f);
  EXPECT_FLOAT_EQ(ReadTimer(7, Timer::Kill).Remaining, 0.1f);
  EXPECT_EQ(ReadTimer(7, Timer::Kill).Elapsed, 0.0f);
  for (int i = 0; i < 5; ++i)
    UpdateTimers();
  EXPECT_EQ(ReadTimer(7, Timer::Kill).Remaining, 0.0f);
  EXPECT_FALSE(ReadTimer(7, Timer::Kill).Active);
  // Another actor's timer of the same name was never touched.
  EXPECT_EQ(ReadTimer(8, Timer::Kill).Remaining, 0.0f);
}

// Looks into the table directly, since none of the keys listed above maps to slot 0. Neither a
// start in slot 1 nor an update may disturb it.
TEST_F(TimersTest, SlotZeroIsNobodysAndStaysIdle) {
  StartTimer(0, Timer::Shoot, 0.4f);
  UpdateTimers();
  EXPECT_EQ(game::Actors.Timers[0][0].Remaining, 0.0f);
  EXPECT_FALSE(game::Actors.Timers[0][0].Active);
}

// 0.4 / 0.02 makes 20 updates. The rest must be above zero after the 19th and exactly 0 after the
// 20th, with no float remainder left to delay readiness by a frame.
TEST_F(TimersTest, ShootIsReadyOnTheTwentiethUpdateAt20ms) {
  StartTimer(0, Timer::Shoot, 0.4f);
  for (int update = 1; update <= 19; ++update) {
    UpdateTimers();
    ASSERT_GT(ReadTimer(0, Timer::Shoot).Remaining, 0.0f) << "update " << update;
  }
  UpdateTimers();
  EXPECT_EQ(ReadTimer(0, Timer::Shoot).Remaining, 0.0f);
  EXPECT_FALSE(ReadTimer(0, Timer::Shoot).Active);
}

TEST_F(TimersTest, AllActorsCountDownTogether) {
  StartTimer(0, Timer::GodModeCounter, 3.0f);
  StartTimer(100, Timer::Kill, 4.0f);
  // One long frame of 0.5 seconds, applied to actors 0 and 100 by a single call, each counting
  // down from its own start.
  game::Session.FrameTimeMs = 500.0f;
  UpdateTimers();
  EXPECT_FLOAT_EQ(ReadTimer(0, Timer::GodModeCounter).Remaining, 2.5f);
  EXPECT_FLOAT_EQ(ReadTimer(100, Timer::Kill).Remaining, 3.5f);
  EXPECT_FLOAT_EQ(ReadTimer(100, Timer::Kill).Elapsed, 0.5f);
}

} // namespace
} // namespace game
