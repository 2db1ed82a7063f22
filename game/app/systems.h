// The game's long-lived systems: the application, the sound manager and the splash player.
// Start-up creates them and shutdown deletes them; null before and after.
#pragma once

namespace game {

class GameApp;
class SoundSystem;
class SplashScreen;

struct GameSystems {
  GameApp* App = nullptr;
  SoundSystem* Sound = nullptr;
  SplashScreen* Splash = nullptr;
};

extern GameSystems Systems;

} // namespace game
