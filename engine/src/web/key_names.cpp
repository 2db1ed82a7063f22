// Key names in the browser, which has no SDL to ask: SDL's names from the engine's key table.
#include "keys.h"

#include <tv/tv.h>

namespace tv {

int KeyFromName(const std::string& sdlKeyName) {
  return detail::DirectInputFromKeyName(sdlKeyName);
}

std::string KeyName(int code) {
  return detail::KeyNameOfDirectInput(code);
}

} // namespace tv
