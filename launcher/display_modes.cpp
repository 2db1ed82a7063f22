// DisplayModes: SDL's display modes of display 0, as the launcher's resolution list needs them.
#include "display_modes.h"

#include <SDL.h>

#include <cstdio>

namespace launcher {

namespace {
constexpr int kPrimaryDisplay = 0;

DisplayMode FromSdl(const SDL_DisplayMode& m) {
  // SDL names the depth of X's 8-8-8 true-colour modes 24 bits; the filter treats it as 32.
  return {static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.w, m.h, m.refresh_rate};
}
} // namespace

DisplayModes::DisplayModes() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // Ctrl+C and TERM keep ending the launcher
  videoUp_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoUp_) std::fprintf(stderr, "launcher: no display modes: %s\n", SDL_GetError());
  EnumModes();
}

DisplayModes::~DisplayModes() {
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DisplayModes::EnumModes() {
  Modes.clear();
  if (!videoUp_) return;
  Modes = launcher::EnumModes([](int n, DisplayMode& out) {
    SDL_DisplayMode m;
    if (n >= SDL_GetNumDisplayModes(kPrimaryDisplay)) return false;
    if (SDL_GetDisplayMode(kPrimaryDisplay, n, &m) != 0) return false;
    out = FromSdl(m);
    return true;
  });
}

bool DisplayModes::GetMode(int index, DisplayMode& out) const {
  if (index < 0 || index >= ModeCount()) return false;
  out = Modes[static_cast<size_t>(index)];
  return true;
}

bool DisplayModes::GetCurrentMode(DisplayMode& out) const {
  SDL_DisplayMode m;
  if (!videoUp_ || SDL_GetCurrentDisplayMode(kPrimaryDisplay, &m) != 0) return false;
  out = FromSdl(m);
  return true;
}

ModeList DisplayModes::FillModeList(int screenWidth, int screenHeight, int resX, int resY) const {
  DisplayMode current;
  GetCurrentMode(current);
  return launcher::FillModeList(Modes, current, screenWidth, screenHeight, resX, resY);
}

} // namespace launcher
