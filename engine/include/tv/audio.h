// The engine's sound: the sound library opened at run time by file name, its default device,
// the RIFF/WAVE reader, and sample buffers, sources and sound objects that play them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// How a buffer's samples are laid out. None until a file with a known layout has been read.
enum class SampleFormat : int32_t { None = 0, Mono8, Mono16, Stereo8, Stereo16 };

// What a source is doing, as the sound library reports it.
enum class SourceState { Initial, Playing, Paused, Stopped };

// Loads the library ("OpenAL32.dll" stands for the platform's OpenAL Soft) and resolves every
// entry point; false when the library cannot be loaded.
bool LoadAudioLibrary(const std::string& fileName);
// True when the library is held and every entry point the engine calls is resolved.
bool AudioLibraryReady();
// The names of the library's entry points resolved by the last load (none after a failed one).
std::vector<std::string> ResolvedAudioEntryPoints();
// Opens the default device with one context and makes it current; false (nothing held) when
// there is no library or no device.
bool OpenAudioDevice();
// Destroys the current context and closes its device; nothing when none is current.
void CloseAudioDevice();
// The listener: position, velocity and orientation ("at", then "up").
void SetListener(const float position[3], const float velocity[3], const float orientation[6]);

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
bool ReadWaveStream(ByteStream& stream, SampleFormat& format, uint8_t*& data, int32_t& size,
                    int32_t& freq);
// Reads the whole file and runs ReadWaveStream on it; throws std::runtime_error when the file
// cannot be opened.
bool ReadWaveFile(const std::string& fileName, SampleFormat& format, uint8_t*& data, int32_t& size,
                  int32_t& freq);
// Releases a block returned by the reader and clears the pointer; null does nothing.
void FreeWaveData(uint8_t*& data);

// The samples of one sound file, held by the sound library.
class SoundBuffer {
public:
  SoundBuffer();  // throws "Cannot create Buffer"
  ~SoundBuffer(); // a failed delete is logged as "Cannot delete Buffer" (destructors cannot throw)
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // Reads a WAVE file into the buffer. Throws "Cannot assign wave data to buffer" when the
  // library refuses the samples, and the file layer's error when the file cannot be opened. A
  // file without a data chunk hands nothing over and leaves the buffer empty: the result is false.
  bool LoadWave(const std::string& fileName);

  double LengthMs() const;     // how long the samples play at pitch 1
  int32_t StoredBytes() const; // sample bytes the library holds

  SampleFormat Format = SampleFormat::None;
  int32_t Size = 0; // sample bytes handed to the library
  int32_t Freq = 0; // Hz
  int32_t Loop = 0; // 1: a sound object playing it loops (applied with its settings)

private:
  friend class SoundSource;
  uint32_t id_ = 0;
};

// One voice of the sound library.
class SoundSource {
public:
  SoundSource();  // throws "Cannot create Source"
  ~SoundSource(); // a failed delete is logged as "Cannot delete Source"
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;

  void AttachBuffer(const SoundBuffer& buffer);
  void Stop();
  SourceState State() const;
  float Gain() const; // as the library holds it

private:
  friend class SoundObject;
  uint32_t id_ = 0;
};

// A playable sound: its settings and the buffer and source it plays on, owning neither. Playing
// and Paused are the object's own bookkeeping: a one-shot sound that has ended by itself still
// reads Playing until Stop.
class SoundObject {
public:
  void ApplySettings();
  void Play();
  void Stop();
  void Pause();

  float Position[3] = {0, 0, 0};
  float Velocity[3] = {0, 0, 0};
  SoundBuffer* Buffer = nullptr;
  SoundSource* Source = nullptr; // the source it was last started on
  float Pitch = 1.0f;
  float Gain = 1.0f;
  bool Playing = false;
  bool Paused = false;
};

} // namespace tv
