// Data paths inside the game directory, and where the player's files are.
#include "app/paths.h"

#include "app/engine_handles.h"

#include <cstdlib>
#include <filesystem>

namespace game {

// Settles where the data and the player's files are, then builds data paths from relative names.
// SetUpFiles finds a layout and passes it to UseFileLayout, which fills the shared Paths that
// DataPath reads, so it has to run before data is looked up. Only a missing layout stops it; a
// config or folder that cannot be made just adds a line to logLines.
void UseFileLayout(const tv::FileLayout& layout) {
  // Filled by position: the order must match the members of GamePaths, and as all are strings the
  // compiler would not notice a swap.
  Paths = {layout.DataDir, layout.ConfigFile, layout.ProfilesDir, layout.LogFile};
}

bool SetUpFiles(const std::string& dataOption, std::vector<std::string>& logLines,
                std::string& error) {
  tv::FileLayout layout;
  if (!tv::FindFileLayout(tv::ProgramDirectory(nullptr), dataOption, tv::RealSystem(), layout,
                          error))
    return false;
  UseFileLayout(layout);
  tv::RemoveReplaceLeftovers(layout.ConfigFile); // from a save killed half-way
  std::string configError;
  if (!tv::CreatePlayerConfig(layout, tv::LanguageFromLocale(std::getenv), configError))
    logLines.push_back(configError);
  std::string folderError;
  if (!tv::MakeFolders(std::filesystem::path(layout.LogFile).parent_path().string(), folderError))
    logLines.push_back(folderError);
  logLines.push_back(std::string(layout.Installed ? "installed" : "portable") + " game: settings " +
                     layout.ConfigFile + ", saves " + layout.ProfilesDir + ", log " +
                     layout.LogFile);
  return true;
}

bool IsSafeRelativePath(const std::string& rel) {
  if (rel.empty()) return true;
  if (rel[0] == '/' || rel[0] == '\\') return false;
  if (rel.size() > 1 && rel[1] == ':') return false; // a drive letter
  size_t start = 0;
  // Checks one component at a time, so "a/../b" is refused at its second component while "a..b"
  // passes. The last component sets start to size + 1, which ends the loop.
  while (start <= rel.size()) {
    size_t end = rel.find_first_of("/\\", start);
    if (end == std::string::npos) end = rel.size();
    if (rel.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::string DataPath(const std::string& rel) {
  if (!IsSafeRelativePath(rel)) {
    WriteLog("refused path outside the game directory: " + rel);
    return {};
  }
  // With DataDir "./", "lvl\global.mgi" becomes "./lvl/global.mgi".
  std::string out = Paths.DataDir + rel;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

} // namespace game
