// The transition states of the frame loop: loading and leaving a level, a completed level, a
// lost life, the first profile and quitting. Screens (menus, map, splashes) draw their own.
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/systems.h"
#include "audio/sound_system.h"
#include "world/campaign.h"
#include "world/level.h"
#include "world/level_textures.h"

namespace game {

namespace {

constexpr int kNewLives = 5;
// A game over sends the player back to the last of these levels at or before the one lost: the
// start, the start of the second half of the campaign, and level 6, where levels played past the
// campaign's six (with --start-level) begin again.
constexpr int kCheckpoints[] = {0, kSecondHalfFirstLevel, 6};

int CheckpointFor(int level) {
  int back = 0;
  for (int checkpoint : kCheckpoints)
    if (level >= checkpoint) back = checkpoint;
  return back;
}

// A level that cannot be entered is taken down again and the player goes back to `fallback`.
void AbandonLevel(GameApp& form, int level, bool unloadTextures, const LevelError& e,
                  State fallback) {
  WriteLog("level " + std::to_string(level) + " cannot be played: " + e.what());
  if (Systems.Sound) Systems.Sound->StopAllSounds();
  form.UnloadLevel();
  if (unloadTextures) form.UnloadLevelTextures(level);
  Session.GameState = fallback;
}

} // namespace

void GameApp::HandleLoadCampaignLevel() {
  const int level = Profiles.Active.Level;
  try {
    LoadLevelTextures(level);
    LoadLevel(level);
  } catch (const LevelError& e) {
    AbandonLevel(*this, level, true, e, State::WorldMap);
    return;
  }
  LoadingPicture();
  Session.GameState = State::Playing;
}

void GameApp::HandleLoadFirstProfile() {
  LoadProfile(0);
  Session.GameState = State::MainMenu;
}

void GameApp::HandleLeaveLevel() {
  Systems.Sound->StopAllSounds();
  UnloadLevel();
  UnloadLevelTextures(World.LoadedLevel);
  Session.GameState = State::MainMenu;
}

void GameApp::StartAtLevel(int level) {
  LoadProfile(0);
  Profiles.Active.Level = level;
  Session.GameState = State::LoadCampaignLevel;
}

void GameApp::HandleLevelComplete() {
  Systems.Sound->StopAllSounds();
  UnloadLevel();
  UnloadLevelTextures(World.LoadedLevel);
  Profiles.Active.Level += 1;
  Profiles.Active.LevelsDone += 1;
  SaveProfile(Profiles.Index);
  Session.GameState =
      Profiles.Active.Level == kSecondHalfFirstLevel ? State::MidwaySequence : State::WorldMap;
  if (Profiles.Active.Level != kCampaignLevels) return;
  // The campaign is finished: a fresh start next time, the score kept.
  Profiles.Active.Created = false;
  Profiles.Active.Lives = kNewLives;
  Profiles.Active.Level = 0;
  Profiles.Active.LevelsDone = 0;
  SaveProfile(Profiles.Index);
  Session.GameState = State::EndSequence;
}

void GameApp::HandleLifeLost() {
  if (Profiles.Active.Lives != 0) {
    SaveProfile(Profiles.Index);
    Systems.Sound->StopAllSounds();
    UnloadLevel();
    try {
      LoadLevel(Profiles.Active.Level);
    } catch (const LevelError& e) {
      AbandonLevel(*this, Profiles.Active.Level, true, e, State::MainMenu);
      return;
    }
    LoadingPicture();
    Session.GameState = State::Playing;
    return;
  }
  Systems.Sound->StopAllSounds();
  UnloadLevel();
  UnloadLevelTextures(World.LoadedLevel);
  Profiles.Active.Created = false;
  Profiles.Active.Lives = kNewLives;
  Profiles.Active.Level = CheckpointFor(Profiles.Active.Level);
  Profiles.Active.Score = 0;
  SaveProfile(Profiles.Index);
  Systems.Sound->PlaySound("game_over", 1.0f);
  Session.GameState = State::GameOver;
}

void GameApp::HandleQuit() {
  Engine->RequestQuit();
}

} // namespace game
