// Plays the real game headless on a fixture level (or the campaign's own) with a scripted
// keyboard and reads back its state log: one Tick per line, with the numbers, texts and sounds.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace playrun {

// Where the runs find the program and its data; each test program has its own, from its build
// (play_paths.cpp).
struct PlayPaths {
  const char* Game;     // the program
  const char* GameData; // the built game directory
  const char* Levels;   // the built fixture levels: a tree holding lvl/
  const char* Work;     // where each run gets a game directory of its own
};
extern const PlayPaths kPaths;

struct Tick {
  std::map<std::string, double> Num; // numbers and booleans (true = 1)
  std::map<std::string, std::string> Text;
  std::vector<std::string> Sounds;

  double operator[](const std::string& key) const; // fails the test when the field is missing
  const std::string& Str(const std::string& key) const;
  bool Heard(const std::string& sound) const;
};

// A key held from one frame to another, in frames after the first playing frame.
struct KeyHold {
  const char* Key; // a script key name: W A S D SPACE ...
  int From, To;    // down before frame From, up before frame To
};

struct PlayOptions {
  bool CampaignLevels = false; // the built campaign's levels instead of the fixtures
  int Debug = 0;               // config.ini's debug switch
};

class PlayRun {
public:
  // Runs `frames` playing frames of level `level` with the keys held as given.
  PlayRun(int level, const std::vector<KeyHold>& keys, int frames, const PlayOptions& options = {});

  // The playing ticks only, in order: Playing()[k] is the tick of playing frame k.
  const std::vector<Tick>& Playing() const { return playing_; }
  const Tick& At(int k) const;
  // The run's game directory, kept for a look afterwards.
  const std::filesystem::path& Dir() const { return dir_; }

private:
  std::vector<Tick> playing_;
  std::filesystem::path dir_;
};

// Parses one line of the state log; false when it is not a flat JSON object.
bool ParseTick(const std::string& line, Tick& out);

} // namespace playrun
