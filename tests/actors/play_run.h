// Runs of the real program on the actors' fixture levels (or the campaign's own), headless with
// a fixed frame time and scripted keys, read back through the state log.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace actorstest {

struct Tick {
  std::map<std::string, double> Num; // numbers and booleans (true = 1)
  std::vector<std::string> Sounds;

  double operator[](const std::string& key) const; // fails the test when the field is missing
  bool Heard(const std::string& sound) const;
};

// A key held from one playing frame to another (counted from the level's first playing frame).
struct KeyHold {
  const char* Key; // a script key name: W A S D SPACE ...
  int From, To;
};

struct PlayOptions {
  bool CampaignLevels = false; // the built campaign's lvl instead of the fixtures
  int Debug = 0;               // config.ini's debug switch
  std::vector<KeyHold> Keys;
};

class PlayRun {
public:
  // Plays `frames` frames after level `level` has loaded.
  PlayRun(int level, int frames, const PlayOptions& options = {});

  const std::vector<Tick>& All() const { return all_; }         // every tick, loading included
  const std::vector<Tick>& Playing() const { return playing_; } // from the first playing tick
  const std::filesystem::path& Dir() const { return dir_; }

private:
  std::vector<Tick> all_, playing_;
  std::filesystem::path dir_;
};

// One flat JSON object of the state log; false when the line is not one.
bool ParseTick(const std::string& line, Tick& out);

} // namespace actorstest
