// The launcher's two dealings with the system: where it lives, and starting the game from there.
#pragma once

#include <string>

namespace launcher {

constexpr const char* kGameProgram = "brumblewick";

// The directory of the running launcher, with a trailing "/"; `argv0` serves only when the
// system cannot say.
std::string LauncherDirectory(const char* argv0);

// Starts `dir` + "brumblewick" by its full path, without arguments, and leaves it running.
// Whatever program the current directory holds is never started. False with a readable message
// when the game cannot be started.
bool StartGame(const std::string& dir, std::string& error);

} // namespace launcher
