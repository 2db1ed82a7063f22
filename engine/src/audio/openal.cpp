// The sound library binding: run-time loading by file name, the entry points resolved by name,
// the default device with one context, and the listener.
#include "audio/openal.h"

#include "core.h"
#include "dynlib.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace tv::detail {

#define OPENAL_DEFINE(name, type) type name = nullptr;
OPENAL_ENTRY_POINTS(OPENAL_DEFINE, OPENAL_DEFINE)
#undef OPENAL_DEFINE

namespace {

void* Library = nullptr; // the library held since the last successful LoadAudioLibrary

#if !defined(__EMSCRIPTEN__)
// The game asks for the library by its Windows name; other platforms have their own.
#if defined(_WIN32)
constexpr const char* kPlatformOpenAL = "OpenAL32.dll";
#elif defined(__APPLE__)
constexpr const char* kPlatformOpenAL = "libopenal.1.dylib";
#else
constexpr const char* kPlatformOpenAL = "libopenal.so.1";
#endif

std::string PlatformLibraryName(const std::string& fileName) {
  static const std::string kWindowsName = "openal32.dll";
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == kWindowsName ? kPlatformOpenAL : fileName;
}

// Asks alGetProcAddress first, then the library's export table.
void* Resolve(const char* name) {
  void* p = nullptr;
  if (alGetProcAddress != nullptr) p = alGetProcAddress(name);
  if (p == nullptr) p = LoadSharedSymbol(Library, name);
  return p;
}
#endif

void ClearEntryPoints() {
#define OPENAL_CLEAR(name, type) name = nullptr;
  OPENAL_ENTRY_POINTS(OPENAL_CLEAR, OPENAL_CLEAR)
#undef OPENAL_CLEAR
}

} // namespace

ALenum AlFormat(SampleFormat format) {
  switch (format) {
  case SampleFormat::Mono8:
    return AL_FORMAT_MONO8;
  case SampleFormat::Mono16:
    return AL_FORMAT_MONO16;
  case SampleFormat::Stereo8:
    return AL_FORMAT_STEREO8;
  case SampleFormat::Stereo16:
    return AL_FORMAT_STEREO16;
  default:
    return 0;
  }
}

void AudioLog(const std::string& line) {
  if (Core* c = TheCore()) c->log.Write(line);
}

} // namespace tv::detail

namespace tv {

using namespace detail;

#if defined(__EMSCRIPTEN__)

// The browser's OpenAL is linked in: there is no file to load, and its functions are the entry
// points (the ones it lacks stay null). Library is then only a mark that the binding is made.
bool LoadAudioLibrary(const std::string&) {
  ClearEntryPoints();
  BindLinkedAudioLibrary();
  Library = &Library;
  return true;
}

#else

bool LoadAudioLibrary(const std::string& fileName) {
  if (Library != nullptr) {
    FreeSharedLibrary(Library);
    Library = nullptr;
  }
  ClearEntryPoints();
  Library = LoadSharedLibrary(PlatformLibraryName(fileName));
  alGetProcAddress =
      reinterpret_cast<LPALGETPROCADDRESS>(LoadSharedSymbol(Library, "alGetProcAddress"));
  if (Library == nullptr) return false;
#define OPENAL_RESOLVE(name, type) name = reinterpret_cast<type>(Resolve(#name));
  OPENAL_ENTRY_POINTS(OPENAL_RESOLVE, OPENAL_RESOLVE)
#undef OPENAL_RESOLVE
  return true;
}

#endif

bool AudioLibraryReady() {
  const void* used[] = {
      reinterpret_cast<void*>(alGetError),
      reinterpret_cast<void*>(alGenBuffers),
      reinterpret_cast<void*>(alDeleteBuffers),
      reinterpret_cast<void*>(alBufferData),
      reinterpret_cast<void*>(alGenSources),
      reinterpret_cast<void*>(alDeleteSources),
      reinterpret_cast<void*>(alSourcei),
      reinterpret_cast<void*>(alSourcef),
      reinterpret_cast<void*>(alSourcefv),
      reinterpret_cast<void*>(alGetSourcei),
      reinterpret_cast<void*>(alSourcePlay),
      reinterpret_cast<void*>(alSourceStop),
      reinterpret_cast<void*>(alSourcePause),
      reinterpret_cast<void*>(alListenerfv),
      reinterpret_cast<void*>(alcOpenDevice),
      reinterpret_cast<void*>(alcCreateContext),
      reinterpret_cast<void*>(alcMakeContextCurrent),
      reinterpret_cast<void*>(alcGetCurrentContext),
      reinterpret_cast<void*>(alcGetContextsDevice),
      reinterpret_cast<void*>(alcDestroyContext),
      reinterpret_cast<void*>(alcCloseDevice),
  };
  if (Library == nullptr) return false;
  return std::all_of(std::begin(used), std::end(used), [](const void* p) { return p != nullptr; });
}

std::vector<std::string> ResolvedAudioEntryPoints() {
  std::vector<std::string> names;
#define OPENAL_LIST(name, type)                                                                    \
  if (name != nullptr) names.push_back(#name);
  OPENAL_ENTRY_POINTS(OPENAL_LIST, OPENAL_LIST)
#undef OPENAL_LIST
  return names;
}

bool OpenAudioDevice() {
  if (!AudioLibraryReady()) return false;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) return false;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr) {
    alcCloseDevice(device);
    return false;
  }
  if (!alcMakeContextCurrent(context)) {
    alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  return true;
}

void CloseAudioDevice() {
  if (!AudioLibraryReady()) return;
  ALCcontext* context = alcGetCurrentContext();
  if (context == nullptr) return;
  ALCdevice* device = alcGetContextsDevice(context);
  alcMakeContextCurrent(nullptr); // a context is destroyed only once it is no longer current
  alcDestroyContext(context);
  alcCloseDevice(device);
}

void SetListener(const float position[3], const float velocity[3], const float orientation[6]) {
  alListenerfv(AL_POSITION, position);
  alListenerfv(AL_VELOCITY, velocity);
  alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace tv
