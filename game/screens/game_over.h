// The game-over screen: the "Game_Over" picture fades in on black while it slowly grows,
// holds, fades out, and the main menu follows. It takes no input.
#pragma once

namespace game {

// One tick of the game-over state.
void GameOverScreen();

} // namespace game
