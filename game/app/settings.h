// The player's settings as config.ini holds them. Start-up reads them (ReadConfig) before the
// engine opens; the rest of the game only reads them.
#pragma once

#include "config/key_bindings.h"

#include <string>

namespace game {

struct GameSettings {
  int GfxDetail = 3;
  int FullScreen = 0;
  int ResX = 800, ResY = 600;
  int DebugMode = 0;
  int MouseSens = 1;
  int PlayIntro = 1;
  int ShowFps = 0;
  float Gamma = 1.0f;
  float VolSfx = 1.0f, VolMusic = 1.0f;
  std::string Language = "pl";
  config::Bindings Keys = config::DefaultBindings(); // [controls]
};

// Writes what the options screen changes (volumes, full screen, language, keys) into
// config.ini, keeping every other line; atomically. False (logged) when it cannot.
bool SaveSettings();

extern GameSettings Settings;

} // namespace game
