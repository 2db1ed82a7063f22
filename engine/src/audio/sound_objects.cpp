// Sample buffers, sources and sound objects on the sound library.
#include "audio/openal.h"

#include <stdexcept>

namespace tv {

using namespace detail;

namespace {
// Every guarded call clears the library's error state first, so an error left by an unguarded
// call never surfaces here.
void ClearAlError() {
  alGetError();
}
bool AlFailed() {
  return alGetError() != AL_NO_ERROR;
}

int FrameBytes(SampleFormat format) {
  switch (format) {
  case SampleFormat::Mono16:
  case SampleFormat::Stereo8:
    return 2;
  case SampleFormat::Stereo16:
    return 4;
  default:
    return 1;
  }
}
} // namespace

SoundBuffer::SoundBuffer() {
  ClearAlError();
  alGenBuffers(1, &id_);
  if (AlFailed()) throw std::runtime_error("Cannot create Buffer");
}

SoundBuffer::~SoundBuffer() {
  ClearAlError();
  alDeleteBuffers(1, &id_);
  if (AlFailed()) AudioLog("Cannot delete Buffer");
}

bool SoundBuffer::LoadWave(const std::string& fileName) {
  ClearAlError();
  uint8_t* data = nullptr;
  if (!ReadWaveFile(fileName, Format, data, Size, Freq)) return false;
  // The library takes whole sample frames only: a stereo 8-bit block with its extra byte, or a
  // cut file, is handed over without the partial frame at its end.
  Size -= Size % FrameBytes(Format);
  alBufferData(id_, AlFormat(Format), data, Size, Freq);
  FreeWaveData(data); // the library has copied the samples
  if (AlFailed()) throw std::runtime_error("Cannot assign wave data to buffer");
  return true;
}

double SoundBuffer::LengthMs() const {
  constexpr double kMsPerSecond = 1000.0;
  if (Freq <= 0 || Format == SampleFormat::None) return 0;
  return kMsPerSecond * (Size / FrameBytes(Format)) / Freq;
}

int32_t SoundBuffer::StoredBytes() const {
  ALint bytes = 0;
  if (alGetBufferi != nullptr) alGetBufferi(id_, AL_SIZE, &bytes);
  return bytes;
}

SoundSource::SoundSource() {
  ClearAlError();
  alGenSources(1, &id_);
  if (AlFailed()) throw std::runtime_error("Cannot create Source");
}

SoundSource::~SoundSource() {
  ClearAlError();
  alDeleteSources(1, &id_);
  if (AlFailed()) AudioLog("Cannot delete Source");
}

void SoundSource::AttachBuffer(const SoundBuffer& buffer) {
  alSourcei(id_, AL_BUFFER, static_cast<ALint>(buffer.id_));
}

void SoundSource::Stop() {
  alSourceStop(id_);
}

SourceState SoundSource::State() const {
  ALint state = 0;
  alGetSourcei(id_, AL_SOURCE_STATE, &state);
  switch (state) {
  case AL_PLAYING:
    return SourceState::Playing;
  case AL_PAUSED:
    return SourceState::Paused;
  case AL_STOPPED:
    return SourceState::Stopped;
  default:
    return SourceState::Initial;
  }
}

float SoundSource::Gain() const {
  float gain = -1;
  if (alGetSourcef != nullptr) alGetSourcef(id_, AL_GAIN, &gain);
  return gain;
}

void SoundObject::ApplySettings() {
  alSourcef(Source->id_, AL_PITCH, Pitch);
  alSourcef(Source->id_, AL_GAIN, Gain);
  alSourcefv(Source->id_, AL_POSITION, Position);
  alSourcefv(Source->id_, AL_VELOCITY, Velocity);
  alSourcei(Source->id_, AL_LOOPING, Buffer->Loop);
}

void SoundObject::Play() {
  alSourcePlay(Source->id_);
  Paused = false;
  Playing = true;
}

void SoundObject::Stop() {
  Playing = false;
  Paused = false;
  alSourceStop(Source->id_);
}

void SoundObject::Pause() {
  Paused = true;
  alSourcePause(Source->id_);
}

} // namespace tv
