// The screen states of the frame loop: each runs one frame of its screen, except the intro and
// end sequences, which play their splashes to the end inside one tick.
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/systems.h"
#include "audio/sound_system.h"
#include "screens/game_over.h"
#include "screens/menus.h"
#include "screens/options.h"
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
void GameApp::HandleOptions() {
  OptionsScreen();
}
void GameApp::HandleWorldMap() {
  WorldMap(Profiles.Active.Level);
}
void GameApp::HandleGameOver() {
  GameOverScreen();
}

void GameApp::HandleIntroSequence() {
  Systems.Sound->LoadSound("splash_music", true, kSplashMusicVolume, 1.0f, false);
  Systems.Sound->PlaySound("splash_music", 1.0f);
  for (const char* splash : kIntroSplashes) {
    if (!PlaySplash(splash)) return; // the program is quitting
  }
  Systems.Sound->StopAllSounds();
  Systems.Sound->UnLoadSound("splash_music");
  Session.GameState = State::WorldMap;
}

void GameApp::HandleEndSequence() {
  if (!PlaySplash(kEndSplash)) return;
  Session.GameState = State::MainMenu;
}

} // namespace game
