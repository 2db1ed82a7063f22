// The WAVE reader on small hand-made files, on files written by sox, and on broken input; the
// sound library binding's loading by name.
#include <tv/audio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<uint8_t>(id[i]));
}

// A chunk with its size as written (which may lie) and the pad byte after an odd body.
void Chunk(Bytes& b, const char* id, const Bytes& body, int64_t claimedSize = -1) {
  PutId(b, id);
  Put32(b, static_cast<uint32_t>(claimedSize >= 0 ? claimedSize : body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0xEE);
}

Bytes Samples(size_t n, uint8_t seed) {
  Bytes s(n);
  for (size_t i = 0; i < n; ++i)
    s[i] = static_cast<uint8_t>(seed + i * 7);
  return s;
}

struct Layout {
  uint16_t Channels = 1;
  uint16_t Bits = 16;
  uint32_t Rate = 22050;
  uint32_t FmtSize = 16;
};

// RIFF header and fmt chunk; the chunks that follow are the caller's.
Bytes Header(const Layout& l) {
  Bytes b;
  PutId(b, "RIFF");
  Put32(b, 0); // the reader does not use it
  PutId(b, "WAVE");
  PutId(b, "fmt ");
  Put32(b, l.FmtSize);
  Put16(b, 1);
  Put16(b, l.Channels);
  Put32(b, l.Rate);
  Put32(b, l.Rate * l.Channels * l.Bits / 8);
  Put16(b, l.Channels * l.Bits / 8);
  Put16(b, l.Bits);
  for (uint32_t i = 16; i < l.FmtSize; ++i)
    b.push_back(0);
  if (l.FmtSize & 1) b.push_back(0);
  return b;
}

constexpr tv::SampleFormat kUntouched =
    static_cast<tv::SampleFormat>(0x7777); // what the caller put in the format output

struct Read {
  bool Result = false;
  tv::SampleFormat Format = kUntouched;
  uint8_t* Data = nullptr;
  int32_t Size = -5;
  int32_t Freq = -5;

  explicit Read(const Bytes& file) {
    tv::ByteStream stream{file.data(), static_cast<int64_t>(file.size()), 0};
    Result = tv::ReadWaveStream(stream, Format, Data, Size, Freq);
  }
  ~Read() { tv::FreeWaveData(Data); }
  Bytes Block() const { return Data ? Bytes(Data, Data + Size) : Bytes(); }
};

struct Case {
  const char* Name;
  Bytes File;
  bool Result;
  tv::SampleFormat Format;
  int32_t Freq;
  Bytes Block; // the data handed out, extra 8-bit byte included
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const Bytes pcm = Samples(64, 1);
  auto plain = [&](Layout l, const Bytes& data) {
    Bytes f = Header(l);
    Chunk(f, "data", data);
    return f;
  };
  {
    cases.push_back({"mono16", plain({}, pcm), true, tv::SampleFormat::Mono16, 22050, pcm});
    cases.push_back({"stereo16 at 44100", plain({2, 16, 44100}, pcm), true,
                     tv::SampleFormat::Stereo16, 44100, pcm});
    cases.push_back({"stereo8", plain({2, 8}, pcm), true, tv::SampleFormat::Stereo8, 22050, [&] {
                       Bytes b = pcm;
                       b.push_back(0x80); // the file ends right after the data: silence
                       return b;
                     }()});
    cases.push_back({"fmt of 18 bytes", plain({1, 16, 22050, 18}, pcm), true,
                     tv::SampleFormat::Mono16, 22050, pcm});
    cases.push_back({"fmt of 40 bytes", plain({1, 16, 22050, 40}, pcm), true,
                     tv::SampleFormat::Mono16, 22050, pcm});
  }
  {
    // 1000 bytes of 8-bit data followed by another chunk: the extra byte is that chunk's first.
    const Bytes data = Samples(1000, 3);
    Bytes f = Header({1, 8});
    Chunk(f, "data", data);
    Chunk(f, "LIST", Samples(10, 9));
    Bytes block = data;
    block.push_back('L');
    cases.push_back({"mono8 gives one byte more", f, true, tv::SampleFormat::Mono8, 22050, block});
  }
  {
    // Odd 8-bit data: the extra byte is the pad byte.
    const Bytes data = Samples(7, 5);
    Bytes f = Header({1, 8});
    Chunk(f, "data", data);
    Bytes block = data;
    block.push_back(0xEE);
    cases.push_back(
        {"odd mono8 takes its pad byte", f, true, tv::SampleFormat::Mono8, 22050, block});
  }
  {
    Bytes f = Header({});
    Chunk(f, "LIST", Samples(26, 2));
    Chunk(f, "fact", Samples(4, 4));
    Chunk(f, "data", pcm);
    cases.push_back({"LIST and fact before data", f, true, tv::SampleFormat::Mono16, 22050, pcm});
  }
  {
    Bytes f = Header({});
    Chunk(f, "junk", Samples(5, 6)); // 5 bytes and a pad byte
    Chunk(f, "data", pcm);
    cases.push_back({"odd chunk with pad byte", f, true, tv::SampleFormat::Mono16, 22050, pcm});
  }
  {
    Bytes f = Header({});
    Chunk(f, "data", pcm);
    Chunk(f, "LIST", Samples(30, 2));
    cases.push_back({"chunk after data is skipped", f, true, tv::SampleFormat::Mono16, 22050, pcm});
  }
  cases.push_back({"24-bit leaves the format", plain({1, 24}, Samples(66, 1)), true, kUntouched,
                   22050, Samples(66, 1)});
  cases.push_back(
      {"four channels leave the format", plain({4, 16}, pcm), true, kUntouched, 22050, pcm});
  {
    Bytes f = Header({});
    Chunk(f, "LIST", Samples(8, 2));
    cases.push_back({"no data chunk", f, false, tv::SampleFormat::Mono16, 22050, {}});
  }
  {
    Bytes f = Header({});
    Chunk(f, "data", pcm);
    f.resize(f.size() - 20);
    cases.push_back({"truncated data takes what is there", f, true, tv::SampleFormat::Mono16, 22050,
                     Bytes(pcm.begin(), pcm.end() - 20)});
  }
  {
    Bytes f = Header({});
    Chunk(f, "data", pcm, 0x7FFFFFFF);
    cases.push_back(
        {"data size larger than the file", f, true, tv::SampleFormat::Mono16, 22050, pcm});
  }
  {
    Bytes f = Header({});
    Chunk(f, "data", pcm, 0xFFFFFFF0); // negative as a signed size
    cases.push_back({"negative data size", f, true, tv::SampleFormat::Mono16, 22050, pcm});
  }
  {
    Bytes f = Header({});
    Chunk(f, "LIST", Samples(8, 2), 0xFFFFFFF8); // -8: would step back onto itself
    Chunk(f, "data", pcm);
    cases.push_back(
        {"negative chunk size ends the walk", f, false, tv::SampleFormat::Mono16, 22050, {}});
  }
  {
    Bytes f = Header({});
    Chunk(f, "LIST", Samples(8, 2), 100000);
    Chunk(f, "data", pcm);
    cases.push_back({"chunk size past the end", f, false, tv::SampleFormat::Mono16, 22050, {}});
  }
  {
    Bytes f = Header({});
    f[16] = 4; // fmt size 4: smaller than its own fields
    Chunk(f, "data", pcm);
    cases.push_back({"fmt size below 16", f, false, tv::SampleFormat::Mono16, 22050, {}});
  }
  {
    Bytes f = Header({});
    f[16] = 0xF0; // fmt size far past the end
    f[17] = 0xFF;
    Chunk(f, "data", pcm);
    cases.push_back({"fmt size past the end", f, false, tv::SampleFormat::Mono16, 22050, {}});
  }
  {
    Bytes f = Header({});
    Chunk(f, "data", Samples(10, 1));
    Chunk(f, "data", pcm);
    cases.push_back({"the last data chunk wins", f, true, tv::SampleFormat::Mono16, 22050, pcm});
  }
  return cases;
}

TEST(WaveReader, TableOfFiles) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    Read r(c.File);
    EXPECT_EQ(r.Result, c.Result);
    EXPECT_EQ(r.Format, c.Format);
    EXPECT_EQ(r.Freq, c.Freq);
    if (c.Result) {
      EXPECT_EQ(r.Size, static_cast<int32_t>(c.Block.size()));
      EXPECT_EQ(r.Block(), c.Block);
    } else {
      EXPECT_EQ(r.Data, nullptr);
      EXPECT_EQ(r.Size, -5) << "the size output is written only with data";
    }
  }
}

