// The menu screens: the frame skeleton every screen shares (mouse, hover sound, click latch,
// cursor), the main menu with its new-game confirmation, and the pause menu.
#pragma once

namespace game {

constexpr int kNoMenuItem = 99;
constexpr int kMenuDelay_ms = 400; // after a confirmed choice, before the next screen

extern int MenuItem;     // item under the pointer this frame; kNoMenuItem for none
extern int MenuItemPrev; // MenuItem of the previous frame (of whichever screen drew it)
extern bool NewGameConfirm;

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
