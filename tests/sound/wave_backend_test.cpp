// End to end: a shipped tune played through the sound system on OpenAL Soft's wave backend is
// found, sample for sample, in the mix the backend writes.
#include "app/paths.h"
#include "sound_fixture.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The samples of a WAVE file's data chunk as floats, first channel only: 16-bit PCM, or the
// 32-bit float mix the backend writes.
std::vector<float> FirstChannel(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (b.size() < 44) return {};
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
  auto u32 = [&](size_t at) { return uint32_t(u16(at) | uint32_t(u16(at + 2)) << 16); };
  const uint16_t channels = u16(22), bits = u16(34);
  size_t at = 12;
  while (at + 8 <= b.size() && std::memcmp(b.data() + at, "data", 4) != 0)
    at += 8 + u32(at + 4) + (u32(at + 4) & 1);
  if (at + 8 > b.size()) return {};
  const size_t frame = channels * bits / 8;
  const size_t frames = std::min<size_t>(u32(at + 4), b.size() - at - 8) / frame;
  std::vector<float> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    const char* p = b.data() + at + 8 + i * frame;
    if (bits == 16) {
      out[i] = int16_t(u16(p - b.data())) / 32768.0f;
    } else {
      std::memcpy(&out[i], p, 4);
    }
  }
  return out;
}

// The best normalised correlation of `pattern` against any stretch of `mix`.
float BestMatch(const std::vector<float>& mix, const std::vector<float>& pattern, size_t& where) {
  double pp = 0;
  for (float v : pattern)
    pp += double(v) * v;
  float best = 0;
  for (size_t off = 0; off + pattern.size() <= mix.size(); ++off) {
    double pm = 0, mm = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
      pm += double(pattern[i]) * mix[off + i];
      mm += double(mix[off + i]) * mix[off + i];
    }
    if (mm <= 0) continue;
    const float r = static_cast<float>(pm / std::sqrt(pp * mm));
    if (r > best) {
      best = r;
      where = off;
    }
  }
  return best;
}

class WaveBackend : public soundtest::SoundFixture {};

TEST_F(WaveBackend, ShippedTuneIsFoundInTheWrittenMix) {
  const std::string tune = std::string(BW_BIN_DIR) + "/sfx/music_level0.wav";
  ASSERT_TRUE(fs::exists(tune)) << "build the data first: " << tune;
  const std::string mixPath = (dir_ / "mix.wav").string();
  WriteFile("alsoft.conf", "[general]\ndrivers=wave\nfrequency=22050\nchannels=stereo\n"
                           "[wave]\nfile=" +
                               mixPath + "\n");
  unsetenv("ALSOFT_DRIVERS");
  setenv("ALSOFT_CONF", (dir_ / "alsoft.conf").string().c_str(), 1);
  ASSERT_TRUE(HaveOpenAL())
      << "libopenal.so.1 cannot be loaded: scripts/deps.sh installs libopenal1";

  game::Paths.DataDir = std::string(BW_BIN_DIR) + "/";
  Start();
  ASSERT_FALSE(sound_->Silent());
  // As a level does it: the music loaded on demand, looping.
  sound_->LoadSound("music_level0", true, 1.0f, 1.0f, true);
  sound_->PlaySound("music_level0", 1.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(800)); // the backend mixes in real time
  sound_.reset(); // closing the device finishes the file

  const std::vector<float> mix = FirstChannel(mixPath);
  const std::vector<float> shipped = FirstChannel(tune);
  ASSERT_GT(mix.size(), 8000u) << "the backend wrote too little";
  // Half a second into the tune (past any start-up ramp), a tenth of a second long.
  const std::vector<float> pattern(shipped.begin() + 11025, shipped.begin() + 11025 + 2205);
  size_t where = 0;
  const float match = BestMatch(mix, pattern, where);
  EXPECT_GT(match, 0.99f);
  EXPECT_GT(where, 0u);
  // A tune that was not played is not found: the match above is not an accident of the search.
  const std::vector<float> other = FirstChannel(std::string(BW_BIN_DIR) + "/sfx/music_level1.wav");
  const std::vector<float> absent(other.begin() + 11025, other.begin() + 11025 + 2205);
  EXPECT_LT(BestMatch(mix, absent, where), 0.5f);
}

} // namespace
