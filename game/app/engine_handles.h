// The game's handles on the engine objects (created by start-up, released by shutdown) and the
// few helpers every module uses to reach them.
#pragma once

#include <tv/tv.h>

#include <string>

namespace game {

extern tv::TVEngine* Engine;
extern tv::TVInputEngine* InputEngine;
extern tv::TVGlobals* Globals;
extern tv::TVScene* Scene;
extern tv::TVTextureFactory* TexFactory;  // base textures
extern tv::TVTextureFactory* TexFactory2; // level textures
extern tv::TVScreen2DImmediate* Screen2D;
extern tv::TVScreen2DText* Screen2DText;
extern tv::TVMaterialFactory* MatFactory;
// Level lifetime (LoadLevel .. UnloadLevel); null outside a level.
extern tv::TVLandscape* Landscape;
extern tv::TVCamera* Camera;
extern tv::TVAtmosphere* Atmosphere;
extern tv::TVMesh* SkyMesh; // the backdrop
extern tv::TVMesh* SunMesh;
extern tv::TVMesh* PlayerMesh;
extern tv::TVMesh* CursorMesh; // the debug cursor
extern tv::TVKeyEvent* KeyBuffer;

// Log one line through the engine (dropped when there is no engine yet).
void WriteLog(const std::string& line);

} // namespace game
