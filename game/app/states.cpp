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

#include <optional>
#include <string>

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
FrameTask AbandonLevel(GameApp& form, int level, bool unloadTextures, std::string why,
                       State fallback) {
  WriteLog("level " + std::to_string(level) + " cannot be played: " + why);
  if (Systems.Sound) Systems.Sound->StopAllSounds();
  co_await form.UnloadLevel();
  if (unloadTextures) co_await form.UnloadLevelTextures(level);
  Session.GameState = fallback;
}

// Loads the level (its pictures too when `withTextures`) and starts playing it; a level that
// cannot be played is abandoned for `fallback`.
FrameTask EnterLevel(GameApp& form, int level, bool withTextures, State fallback) {
  std::optional<std::string> failure;
  try {
    if (withTextures) co_await form.LoadLevelTextures(level);
    co_await form.LoadLevel(level);
  } catch (const LevelError& e) {
    failure = e.what();
  }
  if (failure) {
    co_await AbandonLevel(form, level, true, *failure, fallback);
    co_return;
  }
  co_await form.LoadingFrame();
  Session.GameState = State::Playing;
}

// The level and its pictures are taken down, its sounds stopped.
FrameTask TakeDownLevel(GameApp& form) {
  Systems.Sound->StopAllSounds();
  co_await form.UnloadLevel();
  co_await form.UnloadLevelTextures(World.LoadedLevel);
}

FrameTask LeaveLevel(GameApp& form) {
  co_await TakeDownLevel(form);
  Session.GameState = State::MainMenu;
}

FrameTask CompleteLevel(GameApp& form) {
  co_await TakeDownLevel(form);
  Profiles.Active.Level += 1;
  Profiles.Active.LevelsDone += 1;
  SaveProfile(Profiles.Index);
  Session.GameState =
      Profiles.Active.Level == kSecondHalfFirstLevel ? State::MidwaySequence : State::WorldMap;
  if (Profiles.Active.Level != kCampaignLevels) co_return;
  // The campaign is finished: a fresh start next time, the score kept.
  Profiles.Active.Created = false;
  Profiles.Active.Lives = kNewLives;
  Profiles.Active.Level = 0;
  Profiles.Active.LevelsDone = 0;
  SaveProfile(Profiles.Index);
  Session.GameState = State::EndSequence;
}

FrameTask LoseLife(GameApp& form) {
  if (Profiles.Active.Lives != 0) {
    SaveProfile(Profiles.Index);
    Systems.Sound->StopAllSounds();
    co_await form.UnloadLevel();
    co_await EnterLevel(form, Profiles.Active.Level, false, State::MainMenu);
    co_return;
  }
  co_await TakeDownLevel(form);
  Profiles.Active.Created = false;
  Profiles.Active.Lives = kNewLives;
  Profiles.Active.Level = CheckpointFor(Profiles.Active.Level);
  Profiles.Active.Score = 0;
  SaveProfile(Profiles.Index);
  Systems.Sound->PlaySound("game_over", 1.0f);
  Session.GameState = State::GameOver;
}

} // namespace

void GameApp::HandleLoadCampaignLevel() {
  RunAcrossFrames(EnterLevel(*this, Profiles.Active.Level, true, State::WorldMap));
}

void GameApp::HandleLoadFirstProfile() {
  LoadProfile(0);
  Session.GameState = State::MainMenu;
}

void GameApp::HandleLeaveLevel() {
  RunAcrossFrames(LeaveLevel(*this));
}

void GameApp::StartAtLevel(int level) {
  LoadProfile(0);
  Profiles.Active.Level = level;
  Session.GameState = State::LoadCampaignLevel;
}

void GameApp::HandleLevelComplete() {
  RunAcrossFrames(CompleteLevel(*this));
}

void GameApp::HandleLifeLost() {
  RunAcrossFrames(LoseLife(*this));
}

void GameApp::HandleQuit() {
  Engine->RequestQuit();
}

} // namespace game
