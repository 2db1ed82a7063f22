// The run's moment-to-moment state: which state the game is in, the frame time, the mouse with
// its click latch and the held direction keys. The frame loop and the state handlers own it;
// the input step writes the mouse and the keys.
#pragma once

namespace game {

// The game's states. The numbers are the ones the state log writes.
enum class State : int {
  IntroLogos = -1,
  MainMenu = 0,
  LoadCampaignLevel = 1,
  Playing = 2,
  LoadFirstProfile = 3,
  LeaveLevel = 4,
  PauseMenu = 5,
  LevelComplete = 6,
  Credits = 7,
  Options = 8,
  WorldMap = 11,
  LifeLost = 15,
  GameOver = 16,
  EndSequence = 17,
  IntroSequence = 18,
  Quit = 66,
  // The story between the frozen peaks and the woods. A new state takes a new number: the
  // replays' state logs hold the old ones.
  MidwaySequence = 19,
};

// What the keys and pads asked for this tick: presses, not holds (controls.cpp reads them).
struct TickCommands {
  bool Up = false, Down = false, Left = false, Right = false; // menu focus moves
  bool Confirm = false, Back = false;
  bool Pause = false; // the pause action's key or the pad's Start
  int KeyPressed = 0; // the first key pressed this tick (its engine code), 0 for none
};

struct SessionState {
  State GameState = State::IntroLogos;
  float FrameTimeMs = 0.0f;
  float FpsAverage = 0.0f; // the frame-rate check's average, shown by the debug overlay

  // The mouse: movement since the last frame and the buttons. The latch holds a taken click
  // until the first button is released.
  int MouseX = 0, MouseY = 0;
  bool MouseButton1 = false, ClickLatch = false;

  // Held-direction flags from the key events.
  bool KeyUp = false, KeyDown = false, KeyLeft = false, KeyRight = false;
  // Play came back from the pause menu: a jump or throw held since (the pad's A or Space that
  // chose Resume) waits for its release.
  bool JumpLatch = false, ThrowLatch = false;

  TickCommands Commands;
  // The pointer moved or clicked after the last key or pad command: it, not the keyboard focus,
  // picks the menu item.
  bool PointerLeads = true;
};

extern SessionState Session;

} // namespace game
