// The game's one sound manager: up to 100 sounds loaded by name, a pool of up to 64 engine sound
// sources they share, the effect and music volumes, and the fades advanced once per frame.
#pragma once

#include "app/session.h"

#include <tv/audio.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Bookkeeping of one loaded sound.
struct SoundSlot {
  std::string Name; // compared exactly
  bool FadingOut = false;
  float SavedGain = 0; // gain when the fade-out started; given back when it ends
  bool StopAtFadeEnd = false;
  bool FadingIn = false;
  float Volume = 0;    // the sound's own volume, from the sound list
  float BaseGain = 0;  // volume × category volume, the gain a sound returns to
  float FadeSpeed = 0; // fade-in, gain per second
  bool IsMusic = false;
};

class SoundSystem {
public:
  static constexpr int kMaxSounds = 100;
  static constexpr int kMaxSources = 64;

  // Binds the sound library, opens the default device, fills the source pool and loads
  // sfx/sound.mgi. With no OpenAL library or no device the game runs silently: one log line, and
  // every operation below does nothing.
  SoundSystem();
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // The file is sfx/<name>.wav. Loading and unloading go in pairs, the sound loaded last first.
  void LoadSound(const std::string& name, bool loop, float volume, float pitch, bool isMusic);
  void UnLoadSound(const std::string& name);
  int FindSound(const std::string& name) const; // first slot with the name, -1 if none
  void PlaySound(const std::string& name, float volumeScale);
  void StopSound(const std::string& name);
  bool IsSoundPlaying(const std::string& name) const; // from a start until a stop
  bool IsSoundFadingOut(const std::string& name) const;
  void FadeOutSound(const std::string& name, bool stopAtEnd);
  void FadeInSound(const std::string& name, float speed); // gain per second
  void StopAllSounds();
  // Takes the music and effect volumes of the settings for every sound, the playing ones too.
  void ApplyVolumes();
  void UpdateSounds(); // once per frame, with Session.FrameTimeMs

  // The names started by PlaySound or FadeInSound since the last call, in order (the state log).
  std::vector<std::string> TakeStartedSounds();
  bool Silent() const { return silent_; }

  // The tables, readable by tests and the debug overlay. Slots and sources count from 1.
  int SoundCount = 0;
  int SourceCount = 0;
  std::array<std::unique_ptr<tv::SoundObject>, kMaxSounds + 1> Objects;
  std::array<std::unique_ptr<tv::SoundBuffer>, kMaxSounds + 1> Buffers;
  std::array<SoundSlot, kMaxSounds + 1> Slots;
  std::array<std::unique_ptr<tv::SoundSource>, kMaxSources + 1> Sources;
  std::array<int, kMaxSources + 1> SourceSound{}; // slot last started on each source, 0 = none

private:
  void LoadSoundList(const std::string& path);
  void PlaySoundIndex(int n, float volumeScale);
  int FindFreeSource() const;
  bool SourceBusy(int k) const;
  int SourceIndex(const tv::SoundSource* source) const; // 0 when it is not in the pool
  void NoteStarted(int k, int n);
  void NotePaused(const tv::SoundSource* source);
  void NoteStopped(const tv::SoundSource* source);
  void StopSoundIndex(int n);
  float CategoryVolume(int n) const;
  void ReplaceSource(int k);
  void RemoveSlot(int n);

  float listenerPosition_[3] = {0, 0, 0};
  float listenerVelocity_[3] = {0, 0, 0};
  float listenerOrientation_[6] = {0, 0, -1, 0, 1, 0}; // "at", then "up"
  bool silent_ = true;
  // With a fixed frame step the game clock runs far from the wall clock that OpenAL plays by,
  // so whether a source is free is decided on the game clock: a one-shot ends after its length,
  // a looping or paused one never does, a stopped one at once. Slots count from 1.
  struct SourceClock {
    double EndsMs = 0;
    double LeftMs = 0; // of a paused one-shot
  };
  std::array<SourceClock, kMaxSources + 1> sourceClock_{};
  std::vector<std::string> started_;
};

} // namespace game
