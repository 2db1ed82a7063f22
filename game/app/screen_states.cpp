// The screen states of the frame loop: each runs one frame of its screen, except the intro and
// end sequences, which play their splashes to the end inside one tick.
#include "app/engine_handles.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/profiles.h"
#include "audio/sound_system.h"
#include "screens/game_over.h"
#include "screens/menus.h"
#include "screens/splash.h"
#include "screens/world_map.h"

namespace game {

namespace {

// The hero's story before the first level: why it sets out, what it collects, where it goes.
constexpr const char* kIntroSplashes[] = {"splash/intro1.mgs", "splash/intro2.mgs",
                                          "splash/intro3.mgs"};
constexpr const char* kEndSplash = "splash/end.mgs";
constexpr float kSplashMusicVolume = 0.2f;

} // namespace

void GameApp::HandleIntroLogos() {
  IntroLogos();
}
void GameApp::HandleMainMenu() {
  MainMenu();
}
void GameApp::HandlePauseMenu() {
  PauseMenu();
}
void GameApp::HandleCredits() {
  Credits();
}
void GameApp::HandleWorldMap() {
  WorldMap(Profile.Level);
}
void GameApp::HandleGameOver() {
  GameOverScreen();
}

void GameApp::HandleIntroSequence() {
  SoundSys->LoadSound("splash_music", true, kSplashMusicVolume, 1.0f, false);
  SoundSys->PlaySound("splash_music", 1.0f);
  for (const char* splash : kIntroSplashes) {
    if (!PlaySplash(splash)) return; // the program is quitting
  }
  SoundSys->StopAllSounds();
  SoundSys->UnLoadSound("splash_music");
  GameState = State::WorldMap;
}

void GameApp::HandleEndSequence() {
  if (!PlaySplash(kEndSplash)) return;
  GameState = State::MainMenu;
}

} // namespace game
