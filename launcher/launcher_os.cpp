// Where the launcher lives and how it starts the game beside it.
#include "launcher_os.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

extern char** environ;

namespace launcher {

std::string LauncherDirectory(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && argv0 != nullptr) exe = std::filesystem::absolute(argv0, ec);
  std::string dir = exe.parent_path().string();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool StartGame(const std::string& dir, std::string& error) {
  // The launcher stays open while the game runs; it never waits for it, so finished games are
  // reaped by the system. The game itself gets the default SIGCHLD handling back.
  ::signal(SIGCHLD, SIG_IGN);

  std::string path = dir + kGameProgram;
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, path.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    error = "Cannot start the game:\n" + path + "\n" + std::strerror(rc);
    return false;
  }
  return true;
}

} // namespace launcher
