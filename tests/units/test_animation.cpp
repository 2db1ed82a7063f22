// Animation tables: the player's table, name lookup and the per-frame stepping rules.
#include "actors/actors.h"
#include "actors/animation.h"
#include "app/session.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// Each test starts with cleared animation tables, the player's table (actor 0) filled in and a
// frame time of 16 ms. SetAnimation then picks a slot by name, AdvanceAnimation moves it on by one
// frame's time, and the test reads back the frame text, the finished flag or the slot's own
// fields.
class AnimationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Actors is global and outlives a test, so what the test before left in the tables is wiped
    // here. This has to come before InitPlayerAnimations, or the wipe would erase the player's
    // table.
    for (ActorAnimation& a : game::Actors.Anims)
      a = ActorAnimation{};
    game::Session.FrameTimeMs = 16.0f;
    InitPlayerAnimations();
  }
  void TearDown() override { game::Session.FrameTimeMs = 0.0f; }

  // Frame shown after each of `calls` AdvanceAnimation calls.
  static std::vector<std::string> Run(int actor, int calls) {
    std::vector<std::string> shown;
    // Entry i is the frame after call i + 1; the frame shown before the first call is not in the
    // list.
    for (int i = 0; i < calls; ++i) {
      AdvanceAnimation(actor);
      shown.push_back(AnimationFrameText(actor));
    }
    return shown;
  }
};

TEST_F(AnimationTest, PlayerTableAsTheGameNeedsIt) {
  struct Row {
    const char* Name;
    std::vector<int> Frames;
    int DelayMs;
    bool Looping;
  };
  const Row rows[] = {
      {"stand", {0}, 0, true},
      {"walk", {0, 1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10}, 150, true},
      {"jump", {23, 24}, 80, true},
      {"bef_jump", {20, 21, 22}, 60, false},
      {"high_jump", {0}, 0, false},
      {"jump_down", {23, 24}, 80, true},
      {"attack", {30, 31, 32, 33, 34, 35, 36}, 60, false},
      {"stunned", {40, 41, 42, 43, 44, 45, 46, 47, 48}, 80, true},
  };
  for (int slot = 0; slot < 8; ++slot) {
    const Row& r = rows[slot];
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(AnimationIndex(r.Name), slot);
    const AnimationSlot& s = game::Actors.Anims[0].Slots[slot];
    // LastPosition is an index, one less than the number of frames: walk has 12 entries, so it
    // holds 11. A wrong length ends the test here, before the loop compares frames.
    ASSERT_EQ(s.LastPosition, static_cast<int>(r.Frames.size()) - 1);
    for (size_t i = 0; i < r.Frames.size(); ++i)
      EXPECT_EQ(s.Frames[i], r.Frames[i]);
    EXPECT_EQ(s.FrameDelayMs, r.DelayMs);
    EXPECT_EQ(s.Looping, r.Looping);
    EXPECT_EQ(s.Position, 0);
    EXPECT_EQ(s.TimerMs, 0.0f);
    EXPECT_FALSE(s.Finished);
  }
  // Nothing else is touched: the enemies' tables and the player's state stay zero.
  EXPECT_EQ(game::Actors.Anims[0].Name, "");
  EXPECT_EQ(game::Actors.Anims[0].Speed, 0.0f);
  EXPECT_EQ(game::Actors.Anims[1].Slots[1].FrameDelayMs, 0);
}

TEST_F(AnimationTest, UnknownNamesUseSlotZeroAndKeepTheirName) {
  for (const char* name : {"run", "", "Walk", "WALK", "stand "})
    EXPECT_EQ(AnimationIndex(name), 0);

  SetAnimation(0, "walk");
  // At 16 ms a call, a 150 ms frame lasts ten calls, so the 11th steps and walk now shows frame 1.
  // The "0" expected below can't be left over from walk.
  Run(0, 20);
  SetAnimation(0, "run");
  EXPECT_EQ(AnimationName(0), "run");
  EXPECT_EQ(game::Actors.Anims[0].Index, 0);
  EXPECT_EQ(AnimationFrameText(0), "0");

  // "stand" differs from "run", so it counts as a change and restarts slot 0.
  game::Actors.Anims[0].Slots[0].TimerMs = -5.0f;
  game::Actors.Anims[0].Speed = 3.0f;
  SetAnimation(0, "stand");
  EXPECT_EQ(AnimationName(0), "stand");
  EXPECT_EQ(game::Actors.Anims[0].Slots[0].TimerMs, 0.0f);
  EXPECT_EQ(game::Actors.Anims[0].Speed, 1.0f);
}

TEST_F(AnimationTest, RequestingTheRunningAnimationChangesNothing) {
  SetAnimation(0, "bef_jump");
  // Three frames of four calls each take 12 calls; the 13th steps past the last frame, sets the
  // finished flag and wraps Position to 0.
  Run(0, 13);
  ASSERT_TRUE(AnimationFinished(0));
  SetAnimationSpeed(0, 0.5f);
  const AnimationSlot before = game::Actors.Anims[0].Slots[3];

  SetAnimation(0, "bef_jump");
  EXPECT_TRUE(AnimationFinished(0));
  // Position is 0 by now with or without a restart, so it proves little by itself. The speed does:
  // a real change of animation would have put it back to 1.
  EXPECT_EQ(game::Actors.Anims[0].Speed, 0.5f);
  EXPECT_EQ(game::Actors.Anims[0].Slots[3].Position, before.Position);
  EXPECT_EQ(game::Actors.Anims[0].Slots[3].TimerMs, before.TimerMs);
}

