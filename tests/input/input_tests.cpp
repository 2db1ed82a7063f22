// Input and camera: key events into held flags, throwing and the empty click, the pause key,
// jump requests, acceleration, and the camera's water line.
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "fixture.h"

#include "actors/hero.h"
#include "actors/timers.h"
#include "app/controls.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "audio/sound_system.h"
#include "world/level.h"

#include <cstring>
#include <fstream>

using namespace game;

namespace {

// Fixture that feeds scripted key events to GameApp::Input and lets the tests read the result from
// the game's globals. SetUp gives those globals a known start: no movement, three shots, the
// Playing state and the timers of owner 0 cleared. Key state carries over from one Step to the
// next, so a key pressed in one step stays held until a later step releases it.
class InputTest : public unitstest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::Systems.Sound = new SoundSystem();
    // The fixture owns this global array. TearDown frees it with delete[] and nulls the pointer,
    // so nothing is left dangling between tests.
    KeyBuffer = new tv::TVKeyEvent[kKeyBufferSize];
    game::Session.KeyUp = game::Session.KeyDown = game::Session.KeyLeft = game::Session.KeyRight =
        false;
    game::Hero.JumpRequested = game::Hero.Attacking = false;
    game::Hero.VX = game::Hero.VY = 0;
    game::Hero.Ammo = 3;
    // At 16 ms a frame, an acceleration of 0.05 per ms adds 0.8 to VX, the step the tests expect.
    game::Session.FrameTimeMs = 16;
    game::Session.GameState = State::Playing;
    for (int slot = 0; slot < kTimerSlotCount; ++slot)
      ClearTimer(0, slot);
  }
  void TearDown() override {
    delete[] KeyBuffer;
    KeyBuffer = nullptr;
    delete game::Systems.Sound;
    game::Systems.Sound = nullptr;
    EngineTest::TearDown();
  }

  // Shows a frame, then delivers the scripted lines as the events of the next one and runs
  // Input once, as the frame loop does.
  void Step(const std::string& lines) {
    // This must come before Prefixed, which stamps the lines with the frame count as it stands
    // after this frame.
    Frame([] {});
    const std::string path = Dir->Abs("input.txt");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before LoadInputScript opens it.
    std::ofstream(path) << Prefixed(lines);
    // A failed ASSERT leaves only Step; the calling test goes on.
    ASSERT_TRUE(Engine->LoadInputScript(path));
    Engine->PumpEvents();
    game::ReadCommands(); // as the frame loop does before every state
    form.Input();
  }

  // Puts the current frame number before every line: at frame 7, "key down D\nkey up D" becomes "7
  // key down D\n7 key up D\n". An empty string gives an empty script, which means no new events.
  std::string Prefixed(const std::string& lines) const {
    const std::string frame = std::to_string(Engine->GetFrameCount());
    std::string out;
    size_t start = 0;
    while (start < lines.size()) {
      size_t end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      out += frame + " " + lines.substr(start, end - start) + "\n";
      start = end + 1;
    }
    return out;
  }

  GameApp form;
};

TEST_F(InputTest, ATapWithinOneFrameCountsForThatFrame) {
  Step("key down D\nkey up D");
  EXPECT_TRUE(game::Session.KeyRight);
  EXPECT_FLOAT_EQ(game::Hero.VX, 0.05f * 16);
  Step("");
  EXPECT_FALSE(game::Session.KeyRight) << "let go once the frame was shown";
  // With no key held Input leaves VX alone; it does not slow the hero down.
  EXPECT_FLOAT_EQ(game::Hero.VX, 0.05f * 16);
  Step("key down W\nkey up W\nkey down SPACE\nkey up SPACE");
  EXPECT_TRUE(game::Hero.JumpRequested);
  EXPECT_TRUE(game::Hero.Attacking);
  game::Hero.VX = 0;
  Step("key down D");
  EXPECT_TRUE(game::Session.KeyRight);
  EXPECT_FLOAT_EQ(game::Hero.VX, 0.05f * 16);
  // D is still held from the step before. Its release clears the flag although RIGHT has just gone
  // down and has not come up.
  Step("key down RIGHT\nkey up D");
  EXPECT_FALSE(game::Session.KeyRight) << "W/Up, S/Down, A/Left and D/Right share one flag";
}

TEST_F(InputTest, LeftAndRightTogetherNeitherAccelerateNorBrake) {
  // A start speed other than zero lets braking show as well as acceleration.
  game::Hero.VX = 1.5f;
  Step("key down A\nkey down D");
  EXPECT_TRUE(game::Session.KeyLeft);
  EXPECT_TRUE(game::Session.KeyRight);
  EXPECT_FLOAT_EQ(game::Hero.VX, 1.5f);
  Step("key up D");
  EXPECT_FLOAT_EQ(game::Hero.VX, 1.5f - 0.05f * 16);
}

TEST_F(InputTest, JumpIsRequestedOnlyStandingAndWithoutDown) {
  Step("key down W\nkey down S");
  EXPECT_FALSE(game::Hero.JumpRequested);
  // W is still down, so lifting S is enough for the request; no new press is needed.
  Step("key up S");
  EXPECT_TRUE(game::Hero.JumpRequested);
  game::Hero.JumpRequested = false;
  game::Hero.VY = 2.0f;
  Step("");
  EXPECT_FALSE(game::Hero.JumpRequested) << "no jump request in the air";
}

