// The main window: start-up and shutdown, the frame loop and its states, level textures, and
// (as the game grows) level loading, objects and lifts, player, collision, input, camera and
// HUD. Its methods are split over Main*.cpp files by topic.
#pragma once

#include <string>
#include <vector>

namespace tv {
class TVScene;
}

namespace game {

class TMainForm {
public:
  // Start-up and shutdown (MainStartup.cpp).
  void FormCreate();
  void FormDestroy();
  void WczytajUstawienia();
  void EngineCreate();
  void EngineInit();
  void BuildPlayerColours();

  // Frame loop (MainLoop.cpp).
  void AppIdle(bool& done);
  void AutoDetail();
  void PartStartStop();
  void LoadingPicture();
  void PlayingFrame();

  // State handlers (MainLoop.cpp).
  void StateLoadFirstProfile();
  void StateQuitGame();

  // Level and base textures (MainTextures.cpp).
  void LoadBaseTex();
  void LoadLevelTex(int n);
  void UnLoadLevelTex(int n);
};

extern TMainForm* MainForm;

// View values from the surface size, and the detail table (engine set-up).
void ApplyAspect(int width, int height);
void ApplyDetail(int gfxDetail, tv::TVScene* scene);

// Frame-rate check: the first 121 playing frames are skipped, frames 122 to 240 averaged, and
// the decision falls in frame 240, once per run. Returns true on the frame that decided.
constexpr int kAutoDetailFrames = 120;
struct AutoDetailState {
  int Counter = -kAutoDetailFrames;
  float Sum = 0.0f;
  bool Done = false;
};
bool AutoDetailStep(AutoDetailState& st, float fps, int& detailLevel, float& fpsAverage);

// True once the window was closed or the --frames limit reached: screens that run their own
// loop of frames stop at once when it turns true.
bool AppQuitting();

} // namespace game
