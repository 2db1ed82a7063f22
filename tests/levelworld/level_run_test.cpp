// The real program started on campaign level 0 with --start-level: the level loads and is
// played; with its object table cut short it is not entered and the game goes to the world map
// with the reason in debug.log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kPlaying = 2;
constexpr int kWorldMap = 11;

// A game directory of links to the built data, with its own config, profiles and lvl/level0
// (links to the built level's files, so that a test can replace one).
fs::path MakeGameDir(const std::string& name) {
  const fs::path data = LEVELWORLD_GAME_DATA;
  const fs::path dir = fs::path(LEVELWORLD_WORK) / (name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "profiles");
  fs::create_directories(dir / "lvl" / "level0");
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string leaf = entry.path().filename().string();
    if (leaf == "lvl" || leaf == "profiles" || leaf == "debug.log") continue;
    if (entry.path().extension() == ".ini")
      fs::copy_file(entry.path(), dir / leaf);
    else if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), dir / leaf);
    else
      fs::create_symlink(entry.path(), dir / leaf);
  }
  for (const auto& entry : fs::directory_iterator(data / "lvl")) {
    const std::string leaf = entry.path().filename().string();
    if (leaf == "level0") continue;
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), dir / "lvl" / leaf);
    else
      fs::create_symlink(entry.path(), dir / "lvl" / leaf);
  }
  for (const auto& entry : fs::directory_iterator(data / "lvl" / "level0"))
    fs::create_symlink(entry.path(), dir / "lvl" / "level0" / entry.path().filename());
  return dir;
}

struct GameRun {
  std::vector<std::string> Ticks; // the state log's lines
  std::string Log;                // debug.log
};

GameRun Play(const fs::path& dir, int frames) {
  std::ostringstream cmd;
  cmd << "ALSOFT_DRIVERS=null '" << LEVELWORLD_GAME << "' --data '" << dir.string()
      << "' --headless --fixed-frame-ms 16 --seed 1 --start-level 0 --frames " << frames
      << " --state-log '" << (dir / "state.jsonl").string() << "' > '" << (dir / "out.txt").string()
      << "' 2>&1";
  EXPECT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
  GameRun run;
  std::ifstream state(dir / "state.jsonl");
  for (std::string line; std::getline(state, line);)
    run.Ticks.push_back(line);
  std::ifstream log(dir / "debug.log");
  std::ostringstream text;
  text << log.rdbuf();
  run.Log = text.str();
  return run;
}

// The number after "key": in a state-log line (-1e9 when missing).
double Field(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const size_t at = line.find(tag);
  return at == std::string::npos ? -1e9 : std::strtod(line.c_str() + at + tag.size(), nullptr);
}

TEST(LevelRun, CampaignLevel0LoadsAndIsPlayed) {
  const GameRun run = Play(MakeGameDir("level0"), 120);
  ASSERT_FALSE(run.Ticks.empty());
  int playing = 0;
  for (const std::string& t : run.Ticks)
    if (Field(t, "GameState") == kPlaying && Field(t, "LoadedLevel") == 0) ++playing;
  EXPECT_GT(playing, 60) << run.Ticks.back();
  EXPECT_EQ(Field(run.Ticks.back(), "GameState"), kPlaying);
  EXPECT_GT(Field(run.Ticks.back(), "DrawnObjectCount"), 50) << "scenery in view";
  EXPECT_NE(run.Log.find("-------------- Laduje level :0 --------------"), std::string::npos);
  EXPECT_NE(run.Log.find("znaleziono wind:"), std::string::npos);
  EXPECT_NE(run.Log.find("---------- Koniec ładowania :0 --------------"), std::string::npos);
  EXPECT_EQ(run.Log.find("cannot be played"), std::string::npos);
}

TEST(LevelRun, ABrokenLevelSendsThePlayerBackToTheWorldMap) {
  const fs::path dir = MakeGameDir("broken");
  const fs::path merged = dir / "lvl" / "level0" / "merged.obj";
  const fs::path built = fs::read_symlink(merged);
  fs::remove(merged);
  fs::copy_file(built, merged);
  fs::resize_file(merged, 124 * 100);

  const GameRun run = Play(dir, 60);
  ASSERT_FALSE(run.Ticks.empty());
  for (const std::string& t : run.Ticks)
    EXPECT_NE(Field(t, "GameState"), kPlaying) << t;
  EXPECT_EQ(Field(run.Ticks.back(), "GameState"), kWorldMap);
  const size_t at = run.Log.find("level 0 cannot be played: ");
  ASSERT_NE(at, std::string::npos) << run.Log;
  const std::string line = run.Log.substr(at, run.Log.find('\n', at) - at);
  EXPECT_NE(line.find("merged.obj"), std::string::npos) << line;
  EXPECT_EQ(run.Log.find("Koniec"), std::string::npos);
}

} // namespace
