// Definitions of the shared state declared in globals.h and engine_handles.h.
#include "app/globals.h"
#include "app/engine_handles.h"

namespace game {

// Defines the engine pointers and the settings, screen, mouse, camera and level values as plain
// variables. A start value stands until the owning module writes it, and nothing here ties related
// values together, so a writer that changes one must update its partners too.
tv::TVEngine* Engine = nullptr;
tv::TVInputEngine* InputEngine = nullptr;
tv::TVGlobals* Globals = nullptr;
tv::TVScene* Scene = nullptr;
tv::TVTextureFactory* TexFactory = nullptr;
tv::TVTextureFactory* TexFactory2 = nullptr;
tv::TVScreen2DImmediate* Screen2D = nullptr;
tv::TVScreen2DText* Screen2DText = nullptr;
tv::TVMaterialFactory* MatFactory = nullptr;
tv::TVLandscape* Landscape = nullptr;
tv::TVCamera* Camera = nullptr;
tv::TVAtmosphere* Atmosphere = nullptr;

void WriteLog(const std::string& line) {
  if (Engine) Engine->WriteLog(line);
}

int GfxDetail = 3, FullScreen = 0, ResX = 800, ResY = 600, DebugMode = 0, MouseSens = 1,
    PlayIntro = 1, ShowFps = 0;
float Gamma = 1.0f, VolSfx = 1.0f, VolMusic = 1.0f;
std::string Language = "pl";

int ScreenWidth = 800, ScreenHeight = 600;
// The scales fit the 800 by 600 start size above: 1.6 * 800 = 1280 and 1024/600 * 600 = 1024.
// Changing only the size would leave them out of step.
float RefScaleX = 1.6f, RefScaleY = 1024.0f / 600.0f, FieldOfView = 40.0f;
bool WideScreen = false, LowDetail = false;
int DetailLevel = 0;
int WindowCentreX = 0, WindowCentreY = 0;

// Set explicitly because a zero value would mean MainMenu; IntroLogos is -1.
State GameState = State::IntroLogos;
float FrameTimeMs = 0.0f;

int MouseX = 0, MouseY = 0, MouseButton3 = 0;
bool MouseButton1 = false, MouseButton2 = false, ClickLatch = false;

float CameraX = 0.0f, CameraY = 0.0f, CameraZ = 0.0f;

} // namespace game

namespace game {

int LoadedLevel = 0;
int Snowing = 0, MoveSky = 0;
bool WaterEnabled = false;
float WaterHeight = 0.0f;
float EndX = 0.0f, EndY = 0.0f;

int GoalsLeft = 0;
bool MissionEnded = false, PlayerDead = false;

float FpsAverage = 0.0f;

} // namespace game

namespace game {

tv::Color PlayerColours[kPlayerColourCount] = {};
// Indexed by the level number itself: 101 entries cover levels 0 to 100.
WorldMapSpot WorldMapSpots[kWorldMapSpotCount];

} // namespace game

namespace game {

tv::TVMesh* SkyMesh = nullptr;
tv::TVMesh* SunMesh = nullptr;

} // namespace game

namespace game {

float BannerTime = 0.0f;
float LevelIntroTime = 0.0f;

} // namespace game
