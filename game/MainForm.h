// The main window: start-up and shutdown, the frame loop and its states, level textures, and
// (as the game grows) level loading, objects and lifts, player, collision, input, camera and
// HUD. Its methods are split over Main*.cpp files by topic.
#pragma once

#include <string>
#include <vector>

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

  // Level and base textures (MainTextures.cpp).
  void LoadBaseTex();
  void LoadLevelTex(int n);
  void UnLoadLevelTex(int n);
};

extern TMainForm* MainForm;

} // namespace game
