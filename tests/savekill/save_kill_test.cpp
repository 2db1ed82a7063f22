// The player's files survive a kill at any point of a save: the save loop is killed with SIGKILL
// at many random moments, and after each kill the game's own start-up finds every file whole,
// of the generation being written or the one before it, the player's other config.ini lines
// untouched, nothing set aside as damaged and no temporary file of ours left behind.
#include "app/paths.h"
#include "app/profiles.h"
#include "config/config_file.h"
#include "savekill_generation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 150;
constexpr int kMaxDelayUs = 20000; // from the first save on: a few generations
constexpr unsigned kSeed = 20261217;
// Lines of the player's own that no save may lose.
const std::string kPlayerLines = "; my settings\n[setup]\nres_x=1024\nres_y=768\n"
                                 "[mods]\nfavourite = snow\n";

// Every file the directory holds, relative to it.
std::set<std::string> Files(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (!e.is_directory()) out.insert(fs::relative(e.path(), dir).string());
  return out;
}

// Starts the save loop and returns once it has begun saving.
pid_t StartSaveLoop(const fs::path& dir, int firstGeneration) {
  const std::string exe = SAVE_LOOP, d = dir.string(), g = std::to_string(firstGeneration);
  char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(d.c_str()),
                  const_cast<char*>(g.c_str()), nullptr};
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char word[8] = {};
  const bool saving = spawned == 0 && read(out[0], word, sizeof word - 1) > 0;
  close(out[0]);
  return saving ? pid : -1;
}

struct Seen {
  int Profile = 0, List = 0, Config = 0; // 0: not saved yet
};

// What the game's start-up reads, checked whole; fails the test on a torn or lost file.
Seen StartUpAndRead(const fs::path& dir) {
  Seen seen;
  std::vector<std::string> log;
  std::string error;
  EXPECT_TRUE(game::SetUpFiles(dir.string(), log, error)) << error;
  if (game::LoadProfileList()) {
    const std::string& gen = game::Profiles.Names[0];
    EXPECT_EQ(gen.rfind("gen", 0), 0u) << gen;
    seen.List = std::atoi(gen.c_str() + 3);
    EXPECT_EQ(game::Profiles.Names[2], "chk" + std::to_string(seen.List));
  }
  game::LoadProfile(0);
  if (game::Profiles.Active.Created != 0) {
    const std::optional<int> g = savekill::RecordGeneration(game::Profiles.Active);
    EXPECT_TRUE(g.has_value()) << "a torn profile record";
    seen.Profile = g.value_or(0);
  }
  std::string text;
  EXPECT_TRUE(config::ReadConfigText(game::Paths.ConfigFile, text, error)) << error;
  const auto generation = config::FindValue(text, "setup", "generation");
  if (generation) {
    seen.Config = std::stoi(*generation);
    EXPECT_EQ(config::FindValue(text, "setup", "check"), generation) << text;
  }
  EXPECT_EQ(config::FindValue(text, "setup", "res_x"), "1024") << text;
  EXPECT_EQ(config::FindValue(text, "mods", "favourite"), "snow") << text;
  EXPECT_EQ(text.rfind("; my settings\n", 0), 0u) << text;
  return seen;
}

} // namespace

TEST(SaveKill, EveryKillLeavesWholeFilesAndNoTemporaries) {
  const fs::path dir = fs::temp_directory_path() / ("bw-savekill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "config.ini", std::ios::binary) << kPlayerLines;

  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);
  const std::set<std::string> expected = {"config.ini", "debug.log", "profiles/list.mgf",
                                          "profiles/profile0/profile.mgf"};
  Seen last;
  int killsLeavingTemporaries = 0;
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    const int first = std::max({last.Profile, last.List, last.Config}) + 1;
    const pid_t pid = StartSaveLoop(dir, first);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop ended by itself: " << status;

    for (const std::string& f : Files(dir))
      if (!expected.count(f)) ++killsLeavingTemporaries;
    const Seen seen = StartUpAndRead(dir);
    // Old or new: a file never goes back to an older generation than a start-up already saw.
    EXPECT_GE(seen.Profile, last.Profile);
    EXPECT_GE(seen.List, last.List);
    EXPECT_GE(seen.Config, last.Config);
    for (const std::string& f : Files(dir))
      EXPECT_TRUE(expected.count(f)) << "kill " << kill << " left " << f;
    last = seen;
  }
  // The kills did land inside saves: otherwise this test showed nothing.
  EXPECT_GT(killsLeavingTemporaries, 0);
  EXPECT_GT(last.Profile, 0);
  fs::remove_all(dir);
}
