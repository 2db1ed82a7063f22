// The sound manager: the sound list, loading and unloading by name, the shared source pool,
// playing, stopping and the per-frame fades.
#include "audio/sound_system.h"

#include "app/engine_handles.h"
#include "app/ini.h"
#include "app/paths.h"
#include "app/session.h"
#include "app/settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <utility>

namespace game {

namespace {
constexpr const char* kOpenALFile = "OpenAL32.dll"; // stands for the platform's OpenAL Soft
constexpr const char* kSoundList = "sfx\\sound.mgi";
constexpr const char* kMissingListMessage = "brak pliku z listą dzwięków";
constexpr const char* kMessageTitle = "Brumblewick";
constexpr int kListSections = 100;  // sections "1".."100" of the sound list
constexpr size_t kStartedCap = 128; // names kept for the state log when nobody takes them

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
constexpr double kForeverMs = std::numeric_limits<double>::infinity();

double NowMs() {
  return Engine ? Engine->GetTickMs() : 0.0;
}
bool GameClockDecides() {
  return Engine && Engine->HasFixedFrameStep();
}

// What the sound libraries printed while looking for a device, kept in the log line by line.
void LogLibraryLines(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) WriteLog("sound library: " + text.substr(start, end - start));
    start = end + 1;
  }
}
} // namespace

SoundSystem::SoundSystem() {
  started_.reserve(kStartedCap);
  WriteLog("init sound");
  bool opened = false;
  const std::string libraryNoise = tv::CaptureStandardError([&opened] {
    tv::LoadAudioLibrary(kOpenALFile);
    WriteLog("alut init");
    opened = tv::OpenAudioDevice();
  });
  LogLibraryLines(libraryNoise);
  if (!opened) {
    const char* silent = tv::AudioLibraryReady() ? "no sound device: the game runs silently"
                                                 : "no OpenAL library: the game runs silently";
    WriteLog(silent);
    std::fprintf(stderr, "brumblewick: %s\n", silent);
    WriteLog("sound init done");
    return;
  }
  silent_ = false;

  for (int k = 1; k <= kMaxSources; ++k) {
    WriteLog("tworze sourca" + std::to_string(k));
    try {
      Sources[k] = std::make_unique<tv::SoundSource>();
    } catch (const std::runtime_error&) {
      WriteLog("blad!!");
      break;
    }
    SourceCount = k;
  }
  WriteLog("source max" + std::to_string(SourceCount));

  SoundCount = 0;
  WriteLog("loading sound list");
  LoadSoundList(DataPath(kSoundList));

  tv::SetListener(listenerPosition_, listenerVelocity_, listenerOrientation_);
  WriteLog("sound init done");
}

SoundSystem::~SoundSystem() {
  for (int n = 1; n <= SoundCount; ++n) {
    tv::SoundObject& object = *Objects[n];
    WriteLog(std::string("soundobj playing") + (object.Playing ? "-1" : "0"));
    if (object.Playing) {
      object.Stop();
      WriteLog("soundobj stop");
    }
    if ((Slots[n].FadingOut || Slots[n].FadingIn) && object.Source) object.Stop();
  }
  for (int k = 1; k <= SourceCount; ++k) {
    Sources[k].reset();
    WriteLog("kasuje sourca" + std::to_string(k));
  }
  for (int n = 1; n <= SoundCount; ++n) {
    Buffers[n].reset();
    WriteLog("kasuje buffor" + std::to_string(n));
  }
  for (int n = 1; n <= SoundCount; ++n) {
    Objects[n].reset();
    WriteLog("kasuje soundobj" + std::to_string(n));
  }
  if (!silent_) tv::CloseAudioDevice();
  WriteLog("wychodze z aluta");
}

void SoundSystem::LoadSoundList(const std::string& path) {
  if (!FileExists(path)) {
    // The engine writes the message to the log too (and only logs it when headless).
    if (Engine) Engine->ShowMessageBox(kMessageTitle, kMissingListMessage);
    return;
  }
  IniFile list(path);
  for (int s = 1; s <= kListSections; ++s) {
    const std::string section = std::to_string(s);
    if (!list.HasSection(section)) continue;
    const std::string name = list.ReadString(section, "name", "");
    const float volume = list.ReadFloat(section, "vol", 1.0f);
    const int pitch = list.ReadInt(section, "pitch", 1);
    const int loop = list.ReadInt(section, "loop", 0);
    LoadSound(name, loop != 0, volume, static_cast<float>(pitch), false);
  }
}

