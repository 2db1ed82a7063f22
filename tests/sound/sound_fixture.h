// A game directory in a temporary folder with a sound list and WAVE files, a headless engine
// whose log the tests read, and OpenAL Soft on a backend chosen by the test.
#pragma once

#include "app/engine_handles.h"
#include "app/paths.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "audio/sound_system.h"

#include <gtest/gtest.h>
#include <tv/tv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace soundtest {

namespace fs = std::filesystem;

constexpr int kRate = 22050;

// Mono 16-bit samples of a sine, or any samples given.
inline std::vector<int16_t> Sine(double hz, double seconds, double level = 0.5) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(std::lround(32767 * level * std::sin(2 * M_PI * hz * i / kRate)));
  return s;
}

inline std::string WavBytes(const std::string& pcm, uint16_t channels, uint16_t bits) {
  auto put = [](std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string s = "RIFF";
  put(s, static_cast<uint32_t>(36 + pcm.size()), 4);
  s += "WAVEfmt ";
  put(s, 16, 4);
  put(s, 1, 2);
  put(s, channels, 2);
  put(s, kRate, 4);
  put(s, kRate * channels * bits / 8, 4);
  put(s, channels * bits / 8, 2);
  put(s, bits, 2);
  s += "data";
  put(s, static_cast<uint32_t>(pcm.size()), 4);
  return s + pcm;
}

inline std::string Wav16(const std::vector<int16_t>& samples) {
  std::string pcm(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
  return WavBytes(pcm, 1, 16);
}

class SoundFixture : public ::testing::Test {
protected:
  // Every test runs in a process of its own (gtest_discover_tests), so the driver set here is
  // the one OpenAL Soft reads when the library is first loaded.
  void UseDriver(const std::string& drivers) { setenv("ALSOFT_DRIVERS", drivers.c_str(), 1); }

  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("bw_sound_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sfx");
    game::Paths.DataDir = dir_.string() + "/";
    game::Settings.VolSfx = 1.0f;
    game::Settings.VolMusic = 1.0f;
    game::Session.FrameTimeMs = 0;
    engine_ = std::make_unique<tv::TVEngine>(tv::BackendKind::Headless);
    engine_->SetLogFile((dir_ / "debug.log").string());
    engine_->EnableLogFile(true);
    game::Engine = engine_.get();
  }

  void TearDown() override {
    game::Systems.Sound = nullptr;
    sound_.reset();
    game::Engine = nullptr;
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void WriteFile(const std::string& rel, const std::string& bytes) {
    std::ofstream f(dir_ / rel, std::ios::binary);
    f << bytes;
  }
  void WriteSound(const std::string& name, const std::string& wav) {
    WriteFile("sfx/" + name + ".wav", wav);
  }
  // [n] sections with name, vol and loop.
  struct Listed {
    int Section;
    std::string Name;
    std::string Vol = "1.0";
    int Loop = 0;
  };
  void WriteList(const std::vector<Listed>& list) {
    std::string text;
    for (const Listed& l : list)
      text += "[" + std::to_string(l.Section) + "]\nname=" + l.Name + "\nvol=" + l.Vol +
              "\npitch=1\nloop=" + std::to_string(l.Loop) + "\n";
    WriteFile("sfx/sound.mgi", text);
  }

  // True when OpenAL Soft can be bound here; the test skips otherwise.
  bool HaveOpenAL() { return tv::LoadAudioLibrary("OpenAL32.dll"); }

  void Start() {
    sound_ = std::make_unique<game::SoundSystem>();
    game::Systems.Sound = sound_.get();
  }

  std::vector<std::string> Log() const {
    std::ifstream f(dir_ / "debug.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);)
      lines.push_back(line);
    return lines;
  }
  bool Logged(const std::string& line) const {
    const auto lines = Log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  bool LoggedStart(const std::string& prefix) const {
    const auto lines = Log();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }

  // What the sound library itself says about a slot's current source.
  tv::SourceState SourceState(int slot) const { return sound_->Objects[slot]->Source->State(); }
  float SourceGain(int slot) const { return sound_->Objects[slot]->Source->Gain(); }

  fs::path dir_;
  std::unique_ptr<tv::TVEngine> engine_;
  std::unique_ptr<game::SoundSystem> sound_;
};

} // namespace soundtest
