// The options screen, reached from the main menu and the pause menu: music and effect volumes,
// full screen, language and the keys of play, saved to config.ini when the screen is left.
#pragma once

#include "app/session.h"

namespace game {

// Enters the options screen; it goes back to `from` when left.
void OpenOptions(State from);
// One tick of the options screen.
void OptionsScreen();

} // namespace game
