// Status timers: name sharing, restarts and the exact-zero "ready" rule of the countdown.
#include "actors/timers.h"
#include "app/globals.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The timers live in the global StatusTable, so each test clears the slots of all actors first. At
// 20 ms a frame, one UpdateStatus takes 0.02 seconds off a running timer.
class StatusTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto& actor : StatusTable)
      for (ActorTimers& t : actor)
        t = ActorTimers{};
    FrameTimeMs = 20.0f;
  }
  void TearDown() override { FrameTimeMs = 0.0f; }
};

// Names are matched by case: "Shoot", the empty name and unknown names all give slot 0. "walk" and
// "afterjump" both give 2, so a read under either name shows whichever was started last.
TEST_F(StatusTest, NamesAndSharedSlots) {
  struct Row {
    const char* Name;
    int Slot;
  };
  const Row rows[] = {{"shoot", 1},
                      {"walk", 2},
                      {"afterjump", 2},
                      {"kill", 10},
                      {"godmode_anim", 11},
                      {"godmode_counter", 12},
                      {"kill_counter", 13},
                      {"bulletduck", 14},
                      {"powerup4counter", 15},
                      {"powerup8counter", 19},
                      {"tutorial_odliczanie", 20},
                      {"", 0},
                      {"Shoot", 0},
                      {"nonsense", 0}};
  for (const Row& r : rows)
    EXPECT_EQ(StatusIndex(r.Name), r.Slot) << r.Name;

  // "walk" and "afterjump" are one timer: starting one restarts the other.
  SetStatus(3, "walk", 2.0f);
  SetStatus(3, "afterjump", 0.5f);
  EXPECT_FLOAT_EQ(GetStatus(3, "walk").Remaining, 0.5f);
  EXPECT_EQ(GetStatus(3, "walk").Name, "afterjump");
}

// A timer started with 0 seconds is active although nothing remains. The next update clears the
// flag, so code that looks at Active sees it for one frame.
TEST_F(StatusTest, ZeroSecondsRunsForOneUpdate) {
  SetStatus(0, "kill_counter", 0.0f);
  ActorTimers t = GetStatus(0, "kill_counter");
  EXPECT_TRUE(t.Active);
  EXPECT_EQ(t.Remaining, 0.0f);
  UpdateStatus();
  t = GetStatus(0, "kill_counter");
  EXPECT_FALSE(t.Active);
  EXPECT_EQ(t.Remaining, 0.0f);
  EXPECT_EQ(t.Name, "kill_counter"); // name and elapsed time outlive the clear
  EXPECT_FLOAT_EQ(t.Elapsed, 0.02f);
}

TEST_F(StatusTest, RestartReplacesTheRemainder) {
  SetStatus(7, "kill", 4.0f);
  UpdateStatus();
  SetStatus(7, "kill", 0.1f);
  EXPECT_FLOAT_EQ(GetStatus(7, "kill").Remaining, 0.1f);
  EXPECT_EQ(GetStatus(7, "kill").Elapsed, 0.0f);
  // 0.1 seconds at 0.02 an update takes five updates. The zero is compared exactly, so a tiny rest
  // left by float subtraction would fail.
  for (int i = 0; i < 5; ++i)
    UpdateStatus();
  EXPECT_EQ(GetStatus(7, "kill").Remaining, 0.0f);
  EXPECT_FALSE(GetStatus(7, "kill").Active);
  // Another actor's timer of the same name was never touched.
  EXPECT_EQ(GetStatus(8, "kill").Remaining, 0.0f);
}

// An unknown name reads slot 0 rather than failing, so it looks like a timer that has run out.
// "shoot" is started to show that slot 1 does not leak into it.
TEST_F(StatusTest, UnknownNameReadsSlotZeroWhichNobodyStarts) {
  SetStatus(0, "shoot", 0.4f);
  EXPECT_EQ(GetStatus(0, "no_such_timer").Remaining, 0.0f);
  EXPECT_FALSE(GetStatus(0, "no_such_timer").Active);
}

// 0.4 / 0.02 gives 20 updates. Twenty float subtractions need not land on zero by themselves, so
// the test wants something above zero after 19 and exactly 0 after 20.
TEST_F(StatusTest, ShootIsReadyOnTheTwentiethUpdateAt20ms) {
  SetStatus(0, "shoot", 0.4f);
  for (int update = 1; update <= 19; ++update) {
    UpdateStatus();
    ASSERT_GT(GetStatus(0, "shoot").Remaining, 0.0f) << "update " << update;
  }
  UpdateStatus();
  EXPECT_EQ(GetStatus(0, "shoot").Remaining, 0.0f);
  EXPECT_FALSE(GetStatus(0, "shoot").Active);
}

TEST_F(StatusTest, AllActorsCountDownTogether) {
  SetStatus(0, "godmode_counter", 3.0f);
  SetStatus(100, "kill", 4.0f);
  // Half a second in one frame: 3.0 becomes 2.5 for actor 0 and 4.0 becomes 3.5 for actor 100 in
  // the same call.
  FrameTimeMs = 500.0f;
  UpdateStatus();
  EXPECT_FLOAT_EQ(GetStatus(0, "godmode_counter").Remaining, 2.5f);
  EXPECT_FLOAT_EQ(GetStatus(100, "kill").Remaining, 3.5f);
  EXPECT_FLOAT_EQ(GetStatus(100, "kill").Elapsed, 0.5f);
}

} // namespace
} // namespace game
