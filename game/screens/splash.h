// Full-screen presentations outside the menus: the splash player (one picture described by a
// small .mgs file, faded in, held and faded out), the intro logos and the credits.
#pragma once

#include "app/frame_task.h"

#include <tv/tv.h>

#include <string>

namespace game {

class SplashScreen {
public:
  // Reads the description file (relative to the game directory) and loads its picture and
  // sound. A file that does not exist leaves the player as it was (one log line).
  void Load(const std::string& name);
  // Draws one whole frame; true once the splash has ended (run out, or skipped when the file
  // allows it). A player with nothing loaded ends at once.
  bool Step();
  // Frees the picture and the sound and puts the player in its idle state.
  void Release();

  float Elapsed = 0.0f;                 // seconds since Load
  double TickNow = 0.0, TickPrev = 0.0; // engine milliseconds; TickPrev carries over splashes
  int TexId = -1;                       // "splashtex", -1 when released
  tv::Color BgColour = 0;
  float FadeInTime = 0.0f, ShowTime = 0.0f, FadeOutTime = 0.0f; // seconds
  bool EndByClick = false;
  std::string Sound;
  int SizeX = 0, SizeY = 0; // reference pixels; 0 = the whole screen; SizeY is not drawn
  bool AlphaKey = false;
  bool Loaded = false; // a description was read and not yet released
};

// Loads the splash and steps it, a frame per tick, until it ends.
FrameTask PlaySplash(std::string name);

// One tick of the intro logos and of the credits.
void IntroLogos();
void Credits();

} // namespace game
