// Data paths: the game's own directory plus a relative path written with "\" or "/".
#pragma once

#include <string>

namespace game {

extern std::string GameDir; // with a trailing "/"

// GameDir + rel with every "\" turned into "/". A rel that is absolute or climbs out with ".."
// is refused: the result is empty and one log line names it.
std::string DataPath(const std::string& rel);

// True when rel stays inside the game directory (not absolute, no ".." component).
bool IsSafeRelativePath(const std::string& rel);

} // namespace game

namespace game {

// The directory the game reads and writes: --data DIR, else the executable's directory.
std::string GameDirectory();

} // namespace game