void SoundSystem::LoadSound(const std::string& name, bool loop, float volume, float pitch,
                            bool isMusic) {
  if (silent_) return;
  // A sound is loaded even at volume 0: the options screen can raise the volume in play.
  const float category = isMusic ? Settings.VolMusic : Settings.VolSfx;
  WriteLog("Loading sound : " + name);
  const std::string fileName = "sfx\\" + name + ".wav";
  const std::string path = DataPath(fileName);
  if (!FileExists(path)) {
    WriteLog("brak pliku " + fileName);
    return;
  }
  // The tables are fixed; the shipped list leaves room for the music loaded on demand.
  if (SoundCount == kMaxSounds) {
    WriteLog("sound table full (" + std::to_string(kMaxSounds) + "), not loaded: " + name);
    return;
  }

  // A sound the library refuses, or a file without samples, is left out with a log line rather than
  // taking the whole game down.
  std::unique_ptr<tv::SoundBuffer> buffer;
  try {
    buffer = std::make_unique<tv::SoundBuffer>();
    if (!buffer->LoadWave(path)) {
      WriteLog("no sound data in " + fileName);
      return;
    }
  } catch (const std::runtime_error& e) {
    WriteLog(std::string(e.what()) + " : " + fileName);
    return;
  }

  const int n = ++SoundCount;
  Buffers[n] = std::move(buffer);
  Buffers[n]->Loop = loop ? 1 : 0;
  Objects[n] = std::make_unique<tv::SoundObject>();
  Objects[n]->Gain = volume * category;
  Objects[n]->Pitch = pitch;
  Slots[n] = SoundSlot{};
  Slots[n].Name = name;
  Slots[n].Volume = volume;
  Slots[n].BaseGain = Objects[n]->Gain;
  Slots[n].IsMusic = isMusic;
}

int SoundSystem::FindSound(const std::string& name) const {
  for (int n = 1; n <= SoundCount; ++n)
    if (Slots[n].Name == name) return n;
  return -1;
}

void SoundSystem::ApplyVolumes() {
  for (int n = 1; n <= SoundCount; ++n) {
    SoundSlot& slot = Slots[n];
    slot.BaseGain = slot.Volume * CategoryVolume(n);
    if (slot.FadingOut) slot.SavedGain = slot.BaseGain;
    if (slot.FadingIn || slot.FadingOut) continue;
    Objects[n]->Gain = slot.BaseGain;
    // Only a source still playing this sound takes the new gain.
    const int k = SourceIndex(Objects[n]->Source);
    if (Objects[n]->Playing && k != 0 && SourceSound[k] == n) Objects[n]->ApplySettings();
  }
}

float SoundSystem::CategoryVolume(int n) const {
  return Slots[n].IsMusic ? Settings.VolMusic : Settings.VolSfx;
}

void SoundSystem::PlaySound(const std::string& name, float volumeScale) {
  const int n = FindSound(name);
  if (n != -1) PlaySoundIndex(n, volumeScale);
}

void SoundSystem::PlaySoundIndex(int n, float volumeScale) {
  if (CategoryVolume(n) == 0.0f) return;
  tv::SoundObject& object = *Objects[n];
  if (object.Paused) {
    object.ApplySettings();
    object.Play();
    if (const int k = SourceIndex(object.Source))
      sourceClock_[k].EndsMs = NowMs() + sourceClock_[k].LeftMs;
    if (started_.size() < kStartedCap) started_.push_back(Slots[n].Name);
    return;
  }
  const int k = FindFreeSource();
  if (k == -1) {
    WriteLog("UWAGA !! BRAK SOURCA dla pliku" + std::to_string(n));
    return;
  }
  // A source done by the game clock may still be playing by the wall clock.
  Sources[k]->Stop();
  Sources[k]->AttachBuffer(*Buffers[n]);
  SourceSound[k] = n;
  object.Source = Sources[k].get();
  object.Buffer = Buffers[n].get();
  // The scale touches only the instance started now.
  if (volumeScale != 1.0f) object.Gain *= volumeScale;
  object.ApplySettings();
  object.Play();
  NoteStarted(k, n);
  if (volumeScale != 1.0f) object.Gain = Slots[n].BaseGain;
  if (started_.size() < kStartedCap) started_.push_back(Slots[n].Name);
}

