// The game-over screen on a steady 10 ms frame: fade-in, hold, fade-out, the picture's growth
// and the return to the main menu, twice in one run, deaf to input.
#include "app/session.h"
#include "frontend_fixture.h"
#include "screens/screen_state.h"

#include "app/engine_handles.h"
#include "screens/game_over.h"

#include <gtest/gtest.h>

namespace frontendtest {
namespace {

class GameOverTest : public FrontEndTest {
protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    LoadPictures({"Game_Over"});
  }

  struct Run {
    int FirstOpaque = -1, LastOpaque = -1, FirstHidden = -1, MenuAt = -1;
  };

  // Ticks counted from 1 until the screen hands over to the main menu.
  Run Sequence() {
    Run run;
    game::Session.GameState = game::State::GameOver;
    for (int tick = 1; tick <= 2000 && game::Session.GameState == game::State::GameOver; ++tick) {
      game::GameOverScreen();
      if (game::Session.GameState == game::State::MainMenu) run.MenuAt = tick;
      const auto pic = Drawn("texture", "Game_Over");
      EXPECT_EQ(pic.size(), 1u);
      if (pic.empty()) continue;
      const bool opaqueWhite = pic[0].Colour == 0xFFFFFFFFu;
      const bool black = pic[0].Colour == 0xFF000000u;
      if (opaqueWhite && run.FirstOpaque < 0) run.FirstOpaque = tick;
      if (opaqueWhite) run.LastOpaque = tick;
      if (black && run.FirstHidden < 0) run.FirstHidden = tick;
      // 512 pixels growing by a thousandth per clock unit.
      if (run.MenuAt < 0) {
        EXPECT_NEAR(pic[0].W, 512.0f * (1 + game::Screens.GameOverTime / 1000), 0.5f);
      }
    }
    return run;
  }
};

TEST_F(GameOverTest, ClockAtTenMillisecondsTwiceInOneRun) {
  game::Session.FrameTimeMs = 10.0f;
  // Input is ignored: a held button and Esc change nothing.
  Input({{0, "button1 down"}, {0, "key down ESC"}});
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const Run run = Sequence();
    // 99.9 (tick 333) already packs to an alpha of 255.
    EXPECT_NEAR(run.FirstOpaque, 334, 1);
    EXPECT_EQ(run.LastOpaque, 833);
    EXPECT_EQ(run.FirstHidden, 1167);
    EXPECT_EQ(run.MenuAt, 1334);
    EXPECT_EQ(game::Screens.GameOverTime, 0.0f);
  }
}

TEST_F(GameOverTest, FadesInFromNothing) {
  game::Session.FrameTimeMs = 10.0f;
  game::GameOverScreen();
  const auto pic = Drawn("texture", "Game_Over");
  ASSERT_EQ(pic.size(), 1u);
  EXPECT_NEAR(Alpha(pic[0].Colour), 0.003f, 1.0f / 255);
  const auto black = Drawn("box");
  ASSERT_EQ(black.size(), 1u);
  EXPECT_EQ(black[0].Colour, 0xFF000000u);
  game::Screens.GameOverTime = 0;
}

} // namespace
} // namespace frontendtest
