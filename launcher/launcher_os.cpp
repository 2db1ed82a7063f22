// How the launcher starts the game beside it.
#include "launcher_os.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace launcher {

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
