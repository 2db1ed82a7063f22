// Runs of the real program: a game directory of links to the built data, with the fixture (or
// campaign) levels, its own profiles and config.ini; the input script; the state log.
#include "play_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace actorstest {

namespace {

// Each run gets a game directory of its own under ACTORS_WORK, starts the real executable there
// through the shell and turns the state log it leaves into Tick records. PlayRun ties this
// together: FirstPlayingFrame measures the length of loading with a short probe run, the key holds
// are shifted by that amount, and only then does the real run start. What the caller sees as
// playing is the tail of the log from the first tick in the playing state.
constexpr int kPlaying = 2;
constexpr int kProbeFrames = 40; // enough to load a fixture level and play a few frames

fs::path MakeGameDir(const std::string& name, const PlayOptions& o) {
  const fs::path dir = fs::path(ACTORS_WORK) / name;
  // A directory left by an earlier run of the same name has to go first: create_symlink throws
  // when the link already exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "lvl");
  fs::create_directories(dir / "profiles");
  for (const auto& entry : fs::directory_iterator(ACTORS_GAME_DATA)) {
    const std::string leaf = entry.path().filename().string();
    // These names are not linked because each run has its own: a link would let the game write
    // through to the shared build data.
    if (leaf == "lvl" || leaf == "profiles" || leaf == "debug.log" || leaf == "config.ini")
      continue;
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), dir / leaf);
    else
      fs::create_symlink(entry.path(), dir / leaf);
  }
  std::ifstream in(fs::path(ACTORS_GAME_DATA) / "config.ini");
  std::stringstream config;
  config << in.rdbuf();
  // "debug = 0" becomes "debug=1" when Debug is 1; text without such an entry passes unchanged.
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // game starts.
  std::ofstream(dir / "config.ini") << std::regex_replace(
      config.str(), std::regex("debug *= *[0-9]+"), "debug=" + std::to_string(o.Debug));
  const fs::path levels =
      o.CampaignLevels ? fs::path(ACTORS_GAME_DATA) / "lvl" : fs::path(ACTORS_LEVELS) / "lvl";
  for (const auto& entry : fs::directory_iterator(levels))
    fs::create_symlink(entry.path(), dir / "lvl" / entry.path().filename());
  return dir;
}

std::vector<Tick> RunGame(int level, const std::string& script, int frames, const std::string& name,
                          const PlayOptions& o, fs::path* dirOut) {
  const fs::path dir = MakeGameDir(name, o);
  if (dirOut) *dirOut = dir;
  std::ofstream(dir / "input.txt") << script;
  std::ostringstream cmd;
  // OpenAL's null device plays in real time without a sound card, so the sounds started reach
  // the state log.
  cmd << "ALSOFT_DRIVERS=null '" << ACTORS_GAME << "' --data '" << dir.string()
      << "' --headless --fixed-frame-ms 16 --seed 1 --start-level " << level << " --input '"
      << (dir / "input.txt").string() << "' --state-log '" << (dir / "state.jsonl").string()
      << "' --frames " << frames << " > '" << (dir / "out.txt").string() << "' 2>&1";
  // system() waits for the game to end, so the log is finished when it is read. A bad exit status
  // fails the test but still lets the ticks written so far be returned.
  EXPECT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
  std::vector<Tick> ticks;
  std::ifstream log(dir / "state.jsonl");
  std::string line;
  while (std::getline(log, line)) {
    Tick t;
    if (!ParseTick(line, t)) {
      ADD_FAILURE() << "bad state-log line: " << line;
      break;
    }
    ticks.push_back(std::move(t));
  }
  return ticks;
}

// Returns an index into ticks, or -1 when none is playing. The count check comes first because
// Tick's operator[] fails the test on a missing field.
int FirstPlaying(const std::vector<Tick>& ticks) {
  for (size_t i = 0; i < ticks.size(); ++i)
    if (ticks[i].Num.count("GameState") && ticks[i]["GameState"] == kPlaying)
      return static_cast<int>(i);
  return -1;
}

