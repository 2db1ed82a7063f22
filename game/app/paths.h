// Data paths (the game's own data plus a relative path written with "\" or "/") and the places
// of the player's own files: settings, saves and the log.
#pragma once

#include <tv/files.h>

#include <string>
#include <vector>

namespace game {

// Where the game's data is, and where config.ini, the saved profiles and debug.log are read
// and written: beside the data for a portable game, in the XDG base directories for an
// installed one. Start-up sets them once (SetUpFiles).
struct GamePaths {
  std::string DataDir = "./"; // the game's data, with a trailing "/"
  std::string ConfigFile = "./config.ini";
  std::string ProfilesDir = "./profiles/"; // with a trailing "/"
  std::string LogFile = "./debug.log";
};
extern GamePaths Paths;

// Sets the paths from a layout.
void UseFileLayout(const tv::FileLayout& layout);

// Finds where the files are for this run (dataOption: the --data folder, "" when none) and
// uses that layout; on the first run the player's config.ini is made, in the locale's language,
// and the log's folder is created. logLines gets what to log once the log is open. False with a
// message when there is nowhere to keep the player's files.
bool SetUpFiles(const std::string& dataOption, std::vector<std::string>& logLines,
                std::string& error);

// The data folder + rel with every "\" turned into "/". A rel that is absolute or climbs out with
// ".." is refused: the result is empty and one log line names it.
std::string DataPath(const std::string& rel);

// True when rel stays inside the game directory (not absolute, no ".." component).
bool IsSafeRelativePath(const std::string& rel);

} // namespace game
