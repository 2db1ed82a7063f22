// The launcher's dealing with the system: starting the game that lives beside it.
#pragma once

#include <string>

namespace launcher {

constexpr const char* kGameProgram = "brumblewick";

// Starts `dir` + "brumblewick" by its full path, without arguments, and leaves it running.
// Whatever program the current directory holds is never started. False with a readable message
// when the game cannot be started.
bool StartGame(const std::string& dir, std::string& error);

} // namespace launcher
