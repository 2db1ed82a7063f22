// Key names on the desktop: SDL's, asked of SDL itself. Its scancode names are the same on every
// keyboard layout and need no SDL_Init (its own table, read as is), so the headless engine and
// tools have them too; once a window is up, SDL names a few keys as the X server's keymap does.
#include "keys.h"

#include <tv/tv.h>

#include <SDL_keyboard.h>
#include <SDL_scancode.h>
#include <SDL_stdinc.h>

namespace tv {

int KeyFromName(const std::string& sdlKeyName) {
  const size_t first = sdlKeyName.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  const std::string name = sdlKeyName.substr(first, sdlKeyName.find_last_not_of(" \t") - first + 1);
  SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str()); // ignores case
  if (sc == SDL_SCANCODE_UNKNOWN) {
    if (SDL_strcasecmp(name.c_str(), "Enter") == 0) sc = SDL_SCANCODE_RETURN;
    if (SDL_strcasecmp(name.c_str(), "Esc") == 0) sc = SDL_SCANCODE_ESCAPE;
  }
  return detail::DirectInputFromUsage(sc);
}

std::string KeyName(int code) {
  const int sc = detail::UsageFromDirectInput(code);
  if (sc == 0) return {};
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
  return name ? name : "";
}

} // namespace tv
