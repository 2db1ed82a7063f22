// Runs of the real program: a game directory of links to the built data with the fixture
// levels in place of the campaign, the input script, the command line and the state log.
#include "play_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace herotest {

namespace {

// The log gives the game state as a number, so this must stay equal to the program's value for
// playing.
constexpr int kPlaying = 2;
constexpr int kProbeFrames = 40; // enough to load a fixture level and play a few frames

// A game directory: the built data linked in, its own lvl with the fixture levels, a fresh
// profile folder and a copy of config.ini.
fs::path MakeGameDir(const std::string& name) {
  const fs::path dir = fs::path(HERO_WORK) / name;
  // Results of an earlier run under the same name must not be read as new ones. Links are removed
  // themselves, not the data they point to.
  fs::remove_all(dir);
  fs::create_directories(dir / "lvl");
  fs::create_directories(dir / "profiles");
  for (const auto& entry : fs::directory_iterator(HERO_GAME_DATA)) {
    const std::string leaf = entry.path().filename().string();
    // These names get a folder of their own here or are left out, so nothing the game writes to
    // them lands in the shared data.
    if (leaf == "lvl" || leaf == "profiles" || leaf == "debug.log") continue;
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), dir / leaf);
    else if (entry.path().extension() == ".ini")
      fs::copy_file(entry.path(), dir / leaf);
    else
      fs::create_symlink(entry.path(), dir / leaf);
  }
  // Skipping lvl above also skips this file, so it is linked on its own if the data has one.
  const fs::path global = fs::path(HERO_GAME_DATA) / "lvl" / "global.mgi";
  if (fs::exists(global)) fs::create_symlink(global, dir / "lvl" / "global.mgi");
  for (const auto& entry : fs::directory_iterator(fs::path(HERO_LEVELS) / "lvl"))
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), dir / "lvl" / entry.path().filename());
  return dir;
}

// Builds the directory, runs the program to its end and reads back the state log. A non-zero exit
// fails the test, but whatever was logged is still parsed and returned.
std::vector<Tick> RunGame(int level, const std::string& script, int frames,
                          const std::string& name) {
  const fs::path dir = MakeGameDir(name);
  // The unnamed stream is closed at the end of this statement, so the script is complete on disk
  // before the program starts.
  std::ofstream(dir / "input.txt") << script;
  std::ostringstream cmd;
  // The null OpenAL device plays in real time without a sound card, so sounds are started and
  // reach the state log.
  cmd << "ALSOFT_DRIVERS=null '" << HERO_GAME << "' --data '" << dir.string()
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
    // Reading stops at the first bad line; the ticks before it are kept.
    if (!ParseTick(line, t)) {
      ADD_FAILURE() << "bad state-log line: " << line;
      break;
    }
    ticks.push_back(std::move(t));
  }
  return ticks;
}

int FirstPlayingIndex(const std::vector<Tick>& ticks) {
  for (size_t i = 0; i < ticks.size(); ++i)
    if (ticks[i]["GameState"] == kPlaying) return static_cast<int>(i);
  return -1;
}

// The frame number of a level's first playing frame: loading draws frames of its own.
int FirstPlayingFrame(int level) {
  static std::map<int, int> known;
  if (const auto it = known.find(level); it != known.end()) return it->second;
  const std::vector<Tick> ticks =
      RunGame(level, "", kProbeFrames,
              "probe_level" + std::to_string(level) + "_" + std::to_string(getpid()));
  const int i = FirstPlayingIndex(ticks);
  EXPECT_GE(i, 0) << "level " << level << " never reached the playing state";
  // Scripts count from one less than the logged number: a first playing tick logged as 13 gives
  // 12.
  const int frame = i < 0 ? 0 : static_cast<int>(ticks[static_cast<size_t>(i)]["frame"]) - 1;
  // A failed probe is stored as 0 too, so that level is not run again.
  known[level] = frame;
  return frame;
}

void SkipSpace(const std::string& s, size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
}

