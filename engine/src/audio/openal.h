// The sound library's entry points, resolved at run time by name (audio/openal.cpp), and the
// AL form of the engine's sample formats. Only the engine's audio files include this.
#pragma once

// Types and constants only: every OpenAL function is reached through the pointers below.
#define AL_NO_PROTOTYPES
#define ALC_NO_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>

#include <tv/audio.h>

namespace tv::detail {

using LPALHINT = void(AL_APIENTRY*)(ALenum target, ALenum mode); // not in the 1.1 headers

// Every entry point the binding resolves, in the order it resolves them. Y marks the ones the
// browser's OpenAL (emscripten's, on Web Audio) does not have.
#define OPENAL_ENTRY_POINTS(X, Y)                                                                  \
  Y(alGetProcAddress, LPALGETPROCADDRESS)                                                          \
  X(alEnable, LPALENABLE)                                                                          \
  X(alDisable, LPALDISABLE)                                                                        \
  X(alIsEnabled, LPALISENABLED)                                                                    \
  Y(alHint, LPALHINT)                                                                              \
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
  Y(alcGetProcAddress, LPALCGETPROCADDRESS)                                                        \
  X(alcGetEnumValue, LPALCGETENUMVALUE)                                                            \
  X(alcGetContextsDevice, LPALCGETCONTEXTSDEVICE)                                                  \
  X(alcGetString, LPALCGETSTRING)                                                                  \
  X(alcGetIntegerv, LPALCGETINTEGERV)                                                              \
  X(alcCaptureOpenDevice, LPALCCAPTUREOPENDEVICE)                                                  \
  X(alcCaptureCloseDevice, LPALCCAPTURECLOSEDEVICE)                                                \
  X(alcCaptureStart, LPALCCAPTURESTART)                                                            \
  X(alcCaptureStop, LPALCCAPTURESTOP)                                                              \
  X(alcCaptureSamples, LPALCCAPTURESAMPLES)

// Null until LoadAudioLibrary resolves them; null again after a failed load.
#define OPENAL_DECLARE(name, type) extern type name;
// Both slots take the same macro, so the Y names get a pointer here too and code that mentions
// them compiles for the browser as well as the desktop. X(alEnable, LPALENABLE), for example,
// expands to "extern LPALENABLE alEnable;". These are declarations only: each pointer needs
// exactly one definition in a source file, and a name added to the list is declared here without
// further edits. A call such as alGenBuffers(1, &id_) in the sound objects reads like a plain
// function call but goes through the pointer, so it is undefined behaviour while that pointer is
// null; SoundSource::Gain and SoundBuffer::StoredBytes test theirs first.
OPENAL_ENTRY_POINTS(OPENAL_DECLARE, OPENAL_DECLARE)
#undef OPENAL_DECLARE

#if defined(__EMSCRIPTEN__)
// Points every entry point the browser's OpenAL has at its linked-in function (web/).
void BindLinkedAudioLibrary();
#endif

// The AL format of a sample layout; 0 for None, which the library refuses.
ALenum AlFormat(SampleFormat format);

// One line in the engine's log (dropped when there is no engine).
void AudioLog(const std::string& line);

} // namespace tv::detail