// The frame count at a level's first playing frame: loading presents frames of its own.
int FirstPlayingFrame(int level, const PlayOptions& o) {
  static std::map<std::pair<int, bool>, int> known;
  const auto key = std::make_pair(level, o.CampaignLevels);
  if (const auto it = known.find(key); it != known.end()) return it->second;
  // The process id keeps test processes that run at the same time from sharing a probe directory.
  const std::string probe =
      "probe" + std::to_string(level) + (o.CampaignLevels ? "c_" : "_") + std::to_string(getpid());
  const auto ticks = RunGame(level, "", kProbeFrames, probe, o, nullptr);
  fs::remove_all(fs::path(ACTORS_WORK) / probe);
  const int i = FirstPlaying(ticks);
  EXPECT_GE(i, 0) << "level " << level << " never reached the playing state";
  // If the first playing tick has frame 13, the result is 12, and a key held from 0 to 10 is
  // scripted at frames 12 and 22.
  const int frame = i < 0 ? 0 : static_cast<int>(ticks[static_cast<size_t>(i)]["frame"]) - 1;
  known[key] = frame;
  return frame;
}

void SkipSpace(const std::string& s, size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
}

// Expects i on the opening quote and leaves it just past the closing one. A backslash is dropped
// and the character after it taken as it is, so a\"b reads as a"b.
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

double Tick::operator[](const std::string& key) const {
  const auto it = Num.find(key);
  if (it == Num.end()) {
    ADD_FAILURE() << "the state log has no number " << key;
    return 0;
  }
  return it->second;
}

bool Tick::Heard(const std::string& sound) const {
  for (const std::string& s : Sounds)
    if (s == sound) return true;
  return false;
}

// Walks the line once with the cursor i. Plain string values are read and dropped, and a nested
// object fails because strtod finds no number there. On false, out may already hold the fields
// before the bad one.
bool ParseTick(const std::string& s, Tick& out) {
  size_t i = 0;
  SkipSpace(s, i);
  if (i >= s.size() || s[i++] != '{') return false;
  while (true) {
    SkipSpace(s, i);
    if (i < s.size() && s[i] == '}') return true;
    std::string key, text;
    if (!ReadString(s, i, key)) return false;
    SkipSpace(s, i);
    if (i >= s.size() || s[i++] != ':') return false;
    SkipSpace(s, i);
    if (i >= s.size()) return false;
    if (s[i] == '"') {
      if (!ReadString(s, i, text)) return false;
    } else if (s[i] == '[') { // the sounds: an array of names
      for (++i, SkipSpace(s, i); i < s.size() && s[i] != ']'; SkipSpace(s, i)) {
        if (!ReadString(s, i, text)) return false;
        out.Sounds.push_back(text);
        SkipSpace(s, i);
        if (i < s.size() && s[i] == ',') ++i;
      }
      // The loop above also stops at the end of the line, so this tells an unclosed array from a
      // closed one and steps over the bracket.
      if (i++ >= s.size()) return false;
    } else if (s.compare(i, 4, "true") == 0 || s.compare(i, 5, "false") == 0) {
      out.Num[key] = s[i] == 't' ? 1 : 0;
      i += s[i] == 't' ? 4 : 5;
    } else {
      char* end = nullptr;
      const double v = std::strtod(s.c_str() + i, &end);
      if (end == s.c_str() + i) return false;
      out.Num[key] = v;
      i = static_cast<size_t>(end - s.c_str());
    }
    SkipSpace(s, i);
    if (i < s.size() && s[i] == ',') ++i;
  }
}

PlayRun::PlayRun(int level, int frames, const PlayOptions& o) {
  const int first = FirstPlayingFrame(level, o);
  std::ostringstream script;
  for (const KeyHold& k : o.Keys) {
    script << first + k.From << " key down " << k.Key << "\n";
    script << first + k.To << " key up " << k.Key << "\n";
  }
  // One directory per test (tests run as separate processes), kept for a look afterwards.
  static int runs = 0;
  // The counter gives a second PlayRun in one test the suffix _2, so it does not wipe the first
  // one's directory.
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           std::string("_") + std::to_string(++runs);
  all_ = RunGame(level, script.str(), first + frames, name, o, &dir_);
  const int i = FirstPlaying(all_);
  // A run that never reached play leaves Playing() empty, while All() still holds its ticks.
  if (i < 0) return;
  playing_.assign(all_.begin() + i, all_.end());
}

} // namespace actorstest