// Expects i on the opening quote and leaves it just past the closing one. A missing quote at
// either end gives false, and then i and out may already have changed.
bool ReadString(const std::string& s, size_t& i, std::string& out) {
  if (i >= s.size() || s[i] != '"') return false;
  out.clear();
  for (++i; i < s.size() && s[i] != '"'; ++i) {
    // The backslash is dropped and the next character taken as it is, so an escaped quote does not
    // end the string.
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  if (i >= s.size()) return false;
  ++i;
  return true;
}

} // namespace

// A missing key fails the test but still returns 0, so the test runs on and can report more.
double Tick::operator[](const std::string& key) const {
  const auto it = Num.find(key);
  if (it == Num.end()) {
    ADD_FAILURE() << "the state log has no number " << key;
    return 0;
  }
  return it->second;
}

const std::string& Tick::Str(const std::string& key) const {
  // Static, because the caller receives a reference that must outlive this call.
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

// Reads one flat object: strings go to Text, numbers and booleans to Num, and the strings of any
// array to Sounds, whatever its key. Values are added to out, so it should be passed in empty.
// Nested objects and null are refused, and text after the closing brace is ignored.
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
    } else if (s[i] == '[') {
      ++i;
      SkipSpace(s, i);
      while (i < s.size() && s[i] != ']') {
        std::string v;
        if (!ReadString(s, i, v)) return false;
        out.Sounds.push_back(v);
        SkipSpace(s, i);
        // The comma is optional, here and between members.
        if (i < s.size() && s[i] == ',') ++i;
        SkipSpace(s, i);
      }
      if (i >= s.size()) return false;
      ++i;
    } else if (s.compare(i, 4, "true") == 0) {
      // Stored as 1 or 0, so flags are looked up the same way as numbers.
      out.Num[key] = 1;
      i += 4;
    } else if (s.compare(i, 5, "false") == 0) {
      out.Num[key] = 0;
      i += 5;
    } else {
      char* end = nullptr;
      const double v = std::strtod(s.c_str() + i, &end);
      // No character was consumed, so the value is not a number.
      if (end == s.c_str() + i) return false;
      out.Num[key] = v;
      i = static_cast<size_t>(end - s.c_str());
    }
    SkipSpace(s, i);
    if (i < s.size() && s[i] == ',') ++i;
  }
}

// Key times count from the first playing frame: with that at 12, a hold from 5 to 9 is pressed on
// frame 17 and released on 21. It must be created inside a running test, since the directory takes
// that test's name.
PlayRun::PlayRun(int level, const std::vector<KeyHold>& keys, int frames) {
  const int first = FirstPlayingFrame(level);
  std::ostringstream script;
  for (const KeyHold& k : keys) {
    script << first + k.From << " key down " << k.Key << "\n";
    script << first + k.To << " key up " << k.Key << "\n";
  }
  // Keeps several runs within one test in separate directories.
  static int runs = 0;
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           std::string("_") + std::to_string(++runs);
  all_ = RunGame(level, script.str(), first + frames, name);
  const int i = FirstPlayingIndex(all_);
  // The list of playing ticks stays empty, and At then reports each access.
  if (i < 0) return;
  // The keys were timed from the probe, so a different loading length would shift them all.
  EXPECT_EQ(static_cast<int>(all_[static_cast<size_t>(i)]["frame"]) - 1, first)
      << "the level loaded in a different number of frames than when probed";
  // Index 0 becomes the first playing tick. Everything after it is kept, including ticks of later
  // states.
  ticks_.assign(all_.begin() + i, all_.end());
}

const Tick& PlayRun::At(int k) const {
  // Returned for an index out of range, so the reference stays valid and the test can go on after
  // the failure.
  static const Tick none;
  if (k < 0 || static_cast<size_t>(k) >= ticks_.size()) {
    ADD_FAILURE() << "no playing tick " << k << " (the run has " << ticks_.size() << ")";
    return none;
  }
  return ticks_[static_cast<size_t>(k)];
}

} // namespace herotest
