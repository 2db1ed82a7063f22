// The screen states of the frame loop: each runs one frame of its screen; the story sequences
// (the intro, the way past the frozen peaks, the end) play their splashes across frames, one a
// tick.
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

#include <span>

namespace game {

namespace {

// The hero's story before the first level: why it sets out, what it collects, where it goes.
constexpr const char* kIntroSplashes[] = {"splash/intro1.mgs", "splash/intro2.mgs",
                                          "splash/intro3.mgs"};
// Over the frozen peaks: the road leads down into the dusky woods and on to the aurora.
constexpr const char* kMidwaySplashes[] = {"splash/midway.mgs"};
constexpr const char* kEndSplash = "splash/end.mgs";
constexpr float kSplashMusicVolume = 0.2f;

// Plays the story's splashes over the splash music, then shows the world map. The next splash
// starts in the tick after the last frame of the one before.
FrameTask PlayStory(std::span<const char* const> splashes) {
  Systems.Sound->LoadSound("splash_music", true, kSplashMusicVolume, 1.0f, false);
  Systems.Sound->PlaySound("splash_music", 1.0f);
  for (size_t i = 0; i < splashes.size(); ++i) {
    if (i > 0) co_await NextFrame{};
    co_await PlaySplash(splashes[i]);
  }
  Systems.Sound->StopAllSounds();
  Systems.Sound->UnLoadSound("splash_music");
  Session.GameState = State::WorldMap;
}

FrameTask PlayEnding() {
  co_await PlaySplash(kEndSplash);
  Session.GameState = State::MainMenu;
}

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
  RunAcrossFrames(PlayStory(kIntroSplashes));
}

void GameApp::HandleMidwaySequence() {
  RunAcrossFrames(PlayStory(kMidwaySplashes));
}

void GameApp::HandleEndSequence() {
  RunAcrossFrames(PlayEnding());
}

} // namespace game
