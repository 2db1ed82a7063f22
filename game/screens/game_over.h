// The game-over screen: the "Game_Over" picture fades in on black while it slowly grows,
// holds, fades out, and the main menu follows. It takes no input.
#pragma once

namespace game {

// The screen's clock in 1/30 s (0.03 per millisecond of frame time); back to 0 when the
// sequence ends, so every game over plays it whole.
extern float GameOverTime;

// One tick of the game-over state.
void GameOverScreen();

} // namespace game
