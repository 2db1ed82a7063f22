// State shared across the game's modules: settings, screen values, the game state, the frame
// time, the mouse, and the player, camera and level values the actors read. Each value is
// owned (written) by one module, named beside it; the others only read it.
#pragma once

#include <tv/tv.h>

#include <string>

namespace game {

// The game's states. The numbers are the ones the state log writes.
enum class State : int {
  IntroLogos = -1,
  MainMenu = 0,
  LoadCampaignLevel = 1,
  Playing = 2,
  LoadFirstProfile = 3,
  LeaveLevel = 4,
  PauseMenu = 5,
  LevelComplete = 6,
  Credits = 7,
  WorldMap = 11,
  LifeLost = 15,
  GameOver = 16,
  EndSequence = 17,
  IntroSequence = 18,
  Quit = 66,
};

// Settings from config.ini (start-up).
extern int GfxDetail, FullScreen, ResX, ResY, DebugMode, MouseSens, PlayIntro, ShowFps;
extern float Gamma, VolSfx, VolMusic;
extern std::string Language;

// Screen values (engine set-up).
extern int ScreenWidth, ScreenHeight;
extern float RefScaleX, RefScaleY, FieldOfView;
extern bool WideScreen, LowDetail;
extern int DetailLevel;
extern int WindowCentreX, WindowCentreY;

// Frame loop.
extern State GameState;
extern float FrameTimeMs;

// Mouse (screens and input).
extern int MouseX, MouseY, MouseButton3;
extern bool MouseButton1, MouseButton2, ClickLatch;

// Camera (input and camera).
extern float CameraX, CameraY, CameraZ;

} // namespace game

namespace game {

// Level values (level loading owns them; the frame loop and the actors read them).
extern int LoadedLevel;
extern int Snowing, MoveSky;
extern bool WaterEnabled;
extern float WaterHeight;
extern float EndX, EndY;

// Player values the frame loop reads (player control owns them).
extern int GoalsLeft;
extern bool MissionEnded, PlayerDead;

// Frame-rate check (frame loop); shown by the debug overlay.
extern float FpsAverage;

} // namespace game

namespace game {

// Colours a new profile can take, built at start-up.
constexpr int kPlayerColourCount = 6;
extern tv::Color PlayerColours[kPlayerColourCount];

// World-map position and picture of each level, from lvl\global.mgi.
struct WorldMapSpot {
  float X = 0.0f, Y = 0.0f;
  std::string Pic;
};
constexpr int kWorldMapSpotCount = 101; // levels 0..100
extern WorldMapSpot WorldMapSpots[kWorldMapSpotCount];

} // namespace game

namespace game {

// The backdrop and sun meshes of the loaded level (level loading owns them).
extern tv::TVMesh* SkyMesh;
extern tv::TVMesh* SunMesh;

} // namespace game

namespace game {

// Level-start timers, reset by level loading: the end-of-mission banner's clock (pop-ups) and
// the start fade of the HUD.
extern float BannerTime;
extern float LevelIntroTime;

} // namespace game
