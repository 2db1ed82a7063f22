// Shared libraries opened at run time, through SDL's loader so the engine needs no dlopen of its
// own (in the browser there are none: what the game uses is linked in), and the standard error of
// work that chatters on it caught for the log.
#include "dynlib.h"

#include <tv/tv.h>

#if !defined(__EMSCRIPTEN__)
#include <SDL.h>
#endif

#include <unistd.h>

#include <cstdio>

namespace tv::detail {

#if defined(__EMSCRIPTEN__)

void* LoadSharedLibrary(const std::string&) {
  return nullptr;
}

void* LoadSharedSymbol(void*, const std::string&) {
  return nullptr;
}

void FreeSharedLibrary(void*) {}

#else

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

#endif

} // namespace tv::detail

namespace tv {

std::string CaptureStandardError(const std::function<void()>& work) {
  std::fflush(stderr);
  std::FILE* capture = std::tmpfile();
  const int saved = capture != nullptr ? ::dup(STDERR_FILENO) : -1;
  if (saved < 0 || ::dup2(::fileno(capture), STDERR_FILENO) < 0) {
    // Nowhere to put it: the work runs with standard error as it is.
    if (saved >= 0) ::close(saved);
    if (capture != nullptr) std::fclose(capture);
    work();
    return {};
  }
  // Put standard error back whatever the work does, even when it throws.
  struct Restore {
    int Saved;
    ~Restore() {
      std::fflush(stderr);
      ::dup2(Saved, STDERR_FILENO);
      ::close(Saved);
    }
  };
  {
    Restore restore{saved};
    try {
      work();
    } catch (...) {
      std::fclose(capture);
      throw;
    }
  }
  std::string text;
  std::rewind(capture);
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, capture)) > 0)
    text.append(buf, got);
  std::fclose(capture);
  return text;
}

} // namespace tv
