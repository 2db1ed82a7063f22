// The WAVE reader: a sound file in memory. A data block it hands out must hold the size it says.
#include "fuzz_input.h"

#include <tv/audio.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::ByteStream stream{data, static_cast<int64_t>(size), 0};
  tv::SampleFormat format{};
  uint8_t* samples = nullptr;
  int32_t bytes = 0, freq = 0;
  if (tv::ReadWaveStream(stream, format, samples, bytes, freq)) {
    fuzz::Require(samples != nullptr && bytes >= 0);
    volatile uint8_t sum = 0;
    for (int32_t i = 0; i < bytes; ++i)
      sum = static_cast<uint8_t>(sum + samples[i]); // every promised byte is readable
    tv::FreeWaveData(samples);
  }
  return 0;
}
