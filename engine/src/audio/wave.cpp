// The RIFF/WAVE reader: the sample layout, rate and data of a sound file in memory or on disk.
#include <tv/audio.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace tv {

namespace {

int32_t ReadI32(const uint8_t* p) {
  uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  return static_cast<int32_t>(v);
}

uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct WaveFormat {
  uint16_t Channels, Bits;
  SampleFormat Format;
};
constexpr WaveFormat kWaveFormats[] = {
    {1, 8, SampleFormat::Mono8},
    {1, 16, SampleFormat::Mono16},
    {2, 8, SampleFormat::Stereo8},
    {2, 16, SampleFormat::Stereo16},
};

constexpr int64_t kWaveHeaderBytes = 36; // RIFF header and the fixed part of the fmt chunk
constexpr int64_t kFmtBasicBytes = 16;
constexpr uint8_t kSilence8 = 0x80; // unsigned 8-bit samples are centred on 128

} // namespace

bool ByteStream::Read(void* out, int64_t n) {
  if (n < 0 || n > Left()) return false;
  if (n > 0) std::memcpy(out, Data + Position, static_cast<size_t>(n));
  Position += n;
  return true;
}

bool ByteStream::Skip(int64_t n) {
  if (n < 0 || n > Left()) return false;
  Position += n;
  return true;
}

// The walk trusts no size in the file: every chunk moves the position forward by at least its
// 8-byte head, a size that is negative or runs past the end ends the walk, and a data size that
// claims more than the file holds takes what is there.
bool ReadWaveStream(ByteStream& stream, SampleFormat& format, uint8_t*& data, int32_t& size,
                    int32_t& freq) {
  uint8_t header[kWaveHeaderBytes];
  if (!stream.Read(header, kWaveHeaderBytes)) return false;
  const int32_t fmtSize = ReadI32(header + 16);
  const uint16_t channels = ReadU16(header + 22);
  const uint16_t bits = ReadU16(header + 34);
  freq = ReadI32(header + 24);
  for (const WaveFormat& f : kWaveFormats)
    if (f.Channels == channels && f.Bits == bits) format = f.Format;

  // A fmt chunk may be longer than its basic 16 bytes (18 with the extension size, or more).
  if (fmtSize < kFmtBasicBytes) return false;
  if (!stream.Skip(int64_t(fmtSize) - kFmtBasicBytes + (fmtSize & 1))) return false;

  bool result = false;
  uint8_t* own = nullptr; // the block this call handed out, replaced by a later data chunk
  while (stream.Left() >= 8) {
    uint8_t head[8];
    stream.Read(head, 8);
    const int32_t chunkSize = ReadI32(head + 4);
    if (std::memcmp(head, "data", 4) == 0) {
      int64_t n = chunkSize;
      if (n < 0 || n > stream.Left()) n = stream.Left();
      n = std::min<int64_t>(n, INT32_MAX - 1);
      // 8-bit data is handed over with one more byte: the byte after the data in the file, or
      // silence when the file ends there.
      const int64_t blockSize = bits == 8 ? n + 1 : n;
      uint8_t* block = new uint8_t[static_cast<size_t>(std::max<int64_t>(blockSize, 1))];
      stream.Read(block, n);
      if (bits == 8) block[n] = stream.Left() > 0 ? stream.Data[stream.Position] : kSilence8;
      delete[] own;
      own = block;
      data = block;
      size = static_cast<int32_t>(blockSize);
      result = true;
      if ((n & 1) != 0 && !stream.Skip(1)) break;
      continue;
    }
    if (chunkSize < 0) break;
    if (!stream.Skip(int64_t(chunkSize) + (chunkSize & 1))) break;
  }
  return result;
}

bool ReadWaveFile(const std::string& fileName, SampleFormat& format, uint8_t*& data, int32_t& size,
                  int32_t& freq) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot open file " + fileName);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  ByteStream stream{bytes.data(), static_cast<int64_t>(bytes.size()), 0};
  return ReadWaveStream(stream, format, data, size, freq);
}

void FreeWaveData(uint8_t*& data) {
  delete[] data;
  data = nullptr;
}

} // namespace tv
