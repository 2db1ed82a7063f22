// Plays the real game headless on a fixture level with a scripted keyboard and reads back its
// state log: one Tick per line, with the numbers, texts and sounds of that tick.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace herotest {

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

class PlayRun {
public:
  // Runs `frames` playing frames of fixture level `level` with the keys held as given.
  PlayRun(int level, const std::vector<KeyHold>& keys, int frames);

  // The playing ticks only, in order: Ticks()[k] is the tick of playing frame k.
  const std::vector<Tick>& Ticks() const { return ticks_; }
  const Tick& At(int k) const;
  // All ticks of the run, loading ticks included (GameState other than playing).
  const std::vector<Tick>& AllTicks() const { return all_; }

private:
  std::vector<Tick> all_, ticks_;
};

// Parses one line of the state log; false when it is not a flat JSON object.
bool ParseTick(const std::string& line, Tick& out);

} // namespace herotest