// Space stays held through both steps. A VY other than 0 counts as being in the air, and the held
// key throws as soon as VY is 0 again.
TEST_F(InputTest, SpaceThrowsOnlyFromTheGroundWithAmmunition) {
  game::Hero.VY = -1.0f;
  Step("key down SPACE");
  EXPECT_FALSE(game::Hero.Attacking);
  game::Hero.VY = 0;
  Step("");
  EXPECT_TRUE(game::Hero.Attacking);
  EXPECT_FLOAT_EQ(ReadTimer(0, Timer::Shoot).Remaining, 0.0f)
      << "the throw itself starts the timer";
}

TEST_F(InputTest, EmptyClickRepeatsAtMostEveryFourTenths) {
  game::Hero.Ammo = 0;
  game::Hero.VY = 3.0f; // also in the air
  Step("key down SPACE");
  EXPECT_FALSE(game::Hero.Attacking);
  EXPECT_FLOAT_EQ(ReadTimer(0, Timer::Shoot).Remaining, 0.4f);
  int clicks = 1;
  for (int frame = 0; frame < 60; ++frame) {
    UpdateTimers(); // 16 ms a frame
    // Read before Step, because an empty click inside Step sets the timer back to 0.4.
    const float before = ReadTimer(0, Timer::Shoot).Remaining;
    Step("");
    if (before == 0.0f) {
      ++clicks;
      EXPECT_FLOAT_EQ(ReadTimer(0, Timer::Shoot).Remaining, 0.4f);
    }
  }
  // 60 frames of 16 ms are 0.96 s: the timer runs out twice (0.4 s each, plus the frame that
  // reads it empty).
  EXPECT_EQ(clicks, 3);
}

TEST_F(InputTest, ThePauseKeyPausesOnItsPressInPlayOnly) {
  game::Session.GameState = State::WorldMap;
  Step("key down ESC");
  EXPECT_EQ(game::Session.GameState, State::WorldMap);
  game::Session.GameState = State::Playing;
  // Esc went down on the world map and was never released, so this step has no new press to react
  // to.
  Step("");
  EXPECT_EQ(game::Session.GameState, State::Playing) << "a key held since another state";
  Step("key up ESC");
  Step("key down ESC");
  EXPECT_EQ(game::Session.GameState, State::PauseMenu);
  // Esc still held after the pause menu resumed play does not pause again.
  game::Session.GameState = State::Playing;
  Step("");
  EXPECT_EQ(game::Session.GameState, State::Playing);
}

TEST_F(InputTest, ReboundKeysMoveJumpAndPause) {
  config::Bindings keys = config::DefaultBindings();
  keys[config::Action::Left] = {"J", ""};
  keys[config::Action::Pause] = {"P", "Escape"};
  // The bindings are global and SetUp does not reset them, so the last line of this test must
  // restore the defaults for later tests.
  game::UseBindings(keys);
  Step("key down A");
  EXPECT_FALSE(game::Session.KeyLeft) << "A is no longer bound";
  Step("key up A\nkey down J");
  EXPECT_TRUE(game::Session.KeyLeft);
  EXPECT_LT(game::Hero.VX, 0.0f);
  game::Session.GameState = State::Playing;
  Step("key down P");
  EXPECT_EQ(game::Session.GameState, State::PauseMenu);
  game::UseBindings(config::DefaultBindings());
}

TEST_F(InputTest, CameraKeepsToTheWaterLineAboveLowGround) {
  // A flat field at height -3 under water at 0.5.
  std::string land = "MGL1";
  auto put = [&land](const void* p, size_t n) { land.append(static_cast<const char*>(p), n); };
  const uint32_t cols = 2, rows = 2;
  const float header[4] = {-100, 0, 400, 200};
  put(&cols, 4);
  put(&rows, 4);
  put(header, sizeof header);
  const float h = -3.0f;
  for (int i = 0; i < 4; ++i)
    put(&h, 4);
  Dir->Write("land.mgl", land);
  tv::TVLandscape field;
  ASSERT_TRUE(field.LoadFromFile(Dir->Abs("land.mgl")));
  // The global points at a local object and has to be nulled before that object goes out of scope.
  Landscape = &field;
  game::World.WaterHeight = 0.5f;
  game::Hero.X = 10;
  game::Hero.Altitude = 3;
  game::Hero.Facing = 1;
  game::View.CameraX = 2;
  game::View.CameraY = 0;
  form.UpdateCamera();
  EXPECT_FLOAT_EQ(game::View.CameraTargetX, 2.0f);
  // The target is a third of the altitude, plus the higher of ground and water, plus 1.4: 1 + 0.5
  // + 1.4 = 2.9.
  EXPECT_FLOAT_EQ(game::View.CameraTargetY, 3.0f / 3 + 0.5f + 1.4f);
  // The camera covers 0.003 of the remaining distance per ms, so from 0 it moves 2.9 * 0.048 =
  // 0.1392 in this frame.
  EXPECT_FLOAT_EQ(game::View.CameraY, (3.0f / 3 + 0.5f + 1.4f) * 0.003f * 16);
  // With the water below the ground at -3, the ground counts: 1 - 3 + 1.4 = -0.6.
  game::World.WaterHeight = -10.0f;
  form.UpdateCamera();
  EXPECT_FLOAT_EQ(game::View.CameraTargetY, 1.0f - 3.0f + 1.4f);
  Landscape = nullptr;
}

} // namespace
