// The transition states of the frame loop: loading and leaving a level, a completed level, a
// lost life, the first profile and quitting. Screens (menus, map, splashes) draw their own.
#include "app/engine_handles.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/profiles.h"
#include "audio/sound_system.h"
#include "world/level_textures.h"

namespace game {

namespace {

constexpr int kCampaignLevels = 3;
constexpr int kNewLives = 5;

// A level that cannot be entered is taken down again and the player goes back to `fallback`.
void AbandonLevel(GameApp& form, int level, bool unloadTextures, const LevelError& e,
                  State fallback) {
  WriteLog("level " + std::to_string(level) + " cannot be played: " + e.what());
  if (SoundSys) SoundSys->StopAllSounds();
  form.UnloadLevel();
  if (unloadTextures) form.UnloadLevelTextures(level);
  GameState = fallback;
}

} // namespace

void GameApp::HandleLoadCampaignLevel() {
  const int level = Profile.Level;
  try {
    LoadLevelTextures(level);
    LoadLevel(level);
  } catch (const LevelError& e) {
    AbandonLevel(*this, level, true, e, State::WorldMap);
    return;
  }
  LoadingPicture();
  GameState = State::Playing;
}

void GameApp::HandleLoadFirstProfile() {
  LoadProfile(0);
  GameState = State::MainMenu;
}

void GameApp::HandleLeaveLevel() {
  SoundSys->StopAllSounds();
  UnloadLevel();
  UnloadLevelTextures(LoadedLevel);
  GameState = State::MainMenu;
}

void GameApp::HandleLevelComplete() {
  SoundSys->StopAllSounds();
  UnloadLevel();
  UnloadLevelTextures(LoadedLevel);
  Profile.Level += 1;
  Profile.LevelsDone += 1;
  SaveProfile(ProfileIndex);
  GameState = State::WorldMap;
  if (Profile.Level != kCampaignLevels) return;
  // The campaign is finished: a fresh start next time, the score kept.
  Profile.Created = false;
  Profile.Lives = kNewLives;
  Profile.Level = 0;
  Profile.LevelsDone = 0;
  SaveProfile(ProfileIndex);
  GameState = State::EndSequence;
}

void GameApp::HandleLifeLost() {
  if (Profile.Lives != 0) {
    SaveProfile(ProfileIndex);
    SoundSys->StopAllSounds();
    UnloadLevel();
    try {
      LoadLevel(Profile.Level);
    } catch (const LevelError& e) {
      AbandonLevel(*this, Profile.Level, true, e, State::MainMenu);
      return;
    }
    LoadingPicture();
    GameState = State::Playing;
    return;
  }
  SoundSys->StopAllSounds();
  UnloadLevel();
  UnloadLevelTextures(LoadedLevel);
  Profile.Created = false;
  Profile.Lives = kNewLives;
  Profile.Level = Profile.Level > 5 ? 6 : 0;
  Profile.Score = 0;
  SaveProfile(ProfileIndex);
  SoundSys->PlaySound("game_over", 1.0f);
  GameState = State::GameOver;
}

void GameApp::HandleQuit() {
  Engine->RequestQuit();
}

} // namespace game
