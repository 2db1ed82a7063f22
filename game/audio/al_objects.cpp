// The OpenAL buffer, source and sound object classes.
#include "audio/al_objects.h"

#include "app/engine_handles.h"

#include <stdexcept>

namespace game {

namespace {
// Every guarded call clears OpenAL's error state first, so an error left by an unguarded call
// never surfaces here.
void ClearAlError() {
  alGetError();
}
bool AlFailed() {
  return alGetError() != AL_NO_ERROR;
}

int FrameBytes(ALenum format) {
  switch (format) {
  case AL_FORMAT_MONO16:
  case AL_FORMAT_STEREO8:
    return 2;
  case AL_FORMAT_STEREO16:
    return 4;
  default:
    return 1;
  }
}
} // namespace

TAlBuffer::TAlBuffer() {
  ClearAlError();
  alGenBuffers(1, &Id);
  if (AlFailed()) throw std::runtime_error("Cannot create Buffer");
}

TAlBuffer::~TAlBuffer() {
  ClearAlError();
  alDeleteBuffers(1, &Id);
  if (AlFailed()) WriteLog("Cannot delete Buffer");
}

bool TAlBuffer::LoadWave(const std::string& fileName) {
  ClearAlError();
  uint8_t* data = nullptr;
  if (!ReadWaveFile(fileName, Format, data, Size, Freq)) return false;
  // OpenAL takes whole sample frames only: a stereo 8-bit block with its extra byte, or a cut
  // file, is handed over without the partial frame at its end.
  Size -= Size % FrameBytes(Format);
  alBufferData(Id, Format, data, Size, Freq);
  FreeWaveData(data); // OpenAL has copied the samples
  if (AlFailed()) throw std::runtime_error("Cannot assign wave data to buffer");
  return true;
}

double TAlBuffer::LengthMs() const {
  constexpr double kMsPerSecond = 1000.0;
  if (Freq <= 0 || Format == 0) return 0;
  return kMsPerSecond * (Size / FrameBytes(Format)) / Freq;
}

TAlSource::TAlSource() {
  ClearAlError();
  alGenSources(1, &Id);
  if (AlFailed()) throw std::runtime_error("Cannot create Source");
}

TAlSource::~TAlSource() {
  ClearAlError();
  alDeleteSources(1, &Id);
  if (AlFailed()) WriteLog("Cannot delete Source");
}

void TAlSource::AttachBuffer(ALuint bufferId) {
  alSourcei(Id, AL_BUFFER, static_cast<ALint>(bufferId));
}

void TAlObject::ApplySettings() {
  alSourcef(Source->Id, AL_PITCH, Pitch);
  alSourcef(Source->Id, AL_GAIN, Gain);
  alSourcefv(Source->Id, AL_POSITION, Position);
  alSourcefv(Source->Id, AL_VELOCITY, Velocity);
  alSourcei(Source->Id, AL_LOOPING, Buffer->Loop);
}

void TAlObject::Play() {
  alSourcePlay(Source->Id);
  Paused = false;
  Playing = true;
}

void TAlObject::Stop() {
  Playing = false;
  Paused = false;
  alSourceStop(Source->Id);
}

void TAlObject::Pause() {
  Paused = true;
  alSourcePause(Source->Id);
}

} // namespace game
