// Runs of the real program: a game directory of links to the built data with the fixture (or
// campaign) levels, its own profiles and config.ini; the input script; the state log.
#include "play_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <tuple>

#include <unistd.h>

namespace fs = std::filesystem;

namespace playrun {

namespace {

constexpr int kPlaying = 2;
constexpr int kProbeFrames = 40; // enough to load a fixture level and play a few frames

// A game directory: the built data linked in, its own lvl with the chosen levels, a fresh
// profile folder, copies of the .ini files (the game may write them) and config.ini (the shipped
// one) with the run's debug switch.
fs::path MakeGameDir(const std::string& name, const PlayOptions& o) {
  // Nothing below writes to the built data: entries are linked or copied out of it, and the run's
  // own files go under dir.
  const fs::path data = kPaths.GameData;
  const fs::path dir = fs::path(kPaths.Work) / name;
  // remove_all deletes links without following them, so clearing an earlier run's directory leaves
  // the built data whole.
  fs::remove_all(dir);
  fs::create_directories(dir / "lvl");
  fs::create_directories(dir / "profiles");
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string leaf = entry.path().filename().string();
    // lvl, profiles and config.ini get versions of their own here; a linked debug.log would send
    // the run's writing into the shared data.
    if (leaf == "lvl" || leaf == "profiles" || leaf == "debug.log" || leaf == "config.ini")
      continue;
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), dir / leaf);
    else if (entry.path().extension() == ".ini")
      fs::copy_file(entry.path(), dir / leaf);
    else
      fs::create_symlink(entry.path(), dir / leaf);
  }
  std::ifstream in(data / "defaults" / "config.ini");
  std::stringstream config;
  config << in.rdbuf();
  // With Debug 1, "debug = 0" becomes "debug=1". Text without a match is copied unchanged, so the
  // option then has no effect.
  std::ofstream(dir / "config.ini") << std::regex_replace(
      config.str(), std::regex("debug *= *[0-9]+"), "debug=" + std::to_string(o.Debug));
  // The loop below links directories only, so this file needs its own link; it comes from the
  // built data for fixture levels too.
  const fs::path global = data / "lvl" / "global.mgi";
  if (fs::exists(global)) fs::create_symlink(global, dir / "lvl" / "global.mgi");
  const fs::path levels = o.CampaignLevels ? data / "lvl" : fs::path(kPaths.Levels) / "lvl";
  for (const auto& entry : fs::directory_iterator(levels))
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), dir / "lvl" / entry.path().filename());
  return dir;
}

// Blocks until the game exits. A non-zero exit fails the test but the log is still read, so the
// caller gets the ticks written up to then, or none when there is no log.
std::vector<Tick> RunGame(int level, const std::string& script, int frames, const fs::path& dir) {
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(dir / "input.txt") << script;
  std::ostringstream cmd;
  // The null OpenAL device plays in real time without a sound card, so sounds are started and
  // reach the state log.
  cmd << "ALSOFT_DRIVERS=null '" << kPaths.Game << "' --data '" << dir.string()
      << "' --headless --fixed-frame-ms 16 --seed 1 --start-level " << level << " --input '"
      << (dir / "input.txt").string() << "' --state-log '" << (dir / "state.jsonl").string()
      << "' --frames " << frames << " > '" << (dir / "out.txt").string() << "' 2>&1";
  const int rc = std::system(cmd.str().c_str());
  EXPECT_EQ(rc, 0) << cmd.str();
  std::vector<Tick> ticks;
  std::ifstream log(dir / "state.jsonl");
  std::string line;
  while (std::getline(log, line)) {
    Tick t;
    // Ticks before a bad line are kept; the rest of the log is dropped.
    if (!ParseTick(line, t)) {
      ADD_FAILURE() << "bad state-log line: " << line;
      break;
    }
    ticks.push_back(std::move(t));
  }
  return ticks;
}

// Index into ticks, not a frame number; -1 when no tick is in the playing state. The count check
// comes first because Tick's operator[] fails the test on a missing field.
int FirstPlayingIndex(const std::vector<Tick>& ticks) {
  for (size_t i = 0; i < ticks.size(); ++i)
    if (ticks[i].Num.count("GameState") && ticks[i]["GameState"] == kPlaying)
      return static_cast<int>(i);
  return -1;
}

// The frame number of a level's first playing frame: loading draws frames of its own.
int FirstPlayingFrame(int level, const PlayOptions& o) {
  // Kept for the life of the process, so each combination is probed once. A failed probe is stored
  // too, as frame 0.
  static std::map<std::tuple<int, bool, int>, int> known;
  const auto key = std::make_tuple(level, o.CampaignLevels, o.Debug);
  if (const auto it = known.find(key); it != known.end()) return it->second;
  // The process id keeps tests running side by side from deleting each other's probe directory.
  const std::string probe = "probe_level" + std::to_string(level) + (o.CampaignLevels ? "c" : "") +
                            "_debug" + std::to_string(o.Debug) + "_" + std::to_string(getpid());
  const fs::path dir = MakeGameDir(probe, o);
  const std::vector<Tick> ticks = RunGame(level, "", kProbeFrames, dir);
  fs::remove_all(dir);
  const int i = FirstPlayingIndex(ticks);
  EXPECT_GE(i, 0) << "level " << level << " never reached the playing state";
  // Script frames count one lower than the log's: a first playing tick logged as frame 13 gives
  // 12, the number a key event needs to act before it.
  const int frame = i < 0 ? 0 : static_cast<int>(ticks[static_cast<size_t>(i)]["frame"]) - 1;
  known[key] = frame;
  return frame;
}

