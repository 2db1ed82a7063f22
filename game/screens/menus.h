// The menu screens: the frame skeleton every screen shares (mouse, hover sound, click latch,
// cursor), the main menu with its new-game confirmation, and the pause menu.
#pragma once

#include "screens/screen_state.h"

namespace game {

constexpr int kMenuDelay_ms = 400; // after a confirmed choice, before the next screen

// The shared frame skeleton, in the order a screen runs it.
void ReadMouse();
void BeginScreen(); // BeginFrame, blend mode 5
void HoverSound();  // "menu_ontop" when the pointer reaches another item
// The first button: a press not yet taken (the latch is clear) is taken and latched. Screens
// that take a click without latching it pass latch = false.
bool TakeClick(bool latch = true);
void DrawCursor(); // the rocking arrow at the pointer
void EndScreen();  // EndFrame

// One frame of each screen.
void MainMenu();
void PauseMenu();

} // namespace game
