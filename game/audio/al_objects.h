// The three OpenAL things the game uses, in small classes: a buffer with the samples of one
// sound file, a source, and a playable sound object tying a buffer to the source it plays on.
#pragma once

#include "audio/openal.h"

#include <cstdint>
#include <string>

namespace game {

class TAlBuffer {
public:
  TAlBuffer();  // throws "Cannot create Buffer"
  ~TAlBuffer(); // a failed delete is logged as "Cannot delete Buffer" (destructors cannot throw)
  TAlBuffer(const TAlBuffer&) = delete;
  TAlBuffer& operator=(const TAlBuffer&) = delete;

  // Reads a WAVE file into the buffer. Throws "Cannot assign wave data to buffer" when OpenAL
  // refuses the samples, and the file layer's error when the file cannot be opened. A file
  // without a data chunk hands nothing over and leaves the buffer empty: the result is false.
  bool LoadWave(const std::string& fileName);

  double LengthMs() const; // how long the samples play at pitch 1

  ALuint Id = 0;
  ALenum Format = 0; // 0 until a file has been read
  int32_t Size = 0;  // sample bytes handed to OpenAL
  int32_t Freq = 0;  // Hz
  int32_t Loop = 0;  // AL_LOOPING whenever a sound object applies its settings (0 or 1)
};

class TAlSource {
public:
  TAlSource();  // throws "Cannot create Source"
  ~TAlSource(); // a failed delete is logged as "Cannot delete Source"
  TAlSource(const TAlSource&) = delete;
  TAlSource& operator=(const TAlSource&) = delete;

  void AttachBuffer(ALuint bufferId);

  ALuint Id = 0;
};

// Owns neither its buffer nor its source. Playing and Paused are the object's own bookkeeping:
// a one-shot sound that has ended by itself still reads Playing until Stop.
class TAlObject {
public:
  void ApplySettings();
  void Play();
  void Stop();
  void Pause();

  float Position[3] = {0, 0, 0};
  float Velocity[3] = {0, 0, 0};
  TAlBuffer* Buffer = nullptr;
  TAlSource* Source = nullptr; // the source it was last started on
  float Pitch = 1.0f;
  float Gain = 1.0f;
  bool Playing = false;
  bool Paused = false;
};

} // namespace game
