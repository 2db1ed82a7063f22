// Settings and campaign tables: the shipped defaults (config.ini and the profile list, copied
// to the player's own files on first use) and lvl/global.mgi. The player's files are never
// written here, so a rebuild cannot touch a player's settings or saves.
#include "databuild.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("missing " + path.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void BuildConfig(const databuild::Paths& paths) {
  databuild::WriteFile(paths.Out / "defaults" / "config.ini",
                       ReadText(paths.Content / "config" / "config.ini"));
  // A new player's name list: four free slots.
  databuild::WriteFile(paths.Out / "defaults" / "profiles" / "list.mgf", "-\r\n-\r\n-\r\n-\r\n");
  databuild::WriteFile(paths.Out / "lvl" / "global.mgi",
                       ReadText(paths.Content / "config" / "global.mgi"));
}

databuild::Registrar reg("config", 0, BuildConfig);

} // namespace
