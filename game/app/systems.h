// The game's long-lived systems: the sound manager and the splash player.
// Start-up creates them and shutdown deletes them; null before and after.
#pragma once

namespace game {

class SoundSystem;
class SplashScreen;

struct GameSystems {
  SoundSystem* Sound = nullptr;
  SplashScreen* Splash = nullptr;
};

extern GameSystems Systems;

} // namespace game