TEST(WaveReader, ShortFilesTouchNoOutput) {
  Bytes f = Header({});
  Chunk(f, "data", Samples(16, 1));
  for (size_t n : {size_t(0), size_t(4), size_t(35)}) {
    Read r(Bytes(f.begin(), f.begin() + n));
    EXPECT_FALSE(r.Result);
    EXPECT_EQ(r.Format, kUntouched);
    EXPECT_EQ(r.Freq, -5);
    EXPECT_EQ(r.Data, nullptr);
  }
}

// Any damage to a file ends the walk with a block no larger than the file.
TEST(WaveReader, DamagedFilesEndWithinTheFile) {
  Bytes good = Header({1, 8});
  Chunk(good, "LIST", Samples(9, 2));
  Chunk(good, "data", Samples(40, 1));
  Chunk(good, "fact", Samples(4, 2));
  std::mt19937 rng(7);
  for (int trial = 0; trial < 5000; ++trial) {
    Bytes f = good;
    const int flips = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < flips; ++i)
      f[rng() % f.size()] = static_cast<uint8_t>(rng());
    f.resize(f.size() - rng() % 8);
    Read r(f);
    if (r.Result) {
      EXPECT_GE(r.Size, 0);
      EXPECT_LE(r.Size, static_cast<int32_t>(f.size()) + 1);
    }
  }
}

