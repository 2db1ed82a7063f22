// The game application: start-up and shutdown, the frame loop and its states, level loading
// and textures, objects and lifts, the hero, collision, input and the camera. Its methods are
// split over the files named beside each group.
#pragma once

#include "app/frame_task.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tv {
class TVScene;
}

namespace game {

class GameApp {
public:
  // Start-up and shutdown (startup.cpp).
  void StartUp();
  void ShutDown();
  void ReadConfig();
  void ReadKeyBindings(); // [controls], once the log is open
  void EngineCreate();
  void EngineInit();
  void BuildPlayerColours();

  // Frame loop (frame_loop.cpp). RunTick shows one frame; it returns true when a step of the
  // game has ended with it (false while a step spanning frames is still under way).
  bool RunTick();
  bool GoOnWithStep(); // a tick of the step under way
  void EndTick();      // the playing frame, the sounds and the events, once a tick's step has ended
  // Runs a step that spans frames: the frame loop goes on with it, a frame per tick, to its end.
  void RunAcrossFrames(FrameTask step);
  void DropStepUnderWay();   // at shutdown: a step cut short by quitting
  void FinishStepUnderWay(); // runs the step under way through all its frames at once (tests)
  void AutoDetail();
  void PartStartStop();
  void LoadingPicture();
  // co_await LoadingFrame(): the loading picture is the tick's frame; loading goes on in the
  // next tick.
  NextFrame LoadingFrame();
  void PlayingFrame();
  // Everything of a playing frame that changes the game: the hero, the actors, the objects, the
  // timers and the HUD's clocks, in their fixed order.
  void StepLevel();
  // The playing frame's picture as the step left the game; changes nothing of it.
  void DrawLevel();

  // State handlers (states.cpp). Loading, leaving and the transitions between levels run
  // across frames, showing the loading picture.
  void HandleLoadCampaignLevel();
  void HandleLoadFirstProfile();
  void HandleLeaveLevel();
  void HandleLevelComplete();
  void HandleLifeLost();
  void HandleQuit();
  // Skips the intro and menus: the next tick loads campaign level N with profile slot 0.
  void StartAtLevel(int level);

  // Screen states (screen_states.cpp): one frame of a screen, or the start of a splash sequence
  // that runs across frames.
  void HandleIntroLogos();
  void HandleMainMenu();
  void HandlePauseMenu();
  void HandleCredits();
  void HandleOptions();
  void HandleWorldMap();
  void HandleGameOver();
  void HandleEndSequence();
  void HandleIntroSequence();
  void HandleMidwaySequence();

  // The 2D layer of a playing frame (hud.cpp): its step (pop-ups, the debug read-out's probe,
  // the mission banner, the flash, the level start; sounds and the level's end), then its
  // drawing, which reads only: debug markers, HUD, debug read-out, flash, level start.
  void StepHud();
  void Draw2DLayer();

  // Level loading (level_load.cpp), across frames. LoadLevel ends in LevelError when the level
  // is unusable.
  FrameTask LoadLevel(int n);
  FrameTask UnloadLevel();

  // Input and camera (play_input.cpp).
  void Input();
  void UpdateCamera();
  void UpdateDebugCursor();

  // Player control (actors/hero.cpp).
  void UpdateHero();
  void SetHeroPosition();
  void GodModeOn(int seconds);
  void GodModeOff();
  void Flash(float seconds, float alpha);
  // The stomp test of one live enemy under the falling hero (its position, half width and the
  // offsets of its stomp zone from its y): costs it a hit point and bounces the hero. True on
  // a stomp.
  bool StompEnemy(float x, float y, float halfWidth, float zoneBottomOffset, float zoneTopOffset,
                  int& health);
  // Degrees folded into -180..180 by one turn at most.
  static float WrapAngle(float a);

  // Collision (collision.cpp).
  void CollideHero();

  // Level objects and lifts (scenery.cpp).
  void BuildLiftTable();
  void MoveLifts();
  // The objects' sway, the hazards' touch and the actors' step, in the order the pass draws
  // them; counts the objects the pass will draw.
  void StepScenery();
  // Reads only: the objects, the actors and the particle bands as the last steps left them.
  void DrawScenery();

  // Level and base textures (level_textures.cpp).
  void LoadBaseTextures();
  FrameTask LoadLevelTextures(int n);
  FrameTask UnloadLevelTextures(int n);
};

// A level that cannot be entered: a table or landscape file is missing, short or out of range.
class LevelError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Half the width of the view at depth z, as the object pass culls by it.
float ViewHalfWidth(float z, bool wide);

// View values from the surface size, and the detail table (engine set-up).
void ApplyAspect(int width, int height);
void ApplyDetail(int gfxDetail);

// Frame-rate check: the first 121 playing frames are skipped, frames 122 to 240 averaged, and
// the decision falls in frame 240, once per run. Returns true on the frame that decided.
constexpr int kAutoDetailFrames = 120;
struct AutoDetailState {
  int Counter = -kAutoDetailFrames;
  float Sum = 0.0f;
  bool Done = false;
};
bool AutoDetailStep(AutoDetailState& st, float fps, int& detailLevel, float& fpsAverage);

// True once the window was closed or the --frames limit reached: the frame loop stops.
bool GameShouldQuit();

} // namespace game