TEST_F(AnimationTest, OneShotFinishesOnTheStepPastItsLastFrameAndKeepsCycling) {
  game::Session.FrameTimeMs = 16.0f;
  SetAnimation(0, "bef_jump");
  EXPECT_EQ(AnimationFrameText(0), "20");
  // 60 ms per frame at 16 ms per call: each frame stays up for four calls.
  const std::vector<std::string> expected = {"20", "20", "20", "20", "21", "21", "21", "21", "22",
                                             "22", "22", "22", "20", "20", "20", "20", "21"};
  for (size_t call = 0; call < expected.size(); ++call) {
    AdvanceAnimation(0);
    SCOPED_TRACE(call + 1);
    EXPECT_EQ(AnimationFrameText(0), expected[call]);
    // The flag turns true on call 13 and stays true while the frames go round again.
    EXPECT_EQ(AnimationFinished(0), call + 1 >= 13);
  }
}

TEST_F(AnimationTest, WalkAtDoubleSpeedStepsEveryEighthCall) {
  // 10 ms at speed 2 counts as 20 ms a call: eight calls make 160 ms, past the 150 ms delay, and
  // the ninth steps. The 10 ms excess is dropped at the step. If it were carried over, the fourth
  // step would come at call 31 instead of 33.
  game::Session.FrameTimeMs = 10.0f;
  SetAnimation(0, "walk");
  SetAnimationSpeed(0, 2.0f);
  int lastPosition = 0;
  std::vector<int> stepCalls;
  for (int call = 1; call <= 40; ++call) {
    AdvanceAnimation(0);
    const int pos = game::Actors.Anims[0].Slots[1].Position;
    if (pos != lastPosition) stepCalls.push_back(call);
    lastPosition = pos;
  }
  EXPECT_EQ(stepCalls, (std::vector<int>{9, 17, 25, 33}));
  EXPECT_FALSE(AnimationFinished(0));
}

TEST_F(AnimationTest, SpeedZeroFreezesAfterAtMostOneStep) {
  SetAnimation(0, "stunned");
  Run(0, 5); // 80 ms at 16 ms: timer now at 0, due to step on the next call
  SetAnimationSpeed(0, 0.0f);
  // The step that was already due still happens on the first of these calls. After it no time is
  // added, so the next 80 ms never pass.
  const std::vector<std::string> frozen = Run(0, 10);
  EXPECT_EQ(frozen.front(), "41");
  for (const std::string& f : frozen)
    EXPECT_EQ(f, "41");

  SetAnimationSpeed(0, 1.0f);
  // The step to 41 began a fresh 80 ms: five calls use it up and the sixth steps to 42.
  Run(0, 6);
  EXPECT_EQ(AnimationFrameText(0), "42");
}

TEST_F(AnimationTest, ZeroDelayStepsEveryCallEvenFrozen) {
  AnimationSlot& spare = game::Actors.Anims[5].Slots[2];
  spare.LastPosition = 2;
  spare.Frames[0] = 7;
  spare.Frames[1] = 8;
  spare.Frames[2] = 9;
  spare.Looping = true;
  SetAnimation(5, "jump");
  SetAnimationSpeed(5, 0.0f);
  // Position starts at 0, which is frame 7, so the first call already shows 8. With no delay to
  // wait for, a step is due even when speed 0 adds no time.
  EXPECT_EQ(Run(5, 4), (std::vector<std::string>{"8", "9", "7", "8"}));
}

TEST_F(AnimationTest, HighJumpShowsFrameZeroAndFinishesOnTheNextStep) {
  SetAnimation(0, "high_jump");
  EXPECT_EQ(AnimationFrameText(0), "0");
  EXPECT_FALSE(AnimationFinished(0));
  // With one frame and no delay, the first call steps past the end, wraps to the same frame and
  // marks the one-shot finished.
  AdvanceAnimation(0);
  EXPECT_EQ(AnimationFrameText(0), "0");
  EXPECT_TRUE(AnimationFinished(0));
}

TEST_F(AnimationTest, OversizedFrameCountWrapsAtTheTableEnd) {
  // An enemy table claiming more frames than a slot holds must not read past it.
  AnimationSlot& s = game::Actors.Anims[100].Slots[1];
  s.LastPosition = 500;
  for (int i = 0; i < kAnimFrameCount; ++i)
    s.Frames[i] = i;
  SetAnimation(100, "walk");
  SetAnimationSpeed(100, 0.0f);
  // This slot's delay is still zero, so a call steps even at speed 0. A slot holds 120 frames:
  // call 119 reaches position 119 and call 120 wraps to 0. That wrap counts as the end of the
  // one-shot although LastPosition says 500.
  std::vector<std::string> shown = Run(100, kAnimFrameCount);
  EXPECT_EQ(shown[kAnimFrameCount - 2], "119");
  EXPECT_EQ(shown[kAnimFrameCount - 1], "0");
  EXPECT_TRUE(AnimationFinished(100));
}

} // namespace
} // namespace game
