// The game's engine handles and every shared state struct, defined in one place; each header
// says which module owns its struct.
#include "actors/actors.h"
#include "actors/hero.h"
#include "app/engine_handles.h"
#include "app/paths.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "app/view.h"
#include "screens/fonts.h"
#include "screens/popups.h"
#include "screens/screen_state.h"
#include "world/level.h"
#include "world/level_textures.h"

namespace game {

// Gives the shared engine pointers and state structs static storage, so that modules reach them by
// name instead of passing them around. The pointers start null, and WriteLog, Input and
// UpdateCamera test some of them before use.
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
tv::TVMesh* SkyMesh = nullptr;
tv::TVMesh* SunMesh = nullptr;
tv::TVMesh* PlayerMesh = nullptr;
tv::TVMesh* CursorMesh = nullptr;
tv::TVKeyEvent* KeyBuffer = nullptr;

// A line written while Engine is null is dropped without a sign, so a call made before the engine
// exists does nothing; main's report of a failed StartUp can rely on that.
void WriteLog(const std::string& line) {
  if (Engine) Engine->WriteLog(line);
}

GameSettings Settings;
GamePaths Paths;
SessionState Session;
ViewState View;
GameSystems Systems;
ProfileState Profiles;
WorldState World;
LevelPictures Pictures;
HeroState Hero;
ActorState Actors;
PopUpTable PopUps;
ScreenState Screens;
FontAtlases Fonts;

} // namespace game
