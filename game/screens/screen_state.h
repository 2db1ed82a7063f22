// What the screens keep from frame to frame: the menu item under the pointer, the new-game
// question, the splash skip latch and the clocks of the game-over screen and the level intro.
// The screens own it; level loading restarts the level intro.
#pragma once

namespace game {

constexpr int kNoMenuItem = 99;

struct ScreenState {
  int MenuItem = kNoMenuItem;     // item under the pointer this frame
  int MenuItemPrev = kNoMenuItem; // MenuItem of the previous frame (of whichever screen drew it)
  bool NewGameConfirm = false;

  // The keyboard and pad focus (menu_focus.cpp): the focused item, whether it is shown, and
  // whether this tick's command only showed it.
  int Focus = kNoMenuItem;
  bool FocusShown = false;
  bool ConfirmHeld = false;
  bool NewScreen = false; // a screen just opened: its focus starts on its first item

  // Esc or the first button was down at the last skip (or a splash was just loaded): both must
  // be released before the next skip. Shared by the splashes and the intro logos.
  bool SkipLatch = false;

  // The game-over screen's clock in 1/30 s (0.03 per millisecond of frame time); back to 0
  // when the sequence ends, so every game over plays it whole.
  float GameOverTime = 0.0f;

  float LevelIntroTime = 0.0f; // the HUD's start fade, from level start
};

extern ScreenState Screens;

} // namespace game
