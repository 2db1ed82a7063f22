// Shared libraries opened at run time, through SDL's loader so the game stays free of dlopen.
#include <tv/tv.h>

#include <SDL.h>

namespace tv {

void* LoadSharedLibrary(const std::string& file) {
  return SDL_LoadObject(file.c_str());
}

void* LoadSharedSymbol(void* library, const std::string& name) {
  if (library == nullptr) return nullptr;
  return SDL_LoadFunction(library, name.c_str());
}

void FreeSharedLibrary(void* library) {
  if (library != nullptr) SDL_UnloadObject(library);
}

} // namespace tv