TEST(WaveReader, FileThatCannotBeOpenedThrows) {
  tv::SampleFormat format = tv::SampleFormat::None;
  uint8_t* data = nullptr;
  int32_t size = 0, freq = 0;
  EXPECT_THROW(tv::ReadWaveFile("/nonexistent/x.wav", format, data, size, freq),
               std::runtime_error);
  EXPECT_EQ(data, nullptr);
}

TEST(WaveReader, FreeWaveDataOnNothing) {
  uint8_t* data = nullptr;
  tv::FreeWaveData(data);
  EXPECT_EQ(data, nullptr);
}

// Files written by an independent tool.
class SoxFiles : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(std::system("command -v sox >/dev/null 2>&1"), 0)
        << "sox is missing: scripts/deps.sh installs it";
    dir_ = fs::temp_directory_path() / ("bw_sox_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Make(const std::string& name, const std::string& options) {
    const std::string path = (dir_ / name).string();
    const std::string cmd = "sox -n " + options + " " + path + " synth 0.25 sine 440 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return path;
  }
  fs::path dir_;
};

TEST_F(SoxFiles, FormatsRatesAndSizes) {
  struct SoxCase {
    const char* Options;
    tv::SampleFormat Format;
    int32_t Freq;
    int32_t Size; // 0.25 s of frames
  };
  const SoxCase cases[] = {
      {"-r 22050 -c 1 -b 16 -e signed", tv::SampleFormat::Mono16, 22050, 5512 * 2},
      {"-r 44100 -c 2 -b 16 -e signed", tv::SampleFormat::Stereo16, 44100, 11025 * 4},
      {"-r 11025 -c 1 -b 8 -e unsigned", tv::SampleFormat::Mono8, 11025, 2756 + 1},
      {"-r 8000 -c 2 -b 8 -e unsigned", tv::SampleFormat::Stereo8, 8000, 2000 * 2 + 1},
      {"-r 22050 -c 1 -b 24 -e signed", kUntouched, 22050, 5512 * 3},
      {"-r 22050 -c 4 -b 16 -e signed", kUntouched, 22050, 5512 * 8},
  };
  int n = 0;
  for (const SoxCase& c : cases) {
    SCOPED_TRACE(c.Options);
    const std::string path = Make("t" + std::to_string(n++) + ".wav", c.Options);
    tv::SampleFormat format = kUntouched;
    uint8_t* data = nullptr;
    int32_t size = 0, freq = 0;
    EXPECT_TRUE(tv::ReadWaveFile(path, format, data, size, freq));
    EXPECT_EQ(format, c.Format);
    EXPECT_EQ(freq, c.Freq);
    // sox rounds the frame count its own way: allow one frame either side.
    EXPECT_NEAR(size, c.Size, 8);
    tv::FreeWaveData(data);
  }
}

// For u-law sox writes an 18-byte fmt chunk and a fact chunk before the data; the reader hands
// the bytes over as they are (8 bits, one channel).
TEST_F(SoxFiles, FmtOf18AndFactChunkFromSox) {
  const std::string path = Make("u.wav", "-r 8000 -c 1 -e u-law");
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(bytes.find("fact"), std::string::npos) << "sox wrote no fact chunk";
  tv::SampleFormat format = kUntouched;
  uint8_t* data = nullptr;
  int32_t size = 0, freq = 0;
  EXPECT_TRUE(tv::ReadWaveFile(path, format, data, size, freq));
  EXPECT_EQ(format, tv::SampleFormat::Mono8);
  EXPECT_EQ(freq, 8000);
  // The data is the tail of the file (2000 bytes) and the extra byte is silence.
  ASSERT_EQ(size, 2001);
  EXPECT_EQ(0, std::memcmp(data, bytes.data() + bytes.size() - 2000, 2000));
  EXPECT_EQ(data[2000], 0x80);
  tv::FreeWaveData(data);
}

TEST(OpenALBinding, NameThatCannotBeLoaded) {
  EXPECT_FALSE(tv::LoadAudioLibrary("libno-such-openal.so.9"));
  EXPECT_TRUE(tv::ResolvedAudioEntryPoints().empty());
  EXPECT_FALSE(tv::AudioLibraryReady());
  EXPECT_FALSE(tv::OpenAudioDevice());
  tv::CloseAudioDevice(); // nothing to close: nothing happens
}

TEST(OpenALBinding, WindowsNameBindsOpenALSoft) {
  ASSERT_TRUE(tv::LoadAudioLibrary("OpenAL32.dll"))
      << "libopenal.so.1 cannot be loaded: scripts/deps.sh installs libopenal1";
  EXPECT_TRUE(tv::AudioLibraryReady());
  const std::vector<std::string> resolved = tv::ResolvedAudioEntryPoints();
  auto has = [&](const char* name) {
    return std::find(resolved.begin(), resolved.end(), name) != resolved.end();
  };
  EXPECT_TRUE(has("alcCaptureSamples"));
  EXPECT_TRUE(has("alGetProcAddress"));
  // A second load releases the first and leaves nothing behind when it fails.
  EXPECT_FALSE(tv::LoadAudioLibrary("libno-such-openal.so.9"));
  EXPECT_TRUE(tv::ResolvedAudioEntryPoints().empty());
}

} // namespace
