// The OpenAL binding: the library is opened at run time by file name and its entry points are
// resolved by name; the default device with one context; the game's own RIFF/WAVE reader.
#pragma once

// Types and constants only: every OpenAL function is reached through the pointers below.
#define AL_NO_PROTOTYPES
#define ALC_NO_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <string>

namespace game {

using LPALHINT = void(AL_APIENTRY*)(ALenum target, ALenum mode); // not in the 1.1 headers

// Every entry point the binding resolves, in the order it resolves them.
#define OPENAL_ENTRY_POINTS(X)                                                                     \
  X(alGetProcAddress, LPALGETPROCADDRESS)                                                          \
  X(alEnable, LPALENABLE)                                                                          \
  X(alDisable, LPALDISABLE)                                                                        \
  X(alIsEnabled, LPALISENABLED)                                                                    \
  X(alHint, LPALHINT)                                                                              \
  X(alGetBooleanv, LPALGETBOOLEANV)                                                                \
  X(alGetIntegerv, LPALGETINTEGERV)                                                                \
  X(alGetFloatv, LPALGETFLOATV)                                                                    \
  X(alGetDoublev, LPALGETDOUBLEV)                                                                  \
  X(alGetString, LPALGETSTRING)                                                                    \
  X(alGetBoolean, LPALGETBOOLEAN)                                                                  \
  X(alGetInteger, LPALGETINTEGER)                                                                  \
  X(alGetFloat, LPALGETFLOAT)                                                                      \
  X(alGetDouble, LPALGETDOUBLE)                                                                    \
  X(alGetError, LPALGETERROR)                                                                      \
  X(alIsExtensionPresent, LPALISEXTENSIONPRESENT)                                                  \
  X(alGetEnumValue, LPALGETENUMVALUE)                                                              \
  X(alListenerf, LPALLISTENERF)                                                                    \
  X(alListener3f, LPALLISTENER3F)                                                                  \
  X(alListenerfv, LPALLISTENERFV)                                                                  \
  X(alListeneri, LPALLISTENERI)                                                                    \
  X(alListener3i, LPALLISTENER3I)                                                                  \
  X(alListeneriv, LPALLISTENERIV)                                                                  \
  X(alGetListeneriv, LPALGETLISTENERIV)                                                            \
  X(alGetListenerfv, LPALGETLISTENERFV)                                                            \
  X(alGenSources, LPALGENSOURCES)                                                                  \
  X(alDeleteSources, LPALDELETESOURCES)                                                            \
  X(alIsSource, LPALISSOURCE)                                                                      \
  X(alSourcei, LPALSOURCEI)                                                                        \
  X(alSource3i, LPALSOURCE3I)                                                                      \
  X(alSourceiv, LPALSOURCEIV)                                                                      \
  X(alSourcef, LPALSOURCEF)                                                                        \
  X(alSource3f, LPALSOURCE3F)                                                                      \
  X(alSourcefv, LPALSOURCEFV)                                                                      \
  X(alGetSourcei, LPALGETSOURCEI)                                                                  \
  X(alGetSource3i, LPALGETSOURCE3I)                                                                \
  X(alGetSourceiv, LPALGETSOURCEIV)                                                                \
  X(alGetSourcef, LPALGETSOURCEF)                                                                  \
  X(alGetSource3f, LPALGETSOURCE3F)                                                                \
  X(alGetSourcefv, LPALGETSOURCEFV)                                                                \
  X(alSourcePlay, LPALSOURCEPLAY)                                                                  \
  X(alSourcePause, LPALSOURCEPAUSE)                                                                \
  X(alSourceStop, LPALSOURCESTOP)                                                                  \
  X(alSourceRewind, LPALSOURCEREWIND)                                                              \
  X(alSourcePlayv, LPALSOURCEPLAYV)                                                                \
  X(alSourceStopv, LPALSOURCESTOPV)                                                                \
  X(alSourceRewindv, LPALSOURCEREWINDV)                                                            \
  X(alSourcePausev, LPALSOURCEPAUSEV)                                                              \
  X(alGenBuffers, LPALGENBUFFERS)                                                                  \
  X(alDeleteBuffers, LPALDELETEBUFFERS)                                                            \
  X(alIsBuffer, LPALISBUFFER)                                                                      \
  X(alBufferData, LPALBUFFERDATA)                                                                  \
  X(alBufferi, LPALBUFFERI)                                                                        \
  X(alBuffer3i, LPALBUFFER3I)                                                                      \
  X(alBufferiv, LPALBUFFERIV)                                                                      \
  X(alBufferf, LPALBUFFERF)                                                                        \
  X(alBuffer3f, LPALBUFFER3F)                                                                      \
  X(alBufferfv, LPALBUFFERFV)                                                                      \
  X(alGetBufferi, LPALGETBUFFERI)                                                                  \
  X(alGetBuffer3i, LPALGETBUFFER3I)                                                                \
  X(alGetBufferiv, LPALGETBUFFERIV)                                                                \
  X(alGetBufferf, LPALGETBUFFERF)                                                                  \
  X(alGetBuffer3f, LPALGETBUFFER3F)                                                                \
  X(alGetBufferfv, LPALGETBUFFERFV)                                                                \
  X(alSourceQueueBuffers, LPALSOURCEQUEUEBUFFERS)                                                  \
  X(alSourceUnqueueBuffers, LPALSOURCEUNQUEUEBUFFERS)                                              \
  X(alDistanceModel, LPALDISTANCEMODEL)                                                            \
  X(alDopplerFactor, LPALDOPPLERFACTOR)                                                            \
  X(alDopplerVelocity, LPALDOPPLERVELOCITY)                                                        \
  X(alSpeedOfSound, LPALSPEEDOFSOUND)                                                              \
  X(alcCreateContext, LPALCCREATECONTEXT)                                                          \
  X(alcMakeContextCurrent, LPALCMAKECONTEXTCURRENT)                                                \
  X(alcProcessContext, LPALCPROCESSCONTEXT)                                                        \
  X(alcSuspendContext, LPALCSUSPENDCONTEXT)                                                        \
  X(alcDestroyContext, LPALCDESTROYCONTEXT)                                                        \
  X(alcGetError, LPALCGETERROR)                                                                    \
  X(alcGetCurrentContext, LPALCGETCURRENTCONTEXT)                                                  \
  X(alcOpenDevice, LPALCOPENDEVICE)                                                                \
  X(alcCloseDevice, LPALCCLOSEDEVICE)                                                              \
  X(alcIsExtensionPresent, LPALCISEXTENSIONPRESENT)                                                \
  X(alcGetProcAddress, LPALCGETPROCADDRESS)                                                        \
  X(alcGetEnumValue, LPALCGETENUMVALUE)                                                            \
  X(alcGetContextsDevice, LPALCGETCONTEXTSDEVICE)                                                  \
  X(alcGetString, LPALCGETSTRING)                                                                  \
  X(alcGetIntegerv, LPALCGETINTEGERV)                                                              \
  X(alcCaptureOpenDevice, LPALCCAPTUREOPENDEVICE)                                                  \
  X(alcCaptureCloseDevice, LPALCCAPTURECLOSEDEVICE)                                                \
  X(alcCaptureStart, LPALCCAPTURESTART)                                                            \
  X(alcCaptureStop, LPALCCAPTURESTOP)                                                              \
  X(alcCaptureSamples, LPALCCAPTURESAMPLES)

// Null until LoadOpenALLibrary resolves them; null again after a failed load.
#define OPENAL_DECLARE(name, type) extern type name;
OPENAL_ENTRY_POINTS(OPENAL_DECLARE)
#undef OPENAL_DECLARE

// Loads the library ("OpenAL32.dll" stands for the platform's OpenAL Soft) and resolves every
// entry point; false when the library cannot be loaded.
bool LoadOpenALLibrary(const std::string& fileName);
// True when the library is held and every entry point the game calls is resolved.
bool OpenALReady();
// Opens the default device with one context and makes it current; false (nothing held) when
// there is no library or no device.
bool OpenSoundDevice();
// Destroys the current context and closes its device; nothing when none is current.
void CloseSoundDevice();

// A readable, seekable view of bytes in memory (a whole WAVE file).
struct ByteStream {
  const uint8_t* Data = nullptr;
  int64_t Size = 0;
  int64_t Position = 0;

  int64_t Left() const { return Size - Position; }
  // Copies n bytes and moves on; false (nothing moved) when fewer are left.
  bool Read(void* out, int64_t n);
  // Moves forward n bytes; false (nothing moved) when that leaves the stream.
  bool Skip(int64_t n);
};

// The WAVE reader. Each output is written only when its value is found; true when a data chunk
// was read. `data` then holds a block from the reader (release it with FreeWaveData).
bool ReadWaveStream(ByteStream& stream, ALenum& format, uint8_t*& data, int32_t& size,
                    int32_t& freq);
// Reads the whole file and runs ReadWaveStream on it; throws std::runtime_error when the file
// cannot be opened.
bool ReadWaveFile(const std::string& fileName, ALenum& format, uint8_t*& data, int32_t& size,
                  int32_t& freq);
// Releases a block returned by the reader and clears the pointer; null does nothing.
void FreeWaveData(uint8_t*& data);

} // namespace game