int SoundSystem::FindFreeSource() const {
  for (int k = 1; k <= SourceCount; ++k)
    if (!SourceBusy(k)) return k;
  return -1;
}

bool SoundSystem::SourceBusy(int k) const {
  if (GameClockDecides()) return NowMs() < sourceClock_[k].EndsMs;
  const tv::SourceState state = Sources[k]->State();
  return state == tv::SourceState::Playing || state == tv::SourceState::Paused;
}

int SoundSystem::SourceIndex(const tv::SoundSource* source) const {
  for (int k = 1; k <= SourceCount; ++k)
    if (source != nullptr && Sources[k].get() == source) return k;
  return 0;
}

void SoundSystem::NoteStarted(int k, int n) {
  const float pitch = Objects[n]->Pitch;
  const bool endless = Buffers[n]->Loop != 0 || pitch <= 0.0f;
  sourceClock_[k] = {endless ? kForeverMs : NowMs() + Buffers[n]->LengthMs() / pitch, 0};
}

void SoundSystem::NotePaused(const tv::SoundSource* source) {
  const int k = SourceIndex(source);
  if (k == 0) return;
  sourceClock_[k].LeftMs = std::max(0.0, sourceClock_[k].EndsMs - NowMs());
  sourceClock_[k].EndsMs = kForeverMs;
}

void SoundSystem::NoteStopped(const tv::SoundSource* source) {
  if (const int k = SourceIndex(source)) sourceClock_[k] = {};
}

void SoundSystem::StopSound(const std::string& name) {
  const int n = FindSound(name);
  if (n != -1) StopSoundIndex(n);
}

void SoundSystem::StopSoundIndex(int n) {
  if (CategoryVolume(n) == 0.0f) return;
  if (Objects[n]->Source == nullptr) return; // never started
  Objects[n]->Stop();
  NoteStopped(Objects[n]->Source);
}

bool SoundSystem::IsSoundPlaying(const std::string& name) const {
  const int n = FindSound(name);
  return n != -1 && Objects[n]->Playing;
}

bool SoundSystem::IsSoundFadingOut(const std::string& name) const {
  const int n = FindSound(name);
  return n != -1 && Slots[n].FadingOut;
}

void SoundSystem::FadeOutSound(const std::string& name, bool stopAtEnd) {
  const int n = FindSound(name);
  if (n == -1) return;
  Slots[n].SavedGain = Objects[n]->Gain;
  Slots[n].FadingOut = true;
  Slots[n].FadingIn = false;
  Slots[n].StopAtFadeEnd = stopAtEnd;
}

void SoundSystem::FadeInSound(const std::string& name, float speed) {
  const int n = FindSound(name);
  if (n == -1) return;
  Slots[n].FadeSpeed = speed;
  Objects[n]->Gain = 0;
  Slots[n].FadingIn = true;
  Slots[n].FadingOut = false;
  if (Objects[n]->Paused || !Objects[n]->Playing) PlaySoundIndex(n, 1.0f);
}

void SoundSystem::UpdateSounds() {
  const float dt = Session.FrameTimeMs * 0.001f; // seconds
  for (int n = 1; n <= SoundCount; ++n) {
    SoundSlot& slot = Slots[n];
    if (!slot.FadingOut) continue;
    tv::SoundObject& object = *Objects[n];
    // The gain falls by 1.0 a second whatever the sound's volume.
    object.Gain = object.Gain - dt >= 0 ? object.Gain - dt : 0.0f;
    if (object.Gain == 0.0f) {
      if (object.Source) {
        object.Pause();
        NotePaused(object.Source);
        if (slot.StopAtFadeEnd) {
          object.Stop();
          NoteStopped(object.Source);
        }
      }
      object.Gain = slot.SavedGain;
      slot.FadingOut = false;
    }
    if (object.Source) object.ApplySettings();
  }
  for (int n = 1; n <= SoundCount; ++n) {
    SoundSlot& slot = Slots[n];
    if (!slot.FadingIn) continue;
    tv::SoundObject& object = *Objects[n];
    const float next = object.Gain + dt * slot.FadeSpeed;
    object.Gain = next > slot.BaseGain ? slot.BaseGain : next;
    if (object.Gain >= slot.BaseGain) slot.FadingIn = false;
    if (object.Source) object.ApplySettings();
  }
}