void SkipSpace(const std::string& s, size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
}

// Expects i on the opening quote and leaves it just past the closing one. A backslash is dropped
// and the next character kept as it is, so \" gives a quote but \n gives a plain n.
bool ReadString(const std::string& s, size_t& i, std::string& out) {
  if (i >= s.size() || s[i] != '"') return false;
  out.clear();
  for (++i; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  if (i >= s.size()) return false;
  ++i;
  return true;
}

} // namespace

// The failure is non-fatal: the test runs on with 0.
double Tick::operator[](const std::string& key) const {
  const auto it = Num.find(key);
  if (it == Num.end()) {
    ADD_FAILURE() << "the state log has no number " << key;
    return 0;
  }
  return it->second;
}

const std::string& Tick::Str(const std::string& key) const {
  static const std::string none;
  const auto it = Text.find(key);
  if (it == Text.end()) {
    ADD_FAILURE() << "the state log has no text " << key;
    return none;
  }
  return it->second;
}

bool Tick::Heard(const std::string& sound) const {
  for (const std::string& s : Sounds)
    if (s == sound) return true;
  return false;
}

// Adds to out without clearing it, so pass a fresh Tick; after a false return it may hold the
// fields read so far. Commas are optional, a repeated key keeps its last value, and text after the
// closing brace is ignored.
bool ParseTick(const std::string& s, Tick& out) {
  size_t i = 0;
  SkipSpace(s, i);
  if (i >= s.size() || s[i++] != '{') return false;
  while (true) {
    SkipSpace(s, i);
    if (i < s.size() && s[i] == '}') return true;
    std::string key;
    if (!ReadString(s, i, key)) return false;
    SkipSpace(s, i);
    if (i >= s.size() || s[i++] != ':') return false;
    SkipSpace(s, i);
    if (i >= s.size()) return false;
    if (s[i] == '"') {
      std::string v;
      if (!ReadString(s, i, v)) return false;
      out.Text[key] = v;
    } else if (s[i] == '[') { // the sounds: an array of names
      // The array's key is not stored: names from any array end up in Sounds.
      ++i;
      SkipSpace(s, i);
      while (i < s.size() && s[i] != ']') {
        std::string v;
        if (!ReadString(s, i, v)) return false;
        out.Sounds.push_back(v);
        SkipSpace(s, i);
        if (i < s.size() && s[i] == ',') ++i;
        SkipSpace(s, i);
      }
      if (i >= s.size()) return false;
      ++i;
    } else if (s.compare(i, 4, "true") == 0) {
      out.Num[key] = 1;
      i += 4;
    } else if (s.compare(i, 5, "false") == 0) {
      out.Num[key] = 0;
      i += 5;
    } else {
      char* end = nullptr;
      const double v = std::strtod(s.c_str() + i, &end);
      // strtod consumed nothing, so the value is no number: null or a nested object rejects the
      // line.
      if (end == s.c_str() + i) return false;
      out.Num[key] = v;
      i = static_cast<size_t>(end - s.c_str());
    }
    SkipSpace(s, i);
    if (i < s.size() && s[i] == ',') ++i;
  }
}

PlayRun::PlayRun(int level, const std::vector<KeyHold>& keys, int frames,
                 const PlayOptions& options) {
  const int first = FirstPlayingFrame(level, options);
  std::ostringstream script;
  for (const KeyHold& k : keys) {
    // With first 12, a key held from 5 to 20 goes down at script frame 17 and up at 32.
    script << first + k.From << " key down " << k.Key << "\n";
    script << first + k.To << " key up " << k.Key << "\n";
  }
  // One directory per run (tests run as separate processes), kept for a look afterwards.
  static int runs = 0;
  // Must be constructed inside a running test, since current_test_info() is null elsewhere. The
  // counter separates several runs in one test: Walk_1, Walk_2.
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           std::string("_") + std::to_string(++runs);
  dir_ = MakeGameDir(name, options);
  // The frame limit counts loading too, hence first is added.
  const std::vector<Tick> all = RunGame(level, script.str(), first + frames, dir_);
  const int i = FirstPlayingIndex(all);
  // playing_ stays empty, so a later At() reports the failure.
  if (i < 0) return;
  // A mismatch means the keys were pressed at the wrong playing frames; the fixed seed and frame
  // time are there to keep both runs alike.
  EXPECT_EQ(static_cast<int>(all[static_cast<size_t>(i)]["frame"]) - 1, first)
      << "the level loaded in a different number of frames than when probed";
  // Keeps everything from the first playing tick to the end, with no further look at GameState.
  playing_.assign(all.begin() + i, all.end());
}

const Tick& PlayRun::At(int k) const {
  // Returned for a bad index so that the reference stays valid; reading a field from it fails the
  // test again instead of crashing.
  static const Tick none;
  if (k < 0 || static_cast<size_t>(k) >= playing_.size()) {
    ADD_FAILURE() << "no playing tick " << k << " (the run has " << playing_.size() << ")";
    return none;
  }
  return playing_[static_cast<size_t>(k)];
}

} // namespace playrun