void SoundSystem::StopAllSounds() {
  for (int k = 1; k <= SourceCount; ++k) {
    if (!SourceBusy(k)) continue;
    Sources[k]->Stop();
    sourceClock_[k] = {};
    const int n = SourceSound[k];
    if (n > 0) {
      Objects[n]->Playing = false;
      Objects[n]->Paused = false;
    }
  }
  for (int n = 1; n <= SoundCount; ++n) {
    SoundSlot& slot = Slots[n];
    if (slot.FadingOut) {
      Objects[n]->Gain = slot.SavedGain;
      slot.FadingOut = false;
    }
    if (Objects[n]->Pitch != 1.0f) Objects[n]->Pitch = 1.0f;
    slot.FadingIn = false; // the gain stays where the fade-in stood
  }
}

// A buffer attached to a source cannot be deleted, so a source that played the sound is
// replaced by a new one. Sound objects that last played on it follow it to its replacement.
void SoundSystem::ReplaceSource(int k) {
  const tv::SoundSource* old = Sources[k].get();
  Sources[k].reset();
  tv::SoundSource* fresh = nullptr;
  try {
    Sources[k] = std::make_unique<tv::SoundSource>();
    fresh = Sources[k].get();
  } catch (const std::runtime_error&) {
    WriteLog("blad!!");
  }
  for (int n = 1; n <= SoundCount; ++n)
    if (Objects[n]->Source == old) Objects[n]->Source = fresh;
  SourceSound[k] = 0;
  sourceClock_[k] = {};
  if (fresh) return;
  // No new source: the last one of the pool takes the empty place.
  Sources[k] = std::move(Sources[SourceCount]);
  SourceSound[k] = SourceSound[SourceCount];
  SourceSound[SourceCount] = 0;
  sourceClock_[k] = sourceClock_[SourceCount];
  sourceClock_[SourceCount] = {};
  --SourceCount;
}

// Slots above n move down one place, so every other sound stays reachable by name even when
// n is not the sound loaded last.
void SoundSystem::RemoveSlot(int n) {
  Buffers[n].reset();
  Objects[n].reset();
  for (int m = n; m < SoundCount; ++m) {
    Buffers[m] = std::move(Buffers[m + 1]);
    Objects[m] = std::move(Objects[m + 1]);
    Slots[m] = std::move(Slots[m + 1]);
  }
  Slots[SoundCount] = SoundSlot{};
  for (int k = 1; k <= SourceCount; ++k)
    if (SourceSound[k] > n) --SourceSound[k];
  --SoundCount;
}

void SoundSystem::UnLoadSound(const std::string& name) {
  WriteLog("UnLoading sound : " + name);
  const int n = FindSound(name);
  if (n == -1) return;
  WriteLog("UnLoading sound : " + name + " found on " + std::to_string(n));
  int last = 0;
  for (int k = 1; k <= SourceCount; ++k)
    if (SourceSound[k] == n) last = k;
  WriteLog("UnLoading sound : " + name + " source on " + std::to_string(last));
  // Downwards, so a source moved into an empty place has been looked at already.
  for (int k = SourceCount; k >= 1; --k) {
    if (SourceSound[k] != n) continue;
    if (Objects[n]->Source) Objects[n]->Stop();
    ReplaceSource(k);
  }
  RemoveSlot(n);
}

std::vector<std::string> SoundSystem::TakeStartedSounds() {
  std::vector<std::string> out;
  out.swap(started_);
  started_.reserve(kStartedCap);
  return out;
}

} // namespace game
